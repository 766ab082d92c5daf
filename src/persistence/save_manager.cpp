#include "persistence/save_manager.h"

#include <memory>

#include "core/dialogs/dialogue_system.h"
#include "core/dialogs/notification.h"
#include "core/world/game_hooks.h"
#include "core/hud/pause.h"
#include "core/world/world_controller.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/ui/selectable.h"

namespace plinthar {

namespace {

void Notify(const std::string& key, NotificationType type)
{
    if (Notification* n = Notification::controller) n->CallNotification(key, type);
}

}  // namespace

void SaveManager::Awake() { controller.Publish(this); }

void SaveManager::OnDestroy() { controller.Withdraw(this); }

void SaveManager::Start()
{
    if (!SaveHandler::load()) return;
    const RestoreReport report = SaveHandler::Load();
    // The log names them (Load); the player hears that something is missing.
    if (!report.missingTemplates.empty()) Notify("Some items of this world are missing and were left out", NotificationType::Warning);
    if (CurrentGameType() != GameType::Campaign) StartRoutine(RunAfterLoad());  // a campaign level waits for its start
}

Routine SaveManager::RunAfterLoad()
{
    co_await WaitForSecondsRealtime(kFrozenAfterLoadSeconds);
    Time::SetTimeScale(1);
}

bool SaveManager::CreatePath()
{
    const std::string path = SaveFilePath(saveName);
    if (path.empty()) return false;
    if (!Files::CreateFolder(path.substr(0, path.rfind('/')))) return false;
    savePath = path;
    return true;
}

bool SaveManager::Save()
{
    std::string why;
    if (!IsSafeName(saveName, &why) || !CreatePath()) {
        Log::Warning("Save refused: \"" + saveName + "\" cannot be a save name (" + why + ")");
        Notify("This name cannot be used for a save", NotificationType::Warning);
        return false;
    }
    tags.push_back("Save");
    SaveHandler::GetValues(data, saveName, tags, false);
    // The thumbnail shows the world without the HUD; it comes back once the picture is taken.
    saved = true;
    DialogueSystem::saved = true;
    if (HudHost* hud = HudHost::Instance) hud->SetActiveUI(false, 0);
    StartRoutine(SaveHandler::MakeCapture());
    Log::Info(savePath);
    // The player hears of success only once the file is really on disk.
    if (!WriteSaveFile(savePath, data)) {
        Notify("The world could not be saved", NotificationType::Warning);
        return false;
    }
    ReportMission(MissionEvent::Saved);
    Notify("World has been saved", NotificationType::Message);
    Log::Info("Saved succesfully");
    return true;
}

void SaveManager::SaveOrAskToReplace(const std::string& name)
{
    saveName = name;
    const std::string path = SaveFilePath(name);
    if (path.empty() || !Files::FileExists(path) || !DialogueSystem::controller) {
        Save();
        return;
    }
    StartRoutine(AskToReplace());
}

Routine SaveManager::AskToReplace()
{
    // The save dialogue closes in this frame; the question opens in the next.
    co_await NextFrame();
    DialogueSystem* dialogue = DialogueSystem::controller;
    if (!dialogue) co_return;
    dialogue->ClearListeners();
    dialogue->CallConfirmDialogueWindow("A saved world of this name exists. Replace it?", true);
    if (dialogue->applyButton) {
        Ref<SaveManager> self = this;
        dialogue->applyButton->onClick.AddListener([self] {
            if (self) self->Save();
        });
    }
}

bool RequestLoad(const std::string& name, std::string& error)
{
    const std::string path = SaveFilePath(name);
    if (path.empty()) {
        error = "\"" + name + "\" cannot be a save name";
        return false;
    }
    auto record = std::make_shared<SaveData>();
    if (!ReadSaveFile(path, *record, error)) return false;
    if (!SceneManager::Exists(record->mapName)) {
        error = path + ": names the world \"" + record->mapName + "\", which this game does not have";
        return false;
    }
    SaveHandler::data() = *record;
    SaveHandler::load() = true;
    Pause::saveData = record;  // the pause menu's restart loads it again
    Pause::saveMapName = record->mapName;
    Time::SetTimeScale(0);
    SceneManager::LoadScene(record->mapName);
    return true;
}

bool SaveManager::Autosave()
{
    WorldController* world = WorldController::Instance;
    if (!world || world->worldType == WorldType::MainMenu || world->gameType == GameType::Campaign) return false;
    // A world whose restore has not run yet holds nothing of the save it will become.
    if (!controller || SaveHandler::load()) return false;
    const std::string path = SaveFilePath(kAutosaveName);
    if (path.empty() || !Files::CreateFolder(path.substr(0, path.rfind('/')))) return false;
    SaveData record;
    SaveHandler::GetValues(record, kAutosaveName, {"Save"}, false);
    if (!WriteSaveFile(path, record)) {
        Log::Warning("The autosave could not be written to " + path);
        return false;
    }
    Log::Info("Autosaved to " + path);
    // Its picture in the save list, as a save from the dialogue has: the world as it
    // is now, drawn at once (the world may be left in this very frame). Without a
    // renderer an older autosave's picture goes, and the list shows its placeholder.
    const std::string icon = SaveIconPath(kAutosaveName);
    RenderSystem* r = RenderSystem::Current();
    if (icon.empty()) return true;
    if (!r || !r->ok() || !TakeScreenshot(icon, false))
        if (Files::FileExists(icon)) Files::DeleteFile(icon);
    return true;
}

void SaveManager::ConnectPauseMenu()
{
    Pause::onQuitToMenu = [] { Autosave(); };
    Application::onWillEnterBackground = [] { Autosave(); };
    Pause::onSave = [](const std::string& name) {
        if (SaveManager* m = controller) m->SaveOrAskToReplace(name);
        else Notify("The world could not be saved", NotificationType::Warning);
    };
    Pause::onRestoreSave = [](const std::shared_ptr<void>& record) {
        if (!record) return;
        SaveHandler::data() = *static_cast<const SaveData*>(record.get());
        SaveHandler::load() = true;
    };
}

void SaveManager::AddToWorldScene()
{
    WorldController* world = WorldController::Instance;
    if (!world || world->worldType == WorldType::MainMenu) return;
    if (!FindObjectOfType<SaveManager>(true)) GameObject::Create("Save Manager")->AddComponent<SaveManager>();
}

void SaveManager::Describe(TypeBuilder<SaveManager>& t)
{
    t.Field("savePath", &SaveManager::savePath);
    t.Field("saveName", &SaveManager::saveName);
    t.Field("saved", &SaveManager::saved);
    t.Operation("Save", &SaveManager::SaveOperation);
}

}  // namespace plinthar
