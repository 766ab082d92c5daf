#pragma once
// HumanoidController: direct control of one person or one animal at a time.
// The walk stick walks or turns the body, the arm stick swings the chosen arm,
// buttons grab with either hand, use what a hand holds, jump, make the camera
// follow and stop the control. Removing the controlled body stops it.
#include <memory>
#include <vector>

#include "core/world/context_menu_hooks.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class Image;
class Joystick;
class Sprite;

using OnControl = UiEvent<>;

class HumanoidController final : public Component, public ControlHost {
public:
    static inline PublishedAs<HumanoidController, &ControlHost::Instance> Instance;

    Ref<Image> controlIcon;                 // picture of the controlled body
    // `humanBehaviour`, `livingBehaviour`, `isControlling`, `usedJoysticks`, `isFollowing` come from ControlHost.
    Ref<Joystick> walkJoystick, armJoystick;
    int controlledArm = 1;                  // index into `arms` that the arm stick moves
    std::vector<Ref<RagdollPart>> arms;
    std::vector<Ref<GameObject>> grabbedInteractButtons;  // per arm: uses the held item
    Ref<GameObject> controlPanel;
    std::vector<Ref<GameObject>> variableButtons;         // for persons only
    Ref<GameObject> followButtonBlocker;
    OnControl onControlStarted, onControlEnded;

    void SetHumanControl(HumanBehaviour& human, const std::vector<Ref<RagdollPart>>& arms) override;
    void StopHumanControl() override;
    void StartAnimalControl(LivingBehaviour& living) override;
    void StopAnimalControl() override;
    void StopControl() override;
    void InteractArm(int index);
    void GrabbedInteract(int index);
    void TurnGrabInteract(bool value, const RagdollPart* arm) override;
    void Jump();
    void Follow();
    void StopFollow() override;
    /// Which arm the arm stick moves (0 back, 1 front).
    void SwitchArm() { controlledArm = controlledArm == 0 ? 1 : 0; }
    void InteractBackArm() { InteractArm(0); }
    void InteractFrontArm() { InteractArm(1); }
    void UseBackArm() { GrabbedInteract(0); }
    void UseFrontArm() { GrabbedInteract(1); }

    float angle() const { return angle_; }

    /// Adds the control panel (hidden) with its sticks and buttons to a HUD canvas.
    static HumanoidController* Build(GameObject* canvas, float buttonSize);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<HumanoidController>& t);

private:
    void ShowPanel(bool on, bool forPerson);
    void SyncJoysticks();
    Transform* controlledTransform() const;
    float armForce_ = 50;
    float angle_ = 0;
    bool controllingPerson_ = false, controllingAnimal_ = false;  // the Refs read as none once the body is gone
};

}  // namespace plinthar
