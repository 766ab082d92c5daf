/*
 * Opens and closes one window that serves both as text input and as yes/no confirmation. Both
 * openings set the type and the shared active flag, prepare their own widgets, show the window and
 * put a run-once handler on the apply button. Callers add their handlers after that, and
 * CloseDialogue hides everything and removes what is left. The HUD is switched along with the
 * window, except in the main menu, where only a save dialogue touches it.
 */
#include "core/dialogs/dialogue_system.h"

#include "core/world/game_hooks.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "core/world/audio_manager.h"

namespace plinthar {

namespace {

bool InMainMenu() { return SceneManager::GetActiveSceneName() == "MainMenu"; }

void ShowObject(const Ref<GameObject>& go, bool on)
{
    if (go) go->SetActive(on);
}

}  // namespace

void DialogueSystem::Awake() { controller.Publish(this); }

void DialogueSystem::OnDestroy()
{
    controller.Withdraw(this);
    // The flag is static, so a dialogue destroyed while open would otherwise go on blocking the
    // drag tool.
    isDialogueActive = false;
}

void DialogueSystem::ShowWindow()
{
    ShowObject(dialogueObject, true);
    ShowObject(sizeWindow, false);
    if (openSound) AudioManager::PlayOnManager(openSound);
}

void DialogueSystem::AddRunOnceHandler()
{
    // The click runs a copy of the listener list, so every handler added for
    // this opening still runs this time and never again.
    if (!applyButton) return;
    // The handler captures a copy of the reference instead of this component, and checks it again
    // when the click arrives.
    Ref<Button> apply = applyButton;
    applyButton->onClick.AddListener([apply] {
        if (apply) apply->onClick.RemoveAllListeners();
    });
}

// Nothing here closes the input dialogue on apply; the caller's handler has to call CloseDialogue.
// A confirmation, by contrast, closes itself.
void DialogueSystem::CallDialogueWindow(const std::string& key, const std::string& kind, int maxValue)
{
    if (!InMainMenu() && HudHost::Instance) HudHost::Instance->SetActiveUI(true, 1);
    if (confirmText) confirmText->gameObject().SetActive(false);
    type = kind;
    isDialogueActive = true;
    if (inputField) {
        inputField->gameObject().SetActive(true);
        // Only "value" restricts the input to integers; every other kind accepts standard text.
        inputField->contentType = kind == "value" ? ContentType::IntegerNumber : ContentType::Standard;
        inputField->characterLimit = maxValue;
        // Clears the previous entry without telling the field's change listeners, as the user has
        // typed nothing yet.
        inputField->SetTextWithoutNotify("");
        Text* prompt = nullptr;
        if (inputField->placeholder) prompt = dynamic_cast<Text*>(inputField->placeholder.Get());
        // When the placeholder is unset or is not a Text, the field's first child is tried as the
        // prompt.
        if (!prompt && inputField->transform().childCount() > 0)
            prompt = inputField->transform().GetChild(0)->gameObject().GetComponent<Text>();
        if (prompt) prompt->SetKey(key);
    }
    ShowWindow();
    // This has to follow the SetActiveUI call at the top, which would otherwise show the HUD again
    // over the save dialogue.
    if (kind == "save" && HudHost::Instance) HudHost::Instance->SetActiveUI(false, 0);
    AddRunOnceHandler();
}

void DialogueSystem::CallConfirmDialogueWindow(const std::string& title)
{
    if (!InMainMenu() && HudHost::Instance) HudHost::Instance->SetActiveUI(true, 1);
    type = "confirm";
    if (confirmText) {
        confirmText->gameObject().SetActive(true);
        // Drops the key of an earlier translated question, since this title is plain text.
        confirmText->localizationKey.clear();
        confirmText->SetText(title);
    }
    if (inputField) {
        inputField->SetTextWithoutNotify("");
        inputField->gameObject().SetActive(false);
    }
    isDialogueActive = true;
    ShowWindow();
    AddRunOnceHandler();
    if (applyButton) {
        Ref<DialogueSystem> self = this;
        // Added before the caller's handlers, which are registered only after this method returns.
        // The reference is checked because the dialogue may be gone by the time of the click.
        applyButton->onClick.AddListener([self] {
            if (self) self->CloseDialogue();
        });
    }
}

void DialogueSystem::CallConfirmDialogueWindow(const std::string& key, bool /*localization*/)
{
    // The plain-text version does the whole opening, then the key replaces its blank question.
    CallConfirmDialogueWindow(std::string());
    if (confirmText) confirmText->SetKey(key);
}

void DialogueSystem::ClearListeners()
{
    if (applyButton) applyButton->onClick.RemoveAllListeners();
}

void DialogueSystem::CloseDialogue()
{
    // With saved set, the HUD is left as the save dialogue put it.
    if (!InMainMenu() && HudHost::Instance && !saved) HudHost::Instance->SetActiveUI(true, 0);
    ShowObject(dialogueObject, false);
    ShowObject(sizeWindow, false);
    if (inputField) inputField->DeactivateInputField();
    OpenPermissions();
    isDialogueActive = false;
    // Handlers of a dialogue closed without apply must not run at the next opening.
    ClearListeners();
}

void DialogueSystem::Describe(TypeBuilder<DialogueSystem>& t)
{
    t.Field("type", &DialogueSystem::type);
    t.Field("inputField", &DialogueSystem::inputField);
    t.Field("dialogueObject", &DialogueSystem::dialogueObject);
    t.Field("sizeWindow", &DialogueSystem::sizeWindow);
    t.Field("confirmText", &DialogueSystem::confirmText);
    t.Field("applyButton", &DialogueSystem::applyButton);
    t.Field("closeButton", &DialogueSystem::closeButton);
    t.Field("openSound", &DialogueSystem::openSound);
    t.Operation("CloseDialogue", &DialogueSystem::CloseDialogue);
    t.Operation("ClearListeners", &DialogueSystem::ClearListeners);
}

}  // namespace plinthar
