/*
 * Lets the player steer one body at a time, a person or an animal, with on-screen sticks and
 * buttons. Starting control of one kind first ends control of the other, then stores the body in
 * the fields inherited from ControlHost, shows the panel and fires onControlStarted; stopping
 * clears that state and fires onControlEnded. While control lasts, Update turns the walk stick
 * into steps and FixedUpdate swings the chosen arm through physics. Build creates the panel and
 * wires its buttons to the public methods.
 */
#include "core/hud/humanoid_controller.h"

#include <algorithm>
#include <cmath>

#include "core/camera/camera_move.h"
#include "core/world/game_hooks.h"
#include "living/hands.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/ragdoll_part.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

void HumanoidController::Describe(TypeBuilder<HumanoidController>& t)
{
    t.Field("controlIcon", &HumanoidController::controlIcon);
    // The inherited members are registered through pointers to ControlHost, the class that
    // declares them, and so appear beside this class's own fields.
    t.Field("isControlling", &ControlHost::isControlling);
    t.Field("humanBehaviour", &ControlHost::humanBehaviour);
    t.Field("livingBehaviour", &ControlHost::livingBehaviour);
    t.Field("isFollowing", &ControlHost::isFollowing);
    t.Field("walkJoystick", &HumanoidController::walkJoystick);
    t.Field("armJoystick", &HumanoidController::armJoystick);
    t.Field("controlledArm", &HumanoidController::controlledArm);
    t.Field("arms", &HumanoidController::arms);
    t.Field("grabbedInteractButtons", &HumanoidController::grabbedInteractButtons);
    t.Field("controlPanel", &HumanoidController::controlPanel);
    t.Field("variableButtons", &HumanoidController::variableButtons);
    t.Field("followButtonBlocker", &HumanoidController::followButtonBlocker);
    t.Field("onControlStarted", &HumanoidController::onControlStarted);
    t.Field("onControlEnded", &HumanoidController::onControlEnded);
    // The private armForce_ is registered without its underscore; FixedUpdate uses it as the
    // turning rate of the arm.
    t.Field("armForce", &HumanoidController::armForce_);
    t.Operation("StopControl", &HumanoidController::StopControl);
    t.Operation("StopHumanControl", &HumanoidController::StopHumanControl);
    t.Operation("StopAnimalControl", &HumanoidController::StopAnimalControl);
    t.Operation("Jump", &HumanoidController::Jump);
    t.Operation("Follow", &HumanoidController::Follow);
    t.Operation("StopFollow", &HumanoidController::StopFollow);
    t.Operation("SwitchArm", &HumanoidController::SwitchArm);
    t.Operation("InteractBackArm", &HumanoidController::InteractBackArm);
    t.Operation("InteractFrontArm", &HumanoidController::InteractFrontArm);
    t.Operation("UseBackArm", &HumanoidController::UseBackArm);
    t.Operation("UseFrontArm", &HumanoidController::UseFrontArm);
}

void HumanoidController::Awake()
{
    // Publishing goes through the base class's Instance, so code that knows only ControlHost can
    // start and stop control without this class.
    ControlHost::Instance.Publish(this);
    isControlling = false;
}

void HumanoidController::OnDestroy()
{
    ControlHost::Instance.Withdraw(this);
    // The person can outlive this controller, and its flag would otherwise stay set with nobody
    // left to clear it. onControlEnded is not fired on this path.
    if (HumanBehaviour* h = humanBehaviour.Get()) h->isControlled = false;
}

// ---- starting and stopping ------------------------------------------------------------

void HumanoidController::ShowPanel(bool on, bool forPerson)
{
    if (controlPanel) controlPanel->SetActive(on);
    // The grab and arm-switch buttons need both an open panel and a person, so ShowPanel(true,
    // false) for an animal switches them off while the panel itself opens.
    for (const Ref<GameObject>& b : variableButtons)
        if (b) b->SetActive(on && forPerson);
    // The use buttons are only hidden here. Showing them depends on what each hand holds, which
    // SetHumanControl and TurnGrabInteract decide.
    if (!on)
        for (const Ref<GameObject>& b : grabbedInteractButtons)
            if (b) b->SetActive(false);
}

void HumanoidController::SetHumanControl(HumanBehaviour& human, const std::vector<Ref<RagdollPart>>& controlArms)
{
    // The old control must end before the fields below are overwritten, because the stop methods
    // reset flags on the body those fields still point to.
    if (controllingAnimal_) StopAnimalControl();
    // Calling this again for the person already under control skips the stop, so onControlEnded
    // does not fire, yet the arms and buttons are refreshed and onControlStarted fires again.
    if (controllingPerson_ && humanBehaviour.Get() != &human) StopHumanControl();
    StopFollow();
    if (controlIcon && human.controlIcon) controlIcon->runtimeSprite = human.controlIcon;
    SetEnabled(true);
    humanBehaviour = &human;
    livingBehaviour = nullptr;
    human.isControlled = true;
    arms = controlArms;
    controllingPerson_ = true;
    isControlling = true;
    ShowPanel(true, true);
    // Button i belongs to arm i and shows only if that arm's hand already holds something. An
    // empty arm slot, or a handBehaviour that is not a HandBehaviour, gives a null hand and hides
    // the button; arms beyond the end of the button list are skipped.
    for (size_t i = 0; i < arms.size(); ++i) {
        auto* hand = arms[i] ? dynamic_cast<HandBehaviour*>(arms[i]->handBehaviour.Get()) : nullptr;
        if (i < grabbedInteractButtons.size() && grabbedInteractButtons[i])
            grabbedInteractButtons[i]->SetActive(hand && hand->grabbed);
    }
    Log::Info("control started: " + human.gameObject().name);
    onControlStarted.Invoke();
}

// The animal counterpart of SetHumanControl. It has no arms to set up: StopHumanControl has
// emptied the list and hidden the use buttons if a person was controlled before.
void HumanoidController::StartAnimalControl(LivingBehaviour& living)
{
    if (controllingPerson_) StopHumanControl();
    StopFollow();
    if (controlIcon && living.controlIcon) controlIcon->runtimeSprite = living.controlIcon;
    SetEnabled(true);
    livingBehaviour = &living;
    humanBehaviour = nullptr;
    controllingAnimal_ = true;
    isControlling = true;
    ShowPanel(true, false);
    Log::Info("control started: " + living.gameObject().name);
    onControlStarted.Invoke();
}

void HumanoidController::StopHumanControl()
{
    // The flag makes a repeated call do nothing, so onControlEnded fires once for each control
    // that ends.
    if (!controllingPerson_) return;
    StopFollow();
    ShowPanel(false, false);
    // The arms must be released before the list is cleared below, since this list is how the
    // controller reaches them.
    for (const Ref<RagdollPart>& a : arms)
        if (a) a->isControlled = false;
    // The person may already be gone when Update calls this. Its Ref then reads as none, and only
    // the controller's own state is reset.
    if (HumanBehaviour* h = humanBehaviour.Get()) {
        h->isControlled = false;
        if (h->isWalkingAnimation) h->StopWalking();
    }
    humanBehaviour = nullptr;
    arms.clear();
    controllingPerson_ = false;
    isControlling = false;
    isFollowing = false;
    usedJoysticks.clear();
    Log::Info("control ended");
    // The event comes last, when all control state has been cleared, so a listener that starts a
    // new control does not have it wiped afterwards.
    onControlEnded.Invoke();
}

void HumanoidController::StopAnimalControl()
{
    if (!controllingAnimal_) return;
    StopFollow();
    // Update sets move while the walk stick is pushed, and it no longer reaches this animal once
    // the Ref is cleared, so the flag has to be dropped here.
    if (LivingBehaviour* l = livingBehaviour.Get()) l->move = false;
    livingBehaviour = nullptr;
    controllingAnimal_ = false;
    isControlling = false;
    ShowPanel(false, false);
    usedJoysticks.clear();
    Log::Info("control ended");
    onControlEnded.Invoke();
}

void HumanoidController::StopControl()
{
    // The private flags decide here and not the Refs, because a removed body reads as none while
    // its control still has to be ended.
    if (controllingPerson_) StopHumanControl();
    if (controllingAnimal_) StopAnimalControl();
}

// ---- buttons --------------------------------------------------------------------------

void HumanoidController::InteractArm(int index)
{
    // Any index outside the list is ignored, which covers every index when no person is
    // controlled, as the list is empty then. The negative test comes before the conversion to
    // size_t, which would turn -1 into a huge number.
    if (index < 0 || size_t(index) >= arms.size() || !arms[size_t(index)]) return;
    if (auto* hand = dynamic_cast<HandBehaviour*>(arms[size_t(index)]->handBehaviour.Get())) hand->TryGrab();
}

void HumanoidController::GrabbedInteract(int index)
{
    if (index < 0 || size_t(index) >= arms.size() || !arms[size_t(index)]) return;
    if (auto* hand = dynamic_cast<HandBehaviour*>(arms[size_t(index)]->handBehaviour.Get())) hand->TryInteract();
}

// Shows or hides the use button of the arm given. A null arm, or one that is not in the current
// list, changes nothing, so a report about another person's hand leaves the panel alone.
void HumanoidController::TurnGrabInteract(bool value, const RagdollPart* arm)
{
    for (size_t i = 0; i < arms.size(); ++i)
        if (arm && arms[i].Get() == arm && i < grabbedInteractButtons.size() && grabbedInteractButtons[i])
            grabbedInteractButtons[i]->SetActive(value);
}

void HumanoidController::Jump()
{
    if (HumanBehaviour* h = humanBehaviour.Get()) h->Jump();
    else if (LivingBehaviour* l = livingBehaviour.Get()) l->Jump();
}

// The person is looked up first and the animal second; null means there is no body to follow.
Transform* HumanoidController::controlledTransform() const
{
    if (HumanBehaviour* h = humanBehaviour.Get()) return &h->transform();
    if (LivingBehaviour* l = livingBehaviour.Get()) return &l->transform();
    return nullptr;
}

void HumanoidController::Follow()
{
    // The same button starts and ends following, so a second press ends up here.
    if (isFollowing) {
        StopFollow();
        return;
    }
    Transform* target = controlledTransform();
    CameraMove* move = CameraMove::instance.Get();
    FollowCamera* follow = move ? move->followCamera.Get() : nullptr;
    // Target and camera are checked before anything is changed, so a press that cannot succeed
    // leaves isFollowing false and the camera free.
    if (!target || !follow) return;
    if (ContextMenuHost* menu = ContextMenuHost::s.Get()) menu->HideFollowButton();
    follow->target = target;
    follow->SetEnabled(true);
    // The camera's own movement is switched off while FollowCamera has a target. StopFollow has to
    // switch it back on.
    move->canMove = false;
    if (followButtonBlocker) followButtonBlocker->SetActive(true);
    isFollowing = true;
}

void HumanoidController::StopFollow()
{
    // Starting and stopping control both call this, whether or not the camera follows. Without the
    // return they would set canMove to true even where something else had turned it off.
    if (!isFollowing) return;
    CameraMove* move = CameraMove::instance.Get();
    if (FollowCamera* follow = move ? move->followCamera.Get() : nullptr) {
        follow->target.Reset();
        follow->isFollowing = false;
    }
    // The camera may be missing by now; the bar and isFollowing below are reset regardless, so the
    // next press of Follow starts afresh.
    if (move) {
        move->canMove = true;
        move->isFollowing = false;
    }
    if (followButtonBlocker) followButtonBlocker->SetActive(false);
    isFollowing = false;
}

// ---- steering -------------------------------------------------------------------------

void HumanoidController::SyncJoysticks()
{
    // Makes usedJoysticks match the sticks held right now. The search keeps a held stick from
    // being added twice, and a released one is taken out.
    for (Joystick* stick : {walkJoystick.Get(), armJoystick.Get()}) {
        if (!stick) continue;
        auto at = std::find_if(usedJoysticks.begin(), usedJoysticks.end(), [&](const Ref<Component>& c) { return c.Get() == stick; });
        const bool listed = at != usedJoysticks.end();
        if (stick->held() && !listed) usedJoysticks.emplace_back(stick);
        else if (!stick->held() && listed) usedJoysticks.erase(at);
    }
    // A destroyed stick is null in the loop above and is skipped there, so its entry is removed
    // here instead.
    usedJoysticks.erase(std::remove_if(usedJoysticks.begin(), usedJoysticks.end(), [](const Ref<Component>& c) { return !c; }),
                        usedJoysticks.end());
}

void HumanoidController::Update()
{
    // The controlled body was removed: control ends.
    if (controllingPerson_ && (!humanBehaviour || humanBehaviour->IsDestroying())) StopHumanControl();
    // A removed animal can show up either as an empty Ref or as one that still resolves but is
    // being destroyed, so both are tested.
    if (controllingAnimal_ && (!livingBehaviour || livingBehaviour->IsDestroying())) StopAnimalControl();
    SyncJoysticks();
    // The return stands after SyncJoysticks so that the list of held sticks stays right even when
    // no body is controlled.
    if (!isControlling || !walkJoystick) return;
    const float x = walkJoystick->Horizontal();
    if (HumanBehaviour* h = humanBehaviour.Get()) {
        LivingBehaviour* main = h->livingBehaviour.Get();
        // A person's health is kept on its main LivingBehaviour. Without one the person counts as
        // alive; with health at 0 or below the walk stick does nothing.
        const bool alive = !main || main->health > 0;
        if (!alive) return;
        if (x == 0) {
            // A stick at rest touches the person only if the walking animation is still on.
            if (h->isWalkingAnimation) {
                h->StopWalking();
                h->LoadAnimationParametres();
            }
        } else {
            h->Walk(x);
        }
    } else if (LivingBehaviour* l = livingBehaviour.Get()) {
        // Unlike a person, an animal gets a Walk call on every frame, with 0 when the stick is at
        // rest; move tells it whether the stick is pushed.
        l->move = x != 0;
        l->Walk(x);
    }
}

void HumanoidController::FixedUpdate()
{
    if (!controllingPerson_ || !humanBehaviour || !armJoystick || arms.empty()) return;
    // controlledArm can be set from outside as a registered field, so it is clamped to the list:
    // with a single arm, index 1 becomes 0. The empty list was ruled out above, as clamp needs an
    // upper bound that is not below the lower one.
    const size_t index = size_t(std::clamp(controlledArm, 0, int(arms.size()) - 1));
    RagdollPart* arm = arms[index].Get();
    if (!arm) return;
    const float x = armJoystick->Horizontal(), y = armJoystick->Vertical();
    if (x != 0 && y != 0) {
        if (LivingBehaviour* l = arm->living(); l && l->health <= 0) return;
        arm->isControlled = true;
        // The angle is in degrees, counted from straight down and positive to the right.
        // Down-right (0.5, -0.5) gives atan2(0.5, 0.5), which is 45; up-right (0.5, 0.5) gives
        // 135; down-left gives -45.
        angle_ = std::atan2(x, -y) * 57.29578f;
        if (Rigidbody2D* body = arm->rb.Get()) {
            const float from = body->rotation();
            const float t = std::clamp(armForce_ * Time::fixedDeltaTime(), 0.f, 1.f);
            // Turns the arm by the share t of the shortest way to the angle. With armForce_ at 50,
            // a step of 0.01 s gives t = 0.5: from 350 towards 10 the difference is 20, so the arm
            // goes to 360. A step of 0.02 s or more gives 1, and the clamp prevents overshooting.
            body->MoveRotation(from + Mathf::DeltaAngle(from, angle_) * t);
        }
    } else if (arm->isControlled) {
        arm->isControlled = false;
    }
}

// ---- the panel ------------------------------------------------------------------------

HumanoidController* HumanoidController::Build(GameObject* canvas, float buttonSize)
{
    if (!canvas) return nullptr;
    // The controller stays on the always-active canvas; its panel shows while it controls.
    auto* c = canvas->AddComponent<HumanoidController>();
    // A see-through layer over the whole HUD: the sticks sit in the bottom
    // corners (the walk stick beside the catalogue), the buttons beside the arm
    // stick, clear of the tool bar below and the tasks panel above.
    GameObject* root = UiFactory::Panel(canvas, "ControlPanel", {0, 0}, {0, 0}, {100, 100});
    if (auto* bg = root->GetComponent<Image>()) {
        bg->color = Color(1, 1, 1, 0);
        // The layer covers the whole canvas, so it must not catch clicks meant for the HUD
        // elements beneath it.
        bg->raycastTarget = false;
    }
    root->GetComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    c->controlPanel = root;
    GameObject* walk = UiFactory::Joystick(root, "WalkJoystick", {0, 0}, {384, 92}, 190);
    GameObject* arm = UiFactory::Joystick(root, "ArmJoystick", {1, 0}, {-16, 92}, 190);
    c->walkJoystick = walk->GetComponent<Joystick>();
    c->walkJoystick->snapX = true;
    c->walkJoystick->axisOptions = AxisOptions::Horizontal;
    c->armJoystick = arm->GetComponent<Joystick>();
    GameObject* iconObject = UiFactory::Panel(root, "ControlIcon", {1, 0}, {-65, 296}, {92, 92});
    GameObject* iconPicture = UiFactory::Panel(iconObject, "Picture", {0.5f, 0.5f}, {0, 0}, {76, 76});
    c->controlIcon = iconPicture->GetComponent<Image>();
    c->controlIcon->preserveAspect = true;
    c->controlIcon->raycastTarget = false;
    // The button listeners hold this Ref and not the raw pointer, so a click after the controller
    // is gone does nothing.
    Ref<HumanoidController> self = c;
    // Buttons are 0.7 of the tool button's height but at least 44 units: 52 gives 36.4 and so 44,
    // while 80 gives 56.
    const float h = std::max(44.f, buttonSize * 0.7f);
    auto button = [&](const char* name, const char* key, int column, int row, auto action) {
        // Rows are stacked with a gap of 8, so at h = 44 they start at 92, 144, 196 and 248. The
        // columns lie 116 apart, which leaves 6 between buttons 110 wide.
        const Vector2 at{column == 0 ? -334.f : -218.f, 92 + row * (h + 8)};
        Button* b = UiFactory::KeyedButton(root, name, key, {1, 0}, at, {110, h});
        b->onClick.AddListener([self, action] {
            if (self) action(*self);
        });
        return &b->gameObject();
    };
    button("Jump", "Jump", 0, 0, [](HumanoidController& x) { x.Jump(); });
    GameObject* follow = button("Follow", "Follow", 1, 0, [](HumanoidController& x) { x.Follow(); });
    GameObject* useBack = button("UseBack", "Use", 0, 1, [](HumanoidController& x) { x.GrabbedInteract(0); });
    GameObject* useFront = button("UseFront", "Use", 1, 1, [](HumanoidController& x) { x.GrabbedInteract(1); });
    GameObject* grabBack = button("GrabBack", "Grab", 0, 2, [](HumanoidController& x) { x.InteractArm(0); });
    GameObject* grabFront = button("GrabFront", "Grab", 1, 2, [](HumanoidController& x) { x.InteractArm(1); });
    GameObject* swap = button("SwitchArm", "Arm", 0, 3, [](HumanoidController& x) { x.SwitchArm(); });
    button("StopControl", "Stop", 1, 3, [](HumanoidController& x) { x.StopControl(); });
    // A bar under the follow button while the camera follows.
    GameObject* blocker = UiFactory::Panel(follow, "FollowBlocker", {0.5f, 0}, {0, -6}, {100, 6});
    if (auto* bar = blocker->GetComponent<Image>()) bar->color = UiStyle::accent;
    blocker->SetActive(false);
    c->followButtonBlocker = blocker;
    // The order must match the arm indices, back 0 and front 1, because TurnGrabInteract and
    // SetHumanControl pair button i with arm i.
    c->grabbedInteractButtons = {useBack, useFront};
    c->variableButtons = {grabBack, grabFront, swap};
    // The use buttons are switched off on their own as well as through the panel; otherwise they
    // would appear when the panel opens for an animal.
    useBack->SetActive(false);
    useFront->SetActive(false);
    root->SetActive(false);
    return c;
}

}  // namespace plinthar
