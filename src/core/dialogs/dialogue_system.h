#pragma once
// The text-input dialogue (a value, a text, an angle or a save name) and the
// yes/no confirmation. One per scene, reached through `controller`. Callers
// open it and then add their own handler to `applyButton->onClick`; every
// handler added for one opening runs at most once, however often apply is
// clicked.
#include <memory>
#include <string>

#include "core/world/world_state.h"
#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class AudioClip;
class Button;
class InputField;
class Text;
template <class T> class TypeBuilder;

class DialogueSystem final : public Component {
public:
    /// The scene's dialogue; none while the scene has no dialogue.
    static inline Published<DialogueSystem> controller;
    /// A dialogue or slider window is open; the drag tool does not start while it is set.
    static inline WorldField<&WorldState::dialogueActive> isDialogueActive;
    /// Set by the save manager while it has just saved: closing the save
    /// dialogue then leaves the normal HUD hidden for the thumbnail.
    static inline WorldField<&WorldState::dialogueSaved> saved;

    std::string type;                // what the open dialogue asks for: "value", "text", "save" or "confirm"
    Ref<InputField> inputField;      // the input line; its first child is the placeholder that shows the prompt
    Ref<GameObject> dialogueObject;  // the dialogue window
    Ref<GameObject> sizeWindow;      // the resize / graphic-timer slider window, hidden when a dialogue opens or closes
    Ref<Text> confirmText;           // the question of a confirmation
    Ref<Button> applyButton, closeButton;
    std::shared_ptr<AudioClip> openSound;  // played when a dialogue opens

    /// Opens the input dialogue with the prompt `key` (a localisation key), the
    /// input kind `type` ("value": integers only; "text" or "save": any text,
    /// "save" also hides the normal HUD) and a limit of `maxValue` characters.
    void CallDialogueWindow(const std::string& key, const std::string& type, int maxValue);
    /// A confirmation that asks the plain-text question `title`.
    void CallConfirmDialogueWindow(const std::string& title);
    /// A confirmation whose question is the translation of `key` (always translated).
    void CallConfirmDialogueWindow(const std::string& key, bool localization);
    /// Removes every apply handler added by code.
    void ClearListeners();
    /// Closes the dialogue (and the slider window) and opens the permissions again.
    void CloseDialogue();

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<DialogueSystem>& t);

private:
    void ShowWindow();
    void AddRunOnceHandler();
};

}  // namespace plinthar
