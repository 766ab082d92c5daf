#pragma once
// The devices that move things: motor wheels and cars turn wheels, the boat
// drives through water, the thruster and the air propeller push their own
// body, the conveyor turns its rollers, the piston slides its head out and
// back, the fan and the magnet push or pull what is in front of them, and the
// stabiliser holds its body upright. Each toggles on every activation.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace plinthar {

class AudioClip;
class AudioSource;
class Collider2D;
class GameObject;
class HingeJoint2D;
class ParticleSystem;
class PhysicalObject;
class Rigidbody2D;
class SliderJoint2D;
class SpriteRenderer;
class Transform;
class Collision2D;
template <class T> class TypeBuilder;

/// The working speed of a motor, wheel or propeller, which a generator wired
/// to the device raises while it runs.
class Speed final : public Component {
public:
    float speed = 0;
    float startSpeed = 0;  // `speed` as the device was made
    void Awake() override { startSpeed = speed; }
    static void Describe(TypeBuilder<Speed>& t);
};

/// The working speed of a device: its Speed component's value, 0 without one.
float DeviceSpeed(Component* speedComponent);

/// A motor wheel: ramps its hinge motor toward the working speed while on.
class WheelBehaviour final : public Component {
public:
    static constexpr float kCoastDown = 40;  // motor speed lost per second once switched off
    bool isEnabled = false;
    bool isReversed = false;
    float acceleration = 40;         // motor speed gained per second
    Ref<Component> speedBehaviour;   // its Speed
    Ref<HingeJoint2D> wheelJoint;    // the driven wheel
    Ref<HingeJoint2D> secondWheel;   // optional, driven alike
    Ref<GameObject> wheel;           // the wheel, which never hits the device's own body
    float startSpeed = 0;
    Ref<ParticleSystem> particle;    // plays while running

    void Activate();
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<WheelBehaviour>& t);
};

/// A car: drives both wheels at a speed that ramps up toward its top speed.
class CarBehaviour final : public Component {
public:
    bool isEnabled = false;
    Ref<ParticleSystem> particle;
    Ref<Component> speed;            // its Speed
    float acceleration = 40;
    float currentSpeed = 0;
    std::vector<Ref<Rigidbody2D>> wheels;
    Ref<Rigidbody2D> rb;
    Ref<Transform> t;
    Ref<SpriteRenderer> colored;
    bool randomizeColors = true;
    std::vector<Color> randomColors;
    std::vector<Ref<GameObject>> disablingObject;

    void Activate();
    void DisableObjs();
    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<CarBehaviour>& t);
};

/// A boat: thrusts along its keel while it floats.
class BoatBehaviour final : public Component {
public:
    Ref<PhysicalObject> po;
    Ref<Rigidbody2D> rb;
    Ref<Transform> tr;
    bool isEnabled = false;
    bool driveable = true;
    Ref<Transform> checkPoint;
    float checkRadius = 0;
    float speed = 40;         // top thrust
    float acceleration = 20;
    float currentSpeed = 0;

    void Activate();
    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<BoatBehaviour>& t);
};

/// A thruster: a steady force along its up axis while on.
class ThrusterBehaviour final : public Component {
public:
    bool isEnabled = false;
    Ref<GameObject> particles;  // shown only while running
    float force = 60;
    Ref<Rigidbody2D> rb;
    float startForce = 0;
    std::string soundPath;
    std::shared_ptr<AudioClip> sound;
    Ref<AudioSource> aud;

    void Activate();
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<ThrusterBehaviour>& t);
};

/// An air propeller: spins its blade and pushes along its up axis while on.
class AirPropellerBehaviour final : public Component {
public:
    Ref<GameObject> screw;      // the spinning blade
    float rotateSpeed = 1080;   // blade spin while running, degrees/s
    Ref<Component> speed;       // its Speed: the thrust
    bool isEnabled = false;
    Ref<Rigidbody2D> rb;
    Ref<SpriteRenderer> indicator;
    Color startIndicatorColor = Color::black();
    Color workingIndicator = Color::green();
    float currentSpeed = 0;

    void Activate();
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    static void Describe(TypeBuilder<AirPropellerBehaviour>& t);

private:
    float bladeAngle_ = 0;  // degrees turned about the vertical axis
    float bladeWidth_ = 0;  // the blade's horizontal scale face-on
};

/// A conveyor: its rollers' wheel motors run while on.
class ConveyorBehaviour final : public Component {
public:
    std::vector<Ref<GameObject>> conveyorElements;
    bool isEnabled = false;

    void Activate();
    /// Turns every roller the other way.
    void Reverse();
    void Start() override;
    static void Describe(TypeBuilder<ConveyorBehaviour>& t);
};

/// A piston: its slider motor pushes the head out while on and back while off.
class PistonBehaviour final : public Component {
public:
    bool isEnabled = false;  // extended
    Ref<SliderJoint2D> Slider;
    Ref<Transform> PistonHead;
    float min = 0.4f;
    float max = 5;
    float MotorSpeedMutliplier = 5;
    Vector2 originalLimits;  // the joint's limits as authored (min, max)

    void Use();
    void Start() override;
    static void Describe(TypeBuilder<PistonBehaviour>& t);

private:
    void SetLimits();
    Routine Move(float direction);
    RoutineHandle moving_;
};

/// A force field: pushes the bodies inside its trigger area.
class PusherBehaviour final : public Component {
public:
    float force = 50;
    bool up = false;
    bool down = false;
    bool right = false;
    bool parentParent = true;  // the device body is the area's grandparent (else its parent)
    std::vector<Ref<GameObject>> collided;  // held by a magnet: no longer pulled
    float startForce = 0;

    void Start() override;
    void OnTriggerStay2D(Collider2D& other) override;
    bool Holds(const GameObject& go) const;
    static void Describe(TypeBuilder<PusherBehaviour>& t);
};

/// A fan (or, as a magnet, a puller): its air stream carries the pusher area.
class WindGeneratorBehaviour final : public Component {
public:
    bool isEnabled = false;
    Ref<GameObject> particles;  // the air stream, holding the pusher area
    Ref<SpriteRenderer> indicator;
    bool isMagnite = false;
    Ref<GameObject> pusher;

    void Activate();
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<WindGeneratorBehaviour>& t);

private:
    bool wasShown_ = false;
    int wakeSteps_ = 0;
};

/// A stabiliser: holds its body's rotation while on.
class StabilizerBehaviour final : public Component {
public:
    float targetAngle = 1;
    float intensity = 0;
    float radius = 0;
    bool debug = false;
    std::vector<Ref<GameObject>> arrows;  // shown while running
    Ref<Rigidbody2D> rb;
    bool isEnabled = false;

    void Activate();
    void FixedUpdate() override;
    static void Describe(TypeBuilder<StabilizerBehaviour>& t);
};

}  // namespace plinthar
