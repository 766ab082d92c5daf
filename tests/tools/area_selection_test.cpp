// The selection tool's rectangle and the one selection list the menu and the paused carry read.
#include "support/manager_scene.h"
#include "platform/render/sprite_renderer.h"
#include "tools/area_selection.h"
#include "tools/probes/item_links.h"

namespace plinthar::test {
namespace {

class AreaSelectionTest : public ManagerScene {
protected:
    AreaSelectionTest()
    {
        selection = tools->gameObject().AddComponent<AreaSelection>();
        tools->currentClickTool = ClickTool::Selecting;
        world.Frames(1);
    }
    GameObject* Crate(Vector2 at, Vector2 size = {0.6f, 0.6f})
    {
        GameObject* go = Item("Crate", at, size);
        go->AddComponent<SpriteRenderer>();
        go->GetComponent<Rigidbody2D>()->SetGravityScale(0);  // they stay where they are put
        if (auto* po = go->GetComponent<PhysicalObject>()) po->_renderer = go->GetComponent<SpriteRenderer>();
        return go;
    }
    /// A press at `from` held `holdSeconds` without moving, then dragged to `to` and let go.
    void Rectangle(Vector2 from, Vector2 to, float holdSeconds = 0.6f)
    {
        Press(from);
        world.Step(holdSeconds);
        MoveTo(to, 3);
        Release();
    }
    bool Selected(GameObject* go) const
    {
        for (GameObject* s : SelectedItems())
            if (s == go) return true;
        return false;
    }
    AreaSelection* selection = nullptr;
};

// Items whose position lies in the rectangle are selected (once) and tinted; an
// item whose outline reaches in but whose position does not stays out, and the
// rectangle grows in any direction.
TEST_F(AreaSelectionTest, TheRectangleSelectsItemsByTheirPosition)
{
    GameObject* a = Crate({-2, 2});
    GameObject* b = Crate({0, 2.5f});
    GameObject* wide = Crate({3.2f, 2}, {2, 0.6f});  // reaches to x = 2.2, centre outside
    GameObject* far = Crate({-4, -3});
    world.Frames(1);
    Rectangle({2.5f, 3.5f}, {-3, 1});
    EXPECT_TRUE(Selected(a));
    EXPECT_TRUE(Selected(b));
    EXPECT_FALSE(Selected(wide));
    EXPECT_FALSE(Selected(far));
    EXPECT_EQ(Selecting::selectedObjects->size(), 2u) << "each item once, however many frames it sat inside";
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->color, selection->selectedColor);
    EXPECT_FALSE(selection->isSelecting());

    // The group freeze of the menu acts on the selection exactly once.
    manager->hitObject = a;
    manager->Freeze();
    EXPECT_EQ(a->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Static);
    EXPECT_EQ(b->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Static);
    EXPECT_EQ(far->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Dynamic);
}

// A press that moves before half a second starts nothing; a hold on empty
// space without a drag clears the old selection; other tools never select.
TEST_F(AreaSelectionTest, OnlyAStillHoldWithTheSelectionToolStartsARectangle)
{
    GameObject* a = Crate({-2, 2});
    world.Frames(1);
    Press({2, 3.5f});
    world.Step(0.2f);
    MoveTo({1.9f, 3.4f});
    world.Step(0.5f);
    MoveTo({-3, 1}, 3);
    Release();
    EXPECT_FALSE(Selected(a));

    Rectangle({2, 3.5f}, {-3, 1});
    ASSERT_TRUE(Selected(a));
    Rectangle({4, 4}, {4, 4});
    EXPECT_TRUE(Selecting::selectedObjects->empty());
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->color, a->GetComponent<PhysicalObject>()->startColor);

    tools->currentClickTool = ClickTool::None;
    Rectangle({2, 3.5f}, {-3, 1});
    EXPECT_TRUE(Selecting::selectedObjects->empty());
}

}  // namespace
}  // namespace plinthar::test
