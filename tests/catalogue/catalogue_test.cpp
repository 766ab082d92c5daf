// The catalogue: cells from the records, bad records, tap and drag mode,
// filler cells and the category tabs.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "support/sandbox.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plinthar {
namespace {

// Builds catalogues from lists of item records, handed to a sandbox or read from a JSON file, runs
// frames so the cells get made, then checks the cells, their panels and the open tab. A record is
// known by its place in the list: CellOf takes that number, while cells() holds just the cells
// that were built, so the two can differ in size. Picture sets nothing but a sprite's path, which
// is enough to compare icons by path or by pointer.
std::shared_ptr<Sprite> Picture(const std::string& path)
{
    auto s = std::make_shared<Sprite>();
    s->path = path;
    return s;
}

TEST(Catalogue, OneCellPerRecordUnderItsCategory)
{
    test::TestWorld tw;
    std::vector<Item> records = {test::Record("TestBox"), test::Record("TestBall", category::Food)};
    records[0].itemIco = Picture("Sprites/Test/Crate");
    auto s = test::MakeSandbox(WorldType::Ground, &records);
    tw.Frames(1);
    ASSERT_EQ(s.inventory->cells().size(), 2u);
    Cell* box = s.inventory->CellOf(0);
    Cell* ball = s.inventory->CellOf(1);
    // The pointers are followed below, so a missing cell has to end the test here.
    ASSERT_TRUE(box && ball);
    EXPECT_EQ(box->transform().parent(), s.inventory->propsPanel.Get());
    EXPECT_EQ(ball->transform().parent(), s.inventory->foodPanel.Get());
    EXPECT_EQ(box->itemPrefab.Get(), Templates::Find("TestBox"));
    // The description holds the record's localization key, not text to read.
    EXPECT_EQ(box->description, "item_TestBox");
    EXPECT_EQ(box->cellItem->sprite, "Sprites/Test/Crate");
    EXPECT_EQ(box->title->text, "TestBox");  // no translation yet: the plain name
    EXPECT_TRUE(box->gameObject().activeSelf());
}

TEST(Catalogue, ARecordWithoutATemplateIsReportedOnceAndLeftOut)
{
    std::vector<Item> records = {test::Record("TestBox"), test::Record("NoSuchThing"), test::Record("TestBall")};
    // The error count is a running total for the whole process, so the tests compare it with a
    // value taken beforehand.
    int errorsBefore = Log::errorCount();
    {
        // This world lives in an inner block and is gone before the second one is built. What has
        // been reported must therefore be remembered outside any one world.
        test::TestWorld tw;
        auto s = test::MakeSandbox(WorldType::Ground, &records);
        tw.Frames(1);
        EXPECT_EQ(Log::errorCount(), errorsBefore + 1);
        EXPECT_EQ(s.inventory->cells().size(), 2u);
        EXPECT_EQ(s.inventory->CellOf(1), nullptr);
        ASSERT_NE(s.inventory->CellOf(2), nullptr);  // later records keep their numbers
        EXPECT_EQ(s.inventory->CellOf(2)->itemPrefab.Get(), Templates::Find("TestBall"));
    }

    // A second catalogue in a later scene does not repeat the report.
    test::TestWorld again;
    test::MakeSandbox(WorldType::Ground, &records);
    again.Frames(1);
    EXPECT_EQ(Log::errorCount(), errorsBefore + 1);
}

TEST(Catalogue, ReadsItsRecordsFromTheCatalogueFile)
{
    test::TestWorld tw;
    test::EnsureTestTemplates();
    std::string file = tw.dataDir() + "/catalogue.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the inventory reads it. Of the three records the first is good, the second has an
    // unknown field, and the third gives its category as a number, 4, which is read as Food.
    std::ofstream(file) << R"([
        {"itemCategory": "Props", "prefabName": "TestBox", "itemName": "Box", "localizationTag": "item_box"},
        {"itemCategory": "Weapon", "prefabName": "TestBall", "itemName": "Ball", "colour": "red"},
        {"itemCategory": 4, "prefabName": "TestBall", "itemName": "Ball", "isNew": true}
    ])";
    GameObject* cat = GameObject::Create("Catalogue");
    // The object is switched off while its components are added, so that the file path is set
    // before SetActive(true) starts them and the records are read.
    cat->SetActive(false);
    auto* inv = cat->AddComponent<Inventory>();
    inv->catalogueFile = file;
    cat->AddComponent<Spawner>();
    int errorsBefore = Log::errorCount();
    cat->SetActive(true);
    tw.Frames(2);
    EXPECT_EQ(Log::errorCount(), errorsBefore + 1);  // the unknown field "colour"
    ASSERT_EQ(inv->items.size(), 3u);
    EXPECT_EQ(inv->items[0].itemName, "Box");
    EXPECT_EQ(inv->items[1].prefabName, "");  // the bad record stays as an empty place
    EXPECT_EQ(inv->items[2].itemCategory, category::Food);
    EXPECT_TRUE(inv->items[2].isNew);
    // Three places but two cells: the empty place gets none, and the third record is still found
    // as number 2.
    EXPECT_EQ(inv->cells().size(), 2u);
    // A new item shows its mark until its cell is tapped.
    Cell* ball = inv->CellOf(2);
    ASSERT_TRUE(ball);
    // The new item is in Food, so that list is opened before its mark is looked at.
    Spawner::Instance->OpenFoodList();
    tw.Frames(1);
    Transform* mark = ball->transform().Find("New");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->gameObject().activeSelf());
    // One press clears both the mark on the cell and the flag in the inventory's own record.
    ball->button->Press();
    EXPECT_FALSE(mark->gameObject().activeSelf());
    EXPECT_FALSE(inv->items[2].isNew);
}

TEST(Catalogue, DragPicturesAndModeSwitches)
{
    test::TestWorld tw;
    std::vector<Item> records = {test::Record("TestBox"), test::Record("TestBall")};
    records[0].itemIco = Picture("Sprites/Test/Crate");
    records[1].itemIco = Picture("Sprites/Test/Disc");
    records[1].dragIco = Picture("Sprites/Test/Square");
    auto s = test::MakeSandbox(WorldType::Ground, &records, 1);
    tw.Frames(1);
    // The two modes exclude each other on a cell: drag mode means a SpawnCell and no click
    // handler, tap mode one click handler and no SpawnCell. A failed ASSERT in here leaves the
    // lambda, not the whole test.
    auto check = [&](const char* phase, bool drag) {
        SCOPED_TRACE(phase);
        for (size_t i = 0; i < 2; ++i) {
            Cell* c = s.inventory->CellOf(i);
            ASSERT_TRUE(c);
            SpawnCell* sc = c->GetComponent<SpawnCell>();
            EXPECT_EQ(sc != nullptr, drag);
            EXPECT_EQ(c->button->onClick.listenerCount(), drag ? 0u : 1u);
            if (drag && sc) {
                EXPECT_EQ(sc->item.Get(), Templates::Find(records[i].prefabName));
                EXPECT_EQ(sc->cell.Get(), c);
            }
        }
    };
    check("built in drag mode", true);
    EXPECT_EQ(s.inventory->CellOf(0)->itemSprite, records[0].itemIco);  // no drag picture: the icon
    EXPECT_EQ(s.inventory->CellOf(1)->itemSprite, records[1].dragIco);

    s.inventory->ChangeMode(0);
    EXPECT_EQ(s.spawner->currentMode, 0);
    // No frame runs between the switch and this check, so the SpawnCell must be out of
    // GetComponent's reach as soon as ChangeMode returns.
    check("tap mode", false);
    s.inventory->ChangeMode(0);  // again: still one handler
    check("tap mode twice", false);
    tw.Frames(1);
    s.inventory->ChangeMode(1);
    check("back to drag mode", true);
    // The number is stored in currentMode even though no cell is rebuilt for it, so the cells keep
    // the drag set-up from the switch before.
    s.inventory->ChangeMode(5);
    EXPECT_EQ(s.spawner->currentMode, 5);
    check("an unknown mode changes nothing else", true);
}

TEST(Catalogue, FillerCellsEndEveryGrid)
{
    test::TestWorld tw;
    // Props gets two records, Food and Medicine one each and Cloth none, so the loop below also
    // covers a list made of fillers alone.
    std::vector<Item> records = {test::Record("TestBox"), test::Record("TestBall", category::Food), test::Record("TestBall"),
                                 test::Record("TestBox", category::Medicine)};
    auto s = test::MakeSandbox(WorldType::Ground, &records);
    tw.Frames(1);
    ASSERT_FALSE(s.inventory->emptyCells.empty());
    tw.Frames(int(s.inventory->emptyCells.size()) + 2);  // about one filler a frame
    for (Transform* panel : {s.inventory->propsPanel.Get(), s.inventory->foodPanel.Get(), s.inventory->medicinePanel.Get(),
                             s.inventory->clothPanel.Get()}) {
        SCOPED_TRACE(panel->GetPath());
        bool fillerSeen = false;
        int fillers = 0;
        for (Transform* child : panel->children()) {
            bool filler = child->GetComponent<Cell>() == nullptr;
            if (filler) {
                ++fillers;
                EXPECT_TRUE(child->gameObject().activeSelf());
            }
            // Cell, cell, filler, filler passes; cell, filler, cell fails at the third child,
            // because fillerSeen stays true once it is set.
            EXPECT_FALSE(fillerSeen && !filler) << "a real cell after a filler";
            fillerSeen |= filler;
        }
        EXPECT_GT(fillers, 0);
    }
}

TEST(Catalogue, TabsShowOneListAtATime)
{
    test::TestWorld tw;
    std::vector<Item> records = {test::Record("TestBox")};
    auto s = test::MakeSandbox(WorldType::Ground, &records);
    tw.Frames(1);
    EXPECT_EQ(s.spawner->openTab(), 0);  // Props first
    s.spawner->OpenFoodList();
    // Tabs go by the category's number, not by their order on screen: Food is 4 here as it is in
    // the catalogue file.
    EXPECT_EQ(s.spawner->openTab(), 4);
    EXPECT_FALSE(s.spawner->itemList->activeSelf());
    EXPECT_TRUE(s.spawner->foodList->activeSelf());
    s.spawner->OpenAbilityList();  // no abilities list in the sandbox: nothing changes
    EXPECT_EQ(s.spawner->openTab(), 4);
    s.spawner->OpenClothList();
    EXPECT_EQ(s.spawner->openTab(), 8);
}

}  // namespace
}  // namespace plinthar
