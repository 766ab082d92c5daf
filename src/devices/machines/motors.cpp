/*
 * Drives the moving devices by writing forces, motor speeds and limits to the physics bodies and
 * joints. For most of them activation flips isEnabled, and Update or FixedUpdate acts on it at the
 * next tick; the conveyor switches its motors in the call itself, and the piston starts a routine.
 * Wheel, car and propeller reread their Speed component while running, so a changed value takes
 * effect without a restart. The fan and its force field share a list: WindGeneratorBehaviour's
 * collision callbacks maintain PusherBehaviour::collided, and OnTriggerStay2D reads it to spare
 * bodies a magnet already holds.
 */
#include "devices/machines/motors.h"

#include <algorithm>
#include <cmath>

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "platform/audio/audio_source.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace plinthar {

namespace {

/// +1 when the object faces right (its horizontal scale is positive), -1 when mirrored.
float Facing(const Transform& t) { return t.localScale().x < 0 ? -1.f : 1.f; }

// Boat, thruster and propeller ask this before pushing, so that their force does not work against
// the drag. With no drag tool the answer is false.
bool BeingDragged(const GameObject& go)
{
    DragHost* drag = DragHost::dragTool;
    return drag && drag->draggedObject.Get() == &go;
}

/// Moves `value` toward `goal` by at most `step`.
float Toward(float value, float goal, float step)
{
    // The clamp stops the last step at the goal: from 38 toward 40 with a step of 5 the result is
    // 40, not 43.
    if (value < goal) return std::min(goal, value + step);
    if (value > goal) return std::max(goal, value - step);
    return value;
}

// Acts only when the state differs, so callers may pass the wanted state on every frame without
// restarting the effect. A null system is skipped.
void PlayParticles(ParticleSystem* ps, bool on)
{
    if (!ps) return;
    if (on && !ps->isPlaying()) ps->Play();
    if (!on && ps->isPlaying()) ps->Stop();
}

void Show(GameObject* go, bool on)
{
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

// The string is tied to the member by pointer, so renaming the C++ member leaves the described
// name alone as long as the literal stays.
void Speed::Describe(TypeBuilder<Speed>& t)
{
    t.Field("speed", &Speed::speed);
    t.Field("startSpeed", &Speed::startSpeed);
}

float DeviceSpeed(Component* speedComponent)
{
    // The cast also gives null for a component of another type, which then counts as speed 0. A
    // NaN or infinite speed counts as 0 too, so it cannot spread into a motor or a force.
    auto* s = dynamic_cast<Speed*>(speedComponent);
    return s && std::isfinite(s->speed) ? s->speed : 0.f;
}

/// The device's Speed component when the template names none.
static Component* OwnSpeed(Component& device, Ref<Component>& field)
{
    // The result is kept in the device's own field, so the search runs once it succeeds no more;
    // while there is no Speed it is repeated on each call, and one added later is found.
    if (!field) field = device.gameObject().GetComponent<Speed>();
    return field.Get();
}

// ---- motor wheel ---------------------------------------------------------------

void WheelBehaviour::Activate() { isEnabled = !isEnabled; }

void WheelBehaviour::Start()
{
    auto* own = GetComponent<Collider2D>();
    GameObject* w = wheel.Get();
    // Without a named wheel, the object carrying the hinge stands in for it. Colliders on inactive
    // children are included, and the device's own collider is left out in case it sits in the same
    // hierarchy.
    if (!w && wheelJoint) w = &wheelJoint->gameObject();
    if (own && w)
        for (Collider2D* c : w->GetComponentsInChildren<Collider2D>(true))
            if (c != own) Physics2D::IgnoreCollision(own, c);
}

void WheelBehaviour::Update()
{
    HingeJoint2D* joint = wheelJoint.Get();
    if (!joint) return;
    // The joint's own motor holds the state of the ramp: its current speed is read, moved one step
    // and written back with SetMotor. The second wheel receives the same values rather than
    // ramping by itself.
    JointMotor2D m = joint->motor;
    const float dt = Time::deltaTime();
    if (isEnabled) {
        const float target = DeviceSpeed(OwnSpeed(*this, speedBehaviour));
        // With acceleration 40 and a 0.02 s frame the speed changes by at most 0.8. Reversing at
        // full speed passes through zero: from 100 to -100 takes 5 seconds.
        m.motorSpeed = Toward(m.motorSpeed, isReversed ? -target : target, acceleration * dt);
        joint->SetMotor(m);
        if (HingeJoint2D* second = secondWheel.Get()) second->SetMotor(m);
        PlayParticles(particle.Get(), true);
        return;
    }
    // Switched off: coast down on the running side; a speed on the other side stops at once.
    const bool runningSide = isReversed ? m.motorSpeed < 0 : m.motorSpeed > 0;
    // At speed 10 a 0.02 s frame leaves 9.2, and the wheel stands still after a quarter of a
    // second. If isReversed is flipped during that time, 10 is on the other side and becomes 0 in
    // one frame.
    m.motorSpeed = runningSide ? Toward(m.motorSpeed, 0, kCoastDown * dt) : 0;
    joint->SetMotor(m);
    PlayParticles(particle.Get(), false);
}

void WheelBehaviour::Describe(TypeBuilder<WheelBehaviour>& t)
{
    t.Field("isEnabled", &WheelBehaviour::isEnabled);
    t.Field("isReversed", &WheelBehaviour::isReversed);
    t.Field("acceleration", &WheelBehaviour::acceleration);
    t.Field("speedBehaviour", &WheelBehaviour::speedBehaviour);
    t.Field("wheelJoint", &WheelBehaviour::wheelJoint);
    t.Field("secondWheel", &WheelBehaviour::secondWheel);
    t.Field("wheel", &WheelBehaviour::wheel);
    t.Field("startSpeed", &WheelBehaviour::startSpeed);
    t.Field("particle", &WheelBehaviour::particle);
    t.Operation("Activate", &WheelBehaviour::Activate);
}

// ---- car -----------------------------------------------------------------------

void CarBehaviour::Awake()
{
    // References that are already set are kept; only empty ones are filled from this object.
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (!t) t = &transform();
    // The upper bound is excluded, so three colours give index 0, 1 or 2. The check for an empty
    // list must come first, since there would be no index to pick.
    if (colored && randomizeColors && !randomColors.empty())
        colored->color = randomColors[size_t(Random::RangeExclusive(0, int(randomColors.size())))];
}

void CarBehaviour::Activate()
{
    // Each switch-on therefore ramps from rest. Switching off does not brake: Update merely stops
    // setting the wheels' spin, and physics decides how they roll on.
    currentSpeed = 0;
    isEnabled = !isEnabled;
    PlayParticles(particle.Get(), isEnabled);
}

void CarBehaviour::DisableObjs()
{
    for (const Ref<GameObject>& go : disablingObject) Show(go.Get(), false);
}

void CarBehaviour::Update()
{
    if (!isEnabled) return;
    const float top = DeviceSpeed(OwnSpeed(*this, speed));
    // A mirrored car ramps toward negative speeds, hence the comparison by magnitude. The check
    // precedes the step, so the speed can end slightly past the top: 99.5 plus 0.8 gives 100.3,
    // and then it holds.
    if (std::fabs(currentSpeed) < top) currentSpeed += acceleration * Time::deltaTime() * Facing(transform());
    // Positive angular velocity turns counter-clockwise, so rolling to the right needs a negative
    // value.
    for (const Ref<Rigidbody2D>& wheel : wheels)
        if (Rigidbody2D* w = wheel.Get()) w->SetAngularVelocity(-currentSpeed);
}

void CarBehaviour::Describe(TypeBuilder<CarBehaviour>& t)
{
    t.Field("isEnabled", &CarBehaviour::isEnabled);
    t.Field("particle", &CarBehaviour::particle);
    t.Field("speed", &CarBehaviour::speed);
    t.Field("acceleration", &CarBehaviour::acceleration);
    t.Field("currentSpeed", &CarBehaviour::currentSpeed);
    t.Field("wheels", &CarBehaviour::wheels);
    t.Field("rb", &CarBehaviour::rb);
    t.Field("t", &CarBehaviour::t);
    t.Field("colored", &CarBehaviour::colored);
    t.Field("randomizeColors", &CarBehaviour::randomizeColors);
    t.Field("randomColors", &CarBehaviour::randomColors);
    t.Field("disablingObject", &CarBehaviour::disablingObject);
    t.Operation("Activate", &CarBehaviour::Activate);
    t.Operation("DisableObjs", &CarBehaviour::DisableObjs);
}

// ---- boat ----------------------------------------------------------------------

void BoatBehaviour::Awake()
{
    if (!po) po = GetComponent<PhysicalObject>();
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (!tr) tr = &transform();
}

void BoatBehaviour::Activate()
{
    currentSpeed = 0;
    isEnabled = !isEnabled;
}

void BoatBehaviour::Update()
{
    // Leaving here also pauses the ramp: a boat lifted out of the water or dragged keeps its
    // currentSpeed and resumes from it afterwards.
    if (!isEnabled || !po || !po->sumberged || !rb || BeingDragged(gameObject())) return;
    const float dt = Time::deltaTime();
    if (currentSpeed < speed) currentSpeed = std::min(speed, currentSpeed + acceleration * dt);
    // Scaling the impulse by the frame time makes the push independent of frame rate: at speed 40
    // a 0.02 s frame gives 0.8, which adds up to 40 per second.
    rb->AddForce(transform().right() * (currentSpeed * dt * Facing(transform())), ForceMode2D::Impulse);
}

void BoatBehaviour::Describe(TypeBuilder<BoatBehaviour>& t)
{
    t.Field("po", &BoatBehaviour::po);
    t.Field("rb", &BoatBehaviour::rb);
    t.Field("tr", &BoatBehaviour::tr);
    t.Field("isEnabled", &BoatBehaviour::isEnabled);
    t.Field("driveable", &BoatBehaviour::driveable);
    t.Field("checkPoint", &BoatBehaviour::checkPoint);
    t.Field("checkRadius", &BoatBehaviour::checkRadius);
    t.Field("speed", &BoatBehaviour::speed);
    t.Field("acceleration", &BoatBehaviour::acceleration);
    t.Field("currentSpeed", &BoatBehaviour::currentSpeed);
    t.Operation("Activate", &BoatBehaviour::Activate);
}

// ---- thruster ------------------------------------------------------------------

void ThrusterBehaviour::Activate() { isEnabled = !isEnabled; }

void ThrusterBehaviour::Start()
{
    if (!rb) rb = GetComponent<Rigidbody2D>();
    startForce = force;
    Show(particles.Get(), isEnabled);
}

void ThrusterBehaviour::FixedUpdate()
{
    // Polling the flag here keeps the particles in step with it however it was changed. They stay
    // visible during a drag, when only the force is withheld.
    Show(particles.Get(), isEnabled);
    if (isEnabled && rb && !BeingDragged(gameObject())) rb->AddForce(transform().up() * force);
}

void ThrusterBehaviour::OnDestroy()
{
    // The particles go with the device. The IsDestroying check avoids a second Destroy when they
    // are already being torn down, for instance as part of the same hierarchy.
    if (GameObject* p = particles.Get(); p && !p->IsDestroying()) Destroy(p);
}

void ThrusterBehaviour::Describe(TypeBuilder<ThrusterBehaviour>& t)
{
    t.Field("isEnabled", &ThrusterBehaviour::isEnabled);
    t.Field("particles", &ThrusterBehaviour::particles);
    t.Field("force", &ThrusterBehaviour::force);
    t.Field("rb", &ThrusterBehaviour::rb);
    t.Field("startForce", &ThrusterBehaviour::startForce);
    t.Field("soundPath", &ThrusterBehaviour::soundPath);
    t.Field("sound", &ThrusterBehaviour::sound);
    t.Field("aud", &ThrusterBehaviour::aud);
    t.Operation("Activate", &ThrusterBehaviour::Activate);
}

// ---- air propeller -------------------------------------------------------------

void AirPropellerBehaviour::Activate() { isEnabled = !isEnabled; }

void AirPropellerBehaviour::Awake()
{
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (indicator) indicator->color = startIndicatorColor;
}

void AirPropellerBehaviour::Update()
{
    const float dt = Time::deltaTime();
    // The blade is drawn with the speed left by the previous tick, as currentSpeed is set further
    // down. It keeps turning after switch-off until FixedUpdate has brought the speed to 0.
    if (currentSpeed > 0)
        if (GameObject* blade = screw.Get()) {
            // Seen from the side, a blade turning about the vertical axis narrows and widens.
            Transform& b = blade->transform();
            // Zero means not yet measured. The width has to be taken before the first
            // SetLocalScale below, which overwrites the scale it is read from.
            if (bladeWidth_ == 0) bladeWidth_ = b.localScale().x;
            bladeAngle_ = std::fmod(bladeAngle_ + currentSpeed * dt, 360.f);
            Vector3 s = b.localScale();
            const float w = bladeWidth_ * std::cos(bladeAngle_ * Mathf::Deg2Rad);
            // The cosine gives the visible width: for a blade of width 2, 60 degrees gives 1 and
            // 180 degrees gives -2, the mirrored side. Near 90 degrees the 5% floor gives 0.1, so
            // the scale never collapses to zero.
            b.SetLocalScale({std::fabs(w) < 0.05f * std::fabs(bladeWidth_) ? 0.05f * bladeWidth_ : w, s.y, s.z});
        }
    if (isEnabled) {
        currentSpeed = rotateSpeed;
        // The thrust comes from the Speed component alone; rotateSpeed affects just the look of
        // the blade.
        const float thrust = DeviceSpeed(OwnSpeed(*this, speed));
        if (rb && !BeingDragged(gameObject())) rb->AddForce(transform().up() * (thrust * dt));
        if (indicator) indicator->color = workingIndicator;
    } else if (indicator) {
        indicator->color = startIndicatorColor;
    }
    currentSpeed = std::max(0.f, currentSpeed);
}

void AirPropellerBehaviour::FixedUpdate()
{
    if (!isEnabled && currentSpeed > 0) {
        // Each step removes a fixed share, so 1080 becomes 1058.4 after 0.02 s. Such a decay never
        // reaches zero by itself; the cut-off below 1 ends it, after about seven seconds from
        // 1080.
        currentSpeed -= currentSpeed * Time::fixedDeltaTime();  // a smooth spin-down
        if (currentSpeed < 1) currentSpeed = 0;
    }
}

// The blade's angle and measured width are not described, so each instance measures its own.
void AirPropellerBehaviour::Describe(TypeBuilder<AirPropellerBehaviour>& t)
{
    t.Field("screw", &AirPropellerBehaviour::screw);
    t.Field("rotateSpeed", &AirPropellerBehaviour::rotateSpeed);
    t.Field("speed", &AirPropellerBehaviour::speed);
    t.Field("isEnabled", &AirPropellerBehaviour::isEnabled);
    t.Field("rb", &AirPropellerBehaviour::rb);
    t.Field("indicator", &AirPropellerBehaviour::indicator);
    t.Field("startIndicatorColor", &AirPropellerBehaviour::startIndicatorColor);
    t.Field("workingIndicator", &AirPropellerBehaviour::workingIndicator);
    t.Field("currentSpeed", &AirPropellerBehaviour::currentSpeed);
    t.Operation("Activate", &AirPropellerBehaviour::Activate);
}

// ---- conveyor ------------------------------------------------------------------

void ConveyorBehaviour::Start()
{
    // The rollers turn inside the frame without catching on it.
    std::vector<Collider2D*> mine = gameObject().GetComponentsInChildren<Collider2D>(true);
    // Pairs each roller's colliders with those found on the conveyor and its children, skipping a
    // collider paired with itself or with one on the same roller object. Rollers that are children
    // of the conveyor are in both sets, so they ignore one another as well.
    for (const Ref<GameObject>& e : conveyorElements) {
        if (!e) continue;
        for (Collider2D* a : e->GetComponentsInChildren<Collider2D>(true))
            for (Collider2D* b : mine)
                if (a != b && &b->gameObject() != e.Get()) Physics2D::IgnoreCollision(a, b);
    }
}

void ConveyorBehaviour::Activate()
{
    isEnabled = !isEnabled;
    // Rollers are found here among the direct children, whereas Start and Reverse go through
    // conveyorElements. A roller must be in both places to switch, reverse and turn freely.
    for (Transform* child : transform().children()) {
        auto* joint = child->gameObject().GetComponent<WheelJoint2D>();
        if (!joint) continue;
        joint->useMotor = isEnabled;
        // A motor that is switched off no longer holds its roller, which would spin on; clearing
        // the angular velocity stops it at once.
        if (!isEnabled)
            if (auto* body = child->gameObject().GetComponent<Rigidbody2D>()) body->SetAngularVelocity(0);
    }
}

void ConveyorBehaviour::Reverse()
{
    // The direction lives only in the sign of each motor's speed, so a second call restores it. It
    // also works while the conveyor is off, since Activate leaves that speed untouched.
    for (const Ref<GameObject>& e : conveyorElements)
        if (auto* joint = e ? e->GetComponent<WheelJoint2D>() : nullptr) joint->motor.motorSpeed = -joint->motor.motorSpeed;
}

void ConveyorBehaviour::Describe(TypeBuilder<ConveyorBehaviour>& t)
{
    t.Field("conveyorElements", &ConveyorBehaviour::conveyorElements);
    t.Field("isEnabled", &ConveyorBehaviour::isEnabled);
    t.Operation("Activate", &ConveyorBehaviour::Activate);
    t.Operation("Reverse", &ConveyorBehaviour::Reverse);
}

// ---- piston --------------------------------------------------------------------

void PistonBehaviour::Start()
{
    SliderJoint2D* slider = Slider.Get();
    if (!slider) return;
    // The authored limits must be saved before SetLimits replaces them.
    originalLimits = {slider->limits.min, slider->limits.max};
    SetLimits();
    if (Transform* head = PistonHead.Get()) {
        Vector3 p = head->localPosition();
        // Only the depth changes, so the head's position along its slide is unaffected.
        head->SetLocalPosition({p.x, p.y, p.z + 0.05f});
    }
}

void PistonBehaviour::SetLimits()
{
    // The physics layer turns a slider's axis round with its mirrored body, so
    // the same travel from `min` to `max` runs to the left on a piston facing left.
    SliderJoint2D* slider = Slider.Get();
    if (!slider) return;
    slider->limits = {min, max};
    // The limits must be switched on as well as set, because Move ends by waiting for the joint to
    // reach one of them.
    slider->useLimits = true;
}

void PistonBehaviour::Use()
{
    // enabled() is the component's own switch; isEnabled records whether the piston is extended.
    if (!enabled()) return;
    isEnabled = !isEnabled;
    // The earlier move is stopped first. Otherwise two routines with opposite directions would
    // both write the motor on every frame.
    StopRoutine(moving_);
    moving_ = StartRoutine(Move(isEnabled ? 1.f : -1.f));
}

Routine PistonBehaviour::Move(float direction)
{
    const JointLimitState2D end = direction > 0 ? JointLimitState2D::UpperLimit : JointLimitState2D::LowerLimit;
    for (;;) {
        // The joint is fetched anew after each wait, because it may have gone in the meantime; the
        // routine then ends.
        SliderJoint2D* slider = Slider.Get();
        if (!slider) co_return;
        JointMotor2D m = slider->motor;
        // With scale 1 or -1 and multiplier 5 the speed is 15 outward and -15 inward. The absolute
        // value keeps mirroring out of the sign, since the physics layer already turns the axis.
        m.motorSpeed = direction * std::fabs(transform().localScale().x) * MotorSpeedMutliplier * 3;
        slider->motor = m;
        slider->useMotor = true;
        // The motor stays on when the routine ends, so the head remains pressed against its limit.
        if (slider->isActive() && slider->limitState() == end) co_return;
        co_await NextFrame{};
    }
}

// The operation is named Use here, not Activate as on the other devices.
void PistonBehaviour::Describe(TypeBuilder<PistonBehaviour>& t)
{
    t.Field("isEnabled", &PistonBehaviour::isEnabled);
    t.Field("Slider", &PistonBehaviour::Slider);
    t.Field("PistonHead", &PistonBehaviour::PistonHead);
    t.Field("min", &PistonBehaviour::min);
    t.Field("max", &PistonBehaviour::max);
    t.Field("MotorSpeedMutliplier", &PistonBehaviour::MotorSpeedMutliplier);
    t.Field("originalLimits", &PistonBehaviour::originalLimits);
    t.Operation("Use", &PistonBehaviour::Use);
}

// ---- pusher area ---------------------------------------------------------------

void PusherBehaviour::Start() { startForce = force; }

bool PusherBehaviour::Holds(const GameObject& go) const
{
    return std::any_of(collided.begin(), collided.end(), [&](const Ref<GameObject>& c) { return c.Get() == &go; });
}

void PusherBehaviour::OnTriggerStay2D(Collider2D& other)
{
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    Transform* parent = transform().parent();
    // The direction axes and the fan component come from the device, which sits one or two levels
    // above this area. Without that ancestor there is no push.
    Transform* device = parentParent ? (parent ? parent->parent() : nullptr) : parent;
    if (!device) return;
    auto* fan = device->gameObject().GetComponent<WindGeneratorBehaviour>();
    const bool magnet = fan && fan->isMagnite;
    const bool held = Holds(body->gameObject());
    // A force of 50 with a 0.02 s step gives a push of 1.
    const float push = force * Time::fixedDeltaTime();
    const Vector2 upAxis = device->up();
    // A mirrored device blows (or pulls) the other way.
    const Vector2 rightAxis = device->right() * (device->lossyScale().x < 0 ? -1.f : 1.f);
    // Downward push applies when the device has no fan component, or when it is a magnet that does
    // not yet hold this body. A plain fan is excluded.
    if (down && !(fan && !magnet) && !(magnet && held)) body->AddForce(upAxis * -push);
    if (up) {
        // The same rule as for down: a plain fan gets nothing from this branch. With `up` set,
        // `right` is not considered at all.
        if (!fan || (magnet && !held)) body->AddForce(upAxis * push);
    } else if (right && parent && parent->localScale().x == 1) {
        // The sideways stream, the one branch open to a plain fan. The parent's local x scale must
        // be exactly 1; mirroring is taken from the device's world scale instead.
        body->AddForce(rightAxis * push);
    }
}

void PusherBehaviour::Describe(TypeBuilder<PusherBehaviour>& t)
{
    t.Field("force", &PusherBehaviour::force);
    t.Field("up", &PusherBehaviour::up);
    t.Field("down", &PusherBehaviour::down);
    t.Field("right", &PusherBehaviour::right);
    t.Field("parentParent", &PusherBehaviour::parentParent);
    t.Field("collided", &PusherBehaviour::collided);
    t.Field("startForce", &PusherBehaviour::startForce);
}

// ---- wind generator ------------------------------------------------------------

void WindGeneratorBehaviour::Activate() { isEnabled = !isEnabled; }

void WindGeneratorBehaviour::FixedUpdate()
{
    // Bodies at rest in front of it never touch a freshly shown area: wake them
    // for the first steps, after that the push keeps them awake.
    if (isEnabled && !wasShown_) wakeSteps_ = 2;
    // Updated after the comparison above, so that only the change from off to on starts the
    // waking.
    wasShown_ = isEnabled;
    if (wakeSteps_ > 0 && pusher) {
        // The stream is shown further down in this method, so the first of the two steps runs
        // before that and the second after it.
        --wakeSteps_;
        for (Collider2D* area : pusher->GetComponents<Collider2D>()) {
            // The query uses the upright bounding box, so for a rotated area it can also wake
            // bodies just outside its corners.
            const Bounds b = area->bounds();
            for (Collider2D* c : Physics2D::OverlapBoxAll(b.center, b.size(), 0))
                if (Rigidbody2D* body = c->attachedRigidbody(); body && !body->IsAwake()) body->WakeUp();
        }
    }
    Show(particles.Get(), isEnabled);
    if (indicator) indicator->color = isEnabled ? Color::green() : Color::black();
}

void WindGeneratorBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    if (!isMagnite || !collision.rigidbody || !collision.gameObject) return;
    auto* area = pusher ? pusher->GetComponent<PusherBehaviour>() : nullptr;
    // The Holds check keeps a body from being listed twice. Once listed, it is no longer pulled by
    // the magnet's area.
    if (area && !area->Holds(*collision.gameObject)) area->collided.emplace_back(collision.gameObject);
}

void WindGeneratorBehaviour::OnCollisionExit2D(const Collision2D& collision)
{
    auto* area = pusher ? pusher->GetComponent<PusherBehaviour>() : nullptr;
    if (!area || !collision.gameObject) return;
    auto& list = area->collided;
    // Drops the departing object, which the magnet may then pull again, and clears out references
    // that have become empty. This does not depend on isMagnite, so entries go even if that flag
    // has changed.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<GameObject>& c) { return !c || c.Get() == collision.gameObject; }),
               list.end());
}

// The waking state is not described, so a fan that starts with isEnabled already true counts as
// freshly switched on and wakes the bodies in front of it.
void WindGeneratorBehaviour::Describe(TypeBuilder<WindGeneratorBehaviour>& t)
{
    t.Field("isEnabled", &WindGeneratorBehaviour::isEnabled);
    t.Field("particles", &WindGeneratorBehaviour::particles);
    t.Field("indicator", &WindGeneratorBehaviour::indicator);
    t.Field("isMagnite", &WindGeneratorBehaviour::isMagnite);
    t.Field("pusher", &WindGeneratorBehaviour::pusher);
    t.Operation("Activate", &WindGeneratorBehaviour::Activate);
}

// ---- stabiliser ----------------------------------------------------------------

void StabilizerBehaviour::Activate() { isEnabled = !isEnabled; }

void StabilizerBehaviour::FixedUpdate()
{
    if (!rb) rb = GetComponent<Rigidbody2D>();
    // Comparing on each step means a change made elsewhere to the body's freezeRotation is undone
    // at the next one, in both directions: while off, the rotation is released.
    if (rb && rb->freezeRotation != isEnabled) rb->SetFreezeRotation(isEnabled);
    for (const Ref<GameObject>& a : arrows) Show(a.Get(), isEnabled);
}

void StabilizerBehaviour::Describe(TypeBuilder<StabilizerBehaviour>& t)
{
    t.Field("targetAngle", &StabilizerBehaviour::targetAngle);
    t.Field("intensity", &StabilizerBehaviour::intensity);
    t.Field("radius", &StabilizerBehaviour::radius);
    t.Field("debug", &StabilizerBehaviour::debug);
    t.Field("arrows", &StabilizerBehaviour::arrows);
    t.Field("rb", &StabilizerBehaviour::rb);
    t.Field("isEnabled", &StabilizerBehaviour::isEnabled);
    t.Operation("Activate", &StabilizerBehaviour::Activate);
}

}  // namespace plinthar
