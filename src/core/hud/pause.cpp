/*
 * Opens and closes the pause menu and carries out its actions: resume, restart, save under a name
 * and leave for the main menu. Update turns the two keys into calls, CallPause opens the menu, and
 * Resume closes it after a short delay by way of CloseLater and Close. Restart and QuitToMenu
 * start the fade, and LoadAfterFade changes the scene once it has had time to play. Saving and
 * restoring are left to callbacks that other code sets.
 */
#include "core/hud/pause.h"

#include "core/dialogs/dialogue_system.h"
#include "core/dialogs/notification.h"
#include "core/world/game_hooks.h"
#include "core/hud/ui_manager.h"
#include "core/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "tools/drag_tool.h"

namespace plinthar {

namespace {

bool InCampaign() { return CurrentGameType() == GameType::Campaign; }

std::string WithoutCampaignMarker(std::string name)
{
    const std::string marker = "A_to_B";
    // Each search starts again from the front, so every occurrence goes, even one formed when an
    // earlier cut joins its two sides. "A_to_BRiver" becomes "River".
    for (size_t at = name.find(marker); at != std::string::npos; at = name.find(marker)) name.erase(at, marker.size());
    return name;
}

}  // namespace

void Pause::Awake() { Instance.Publish(this); }

void Pause::OnDestroy()
{
    Instance.Withdraw(this);
    // The flag lives in the world state and not in this object, so it would stay set after the
    // menu is gone.
    paused = false;
}

void Pause::Start()
{
    paused = false;
    canOpen = true;
    OpenPermissions();
    if (mapNameText) {
        std::string name = SceneManager::GetActiveSceneName();
        mapNameText->SetKey(InCampaign() ? WithoutCampaignMarker(name) : name);  // the world's name is a key
    }
}

void Pause::Update()
{
    if (UISystem::Current() && UISystem::Current()->selected()) return;  // the keys are typing
    // Desktop keys: Space opens and closes the menu; Escape closes it, or an open dialogue first.
    if (Input::GetKeyDown(kPauseKey) && (paused || !DialogueSystem::isDialogueActive)) CallPause();
    else if (Input::GetKeyDown(kMenuKey)) {
        // Escape on the slider window cancels it, as its Cancel button does; on an item's menu it closes the menu.
        if (!paused && ContextMenuHost::s && (ContextMenuHost::s->CancelSliderWindow() || ContextMenuHost::s->CloseContextMenu()))
            return;
        // Escape closes a dialogue only while the menu is shut. With the menu open it goes to
        // CallPause, which resumes.
        if (DialogueSystem::isDialogueActive && DialogueSystem::controller && !paused) DialogueSystem::controller->CloseDialogue();
        else CallPause();
    }
}

void Pause::SetCameraMovement(bool on)
{
    if (CameraHost::instance) CameraHost::instance->SetMovementEnabled(on);
}

void Pause::CallPause()
{
    if (paused) {
        Resume();
        return;
    }
    ClosePermissions();
    if (!canOpen) return;
    SetCameraMovement(false);
    if (pause) pause->SetActive(true);
    // The save dialogue hid the buttons; the menu always opens with them.
    if (pauseWindows) pauseWindows->SetActive(true);
    paused = true;
    // Close an open dialogue but keep the permissions closed while the menu is open.
    DialogueSystem* d = dialogueSystem ? dialogueSystem.Get() : DialogueSystem::controller.Get();
    if (ContextMenuHost::s && ContextMenuHost::s->CancelSliderWindow()) ClosePermissions();
    if (d && DialogueSystem::isDialogueActive) {
        d->CloseDialogue();
        ClosePermissions();
    }
}

void Pause::Resume()
{
    // Keeps the menu from being opened until Close runs. paused itself stays true during the delay
    // and is cleared there.
    canOpen = false;
    StartRoutine(CloseLater());
    DragTool::canDrag = true;
    if (!InCampaign()) OpenPermissions();
}

Routine Pause::CloseLater()
{
    // The wait counts real seconds, so it ends even when the time scale is 0.
    co_await WaitForSecondsRealtime(kCloseDelay);
    Close();
}

void Pause::Close()
{
    if (pause) pause->SetActive(false);
    paused = false;
    canOpen = true;
    // In a campaign neither Resume nor Close gives back permissions or camera movement; they stay
    // as they were.
    if (!InCampaign()) SetCameraMovement(true);
}

void Pause::Fade()
{
    if (!transition) return;
    transition->SetActive(true);
    if (auto* a = transition->GetComponent<Animator>()) a->SetTrigger("Fade In");
}

Routine Pause::LoadAfterFade(std::string scene, int index)
{
    co_await WaitForSecondsRealtime(kFadeSeconds);
    // A scene name wins over the index. QuitToMenu passes an empty name so that its index is used.
    if (!scene.empty()) SceneManager::LoadScene(scene);
    else SceneManager::LoadScene(index);
}

void Pause::Restart()
{
    Fade();
    // A world loaded from a save is rebuilt from its record, which must be handed over before the
    // scene loads. With saveMapName empty the active scene is loaded. Without a record, or in a
    // campaign, the active scene simply starts again.
    if (saveData && !InCampaign()) {
        // Freezes the world during the fade; LoadAfterFade still finishes because it waits in real
        // time.
        Time::SetTimeScale(0);
        if (onRestoreSave) onRestoreSave(saveData);
        StartRoutine(LoadAfterFade(saveMapName.empty() ? SceneManager::GetActiveSceneName() : saveMapName, 0));
    } else {
        StartRoutine(LoadAfterFade(SceneManager::GetActiveSceneName(), 0));
    }
}

void Pause::QuitToMenu()
{
    // Called first, while the scene still holds the world that the callback is to keep.
    if (onQuitToMenu) onQuitToMenu();
    SetCameraMovement(true);
    Fade();
    StartRoutine(LoadAfterFade(std::string(), menuInt));
}

void Pause::SaveWindow()
{
    if (InCampaign()) return;
    DialogueSystem* d = dialogueSystem ? dialogueSystem.Get() : DialogueSystem::controller.Get();
    if (!d) return;
    // The apply button is shared between uses of the dialogue, so listeners from an earlier use
    // must go before the save listener is added.
    d->ClearListeners();
    d->CallDialogueWindow("Enter save name", "save", kSaveNameLimit);
    // The menu closes behind the dialogue after the usual delay, and Close then allows opening
    // again.
    StartRoutine(CloseLater());
    canOpen = false;
    ClosePermissions();
    if (d->applyButton) {
        // The listener may run much later, so it holds a Ref and checks that the dialogue still
        // exists.
        Ref<DialogueSystem> dialogue = d;
        d->applyButton->onClick.AddListener([dialogue] {
            if (!dialogue) return;
            std::string name = dialogue->inputField ? dialogue->inputField->text : std::string();
            if (onSave) onSave(name);
            else if (Notification* n = Notification::controller.Get())
                n->CallNotification(kSavingUnavailableKey, NotificationType::Warning);  // nothing was saved
            dialogue->CloseDialogue();
        });
    }
    if (pauseWindows) pauseWindows->SetActive(false);
}

void Pause::Describe(TypeBuilder<Pause>& t)
{
    t.Field("pause", &Pause::pause);
    t.Field("pauseWindows", &Pause::pauseWindows);
    t.Field("mapNameText", &Pause::mapNameText);
    t.Field("transition", &Pause::transition);
    t.Field("menuInt", &Pause::menuInt);
    t.Field("dialogueSystem", &Pause::dialogueSystem);
    t.Operation("CallPause", &Pause::CallPause);
    t.Operation("Resume", &Pause::Resume);
    t.Operation("Close", &Pause::Close);
    t.Operation("Restart", &Pause::Restart);
    t.Operation("QuitToMenu", &Pause::QuitToMenu);
    t.Operation("SaveWindow", &Pause::SaveWindow);
}

}  // namespace plinthar
