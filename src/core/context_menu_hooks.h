#pragma once
// What the in-game manager and the tool modes ask of managers built elsewhere:
// the input dialogue, the HUD's tool switch, the person and animal control,
// the campaign level and the area selection. Each manager implements its
// interface and publishes itself while it exists; callers skip a null pointer.
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace plinthar {

class Button;
class GameObject;
class HumanBehaviour;
class InputField;
class LivingBehaviour;
class RagdollPart;

/// The input dialogue: one prompt, one input field, an apply and a close button.
class DialogueHost {
public:
    static inline DialogueHost* s = nullptr;
    /// A dialogue or slider window is open: the drag tool does not start.
    static inline bool isDialogueActive = false;
    virtual ~DialogueHost() = default;
    Ref<InputField> inputField;
    Ref<Button> applyButton;   // callers add their own handler after opening
    /// Opens the dialogue with prompt `key`, input kind `type` ("value": integers
    /// only, "text": any text) and a limit of `maxValue` characters.
    virtual void CallDialogueWindow(const std::string& key, const std::string& type, int maxValue) = 0;
    /// Hides the dialogue, opens the permissions, removes every apply handler.
    virtual void CloseDialogue() = 0;
};

/// The HUD: whether the tool bar may be used and its previews.
class HudHost {
public:
    static inline HudHost* s = nullptr;
    /// The tool bar works (cleared while a dialogue or slider window is open).
    static inline bool useTools = true;
    virtual ~HudHost() = default;
    /// Removes the wire-remover's cut markers preview.
    virtual void DestroyCutters() {}
    /// Removes the pin placement preview.
    virtual void DestroyPinPreview() {}
};

/// Control of one person or animal by the on-screen controls.
class ControlHost {
public:
    static inline ControlHost* Instance = nullptr;
    virtual ~ControlHost() = default;
    Ref<HumanBehaviour> humanBehaviour;    // the person being controlled, or none
    Ref<LivingBehaviour> livingBehaviour;  // the animal being controlled, or none
    bool isFollowing = false;              // the control camera follows the controlled body
    virtual void StopFollow() = 0;
    virtual void SetHumanControl(HumanBehaviour& human, const std::vector<Ref<RagdollPart>>& arms) = 0;
    virtual void StopHumanControl() = 0;
    virtual void StartAnimalControl(LivingBehaviour& living) = 0;
    virtual void StopAnimalControl() = 0;
};

/// The campaign level of a campaign scene.
class CampaignHost {
public:
    static inline CampaignHost* Instance = nullptr;
    virtual ~CampaignHost() = default;
    bool stopped = true;  // the level is being set up (not running)
};

/// True while a campaign level runs: the campaign decides the menu's entries.
inline bool CampaignRunning() { return CampaignHost::Instance && !CampaignHost::Instance->stopped; }

}  // namespace plinthar
