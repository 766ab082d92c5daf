// The HUD manager: element groups, canvases, the help panel, the pin hotkey,
// the cutter preview, the world buttons and the placement-mode icons.
#include "support/hud_scene.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "living/human_behaviour.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "core/world/world_controller.h"
#include "platform/services/player_prefs.h"
#include "tools/select_click_tool.h"
#include "tools/tools_modes.h"

namespace plinthar::test {

using HudManager = HudScene;

TEST_F(HudManager, ElementGroupsFollowTheSettingsAndEmptySlotsAreSkipped)
{
    ASSERT_NE(ui, nullptr);
    ASSERT_GE(ui->elements.size(), 3u);
    EXPECT_FALSE(ui->elements[0]) << "group 0 is an empty slot";
    // Everything is switched off first, so each later check shows which group a single call turned
    // on. Slot 1 holds the toolbar and slot 2 the time bar.
    ui->EnableAllElements(false);  // "All UI" off
    EXPECT_FALSE(Shown("HUD/ToolBar"));
    EXPECT_FALSE(Shown("HUD/TimeBar"));
    ui->EnableElement(1, true);    // then "Tools" on
    EXPECT_TRUE(Shown("HUD/ToolBar"));
    EXPECT_FALSE(Shown("HUD/TimeBar"));
    // These four calls must neither crash nor switch on another group. The time bar is checked
    // afterwards because it is still hidden and would reveal a stray change.
    ui->EnableElement(0, true);    // empty slot
    ui->EnableElement(3, true);    // the mission panel is not built yet: an empty slot
    ui->EnableElement(9, true);    // past the end
    ui->EnableElement(-1, true);
    EXPECT_FALSE(Shown("HUD/TimeBar"));
    ui->EnableElement(2, true);
    EXPECT_TRUE(Shown("HUD/TimeBar"));
}

TEST_F(HudManager, TheHelpButtonTogglesThePanelAndStoresTheChoice)
{
    EXPECT_FALSE(Shown("HUD/HelpPanel"));
    Click("HUD/HelpButton");
    EXPECT_TRUE(Shown("HUD/HelpPanel"));
    EXPECT_TRUE(ui->isHelp);
    // The default of -1 tells a choice that was never stored apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(UIManager::kHelpPref, -1), 1);
    // Kept while the panel is open, to check that the button's colour changes with the state.
    Color shown = Find("HUD/HelpButton")->GetComponent<Image>()->color;
    Click("HUD/HelpButton");
    EXPECT_FALSE(Shown("HUD/HelpPanel"));
    EXPECT_FALSE(ui->isHelp);
    EXPECT_EQ(PlayerPrefs::GetInt(UIManager::kHelpPref, -1), 0);
    EXPECT_NE(Find("HUD/HelpButton")->GetComponent<Image>()->color, shown);
}

TEST_F(HudManager, HHidesAndShowsEveryPinButNotWhileADialogueIsOpen)
{
    // The name alone marks this object as a pin. The sprite sits on a child, so hiding has to
    // reach below the named object, while the crate sprite must be left alone.
    GameObject* pin = GameObject::Create("Pin");
    auto* sprite = GameObject::Create("Head", &pin->transform())->AddComponent<SpriteRenderer>();
    auto* other = GameObject::Create("Crate sprite")->AddComponent<SpriteRenderer>();
    world.Frames(1);
    Key("H");
    EXPECT_FALSE(sprite->enabled());
    EXPECT_TRUE(other->enabled());
    EXPECT_TRUE(ui->pinsHidden());

    dialogue->CallDialogueWindow("Enter value", "value", 3);
    ClosePermissions();
    // If this press were counted, the pins would come back here and the press after closing would
    // hide them again.
    Key("H");
    EXPECT_FALSE(sprite->enabled()) << "the hotkey waits while a dialogue is open";
    dialogue->CloseDialogue();
    Key("H");
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FALSE(ui->pinsHidden());
}

TEST_F(HudManager, TheCutterPreviewIsSingle)
{
    ui->CuttersPreview();
    GameObject* first = ui->cutters();
    ASSERT_NE(first, nullptr);
    // A second call keeps the existing preview. A new one would leave the first in the scene with
    // nothing pointing to it.
    ui->CuttersPreview();
    EXPECT_EQ(ui->cutters(), first);
    ui->DestroyCutters();
    world.Frames(1);
    EXPECT_EQ(ui->cutters(), nullptr);
    ui->DestroyCutters();  // nothing left to remove
}

TEST_F(HudManager, ClearingAnEmptyWorldRemovesLeftoverLinesWithoutAMessage)
{
    GameObject* rope = GameObject::Create("Rope");
    rope->AddComponent<LineRenderer>();
    // A Ref turns false once its object is destroyed, so it can be tested after the clear, when a
    // plain pointer would dangle.
    Ref<GameObject> ropeRef = rope;
    world.Frames(1);
    // The rope is not among the units. That is why the world counts as empty and no message
    // appears, although a line is removed.
    ASSERT_TRUE(Selecting::units.empty());
    ui->ClearWorld();
    world.Frames(1);
    EXPECT_FALSE(ropeRef);
    EXPECT_FALSE(Shown("HUD/InfoText"));
}

TEST_F(HudManager, ClearingTheWorldRemovesItemsDebrisAndTheUndoList)
{
    world.Spawn("Crate", {0, 2});
    world.Spawn("Barrel", {2, 2});
    GameObject* chip = GameObject::Create("Chip");
    // Debris is recognised by its tag. The chip has no other mark that would get it removed.
    chip->tag = "Debris";
    ASSERT_NE(Spawner::Instance, nullptr);
    // Puts an entry in the undo list, so that finding it empty after the clear means something.
    Spawner::Instance->spawned.push_back(GameObject::Find("Crate"));
    world.Frames(1);
    ui->ClearWorld();
    world.Frames(1);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    EXPECT_EQ(GameObject::Find("Barrel"), nullptr);
    EXPECT_EQ(GameObject::Find("Chip"), nullptr);
    EXPECT_TRUE(Spawner::Instance->spawned.empty());
    EXPECT_TRUE(Shown("HUD/InfoText"));
    EXPECT_EQ(Find("HUD/InfoText")->GetComponent<Text>()->localizationKey, "World was cleared");
}

TEST_F(HudManager, ClearingDebrisSaysSoOnlyWhenThereWasSome)
{
    // No debris exists yet, so the call must stay silent. The second call finds one chip and
    // reports it.
    ui->ClearDebris();
    EXPECT_FALSE(Shown("HUD/InfoText"));
    GameObject::Create("Chip")->tag = "Debris";
    world.Frames(1);
    ui->ClearDebris();
    EXPECT_EQ(Find("HUD/InfoText")->GetComponent<Text>()->localizationKey, "Debris was cleared");
}

TEST_F(HudManager, ClearingTheLivingTakesWholePeopleAndLeavesTheRest)
{
    world.Spawn("Human", {0, 1});
    world.Spawn("Crate", {3, 2});
    world.Frames(2);
    // Guards the test against passing for nothing: without a person in the world, the checks for
    // an empty result below would hold anyway.
    ASSERT_FALSE(FindObjectsOfType<HumanBehaviour>().empty());
    Spawner::Instance->spawned.push_back(GameObject::Find("Human"));
    ui->ClearLiving();
    world.Frames(1);
    EXPECT_TRUE(FindObjectsOfType<HumanBehaviour>().empty());
    EXPECT_TRUE(FindObjectsOfType<LivingBehaviour>().empty());
    EXPECT_NE(GameObject::Find("Crate"), nullptr);
    // An entry may stay in the list as an empty reference. What must not remain is one that still
    // leads to a living person.
    for (auto& r : Spawner::Instance->spawned) EXPECT_FALSE(r && r->name == "Human");
}

// Each mode must switch off the icon of the mode before it, so all seven icons are checked every
// time. Move comes last on purpose in the table: the six modes before it leave the drag tool off,
// and it has to turn it on again.
TEST_F(HudManager, PlacementModesLightOnePointerIconAndOnlyTheMoveModeKeepsTheDragTool)
{
    ASSERT_EQ(ui->pointers.size(), 7u);
    const struct { const char* name; void (UIManager::*mode)(); int pointer; bool drag; } kModes[] = {
        {"pin", &UIManager::pinTool, 1, false},          {"fixed pin", &UIManager::fixedPinTool, 2, false},
        {"blood cable", &UIManager::BloodCableTool, 3, false}, {"rope", &UIManager::RopeTool, 4, false},
        {"data cable", &UIManager::DataCableTool, 5, false}, {"fixed cable", &UIManager::FixedCableTool, 6, false},
        {"move", &UIManager::moveTool, 0, true},
    };
    UIManager& manager = *ui;
    for (const auto& m : kModes) {
        SCOPED_TRACE(m.name);
        (manager.*m.mode)();
        for (int i = 0; i < 7; ++i) EXPECT_EQ(ui->pointers[size_t(i)]->activeSelf(), i == m.pointer) << i;
        EXPECT_EQ(DragTool::dragTool->enabled(), m.drag);
    }
    ui->DisableAllPointers();
    for (auto& p : ui->pointers) EXPECT_FALSE(p->activeSelf());
}

TEST_F(HudManager, TheCatalogueButtonOpensAndClosesThePanelUnlessTheHudForbidsIt)
{
    ASSERT_TRUE(Shown("Catalogue/Panel"));
    Click("HUD/CatalogueButton");
    EXPECT_FALSE(Shown("Catalogue/Panel"));
    // The panel is closed at this point, so this covers opening only: the click is ignored while
    // canSpawnMenu is false and works again once it is true.
    ui->canSpawnMenu = false;
    Click("HUD/CatalogueButton");
    EXPECT_FALSE(Shown("Catalogue/Panel"));
    ui->canSpawnMenu = true;
    Click("HUD/CatalogueButton");
    EXPECT_TRUE(Shown("Catalogue/Panel"));
}

// This test builds its own world because the screen size must be set before the scene loads, and
// the HudScene fixture always loads at 1280 by 720.
TEST(HudLayout, ControlsAreFingerSizedOnAPhoneSizedWindowAndCompactOnADesktop)
{
    const struct { const char* name; Vector2 screen; bool touch; } kScreens[] = {
        {"desktop", {1280, 720}, false}, {"phone", {800, 400}, true},
    };
    for (const auto& c : kScreens) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Canvas::SetScreenSize(c.screen);
        world.world().LoadSceneNow("Ground");
        world.Frames(1);
        auto* hud = FindObjectOfType<HudCanvas>();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->touchSized, c.touch);
        // Turns HUD units into screen pixels with the smaller of the two ratios. On the phone
        // these are 800 / 1280 = 0.625 and 400 / 720 = 0.556, so a 90-unit button covers about 50
        // pixels. On the desktop the scale is 1.
        float pixels = hud->buttonSize * std::min(c.screen.x / 1280, c.screen.y / 720);
        if (c.touch) EXPECT_GE(pixels, HudCanvas::kTouchButtonPixels - 0.5f);
        else EXPECT_FLOAT_EQ(hud->buttonSize, HudCanvas::kDesktopButton);
        Canvas::SetScreenSize({0, 0});
    }
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST(HudCampaign, TheCampaignStartsInTheMoveModeWithNoClickTool)
{
    TestWorld world;
    // Registers a small campaign scene under a name for LoadSceneNow to build. Its HUD asks for
    // the delete tool, which gives the campaign start something to undo.
    SceneManager::RegisterBuilder("HudCampaignTest", [] {
        GameObject::Create("World")->AddComponent<WorldController>()->gameType = GameType::Campaign;
        GameObject* hud = GameObject::Create("HUD Manager");
        hud->AddComponent<HudCanvas>();
        hud->AddComponent<UIManager>();
        hud->AddComponent<SelectClickTool>()->tool = ClickTool::Delete;
    });
    world.world().LoadSceneNow("HudCampaignTest");
    world.Frames(2);
    ASSERT_NE(Tools::instance, nullptr);
    // Leaves the move mode before the campaign start takes effect, so that finding it active later
    // proves a reset and not just the default.
    UIManager::Instance->pinTool();
    world.Step(0.2f);  // the HUD's own tool has been applied
    EXPECT_EQ(Tools::instance->currentClickTool, ClickTool::Delete);
    // The reset comes later than the HUD's own tool. At 0.2 s Delete is still set, and by 0.7 s
    // the click tool is None and the placement mode is Move. In the other order Delete would win.
    world.Step(0.5f);
    EXPECT_EQ(Tools::instance->currentClickTool, ClickTool::None);
    EXPECT_EQ(UIManager::placement, PlacementMode::Move);
    EXPECT_TRUE(Tools::moveTool);
    EXPECT_TRUE(DragTool::dragTool->enabled());
}

// The clicks build on each other, so their order matters. Freeze has to bring back the move mode
// after Delete has stopped dragging, and Move at the end has to undo the wire removal.
TEST_F(HudManager, ToolButtonsSetTheClickToolAndThePlacementMode)
{
    ASSERT_NE(Tools::instance, nullptr);
    Click("HUD/ToolBar/Delete");
    EXPECT_EQ(Tools::instance->currentClickTool, ClickTool::Delete);
    EXPECT_FALSE(DragTool::dragTool->enabled()) << "the delete tool does not drag";
    Click("HUD/ToolBar/Freeze");
    EXPECT_EQ(Tools::instance->currentClickTool, ClickTool::Freeze);
    EXPECT_TRUE(Tools::moveTool) << "freezing keeps the move mode";
    Click("HUD/ToolBar/Pin");
    EXPECT_TRUE(Tools::pinTool);
    EXPECT_TRUE(Tools::instance->isRopeLike);
    EXPECT_TRUE(ui->pointers[1]->activeSelf());
    Click("HUD/ToolBar/WireRemover");
    EXPECT_TRUE(Tools::instance->isWireRemover);
    EXPECT_NE(ui->cutters(), nullptr);
    Click("HUD/ToolBar/Move");
    EXPECT_FALSE(Tools::instance->isWireRemover);
    EXPECT_TRUE(Tools::moveTool);
    EXPECT_EQ(Tools::instance->currentClickTool, ClickTool::None);
    // The wire remover flag drops with the click itself, but the preview is checked only after a
    // frame has passed.
    world.Frames(1);
    EXPECT_EQ(ui->cutters(), nullptr) << "leaving wire removal removes the cutter preview";
}

}  // namespace plinthar::test
