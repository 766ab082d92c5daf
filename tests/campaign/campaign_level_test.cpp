// Campaign levels as the player plays them: the inventory's limited counts,
// the opening flight, starting a run (devices on, tools away, autosave),
// stopping it (the contraption back as built), winning, and the level list.
#include <gtest/gtest.h>

#include "campaign/campaign_level.h"
#include "campaign/tutorials.h"
#include "catalogue/spawner.h"
#include "core/world/game_hooks.h"
#include "core/world/world_state.h"
#include "devices/activate.h"
#include "persistence/save_file.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/player.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Loads one level into its own test world and plays it through the same buttons the player uses.
// Two Levels should not overlap in time, as the managers and stored preferences they work on are
// reached through statics.
struct Level {
    test::TestWorld tw;
    explicit Level(const std::string& scene, bool flight = false)
    {
        // Marks the opening flight as already shown. This has to be stored before the scene loads,
        // because a flight that has begun hides the inventory and the start button that most tests
        // need at once.
        if (!flight) PlayerPrefs::SetInt(CampaignCameraToTarget::kShownKey, 1);
        tw.world().LoadSceneNow(scene);
        tw.Frames(3);
    }
    // Looks the instance up on every call, so after a reload it gives the manager of the new scene
    // and not the one that went with the old scene. The cell lookup below works the same way.
    CampaignManager& manager() { return *CampaignManager::Instance; }
    CampaignObject& cell(const std::string& item) { return *CampaignInventory::Instance->CellOf(item); }
    // The player taps the cell, then the world point.
    GameObject* Place(const std::string& item, Vector2 at)
    {
        test::ClickButton("CampaignUI/Inventory/Content/" + item + "Cell");
        // Returns what the spawner made, which is null when the tapped cell has no items left.
        return Spawner::Instance->SpawnAt(at);
    }
};

TEST(CampaignLevel, ACellGivesAsManyItemsAsItsCountAndTakesBackWhatIsDeleted)
{
    Level l("Level1");
    ASSERT_NE(CampaignInventory::Instance.Get(), nullptr);
    // This reference may be kept through the placing and deleting below because the scene is not
    // loaded again in this test.
    CampaignObject& plank = l.cell("Plank");
    EXPECT_EQ(plank.count, 1);
    EXPECT_EQ(plank.countText->text, "1");
    GameObject* placed = l.Place("Plank", {1.9f, 0.4f});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(plank.count, 0);
    EXPECT_EQ(plank.countText->text, "0");
    EXPECT_EQ(l.Place("Plank", {3, 1}), nullptr) << "an empty cell places nothing";
    EXPECT_EQ(test::CountNamed("Plank"), 1);
    auto* co = placed->GetComponent<CampaignObject>();
    ASSERT_NE(co, nullptr);
    // The placed item points back at the cell it came from. That link is how a deleted item finds
    // the count it has to raise again.
    EXPECT_EQ(co->campaignObject.Get(), &plank);

    Destroy(placed);
    // Lets a frame pass so that the deletion has gone through before the count is read.
    l.tw.Frames(1);
    EXPECT_EQ(plank.count, 1);
    // Placing again shows that the returned item can really be used, not just that the number on
    // the cell went up.
    EXPECT_NE(l.Place("Plank", {1.9f, 0.4f}), nullptr);
    // The level's own ball is the target: it links to its cell and shows the start button.
    GameObject* ball = test::FindNamed("Ball");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->GetComponent<CampaignObject>(), nullptr);
    EXPECT_TRUE(ball->GetComponent<CampaignObject>()->isTarget);
    EXPECT_TRUE(test::Shown("CampaignUI/Start"));
}

TEST(CampaignLevel, BuildingIsPausedAndAGoalReachedWhileBuildingDoesNotWin)
{
    Level l("Level1");
    l.tw.Frames(2);
    EXPECT_EQ(Time::timeScale(), 0) << "the contraption stands still while it is built";
    EXPECT_TRUE(l.manager().stopped);
    // A ball carried into the goal by hand wins nothing.
    GameObject* ball = test::FindNamed("Ball");
    GameObject* goal = test::FindNamed("Goal");
    ball->transform().SetPosition(goal->transform().position());
    // Calls the trigger directly, because the clock stands still while building and the test
    // cannot wait for physics to report the overlap. Being stopped is what must keep the goal from
    // counting.
    goal->GetComponent<CampaignTrigger>()->OnTriggerEnter2D(*ball->GetComponent<Collider2D>());
    EXPECT_FALSE(test::Shown("CampaignUI/Winner"));
}

TEST(CampaignLevel, StartSwitchesDevicesOnSavesTheContraptionAndStopPutsItBack)
{
    Level l("Level4");
    GameObject* button = l.Place("PushButton", {-1, 0.3f});
    ASSERT_NE(button, nullptr);
    auto* activate = button->GetComponent<Activate>();
    ASSERT_NE(activate, nullptr);
    // Two different switches are tested here: enabled() says whether the component runs at all,
    // while isEnabled further down is the device's own on or off state.
    EXPECT_FALSE(activate->enabled()) << "placed devices wait for the start";
    // Copies the position by value, since the run moves the button and the stop then replaces the
    // object altogether.
    const Vector3 built = button->transform().position();

    test::ClickButton("CampaignUI/Start");
    EXPECT_FALSE(l.manager().stopped);
    EXPECT_TRUE(CampaignManager::isCampaignStarted);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(activate->enabled());
    EXPECT_FALSE(DragHost::canDrag) << "the building tools go";
    EXPECT_FALSE(WorldState::Current().canDelete);
    EXPECT_TRUE(test::Shown("CampaignUI/Stop"));
    EXPECT_FALSE(test::Shown("CampaignUI/Start"));
    EXPECT_FALSE(test::Shown("CampaignUI/Inventory"));
    // Checked before any frame has run, so the contraption must be saved within the start press
    // itself, before the run can move anything.
    ASSERT_TRUE(Files::FileExists(CampaignSavePath()));
    l.tw.Frames(2);
    EXPECT_TRUE(activate->isEnabled) << "every placed device switched on once";

    // The run moves things; stop brings the level back as it was built, paused.
    button->transform().SetPosition({5, 3, 0});
    l.tw.Step(0.5f);
    // Stopping loads the level again and puts the saved items back. Pointers taken before this
    // line, such as button and activate, belong to the old scene, so everything below is looked up
    // afresh.
    test::ClickButton("CampaignUI/Stop");
    l.tw.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level4");
    EXPECT_TRUE(CampaignManager::Instance->stopped);
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_EQ(test::CountNamed("PushButton"), 1);
    GameObject* back = test::FindNamed("PushButton");
    EXPECT_NEAR(back->transform().position().x, built.x, 1e-3);
    EXPECT_NEAR(back->transform().position().y, built.y, 1e-3);
    // A fresh level would offer one button. The count has to be 0 because the restored button has
    // been taken out of the new cell, otherwise the player could place a second one.
    EXPECT_EQ(l.cell("PushButton").count, 0) << "the inventory as the run started";
    ASSERT_NE(back->GetComponent<CampaignObject>(), nullptr);
    // The link must lead to the cell of the new scene. A restored item without it could not give
    // its count back.
    EXPECT_EQ(back->GetComponent<CampaignObject>()->campaignObject.Get(), &l.cell("PushButton"));
    EXPECT_FALSE(back->GetComponent<Activate>()->enabled());
    EXPECT_TRUE(test::Shown("CampaignUI/Start"));
    // The ball and the gate are part of the level and could also return with the saved
    // contraption, so a count of 2 would mean they were restored on top of the scene's own.
    EXPECT_EQ(test::CountNamed("Ball"), 1) << "the level's own items come back once";
    EXPECT_EQ(test::CountNamed("Gate"), 1);
    // Deleting the restored button gives it back to the cell.
    Destroy(back);
    l.tw.Frames(1);
    // Going from 0 to 1 shows that the restored link works in practice.
    EXPECT_EQ(l.cell("PushButton").count, 1);
}

// The two halves stand in their own blocks so that the first Level is gone before the second one
// loads.
TEST(CampaignLevel, ARunTakesTheToolBarAwayWholeUnlessTheLevelKeepsAToolOfIt)
{
    {
        Level l("Level1");
        ASSERT_TRUE(test::Shown("HUD/ToolBar"));
        test::ClickButton("CampaignUI/Start");
        l.tw.Frames(1);
        EXPECT_FALSE(test::Shown("HUD/ToolBar")) << "no empty strip, no stray selection ring";
    }
    {
        Level l("Level5");  // keeps the activation tool for the run
        // The full width has to be measured before the start, as the run shrinks the bar. Less
        // than a quarter of it must remain once only the activation tool is left.
        const float wide = EnsureRect(*test::FindByPath("HUD/ToolBar")).size().x;
        test::ClickButton("CampaignUI/Start");
        l.tw.Frames(1);
        EXPECT_TRUE(test::Shown("HUD/ToolBar/Activation"));
        EXPECT_LT(EnsureRect(*test::FindByPath("HUD/ToolBar")).size().x, wide / 4) << "the bar closes up round it";
        EXPECT_FALSE(test::Shown("HUD/ToolBar/Delete"));
        EXPECT_FALSE(test::Shown("HUD/ToolBar/ClickHighlight"));
    }
}

TEST(CampaignLevel, TheInventoryPanelLeavesTheGoalInSightInEveryLevel)
{
    for (const char* scene : {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7"}) {
        SCOPED_TRACE(scene);
        // Every level gets a world of its own, so no panel or goal carries over from the one
        // before. The trace above names the level when a check fails.
        Level l(scene);
        GameObject* panel = test::FindByPath("CampaignUI/Inventory");
        auto* goal = FindObjectOfType<CampaignTrigger>();
        Camera* cam = Camera::main();
        ASSERT_TRUE(panel && goal && cam);
        const Rect covered = EnsureRect(*panel).ScreenRect();
        // The goal zone and the flag's top, a pole's height above it.
        const Vector3 at = goal->transform().position();
        // Tests the goal's position and a point 1.2 units above it, so a panel that hides only the
        // flag is noticed too.
        for (Vector3 p : {at, at + Vector3{0, 1.2f, 0}}) {
            // The panel's rect is in screen coordinates, so the world point has to be projected
            // through the level's camera before the two can be compared.
            const Vector3 s = cam->WorldToScreenPoint(p);
            EXPECT_FALSE(covered.Contains({s.x, s.y})) << "the panel covers (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST(CampaignLevel, WinningOpensTheNextLevelOnceAndTheLastLevelHasNoNextButton)
{
    Level l("Level1");
    // Starts from a known count, as the checks below depend on exactly one level being completed.
    PlayerPrefs::SetInt(kLevelsCompletedKey, 0);
    test::ClickButton("CampaignUI/Start");
    l.manager().Complete();
    // The second call stands for a goal reached again in the same run; without a guard it would
    // raise the stored count to 2 and open Level3 too early.
    l.manager().Complete();
    EXPECT_TRUE(test::Shown("CampaignUI/Winner"));
    EXPECT_TRUE(test::Shown("CampaignUI/Winner/Buttons/NextLevelButton"));
    EXPECT_EQ(PlayerPrefs::GetInt(kLevelsCompletedKey), 1) << "twice in one run counts once";
    std::vector<CampaignLevel> levels = CampaignLevels();
    ASSERT_GE(levels.size(), 6u);
    // With one level completed, index 0 is complete, index 1 is open and index 2 is still closed.
    // The size check above makes these accesses valid.
    EXPECT_TRUE(levels[0].isComplete);
    EXPECT_TRUE(levels[1].isOpen);
    EXPECT_FALSE(levels[2].isOpen);

    test::ClickButton("CampaignUI/Winner/Buttons/NextLevelButton");
    l.tw.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level2");

    // Jumps straight to the last level, whose win leaves no level for a next button to lead to.
    l.tw.world().LoadSceneNow("Level7");
    l.tw.Frames(3);
    test::ClickButton("CampaignUI/Start");
    l.manager().Complete();
    EXPECT_TRUE(test::Shown("CampaignUI/Winner"));
    EXPECT_FALSE(test::Shown("CampaignUI/Winner/Buttons/NextLevelButton"));
    // Replaying an early level never closes or skips levels.
    l.tw.world().LoadSceneNow("Level1");
    l.tw.Frames(3);
    test::ClickButton("CampaignUI/Start");
    l.manager().Complete();
    // The stored figure follows the highest level won and is no running sum. It was 1 after
    // Level1, the win in Level7 makes it 7, and winning Level1 again must neither lower it to 1
    // nor raise it to 8.
    EXPECT_EQ(PlayerPrefs::GetInt(kLevelsCompletedKey), 7);
}

TEST(CampaignLevel, TheTargetLostDuringARunOffersARestart)
{
    Level l("Level1");
    test::ClickButton("CampaignUI/Start");
    // Without its target the run can no longer be won, so the restart window takes the place of
    // the stop button.
    Destroy(test::FindNamed("Ball"));
    l.tw.Frames(1);
    EXPECT_TRUE(test::Shown("CampaignUI/Restart"));
    EXPECT_FALSE(test::Shown("CampaignUI/Stop"));
}

TEST(CampaignLevel, TheOpeningFlightPlaysOnTheFirstVisitOnlyAndOpensTheTutorial)
{
    // Passing true leaves the shown mark unset, which makes this the first visit.
    Level l("Level1", true);
    auto* flight = FindObjectOfType<CampaignCameraToTarget>();
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->flying);
    EXPECT_FALSE(test::Shown("CampaignUI/Inventory")) << "no building while the camera is away";
    EXPECT_FALSE(test::Shown("CampaignUI/Start")) << "nor a start";
    l.tw.Step(2);
    const float goalX = test::FindNamed("Goal")->transform().position().x;
    // Accepts any camera position further right than three units before the goal, so the exact
    // path of the flight may change without breaking the test.
    EXPECT_GT(test::FindNamed("Main Camera")->transform().position().x, goalX - 3) << "the camera is out at the goal";
    // Comes to 6.5 s in all, by which time the camera must be back at the start position the
    // flight recorded. Only then do the inventory and the start button appear, along with the
    // tutorial.
    l.tw.Step(4.5f);
    EXPECT_FALSE(flight->flying);
    EXPECT_NEAR(test::FindNamed("Main Camera")->transform().position().x, flight->startPos.x, 1e-3);
    EXPECT_TRUE(test::Shown("CampaignUI/Inventory"));
    EXPECT_TRUE(test::Shown("CampaignUI/Start"));
    ASSERT_NE(TutorialWindow::Instance.Get(), nullptr);
    EXPECT_TRUE(TutorialWindow::Instance->tutorialWindow->activeSelf());

    // Not again, also after the stop button's reload; the main menu lets it fly again.
    TutorialWindow::Instance->CloseTutorial();
    // Start and stop together cause a reload of the level, which must not count as a new first
    // visit.
    test::ClickButton("CampaignUI/Start");
    test::ClickButton("CampaignUI/Stop");
    l.tw.Frames(3);
    auto* again = FindObjectOfType<CampaignCameraToTarget>(true);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->flying);
    l.tw.world().LoadSceneNow("MainMenu");
    l.tw.Frames(2);
    // The main menu removes the mark, so the next level entered flies again. The test checks the
    // stored key and does not sit through a second flight.
    EXPECT_FALSE(PlayerPrefs::HasKey(CampaignCameraToTarget::kShownKey));
}

TEST(CampaignLevel, WindowTitlesSitOverTheMiddleOfTheirWindows)
{
    const struct {
        const char* scene;
        std::vector<std::string> titles;
    } cases[] = {
        {"Level1", {"CampaignUI/Winner/Title", "CampaignUI/Restart/Title", "PauseMenu/Panel/MapName"}},
        {"Ground", {"MissionsUI/MissionPanel/Header", "MissionsUI/MissionComplete/Text", "MissionsUI/TasksCount",
                    "PauseMenu/Panel/MapName", "Dialogues/SizeWindow/Title"}},
    };
    for (const auto& c : cases) {
        // The helper loads any scene by name, so it serves the sandbox world "Ground" as well as a
        // campaign level.
        Level l(c.scene);
        for (const std::string& path : c.titles) {
            GameObject* go = test::FindByPath(path);
            ASSERT_NE(go, nullptr) << c.scene << ": " << path;
            ASSERT_NE(go->GetComponent<Text>(), nullptr) << path;
            // Only the text alignment is compared; where a title's rect lies on the screen is not
            // measured here.
            EXPECT_EQ(go->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter) << c.scene << ": " << path;
        }
    }
}

TEST(CampaignLevel, TheSandboxsStatsPanelHidesNoneOfTheButtonsAtTheRightEdge)
{
    Level l("Ground");
    const auto rect = [](const std::string& path) {
        GameObject* go = test::FindByPath(path);
        // ASSERT cannot be used in a function that returns a value, so a missing object is noted
        // as a failure and an empty rect keeps the test going.
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };
    const auto overlap = [](Rect a, Rect b) {
        // Two rects overlap when they cross on both axes by more than half a unit. If one ends at
        // x = 100 and the next begins at 99.8, they count as touching; if it begins at 99, they
        // overlap.
        return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
    };
    const Rect stats = rect("HUD/StatsPanel");
    // Stops the test if the panel is missing or has no width, since the comparisons below would
    // then say nothing about it.
    ASSERT_GT(stats.width, 0);
    for (const char* other : {"HUD/MenuButton", "HUD/HelpButton", "HUD/TimeBar", "HUD/CopyButton", "HUD/PasteButton",
                              "MissionsUI/TasksButton", "MissionsUI/TasksCount", "MissionsUI/MissionNew"})
        EXPECT_FALSE(overlap(stats, rect(other))) << other;
}

}  // namespace
}  // namespace plinthar
