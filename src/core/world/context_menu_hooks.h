#pragma once
// What the in-game manager and the tool modes ask of managers built elsewhere:
// the person and animal control and the campaign level. Each manager implements its
// interface and publishes itself while it exists; callers skip a null pointer.
#include <string>
#include <vector>

#include "core/world/published.h"
#include "platform/core/object.h"

namespace plinthar {

class Component;
class HumanBehaviour;
class LivingBehaviour;
class RagdollPart;

/// Control of one person or animal by the on-screen controls.
class ControlHost {
public:
    static inline Published<ControlHost> Instance;
    virtual ~ControlHost() = default;
    Ref<HumanBehaviour> humanBehaviour;    // the person being controlled, or none
    Ref<LivingBehaviour> livingBehaviour;  // the animal being controlled, or none
    bool isFollowing = false;              // the control camera follows the controlled body
    bool isControlling = false;            // a body is under control
    std::vector<Ref<Component>> usedJoysticks;  // joysticks held now: the pinch zoom waits
    /// Shows or hides the use button of `arm` when it is one of the controlled arms.
    virtual void TurnGrabInteract(bool value, const RagdollPart* arm) { (void)value; (void)arm; }
    /// Stops whichever control is on.
    virtual void StopControl() {}
    virtual void StopFollow() = 0;
    virtual void SetHumanControl(HumanBehaviour& human, const std::vector<Ref<RagdollPart>>& arms) = 0;
    virtual void StopHumanControl() = 0;
    virtual void StartAnimalControl(LivingBehaviour& living) = 0;
    virtual void StopAnimalControl() = 0;
};

/// The campaign level of a campaign scene.
class CampaignHost {
public:
    static inline Published<CampaignHost> Instance;
    virtual ~CampaignHost() = default;
    bool stopped = true;  // the level is being set up (not running)
};

/// True while a campaign level runs: the campaign decides the menu's entries.
inline bool CampaignRunning() { return CampaignHost::Instance && !CampaignHost::Instance->stopped; }

}  // namespace plinthar
