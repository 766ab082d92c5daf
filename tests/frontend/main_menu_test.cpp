// The main menu: its world cells, panels, quit question, campaign locks, and
// the saved-worlds list with thumbnails, loading and deleting.
#include <gtest/gtest.h>

#include "core/dialogs/dialogue_system.h"
#include "core/hud/pause.h"
#include "creator/mod_loader.h"
#include "frontend/main_menu.h"
#include "frontend/save_list.h"
#include "frontend/settings.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/services/application.h"
#include "platform/render/texture.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// The object at a path from a scene root, shown or hidden.
GameObject* At(const std::string& path)
{
    // Without a slash, find returns npos and substr(0, npos) yields the whole path, so a bare root
    // name works as well.
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (Transform* t : FindObjectsOfType<Transform>(true)) {
        // Objects with a parent are passed over, so a nested object that shares the root's name
        // cannot be mistaken for it.
        if (t->parent() || t->gameObject().name != root) continue;
        if (slash == std::string::npos) return &t->gameObject();
        // If this root has no such child the loop goes on, so a second root of the same name still
        // gets its turn.
        if (Transform* c = t->Find(path.substr(slash + 1))) return &c->gameObject();
    }
    // Many callers use the result without a check, so a renamed object in the scene ends in a null
    // dereference there rather than a failed expectation.
    return nullptr;
}

Button* ButtonAt(const std::string& path)
{
    GameObject* go = At(path);
    // Null covers both a missing object and an object without a Button, which lets
    // EXPECT_TRUE(ButtonAt(...)) test for both at once.
    return go ? go->GetComponent<Button>() : nullptr;
}

// A save written as the pause menu writes one, with a small thumbnail beside it.
void WriteSave(const std::string& folder, const std::string& storedName, const std::string& map, bool icon = true)
{
    SaveData d;
    // The stored name is separate from the folder, which names both the directory and the .save
    // file; the test with ".." relies on the two being different.
    d.saveName = storedName;
    d.mapName = map;
    d.tags = {"Save"};
    d.saveVerison = "0.1.0";
    // The saved lists run in parallel: entry 0 of each describes the same crate, so an object
    // added here needs an entry in all four.
    d.savedPrefab = {"Crate"};
    d.savedPosition = {{1, 2, 0}};
    d.savedRotation = {{}};
    d.savedScale = {{1, 1, 1}};
    // A failed ASSERT in a helper leaves only the helper, so the calling test would still run on
    // without its save.
    ASSERT_TRUE(WriteSaveFile(SavesFolder() + "/" + folder + "/" + folder + ".save", d));
    if (!icon) return;
    // The list test compares the shown sprite's width with this 64, so the two must change
    // together.
    Texture t(64, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 64; ++x) t.SetPixel(x, y, Color::Bytes(40, 120, 200));
    ASSERT_TRUE(Files::WriteBytes(SavesFolder() + "/" + folder + "/icon.png", t.EncodeToPNG()));
}

std::vector<std::string> Names(const std::vector<SaveBehaviour*>& cells)
{
    // Reduces the cells to their names so that one comparison checks which saves are listed and in
    // what order.
    std::vector<std::string> out;
    for (auto* c : cells) out.push_back(c->saveName);
    return out;
}

TEST(MainMenu, ALevelCellKeepsItsPreviewNameLockAndDescriptionApartAndInside)
{
    test::TestWorld world;
    // Stored before the scene loads, so the menu's labels come up in Russian from the start.
    PlayerPrefs::SetInt(Settings::kLanguage, 1);  // the longer Russian texts
    world.world().LoadSceneNow("MainMenu");
    world.Frames(2);
    ASSERT_TRUE(Menu::Instance);
    Menu::Instance->GoToCampaign();
    // Gives the opened panel time to settle before any rectangle is measured.
    world.Step(0.5f);
    auto screen = [](const std::string& path) {
        GameObject* go = At(path);
        // ASSERT cannot be used in a lambda that returns a value, so a missing object is reported
        // here and an empty Rect is handed on.
        EXPECT_TRUE(go) << path;
        return go ? go->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };
    // Allows half a unit of slack on each side for rounding: an inner left edge of 9.6 still
    // counts as inside an outer edge of 10.
    auto inside = [](Rect inner, Rect outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    };
    // Compares vertical extents only: with b from 10 to 40, a box starting at 39.5 or above is
    // apart, while two boxes side by side at the same height are not.
    auto apart = [](Rect a, Rect b) { return a.y >= b.y + b.height - 0.5f || b.y >= a.y + a.height - 0.5f; };
    for (const char* level : {"Level1", "Level4"}) {
        SCOPED_TRACE(level);
        const std::string cell = std::string("Menu Canvas/Menu/CampaignPanel/Levels/") + level;
        const Rect box = screen(cell), name = screen(cell + "/Name"), lock = screen(cell + "/Closed/Text"),
                   desc = screen(cell + "/Description"), preview = screen(cell + "/Preview");
        for (Rect r : {name, lock, desc, preview}) EXPECT_TRUE(inside(r, box));
        EXPECT_TRUE(apart(name, lock));
        EXPECT_TRUE(apart(lock, desc));
        EXPECT_TRUE(apart(name, desc));
        EXPECT_TRUE(apart(preview, name));
        EXPECT_TRUE(apart(preview, desc));
        // The lock's word is meant to overlap the picture, which is why the pair is missing from
        // the apart checks above.
        EXPECT_TRUE(inside(lock, preview)) << "the lock's word sits on the picture";
    }
    // Every level shows a picture of itself.
    for (const Map& level : Menu::Instance->levels_A_to_B) {
        SCOPED_TRACE(level.mapSceneName);
        GameObject* preview = At("Menu Canvas/Menu/CampaignPanel/Levels/" + level.mapSceneName + "/Preview");
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->activeInHierarchy());
        EXPECT_FALSE(preview->GetComponent<Image>()->sprite.empty());
        // A name alone would pass the line before, so the sprite is also loaded to show that the
        // name leads to a real resource.
        EXPECT_NE(Resources::Load<Sprite>(preview->GetComponent<Image>()->sprite), nullptr);
    }
}

TEST(MainMenu, WorldCellsStartTheirSceneAfterTheFadeAndPanelsOpenOneAtATime)
{
    test::TestWorld world;
    world.world().LoadSceneNow("MainMenu");
    // Set after the load but before the first frame, so it is the menu's own start-up that has to
    // bring the scale back to 1.
    Time::SetTimeScale(0);  // as a world left paused
    world.Frames(2);
    ASSERT_TRUE(Menu::Instance);
    EXPECT_EQ(Time::timeScale(), 1) << "the menu resumes time";
    EXPECT_EQ(Menu::Instance->OpenPanel(), "PlayPanel");
    auto* label = At("Menu Canvas/Menu/Version")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Plinthar Alpha " + Application::version());

    // Each case pairs a menu method with the panel it must open, and says whether the game mode
    // object is shown beside it; of these panels only PlayPanel shows it.
    struct Case { void (Menu::*go)(); const char* open; bool modes; };
    for (const Case& c : {Case{&Menu::GoToSandbox, "SandboxPanel", false}, Case{&Menu::GoToSettings, "SettingsPanel", false},
                          Case{&Menu::GoToCredits, "CreditsPanel", false}, Case{&Menu::GoToNews, "NewsPanel", false},
                          Case{&Menu::GoToMods, "ModsPanel", false}, Case{&Menu::GoToPlay, "PlayPanel", true}}) {
        SCOPED_TRACE(c.open);
        ((*Menu::Instance).*c.go)();
        EXPECT_EQ(Menu::Instance->OpenPanel(), c.open);
        // OpenPanel could report the right name while another panel stayed visible, so the active
        // flags are counted as well. CampaignPanel and MissionsPanel are included though no case
        // opens them.
        int open = 0;
        for (const char* p : {"PlayPanel", "SandboxPanel", "CampaignPanel", "MissionsPanel", "NewsPanel", "ModsPanel",
                              "SettingsPanel", "CreditsPanel"})
            open += At(std::string("Menu Canvas/Menu/") + p)->activeSelf() ? 1 : 0;
        EXPECT_EQ(open, 1);
        EXPECT_EQ(Menu::Instance->gamemodes[0]->activeSelf(), c.modes);
    }

    Menu::Instance->GoToSandbox();
    for (const char* map : {"Ground", "Sea", "Space"})
        EXPECT_TRUE(ButtonAt(std::string("Menu Canvas/Menu/SandboxPanel/Maps/") + map)) << map;
    EXPECT_FALSE(At("Menu Canvas/Menu/SandboxPanel/Maps/MapCell")->activeSelf()) << "the template is hidden";
    ButtonAt("Menu Canvas/Menu/SandboxPanel/Maps/Sea")->Press();
    // The two steps bracket the fade: after 0.5 s the menu is still the active scene, and after
    // 1.1 s in all the chosen world is.
    world.Step(0.5f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu") << "the fade comes first";
    EXPECT_TRUE(At("Transition/Fade")->activeSelf());
    world.Step(0.6f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Sea");
}

TEST(MainMenu, TheModsPanelListsEachModFolder)
{
    test::TestWorld world;
    const std::string mods = ModsFolder();
    ASSERT_TRUE(Files::CreateFolder(mods + "/Lanterns") && Files::CreateFolder(mods + "/Broken"));
    // The folder is named "Lanterns" and the mod "Star lanterns", so the name check below shows
    // that the title comes from the data and not from the folder.
    ASSERT_TRUE(Files::WriteText(mods + "/Lanterns/Lanterns.ModData",
                                 R"({"name":"Star lanterns","description":"Lanterns for night worlds","version":1,"thumbnail":"","scripts":[],"author":"Mira"})"));
    // The JSON breaks off after the key, so this mod cannot be parsed and must not get an entry.
    ASSERT_TRUE(Files::WriteText(mods + "/Broken/Broken.ModData", "{\"name\":"));
    world.world().LoadSceneNow("MainMenu");
    world.Frames(2);
    Menu::Instance->GoToMods();
    world.Frames(1);
    ModLoader* loader = ModLoader::Instance;
    ASSERT_NE(loader, nullptr);
    // Fatal on purpose, because the next line reads index 0.
    ASSERT_EQ(loader->entries().size(), 1u) << "the damaged one is left out";
    GameObject* entry = loader->entries()[0];
    EXPECT_EQ(entry->transform().parent(), &At("Menu Canvas/Menu/ModsPanel/List/Viewport/Content")->transform());
    EXPECT_EQ(entry->transform().Find("Name")->gameObject().GetComponent<Text>()->text, "Star lanterns");
    EXPECT_EQ(entry->transform().Find("Description")->gameObject().GetComponent<Text>()->text, "Lanterns for night worlds");
    // Only containment is checked, which leaves the label free to put other words around the
    // author's name.
    EXPECT_NE(entry->transform().Find("Author")->gameObject().GetComponent<Text>()->text.find("Mira"), std::string::npos);
    EXPECT_FALSE(At("Menu Canvas/Menu/ModsPanel/NoMods")->activeSelf());
}

TEST(MainMenu, QuitAsksFirstAndCampaignLevelsOpenOneByOne)
{
    test::TestWorld world;
    // Left over from before the menu opens; the menu must remove the key, which is checked after
    // the first frames.
    PlayerPrefs::SetInt("CameraToTargetIsEnabled", 1);
    PlayerPrefs::SetInt(Menu::kLevelsCompletedKey, 1);
    world.world().LoadSceneNow("MainMenu");
    Menu* menu = Menu::Instance;
    ASSERT_TRUE(menu);
    // Added between the load and the first frame, because the cells are looked up only after
    // frames have run. The list must be empty at this point for L1 to be the first level.
    for (const char* level : {"L1", "L2", "L3"}) menu->levels_A_to_B.push_back({level, "", "", level});
    world.Frames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey("CameraToTargetIsEnabled"));
    const char* cells = "Menu Canvas/Menu/CampaignPanel/Levels/";
    EXPECT_TRUE(ButtonAt(std::string(cells) + "L1")->interactable);
    EXPECT_TRUE(ButtonAt(std::string(cells) + "L2")->interactable) << "one completed level opens the second";
    // With one level completed, the first two positions are open and the third is not: a level
    // opens when the number completed reaches its zero-based index.
    EXPECT_FALSE(ButtonAt(std::string(cells) + "L3")->interactable);
    EXPECT_TRUE(menu->levels_A_to_B[0].isComplete);

    ButtonAt("Menu Canvas/Menu/Navigation/Quit")->Press();
    world.Frames(1);
    // Pressing Quit may only open the question and its blocking layer; the request itself must not
    // be set yet.
    EXPECT_FALSE(world.world().quitRequested());
    EXPECT_TRUE(At("Dialogues/Dialogue")->activeSelf());
    EXPECT_TRUE(At("Dialogues/Block")->activeSelf());
    ButtonAt("Dialogues/Dialogue/Close")->Press();
    world.Frames(1);
    EXPECT_FALSE(At("Dialogues/Dialogue")->activeSelf());
    EXPECT_FALSE(At("Dialogues/Block")->activeSelf());
    // Closing the question counts as a refusal, so it must leave the request unset as well.
    EXPECT_FALSE(world.world().quitRequested());
}

TEST(MainMenu, TheFirstCampaignLevelIsTheOnlyOpenOneWithoutProgress)
{
    test::TestWorld world;
    world.world().LoadSceneNow("MainMenu");
    for (const char* level : {"L1", "L2"}) Menu::Instance->levels_A_to_B.push_back({level, "", "", level});
    world.Frames(2);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(Menu::kLevelsCompletedKey, -1), 0) << "the count is stored";
    EXPECT_TRUE(ButtonAt("Menu Canvas/Menu/CampaignPanel/Levels/L1")->interactable);
    EXPECT_FALSE(ButtonAt("Menu Canvas/Menu/CampaignPanel/Levels/L2")->interactable);
    EXPECT_TRUE(At("Menu Canvas/Menu/CampaignPanel/Levels/L2/Closed")->activeSelf());
}

TEST(SaveList, ListsEverySaveWithItsThumbnailAndLeavesOutDamagedOnes)
{
    test::TestWorld world;
    WriteSave("Beach", "Beach", "Sea");
    // Written without an icon, to reach the case where the world's own picture is used.
    WriteSave("Tower", "Tower", "Ground", false);
    Files::CreateFolder(SavesFolder() + "/Empty");  // no save in it: no cell
    Files::CreateFolder(SavesFolder() + "/Broken");
    // The text ends inside an array, so the file exists but cannot be parsed.
    Files::WriteText(SavesFolder() + "/Broken/Broken.save", R"({"saveName":"Broken","savedPrefab":[)");
    Files::CreateFolder(DataFolder() + "/SaveThumbnails");
    Files::WriteText(DataFolder() + "/SaveThumbnails/old.png", "x");
    // Taken just before the menu loads, so only errors logged while the list is built count
    // against the test.
    const int errorsBefore = Log::errorCount();

    world.world().LoadSceneNow("MainMenu");
    world.Frames(1);
    Menu::Instance->GoToSandbox();
    world.Frames(1);
    ASSERT_TRUE(SaveList::instance);
    auto cells = SaveList::instance->Cells();
    // An exact match proves that the empty and the damaged folder give no cell, and that Beach
    // comes before Tower, which the indexes below rely on.
    EXPECT_EQ(Names(cells), (std::vector<std::string>{"Beach", "Tower"}));
    EXPECT_FALSE(Files::Exists(DataFolder() + "/SaveThumbnails")) << "the obsolete folder goes";
    EXPECT_EQ(Log::errorCount(), errorsBefore) << "a damaged save is a warning, not an error";

    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->mapName, "Sea");
    EXPECT_EQ(cells[0]->tags, std::vector<std::string>{"Save"});
    EXPECT_EQ(cells[0]->thumbnailPath, SavesFolder() + "/Beach/icon.png");
    ASSERT_TRUE(cells[0]->thumbnail->runtimeSprite) << "the thumbnail is shown";
    EXPECT_EQ(cells[0]->thumbnail->runtimeSprite->rect.width, 64);
    // Point filtering keeps the pixels of a scaled thumbnail sharp instead of blending them.
    EXPECT_EQ(cells[0]->thumbnail->runtimeSprite->texture->filterMode, FilterMode::Point);
    // The image has two sources: runtimeSprite holds a picture read from the save's folder, and
    // sprite names a built-in resource that is used when there is none.
    EXPECT_FALSE(cells[1]->thumbnail->runtimeSprite) << "no thumbnail of its own";
    EXPECT_EQ(cells[1]->thumbnail->sprite, "Sprites/backgrounds/GroundFar") << "its world's picture stands in";
    EXPECT_EQ(cells[1]->saveNameText->text, "Tower");
}

TEST(SaveList, LoadOpensTheSavedWorldAndDeleteRemovesItsFolder)
{
    test::TestWorld world;
    WriteSave("Beach", "Beach", "Sea");
    WriteSave("Tower", "Tower", "Ground");
    // This file lies beside the save's folder and not in it, so removing the folder alone would
    // leave it behind.
    Files::WriteText(SavesFolder() + "/Tower.meta", "old");
    world.world().LoadSceneNow("MainMenu");
    world.Frames(1);
    Menu::Instance->GoToSandbox();
    world.Frames(1);
    auto cells = SaveList::instance->Cells();
    ASSERT_EQ(cells.size(), 2u);

    // Delete asks first, then removes the folder, its thumbnail and the old .meta file.
    cells[1]->deleteButton->Press();
    // Pressing the button only asks; the folder must still be there until Apply is pressed.
    EXPECT_TRUE(Files::FolderExists(SavesFolder() + "/Tower"));
    ButtonAt("Dialogues/Dialogue/Apply")->Press();
    world.Frames(1);
    EXPECT_FALSE(Files::Exists(SavesFolder() + "/Tower"));
    EXPECT_FALSE(Files::Exists(SavesFolder() + "/Tower.meta"));
    // The cells are fetched again because the earlier list still holds a pointer to the cell of
    // the deleted save.
    EXPECT_EQ(Names(SaveList::instance->Cells()), std::vector<std::string>{"Beach"});

    SaveList::instance->Cells()[0]->loadButton->GetComponent<Button>()->Press();
    world.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Sea");
    // The crate comes from the one entry WriteSave puts in savedPrefab, so finding it shows that
    // the save was applied and not just its map opened.
    EXPECT_TRUE(GameObject::Find("Crate")) << "the saved crate is back";
    EXPECT_TRUE(Pause::saveData) << "the pause menu's restart reloads the save";
}

TEST(SaveList, ACellWithAnUnsafeOrVanishedSaveLoadsAndDeletesNothing)
{
    test::TestWorld world;
    // The folder is ordinary but the name stored in the save is "..", which as part of a path
    // would mean the parent of the saves folder.
    WriteSave("Evil", "..", "Ground");
    WriteSave("Gone", "Gone", "Ground");
    world.world().LoadSceneNow("MainMenu");
    world.Frames(2);
    auto cells = SaveList::instance->Cells();
    ASSERT_EQ(Names(cells), (std::vector<std::string>{"..", "Gone"}));
    // WriteSave did put an icon in this folder, yet the cell must not build a thumbnail path from
    // such a name.
    EXPECT_EQ(cells[0]->thumbnailPath, "");
    cells[0]->DeleteSave();
    cells[0]->Load();
    world.Frames(2);
    // Deleting by the stored name would have reached beyond the save's own folder, so both the
    // saves folder and the real file are checked.
    EXPECT_TRUE(Files::FolderExists(SavesFolder()));
    EXPECT_TRUE(Files::FileExists(SavesFolder() + "/Evil/Evil.save"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");

    // A save that went away after the list was built: the menu stays and the cell says so.
    Files::DeleteFolder(SavesFolder() + "/Gone");
    cells = SaveList::instance->Cells();
    // The cell outlives its folder because the list was built earlier, so Load has to cope with a
    // file that is no longer there.
    cells[1]->Load();
    world.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
    // A failed load must leave the menu usable, with time running and no fade covering the screen.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(At("Transition/Fade")->activeSelf());
    EXPECT_NE(cells[1]->saveNameText->text.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace plinthar
