// Hover information over catalogue cells and tool buttons.
#include <gtest/gtest.h>

#include "catalogue/button_info.h"
#include "catalogue/cell.h"
#include "catalogue/spawner.h"
#include "support/sandbox.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace plinthar {
namespace {

// Moves a pointer over catalogue cells and tab buttons through the UI system and checks which of
// the spawner's two information boxes opens, with what text and where. Pointer -1 hovers like a
// mouse, while pointer 0 is a finger. Layout has to run before a screen rectangle is read, because
// the tests aim at the centres of those rectangles.
TEST(ButtonInfo, HoveringACellShowsItsTextsBesideThePointer)
{
    test::TestWorld tw;
    std::vector<Item> records = {test::Record("TestBox")};
    records[0].itemDescription = "Wooden.";
    records[0].localizationTag = "";  // plain texts
    auto s = test::MakeSandbox(WorldType::Ground, &records);
    tw.Frames(1);
    UISystem* ui = UISystem::Current();
    ui->Layout();
    Cell* cell = s.inventory->CellOf(0);
    Vector2 at = cell->GetComponent<RectTransform>()->ScreenRect().center();

    // A finger has no hover.
    ui->PointerMove(0, at);
    EXPECT_FALSE(s.spawner->infoCell->activeSelf());
    ui->PointerGone(0);

    ui->PointerMove(-1, at);
    ASSERT_TRUE(s.spawner->infoCell->activeSelf());
    EXPECT_FALSE(s.spawner->toolInfoCell->activeSelf());
    EXPECT_EQ(s.spawner->itemName->text, "TestBox");
    EXPECT_EQ(s.spawner->itemDescription->text, "Wooden.");
    // The box's pivot sits at the pointer, kept right of a seventh of the screen width.
    auto* box = s.spawner->infoCell->GetComponent<RectTransform>();
    // ScreenRect gives the box's edges, so the pivot's position is rebuilt from the left edge plus
    // the pivot's fraction of the width. A box 200 wide at x = 100 with pivot 0.5 has its pivot at
    // 200.
    Rect r = box->ScreenRect();
    float pivotX = r.x + box->pivot.x * r.width;
    EXPECT_NEAR(pivotX, ButtonInfo::ClampX(at.x, Canvas::ScreenSize().x), 1);
    EXPECT_GT(pivotX, at.x);  // the cell sits left of a seventh of the screen width

    ui->PointerMove(-1, Canvas::ScreenSize() * 0.8f);  // out over the world
    EXPECT_FALSE(s.spawner->infoCell->activeSelf());
}

TEST(ButtonInfo, TheBoxStaysBetweenASeventhAndMostOfTheScreenWidth)
{
    // For a width of 1150 the lower limit is about 164.3. So 0 is raised to that, 500 passes
    // unchanged, and 1100 and 1150 both stop at 1000.
    const struct { float x, expected; } kCases[] = {{0, 1150 / 7.f}, {500, 500}, {1100, 1000}, {1150, 1000}};
    for (const auto& c : kCases) EXPECT_NEAR(ButtonInfo::ClampX(c.x, 1150), c.expected, 1e-3f) << c.x;
}

TEST(ButtonInfo, ATabButtonShowsTheToolBox)
{
    test::TestWorld tw;
    std::vector<Item> records = {test::Record("TestBox")};
    auto s = test::MakeSandbox(WorldType::Ground, &records);
    tw.Frames(1);
    UISystem* ui = UISystem::Current();
    ui->Layout();
    Transform* tab = nullptr;
    // The tab may be under any of the canvases, so each is searched by path. The assertion after
    // the loop stops the test before a null tab is used.
    for (Canvas* c : CanvasesInOrder())
        if (Transform* t = c->transform().Find("Panel/Tabs/TabFood")) tab = t;
    ASSERT_TRUE(tab);
    ui->PointerMove(-1, tab->GetComponent<RectTransform>()->ScreenRect().center());
    EXPECT_TRUE(s.spawner->toolInfoCell->activeSelf());
    EXPECT_EQ(s.spawner->toolName->text, "Food");
    EXPECT_FALSE(s.spawner->infoCell->activeSelf());
}

}  // namespace
}  // namespace plinthar
