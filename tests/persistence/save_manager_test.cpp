// Saving a world by name from the pause menu and loading it into its scene again.
#include <gtest/gtest.h>

#include "core/dialogs/dialogue_system.h"
#include "core/dialogs/notification.h"
#include "platform/ui/graphic.h"
#include "core/hud/pause.h"
#include "core/world/world_controller.h"
#include "platform/ui/selectable.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/files.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Counts root objects only: a Transform with a parent is skipped, so a child that shares the name
// does not raise the number. FindObjectsOfType without an argument passes over inactive objects,
// so those are not counted either.
int CountNamed(const std::string& name)
{
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent()) ++n;
    return n;
}

// Goes the whole way round: spawn, save through the pause menu's callback, read the file back,
// empty the world, load, and wait out the pause that follows a load.
TEST(SaveManager, APauseMenuSaveWritesTheFileAndALoadRestoresTheWorldAfterAPause)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    ASSERT_TRUE(SaveManager::controller) << "every world scene has a save manager";
    world.Spawn("Crate", {1, 2});
    world.Spawn("Barrel", {-2, 2});
    world.Step(0.2f);
    ASSERT_TRUE(Pause::onSave);
    Pause::onSave("Test world");
    // The save's name is used twice, for its folder and for the file inside it, so "Test world"
    // ends as Saves/Test world/Test world.save.
    const std::string path = DataFolder() + "/Saves/Test world/Test world.save";
    ASSERT_TRUE(Files::FileExists(path));
    SaveData written;
    std::string error;
    ASSERT_TRUE(ReadSaveFile(path, written, error)) << error;
    EXPECT_EQ(written.saveName, "Test world");
    EXPECT_EQ(written.tags, std::vector<std::string>{"Save"});
    EXPECT_EQ(written.mapName, "Ground");
    // Just the two spawned items are written; what the scene brings along itself, such as the save
    // manager, is not in the list.
    EXPECT_EQ(written.savedPrefab.size(), 2u);

    // Loading the scene afresh drops the spawned items. The count of 0 below matters: without it,
    // a crate found after the load could be a leftover and not one rebuilt from the file.
    world.world().LoadSceneNow("Ground");
    world.Frames(1);
    EXPECT_EQ(CountNamed("Crate"), 0);
    // A true result means the request was accepted, not that the world is back. The rebuild
    // happens in the frames that follow.
    ASSERT_TRUE(RequestLoad("Test world", error)) << error;
    world.Frames(3);
    EXPECT_EQ(CountNamed("Crate"), 1);
    EXPECT_EQ(CountNamed("Barrel"), 1);
    // The pending-load flag has to be down again once the world is rebuilt, or the request would
    // still look open.
    EXPECT_FALSE(SaveHandler::load());
    EXPECT_EQ(Time::timeScale(), 0) << "a loaded world waits 2.5 s of real time";
    // The time scale is 0 here, so the wait has to count unscaled time: 2.6 s is just past the 2.5
    // s pause, and time runs again.
    world.Step(2.6f);
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(Pause::saveData) << "the pause menu's restart loads the same save";
}

// Refused saves and loads must have no side effects: no folder, no pending load, no change of
// scene and no lost objects.
TEST(SaveManager, AHostileOrDamagedSaveChangesNothing)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Spawn("Crate", {1, 2});
    // These names would not stay one folder below Saves: "a/b" would nest, and the ones with ".."
    // would climb out. Save has to refuse each before it creates anything.
    for (const char* name : {"../outside", "a/b", "..", ""}) {
        SCOPED_TRACE(name);
        SaveManager::controller->saveName = name;
        EXPECT_FALSE(SaveManager::controller->Save());
    }
    EXPECT_TRUE(Files::ListFolders(DataFolder() + "/Saves").empty()) << "nothing is written for a bad name";
    // Saves/../outside resolves to this path, so it is where the first name would have landed.
    EXPECT_FALSE(Files::Exists(DataFolder() + "/outside"));

    Files::CreateFolder(DataFolder() + "/Saves/Broken");
    // The text stops inside the list, with neither the bracket nor the brace closed, so parsing
    // fails and the error has to name the file.
    Files::WriteText(DataFolder() + "/Saves/Broken/Broken.save", R"({"saveName":"Broken","savedPrefab":["Crate")");
    std::string error;
    EXPECT_FALSE(RequestLoad("Broken", error));
    EXPECT_NE(error.find("Broken.save"), std::string::npos) << error;
    EXPECT_FALSE(SaveHandler::load());
    EXPECT_FALSE(RequestLoad("Missing", error));
    // Well-formed JSON this time, but its map is not a known scene. The check must come before
    // anything is loaded, and the error names the map.
    Files::WriteText(DataFolder() + "/Saves/Broken/Broken.save", R"({"saveName":"Broken","mapName":"Nowhere"})");
    EXPECT_FALSE(RequestLoad("Broken", error));
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
    // A load that had been queued by mistake would take effect within these frames, so the checks
    // below would catch it.
    world.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Ground");
    EXPECT_EQ(CountNamed("Crate"), 1) << "the running world is untouched";
}

TEST(SaveManager, SavingUnderATakenNameAsksFirstAndReplacesOnlyWhenConfirmed)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Frames(1);
    DialogueSystem* dialogue = DialogueSystem::controller;
    ASSERT_TRUE(dialogue && dialogue->applyButton && dialogue->closeButton);
    world.Spawn("Crate", {1, 2});
    // The name is still free, so this save is written at once with one item. The ball then makes
    // the world two items large, which lets the counts 1 and 2 tell the old file from a new one.
    Pause::onSave("Twice");
    world.Spawn("Ball", {0, 3});
    // Reads the file from disk on each call, so it shows what was really written. It returns a
    // value, which rules out ASSERT_TRUE; a failed read is reported and the test goes on.
    const auto savedItems = [] {
        SaveData d;
        std::string error;
        EXPECT_TRUE(ReadSaveFile(SaveFilePath("Twice"), d, error)) << error;
        return d.savedPrefab.size();
    };

    Pause::onSave("Twice");
    world.Frames(2);
    EXPECT_EQ(dialogue->type, "confirm");
    EXPECT_TRUE(DialogueSystem::isDialogueActive);
    // Closing the dialogue counts as a refusal, so the file keeps its single item.
    dialogue->closeButton->onClick.Invoke();
    world.Frames(2);
    EXPECT_EQ(savedItems(), 1u) << "cancelled: the old save stays";

    Pause::onSave("Twice");
    world.Frames(2);
    // An ASSERT, because pressing the apply button of some other dialogue would say nothing about
    // saving.
    ASSERT_EQ(dialogue->type, "confirm");
    dialogue->applyButton->onClick.Invoke();
    world.Frames(2);
    EXPECT_EQ(savedItems(), 2u);
    EXPECT_FALSE(DialogueSystem::isDialogueActive);
    // The confirmed save replaces the file in place and leaves no second one beside it.
    EXPECT_EQ(Files::ListFiles(DataFolder() + "/Saves/Twice", ".save").size(), 1u);
}

TEST(SaveManager, QuittingASandboxWorldToTheMenuKeepsItAsTheAutosaveButACampaignLevelIsNeverKept)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Spawn("Crate", {1, 2});
    world.Spawn("Barrel", {-2, 2});
    world.Frames(1);
    // Takes the scene's own pause menu if there is one and makes one otherwise, since QuitToMenu
    // needs an instance.
    Pause* pause = Pause::Instance ? Pause::Instance.Get() : GameObject::Create("Pause")->AddComponent<Pause>();
    const std::string path = DataFolder() + "/Saves/Autosave/Autosave.save";
    ASSERT_FALSE(Files::FileExists(path));
    // An older autosave's picture, which this world (drawn by no renderer here) cannot replace.
    const std::string oldPicture = SaveIconPath(SaveManager::kAutosaveName);
    // Cutting at the last slash leaves the picture's folder, which is created before the file is
    // written into it.
    ASSERT_TRUE(Files::CreateFolder(oldPicture.substr(0, oldPicture.rfind('/'))));
    ASSERT_TRUE(Files::WriteText(oldPicture, "an older world"));
    // No frame runs between this call and the check for the file, so the autosave must be written
    // within QuitToMenu itself.
    pause->QuitToMenu();
    ASSERT_TRUE(Files::FileExists(path)) << "kept before the world is left";
    EXPECT_FALSE(Files::FileExists(oldPicture)) << "no picture of another world beside it";
    SaveData kept;
    std::string error;
    ASSERT_TRUE(ReadSaveFile(path, kept, error)) << error;
    EXPECT_EQ(kept.saveName, "Autosave");
    EXPECT_EQ(kept.mapName, "Ground");
    EXPECT_EQ(kept.savedPrefab, (std::vector<std::string>{"Crate", "Barrel"}));

    // It loads like any save.
    world.world().LoadSceneNow("Ground");
    world.Frames(1);
    ASSERT_TRUE(RequestLoad("Autosave", error)) << error;
    world.Frames(3);
    EXPECT_EQ(CountNamed("Crate"), 1);
    // Steps past the 2.5 s wait after a load, so the next part starts with time running.
    world.Step(2.6f);

    // A campaign level leaves the autosave as it was.
    world.world().LoadSceneNow("Ground");
    ASSERT_TRUE(WorldController::Instance);
    // Set after the scene load, on the controller of the new world. Were the level kept, the file
    // would list one crate instead of the crate and the barrel.
    WorldController::Instance.Get()->gameType = GameType::Campaign;
    world.Spawn("Crate", {3, 2});
    world.Frames(1);
    // Looked up again, because the scene loads since then may have replaced the earlier instance.
    Pause* campaignPause = Pause::Instance ? Pause::Instance.Get() : GameObject::Create("Pause")->AddComponent<Pause>();
    campaignPause->QuitToMenu();
    SaveData after;
    ASSERT_TRUE(ReadSaveFile(path, after, error)) << error;
    EXPECT_EQ(after.savedPrefab, kept.savedPrefab);
}

}  // namespace
}  // namespace plinthar

namespace plinthar {
namespace {

// The two lists in the file run in parallel: entry 0 is the crate at (1, 2), entry 1 the
// TeleportGun at (2, 2). An entry that cannot be built is skipped with a notice, and the load
// itself still succeeds.
TEST(SaveManager, ALoadThatLeavesItemsOutTellsThePlayer)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Frames(1);
    Files::CreateFolder(DataFolder() + "/Saves/Old");
    Files::WriteText(DataFolder() + "/Saves/Old/Old.save",
                     R"({"saveName":"Old","mapName":"Ground","savedPrefab":["Crate","TeleportGun"],)"
                     R"("savedPosition":[{"x":1,"y":2,"z":0},{"x":2,"y":2,"z":0}]})");
    std::string error;
    ASSERT_TRUE(RequestLoad("Old", error)) << error;
    bool told = false;  // the line shows for a while from the frame the world is rebuilt
    // Looks after each of up to six frames and stops at the first sighting, so the test does not
    // depend on the exact frame in which the notice appears.
    for (int i = 0; i < 6 && !told; ++i) {
        world.Frames(1);
        Notification* line = Notification::controller;
        told = line && line->notificationText && line->notificationText->gameObject().activeSelf() &&
               line->notificationText->localizationKey == "Some items of this world are missing and were left out";
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(CountNamed("Crate"), 1) << "the rest of the world loads";
    // Six frames are far shorter than the pause after a load, so the time scale is put back by
    // hand.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace plinthar
