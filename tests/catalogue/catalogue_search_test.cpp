// Finding items: the search box matches titles in the language shown (any
// case, Cyrillic too), and favourites marked with a right click or a long press
// are kept in the preferences and come back in the next world.
#include <gtest/gtest.h>

#include "catalogue/catalogue_search.h"
#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "frontend/localization.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/player.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

std::vector<std::string> CellsUnder(Transform* panel)
{
    std::vector<std::string> out;
    for (Transform* t : panel->children())
        if (t->gameObject().activeSelf() && t->gameObject().GetComponent<Cell>()) out.push_back(t->gameObject().name);
    return out;
}

class Search : public ::testing::Test {
protected:
    test::TestWorld world;
    void Enter()
    {
        world.world().LoadSceneNow("Ground");
        world.Frames(3);
        ASSERT_TRUE(CatalogueSearch::Instance);
    }
    CatalogueSearch& search() { return *CatalogueSearch::Instance; }
    void TearDown() override { LangsList::SetLanguage(0); }
};

TEST_F(Search, TitlesMatchInTheLanguageShown)
{
    Enter();
    struct Case { int lang; std::string typed; std::vector<std::string> has, hasNot; };
    const Case cases[] = {
        {0, "BARR", {"BarrelCell"}, {"CrateCell", "OilDrumCell"}},
        {0, "crate", {"CrateCell", "SmallCrateCell"}, {"BarrelCell"}},
        {1, "бочк", {"BarrelCell", "OilDrumCell"}, {"CrateCell"}},  // "Бочка", "Железная бочка"
        {1, "ЯЩИК", {"CrateCell", "SmallCrateCell"}, {"BarrelCell"}},
        {1, "barrel", {}, {"BarrelCell"}},                          // the English title is not shown in Russian
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        LangsList::SetLanguage(c.lang, true);
        search().input->SetText(c.typed);  // as typed into the box
        world.Frames(1);
        ASSERT_EQ(Spawner::Instance->openTab(), CatalogueSearch::kSearchTab);
        const std::vector<std::string> shown = CellsUnder(search().searchPanel.Get());
        for (const std::string& n : c.has) EXPECT_NE(std::find(shown.begin(), shown.end(), n), shown.end()) << n;
        for (const std::string& n : c.hasNot) EXPECT_EQ(std::find(shown.begin(), shown.end(), n), shown.end()) << n;
    }
    // A search cell places its item as the item's own cell does.
    LangsList::SetLanguage(0, true);
    search().input->SetText("Barrel");
    world.Frames(1);
    Transform* cell = search().searchPanel->Find("BarrelCell");
    ASSERT_NE(cell, nullptr);
    UISystem* ui = UISystem::Current();
    ui->Layout();
    const Vector2 from = cell->GetComponent<RectTransform>()->ScreenRect().center(), to = Input::WorldToScreen({2, 3});
    ui->PointerMove(-4, from);
    ui->PointerDown(-4, from);
    for (int i = 1; i <= 10; ++i) ui->PointerMove(-4, Vector2::Lerp(from, to, float(i) / 10));
    ui->PointerUp(-4, to);
    ui->PointerGone(-4);
    world.Frames(2);
    EXPECT_EQ(test::CountNamed("Barrel"), 1);
    // Emptying the box closes the results.
    search().input->SetText("");
    world.Frames(1);
    EXPECT_EQ(Spawner::Instance->openTab(), 0);
    EXPECT_TRUE(CellsUnder(search().searchPanel.Get()).empty());
}

TEST_F(Search, FavouritesComeFromARightClickOrALongPressAndStay)
{
    Enter();
    UISystem* ui = UISystem::Current();
    Inventory* inv = Inventory::inventory;
    auto centre = [&](const std::string& name) {
        ui->Layout();
        return inv->CellOf(size_t(inv->IndexOf(name)))->GetComponent<RectTransform>()->ScreenRect().center();
    };
    // A right click marks, a second one unmarks.
    const Vector2 crate = centre("Crate");
    for (int i = 0; i < 2; ++i) {
        ui->PointerMove(-4, crate);
        ui->PointerDown(-4, crate, PointerButton::Right);
        ui->PointerUp(-4, crate, PointerButton::Right);
    }
    EXPECT_FALSE(CatalogueSearch::IsFavourite("Crate"));
    ui->PointerDown(-4, crate, PointerButton::Right);
    ui->PointerUp(-4, crate, PointerButton::Right);
    ui->PointerGone(-4);
    EXPECT_TRUE(CatalogueSearch::IsFavourite("Crate"));

    // A finger held still on a cell marks it too; a short tap does not.
    const Vector2 barrel = centre("Barrel");
    Input::InjectTouch(0, TouchPhase::Began, barrel);
    world.Step(0.2f);
    Input::InjectTouch(0, TouchPhase::Ended, barrel);
    world.Frames(2);
    EXPECT_FALSE(CatalogueSearch::IsFavourite("Barrel"));
    Input::InjectTouch(1, TouchPhase::Began, barrel);
    world.Step(0.8f);
    Input::InjectTouch(1, TouchPhase::Ended, barrel);
    world.Frames(2);
    EXPECT_TRUE(CatalogueSearch::IsFavourite("Barrel"));

    std::vector<std::string> shown = CellsUnder(search().favouritesPanel.Get());
    EXPECT_EQ(shown, (std::vector<std::string>{"CrateCell", "BarrelCell"}));

    // The next world shows them; a name no longer in the catalogue is skipped.
    PlayerPrefs::SetString(CatalogueSearch::kFavouritesKey, PlayerPrefs::GetString(CatalogueSearch::kFavouritesKey) + "NoSuchItem\n");
    world.world().LoadSceneNow("Sea");
    world.Frames(3);
    test::ClickButton("Catalogue/Panel/TabFavourites");
    EXPECT_EQ(Spawner::Instance->openTab(), CatalogueSearch::kFavouritesTab);
    shown = CellsUnder(CatalogueSearch::Instance->favouritesPanel.Get());
    EXPECT_EQ(shown, (std::vector<std::string>{"CrateCell", "BarrelCell"}));
}

TEST(SearchFold, LowersLatinAndCyrillicAndKeepsTheRest)
{
    EXPECT_EQ(CatalogueSearch::Fold("Crate"), "crate");
    EXPECT_EQ(CatalogueSearch::Fold("ЖЕЛЕЗНАЯ Бочка Ёж"), "железная бочка ёж");
    EXPECT_EQ(CatalogueSearch::Fold("9 mm №1 ✓"), "9 mm №1 ✓");
}

}  // namespace
}  // namespace plinthar
