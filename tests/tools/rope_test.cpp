// The rope tool: press on one item, let go on another.
#include "support/manager_scene.h"
#include "catalogue/spawner.h"
#include "platform/physics/joint2d.h"
#include "tools/rope.h"

namespace plinthar::test {
namespace {

class RopeTest : public ManagerScene {
protected:
    RopeTest()
    {
        ropeTool = tools->gameObject().AddComponent<RopeTool>();
        Tools::ApplyPlacement(PlacementMode::Rope);
        world.Frames(1);
    }
    int Ropes() const { return int(FindObjectsOfType<Rope>().size()); }
    RopeTool* ropeTool = nullptr;
};

// A rope let go on a second item ties the two with a stiff spring at the
// points pressed; let go over nothing or on the same item, it is dropped.
TEST_F(RopeTest, ARopeTiesTwoItemsOrIsDropped)
{
    GameObject* beam = Item("Beam", {0, 3}, {3, 0.3f});
    beam->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* crate = Item("Crate", {3, 0});
    world.Frames(1);

    const struct { Vector2 release; bool ties; } kCases[] = {{{6, 4}, false}, {{0.5f, 3}, false}, {{3, 0.2f}, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.release.x);
        world.Step(0.5f);  // no double press
        Press({1, 3});
        EXPECT_EQ(Ropes(), 1) << "the rope is drawn from the press";
        MoveTo(c.release, 2);
        Release();
        world.Frames(2);
        EXPECT_EQ(Ropes(), c.ties ? 1 : 0);
    }
    Rope* rope = FindObjectOfType<Rope>();
    ASSERT_NE(rope, nullptr);
    SpringJoint2D* spring = rope->joint.Get();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(&spring->gameObject(), beam);
    EXPECT_EQ(spring->connectedBody.Get(), crate->GetComponent<Rigidbody2D>());
    world.Step(2);
    EXPECT_GT(crate->transform().position().y, -0.2f) << "the crate hangs on";
    EXPECT_NEAR(Vector2(rope->onePos - Vector3(crate->transform().TransformPoint({0, 0.2f, 0}))).magnitude(), 0, 0.05f);

    // Deleting an end takes the rope and its spring along.
    Ref<SpringJoint2D> held(spring);
    Destroy(crate);
    world.Frames(2);
    EXPECT_EQ(Ropes(), 0);
    EXPECT_FALSE(held);
}

// The undo list takes a rope off, the redo list ties it again between the same
// items; once an end is gone there is nothing to tie and redo passes it by.
TEST_F(RopeTest, UndoAndRedoOfARope)
{
    GameObject* spawnerObject = GameObject::Create("Spawner");
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<Spawner>();
    GameObject* beam = Item("Beam", {0, 3}, {3, 0.3f});
    beam->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* crate = Item("Crate", {3, 0});
    world.Frames(1);
    Press({1, 3});
    MoveTo({3, 0.2f}, 2);
    Release();
    ASSERT_EQ(Ropes(), 1);
    spawner->AddPlaced(&FindObjectOfType<Rope>()->gameObject());

    spawner->Undo();
    world.Frames(2);
    EXPECT_EQ(Ropes(), 0);
    EXPECT_TRUE(beam->GetComponents<SpringJoint2D>().empty());
    ASSERT_EQ(spawner->redoList.size(), 1u);
    spawner->Redo();
    world.Frames(2);
    ASSERT_EQ(Ropes(), 1);
    Rope* back = FindObjectOfType<Rope>();
    EXPECT_EQ(back->bodies[1].Get(), crate);
    EXPECT_EQ(back->joint->connectedBody.Get(), crate->GetComponent<Rigidbody2D>());
    EXPECT_EQ(spawner->spawned.size(), 1u);

    // A new placement leaves nothing to redo.
    spawner->Undo();
    world.Frames(1);
    ASSERT_EQ(spawner->redoList.size(), 1u);
    spawner->AddPlaced(Item("Other", {-3, 0}));
    EXPECT_TRUE(spawner->redoList.empty());
    spawner->Undo();
    world.Frames(1);

    // An end deleted after the undo: the rope cannot come back, and redo passes it by.
    spawner->Redo();  // "Other" has no template: it cannot come back either
    EXPECT_TRUE(spawner->spawned.empty());
    Press({1, 3});
    MoveTo({3, 0.2f}, 2);
    Release();
    ASSERT_EQ(Ropes(), 1);
    spawner->AddPlaced(&FindObjectOfType<Rope>()->gameObject());
    spawner->Undo();
    world.Frames(1);
    Destroy(crate);
    world.Frames(1);
    spawner->Redo();
    world.Frames(1);
    EXPECT_EQ(Ropes(), 0);
    EXPECT_TRUE(spawner->redoList.empty());
    EXPECT_TRUE(spawner->spawned.empty());
}

}  // namespace
}  // namespace plinthar::test
