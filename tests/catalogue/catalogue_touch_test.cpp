// The catalogue with a finger and from scripts: a drag along the grid scrolls
// it, a drag out of it places the item; cells out of view are scrolled in.
#include <gtest/gtest.h>

#include "catalogue/catalogue_script.h"
#include "catalogue/cell.h"
#include "catalogue/spawner.h"
#include "support/sandbox.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"

namespace plinthar {
namespace {

// Drives the catalogue with simulated finger moves and with script commands, then checks the
// scroll position, the open tab, the chosen template and the objects in the scene. Screen
// positions are read from the cells after a layout and have to be read again once the grid has
// scrolled. Count passes over objects already being destroyed, so it gives the number that will
// remain.
int Count(const std::string& name)
{
    int n = 0;
    for (GameObject* go : detail::AllSceneObjects())
        if (go->name == name && !go->IsDestroying()) ++n;
    return n;
}

// Even places are TestBox and odd ones TestBall, so cell 4 is a box and dragging it out must give
// a box.
std::vector<Item> ManyRecords(int n)
{
    std::vector<Item> records;
    for (int i = 0; i < n; ++i) records.push_back(test::Record(i % 2 ? "TestBall" : "TestBox"));
    return records;
}

void FingerDrag(UISystem& ui, Vector2 from, Vector2 to)
{
    const int finger = 0;
    ui.PointerMove(finger, from);
    ui.PointerDown(finger, from);
    // The finger travels in ten equal steps, from a tenth of the way to the end, so the UI sees
    // which way it goes before the release.
    for (int i = 1; i <= 10; ++i) ui.PointerMove(finger, Vector2::Lerp(from, to, float(i) / 10));
    ui.PointerUp(finger, to);
    ui.PointerGone(finger);
}

TEST(CatalogueTouch, AFingerScrollsAlongTheGridAndDragsItemsOutOfIt)
{
    test::TestWorld tw;
    std::vector<Item> records = ManyRecords(30);
    auto s = test::MakeSandbox(WorldType::Ground, &records, 1);
    tw.Frames(1);
    UISystem& ui = *UISystem::Current();
    ui.Layout();
    auto* scroll = s.spawner->itemList->GetComponent<ScrollRect>();
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);  // at the top
    Vector2 cell = s.inventory->CellOf(4)->GetComponent<RectTransform>()->ScreenRect().center();

    FingerDrag(ui, cell, cell + Vector2{0, 200});  // up along the grid
    // The position is 1 at the top and falls as the grid moves up, so a drag of 200 upwards must
    // lower it.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
    EXPECT_EQ(Count("TestBox") + Count("TestBall"), 0);
    EXPECT_EQ(Count("Preview"), 0);

    // The scroll moved cell 4, so its centre is worked out afresh; the old point may now lie on
    // another cell.
    ui.Layout();
    cell = s.inventory->CellOf(4)->GetComponent<RectTransform>()->ScreenRect().center();
    Vector2 target = Input::WorldToScreen({4, 1});
    // The end keeps the cell's own height and takes just x from the world point, which makes the
    // drag purely sideways.
    FingerDrag(ui, cell, {target.x, cell.y});  // sideways out into the world
    EXPECT_EQ(Count("TestBox"), 1);
}

TEST(CatalogueTouch, ScriptCommandsOpenTheItemsTab)
{
    test::TestWorld tw;
    std::vector<Item> records = ManyRecords(4);
    records.push_back(test::Record("TestFloor", category::Food));
    auto s = test::MakeSandbox(WorldType::Ground, &records, 1);
    tw.Frames(1);
    std::string error;
    ASSERT_TRUE(RunCatalogueScriptCommand({"catalogue", "drag", "TestFloor", "2", "1"}, error)) << error;
    EXPECT_EQ(s.spawner->openTab(), 4);
    EXPECT_EQ(Count("TestFloor"), 1);

    ASSERT_TRUE(RunCatalogueScriptCommand({"catalogue", "mode", "0"}, error)) << error;
    ASSERT_TRUE(RunCatalogueScriptCommand({"catalogue", "pick", "TestBall"}, error)) << error;
    // TestBall is a Props item, so picking it leaves the Food tab opened by the drag above.
    EXPECT_EQ(s.spawner->openTab(), 0);
    EXPECT_EQ(s.spawner->selectedObject.Get(), Templates::Find("TestBall"));

    EXPECT_FALSE(RunCatalogueScriptCommand({"catalogue", "pick", "NoSuchItem"}, error));
    // A refused command returns false and names the item it could not find in the error text.
    EXPECT_NE(error.find("NoSuchItem"), std::string::npos);
    EXPECT_FALSE(RunCatalogueScriptCommand({"catalogue", "tab", "Fluid"}, error));
    ASSERT_TRUE(RunCatalogueScriptCommand({"catalogue", "tab", "Food"}, error)) << error;
    EXPECT_EQ(s.spawner->openTab(), 4);
}

TEST(CatalogueTouch, TheScriptScrollsTheLastCellIntoView)
{
    test::TestWorld tw;
    std::vector<Item> records = ManyRecords(29);
    records.push_back(test::Record("TestFloor"));  // the one to find, at the very end
    auto s = test::MakeSandbox(WorldType::Ground, &records, 0);
    tw.Frames(2);  // the grid is laid out
    auto* scroll = s.spawner->itemList->GetComponent<ScrollRect>();
    Rect view = scroll->viewport->ScreenRect();
    Rect cell = s.inventory->CellOf(29)->GetComponent<RectTransform>()->ScreenRect();
    // Screen y grows upwards: the cell's top edge lies under the bottom edge of the view.
    ASSERT_LT(cell.y + cell.height, view.y);  // below the fold
    std::string error;
    ASSERT_TRUE(RunCatalogueScriptCommand({"catalogue", "pick", "TestFloor"}, error)) << error;
    EXPECT_EQ(s.spawner->selectedObject.Get(), Templates::Find("TestFloor"));
    // The rectangle is a copy from before the scroll, so it is read again; half a unit is allowed
    // at either edge for rounding.
    cell = s.inventory->CellOf(29)->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(cell.y, view.y - 0.5f);
    EXPECT_LE(cell.y + cell.height, view.y + view.height + 0.5f);
}

}  // namespace
}  // namespace plinthar
