// The time bar, the pause menu and its scene changes, the persistent-object
// switch and the growth effect, in the Ground world with its HUD.
#include "core/hud/dont_destroy_manager.h"
#include "core/hud/time_scaler.h"
#include "support/hud_scene.h"
#include "core/world/world_controller.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar::test {

using TimeControl = HudScene;

// Presses the real buttons in sequence and reads the scale, the percent text and the flags after
// each one. Every press starts from the state the one before left behind, so the steps can't be
// reordered: 1, 0.2, 0, 1, 0.2, 1.
TEST_F(TimeControl, TheBarShowsTheSpeedAndSlowMotionNeverSurvivesAPause)
{
    ASSERT_NE(time, nullptr);
    Text* percent = Find("HUD/TimeBar/Percent")->GetComponent<Text>();
    EXPECT_EQ(percent->text, "100%");

    Click("HUD/TimeBar/Slow");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_EQ(percent->text, "20%");

    // The slow-motion flag has to drop on the pause itself, so that nothing is left to bring 0.2
    // back when time resumes.
    Click("HUD/TimeBar/Pause");  // slow motion, then pause
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(percent->text, "0%");
    EXPECT_TRUE(time->paused());
    EXPECT_FALSE(time->slowMotion());
    // The icon shows what the next press does: Play while time stands still, Pause while it runs.
    EXPECT_EQ(Find("HUD/TimeBar/Pause/Icon")->GetComponent<Image>()->sprite, "Sprites/hud/Play");

    Click("HUD/TimeBar/Pause");  // resumes to normal speed, not to slow motion
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(percent->text, "100%");
    EXPECT_EQ(Find("HUD/TimeBar/Pause/Icon")->GetComponent<Image>()->sprite, "Sprites/hud/Pause");

    // Two presses in a row form a toggle, 1 to 0.2 and back to 1, with the flag following the
    // scale.
    Click("HUD/TimeBar/Slow");
    Click("HUD/TimeBar/Slow");  // slow motion off again
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(time->slowMotion());
}

// The pointer button stays down through both time changes, so a release can't be what ends the
// drag.
TEST_F(TimeControl, PausingTimeEndsARunningDragAndSlowMotionDoesNot)
{
    world.Spawn("Crate", {0, 2});
    // The crate gets time to drop from y = 2 before its position is read as the place to grab it.
    world.Step(1.5f);
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(DragTool::dragTool);
    Vector2 at{crate->transform().position().x, crate->transform().position().y};

    // The pointer moves before the button goes down, so the press lands on the crate. Two frames
    // let the input be read and the drag begin.
    auto grab = [&] {
        Input::InjectPointerMoveWorld(at);
        Input::InjectPointerButton(0, true);
        world.Frames(2);
    };
    grab();
    ASSERT_TRUE(DragTool::dragTool->isDrag);
    time->SlowTime();
    world.Frames(1);
    EXPECT_TRUE(DragTool::dragTool->isDrag) << "drags go on in slow motion";
    // No frame runs between this call and the checks, so the pause has to let go of the object
    // within the call and not on a later update.
    time->ChangeTime();
    EXPECT_FALSE(DragTool::dragTool->isDrag);
    EXPECT_FALSE(DragTool::dragTool->draggedObject);
    // Lets go of the button that grab pressed, so the injected input is not left held.
    Input::InjectPointerButton(0, false);
    world.Frames(2);
}

// Follows one menu through opening, a delayed close that is interrupted, and a second opening. The
// permissions and the panel change at different moments, which is why both are checked after each
// press.
TEST_F(TimeControl, ThePauseMenuOpensClosesAfterATenthAndKeepsThePermissionsClosedMeanwhile)
{
    ASSERT_NE(pause, nullptr);
    Click("HUD/MenuButton");
    EXPECT_TRUE(Pause::paused);
    EXPECT_TRUE(Shown("PauseMenu/Panel"));
    EXPECT_FALSE(UIManager::useTools);
    EXPECT_FALSE(Spawner::canDelete);
    EXPECT_EQ(Find("PauseMenu/Panel/MapName")->GetComponent<Text>()->text, "Ground");

    // Tools are allowed again at the press, while the panel still needs its 0.1 s to go: useTools
    // is true here and the panel is still seen further down.
    Click("PauseMenu/Panel/Windows/Resume");
    EXPECT_TRUE(UIManager::useTools);
    world.Frames(2);                  // 0.04 s: still closing
    Click("HUD/MenuButton");          // a second press within 0.1 s resumes again
    world.Frames(2);
    EXPECT_TRUE(Shown("PauseMenu/Panel"));
    // 0.12 s exceeds the closing time even when it is counted from the second press.
    world.Step(0.12f);
    EXPECT_FALSE(Pause::paused);
    EXPECT_FALSE(Shown("PauseMenu/Panel"));
    EXPECT_TRUE(pause->canOpenMenu());

    Click("HUD/MenuButton");          // opens normally afterwards
    EXPECT_TRUE(Pause::paused);
}

// Both keys open and close the menu. After each closing press 0.12 s must pass before the next
// opening one, because a press within the closing 0.1 s counts as another resume.
TEST_F(TimeControl, SpaceOpensAndClosesTheMenuButNotWhileTypingPAndTDriveTheTimeBar)
{
    Key("Space");
    EXPECT_TRUE(Pause::paused);
    Key("Space");
    world.Step(0.12f);
    EXPECT_FALSE(Pause::paused);

    Key("Escape");
    EXPECT_TRUE(Pause::paused);
    Key("Escape");
    world.Step(0.12f);
    EXPECT_FALSE(Pause::paused);
    // One key press may do one thing only: the dialogue takes this Escape, and the menu must not
    // open on the same press.
    dialogue->CallDialogueWindow("Enter value", "value", 3);
    Key("Escape");
    EXPECT_FALSE(DialogueSystem::isDialogueActive) << "Escape closes the dialogue first";
    EXPECT_FALSE(Pause::paused);

    // The scale goes 0, 1, 0.2, 1. The second P has to end the pause so that T starts from running
    // time.
    Key("P");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    Key("P");
    Key("T");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Key("T");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    dialogue->CallDialogueWindow("Enter text", "text", 80);
    // The field is focused explicitly and given a frame, so the Space that follows meets a field
    // in use.
    dialogue->inputField->ActivateInputField();
    world.Frames(1);
    Key("Space");
    EXPECT_FALSE(Pause::paused) << "a space typed into a field is text";
}

// Tools and dragging are already closed when the pause begins. The pause closes the dialogue on
// its way, and that must not hand the permissions back underneath the open menu.
TEST_F(TimeControl, OpeningTheMenuClosesAnOpenDialogueWithoutOpeningThePermissions)
{
    dialogue->CallDialogueWindow("Enter value", "value", 3);
    ClosePermissions();
    pause->CallPause();
    EXPECT_FALSE(DialogueSystem::isDialogueActive);
    EXPECT_FALSE(Shown("Dialogues/Dialogue"));
    EXPECT_FALSE(UIManager::useTools);
    EXPECT_FALSE(DragTool::canDrag);
}

TEST_F(TimeControl, SavingFromTheMenuAsksForANameOfAtMost27CharactersAndSavesOnce)
{
    int saves = 0;
    std::string savedName;
    // The callback is static and holds references to this test's locals, so it is cleared at the
    // end; otherwise a later save would write to variables that are gone.
    Pause::onSave = [&](const std::string& name) { ++saves; savedName = name; };
    pause->CallPause();
    Click("PauseMenu/Panel/Windows/Save");
    EXPECT_EQ(dialogue->type, "save");
    EXPECT_TRUE(Shown("Dialogues/Dialogue"));
    EXPECT_FALSE(Shown("HUD/ToolBar")) << "the save dialogue hides the HUD";
    EXPECT_FALSE(Shown("PauseMenu/Panel/Windows"));
    // The text has 42 characters. The field cuts it to the first 27, which end exactly after
    // "that", and the saved name must be this cut text.
    dialogue->inputField->SetText("A very long world name that goes on and on");
    EXPECT_EQ(dialogue->inputField->text.size(), 27u);
    Click("Dialogues/Dialogue/Apply");
    // The second press comes after the dialogue has been answered, so a double click must not save
    // twice.
    Click("Dialogues/Dialogue/Apply");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(savedName, "A very long world name that");
    EXPECT_FALSE(Shown("Dialogues/Dialogue"));
    EXPECT_TRUE(Shown("HUD/ToolBar"));
    world.Step(0.12f);
    EXPECT_FALSE(Pause::paused) << "the menu closes behind the save dialogue";
    Pause::onSave = nullptr;
}

TEST_F(TimeControl, RestartReloadsTheSaveOutsideACampaignAndTheSceneOtherwise)
{
    // A save record alone does not decide it: the last row has one too, but as a campaign it
    // reloads its own scene.
    const struct { const char* name; bool fromSave; bool campaign; bool restores; } kCases[] = {
        {"plain world", false, false, false},
        {"loaded from a save", true, false, true},
        {"campaign with a save record", true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly loaded Ground, since a case that restores a save ends in
        // Sea.
        world.world().LoadSceneNow("Ground");
        world.Frames(2);
        WorldController::Instance->gameType = c.campaign ? GameType::Campaign : GameType::Sandbox;
        int restores = 0;
        Pause::onRestoreSave = [&](const std::shared_ptr<void>&) { ++restores; };
        // The callback ignores what the pointer holds; the rows differ in whether there is one at
        // all.
        Pause::saveData = c.fromSave ? std::make_shared<int>(1) : nullptr;
        // Naming another map than the running one lets the final scene name tell a restore from a
        // plain reload.
        Pause::saveMapName = "Sea";
        world.Spawn("Crate", {0, 2});
        Pause::Instance->Restart();
        EXPECT_TRUE(Shown("Transition/Fade"));
        // The scene is still the old one after 0.9 s and replaced after 1.1 s, so the change waits
        // for the fade of about a second.
        world.Step(0.9f);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "Ground");
        world.Step(0.2f);
        world.Frames(2);
        EXPECT_EQ(restores, c.restores ? 1 : 0);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), c.restores ? "Sea" : "Ground");
        // In the cases that end in Ground the scene name can't show that anything was reloaded;
        // the missing crate does.
        EXPECT_EQ(GameObject::Find("Crate"), nullptr);
        // The scale is global, so it is put back before the next case starts.
        Time::SetTimeScale(1);
    }
    Pause::saveData = nullptr;
    Pause::onRestoreSave = nullptr;
}

// Uses the same timing as a restart: the old scene at 0.9 s, the new one at 1.1 s plus two frames
// for it to start.
TEST_F(TimeControl, QuitLoadsTheMenuSceneAfterTheFade)
{
    Click("HUD/MenuButton");
    Click("PauseMenu/Panel/Windows/Quit");
    world.Step(0.9f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Ground");
    world.Step(0.2f);
    world.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
}

TEST(PersistentObjects, MenuSandboxAndCampaignSwitchTheirLists)
{
    TestWorld world;
    GameObject* shared = GameObject::Create("Shared");
    GameObject* menu = GameObject::Create("Menu Only");
    GameObject* game = GameObject::Create("In Game");
    auto* m = GameObject::Create("Persistent")->AddComponent<DontDestroyManager>();
    m->allDDOL = {shared};
    m->mainMenuElements = {menu};
    m->inGameElements = {game};
    // The lists have to be filled before this frame, because it is the one that applies the first
    // role to them.
    world.Frames(1);  // before the first frame it takes the menu role
    EXPECT_TRUE(shared->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(game->activeSelf());
    m->IsSandbox();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(game->activeSelf());
    // Campaign switches off even the shared list, which the menu role leaves on.
    m->IsCampaign();
    EXPECT_FALSE(shared->activeSelf());
}

TEST(GrowthEffect, GrowsForItsTimeThenGoes)
{
    TestWorld world;
    GameObject* go = GameObject::Create("Portal");
    go->AddComponent<TimeScaler>();  // 4 s at 3 scale units a second
    // The Ref turns empty when its object is destroyed, so it can be asked afterwards, when the
    // raw pointer may no longer be used.
    Ref<GameObject> ref = go;
    // Expected is 1 + 3 * 1 = 4. A frame of 0.02 s adds 0.06, so the tolerance of 0.1 allows for
    // being one frame off. The depth does not grow: z is 0.
    world.Step(1);
    EXPECT_NEAR(go->transform().localScale().x, 1 + 3 * 1, 0.1);
    EXPECT_FLOAT_EQ(go->transform().localScale().z, 0);
    // Brings the total to 4.1 s, just past the 4 s after which the object removes itself.
    world.Step(3.1f);
    EXPECT_FALSE(ref);
}

}  // namespace plinthar::test
