#pragma once
// The pause menu: resume, restart, save and quit to the main menu.
#include <functional>
#include <memory>
#include <string>

#include "core/world/world_state.h"
#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class DialogueSystem;
class Text;
template <class T> class TypeBuilder;

class Pause final : public Component {
public:
    static inline Published<Pause> Instance;
    /// The pause menu is open.
    static inline WorldField<&WorldState::paused> paused;
    /// The save record the current world was loaded from (a SaveData), if any.
    static inline std::shared_ptr<void> saveData;
    /// The scene the save record names (its `mapName`); read with `saveData`.
    static inline std::string saveMapName;

    /// The save manager saves the world under the name typed in the save dialogue.
    static inline std::function<void(const std::string& name)> onSave;
    /// The save manager keeps the world as the "Autosave" before the player leaves it for the menu.
    static inline std::function<void()> onQuitToMenu;
    /// The restore step takes the save record to rebuild when the scene starts again.
    static inline std::function<void(const std::shared_ptr<void>& record)> onRestoreSave;

    static constexpr int kSaveNameLimit = 27;
    static constexpr float kCloseDelay = 0.1f;  // real seconds from Resume to the menu closing
    static constexpr float kFadeSeconds = 1;    // real seconds of the fade before a scene change
    static constexpr const char* kPauseKey = "Space";
    static constexpr const char* kMenuKey = "Escape";
    /// Shown when a name is given to save under but the build cannot save worlds.
    static constexpr const char* kSavingUnavailableKey = "Saving is not available yet";

    Ref<GameObject> pause;          // the menu
    Ref<GameObject> pauseWindows;   // the windows inside the menu hidden when the save dialogue opens
    Ref<Text> mapNameText;
    Ref<GameObject> transition;     // the fade overlay (with an animator that has "Fade In")
    int menuInt = 0;                // scene index of the main menu
    Ref<DialogueSystem> dialogueSystem;

    /// Opens the menu, or resumes when it is open.
    void CallPause();
    void Resume();
    void Close();
    void Restart();
    void QuitToMenu();
    void SaveWindow();
    bool canOpenMenu() const { return canOpen; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Pause>& t);

private:
    Routine CloseLater();
    Routine LoadAfterFade(std::string scene, int index);
    void Fade();
    void SetCameraMovement(bool on);

    bool canOpen = true;
};

}  // namespace plinthar
