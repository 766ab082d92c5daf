#pragma once
// RagdollPart: one balancing body part of a person. While the body touches the
// ground each part turns towards its target angle with its own force; a hard hit
// makes it limp for 2 s; a torn joint kills the limb for good.
#include "platform/core/engine.h"
#include "living/living_behaviour.h"

namespace plinthar {

class Rigidbody2D;
class HingeJoint2D;
class LivingBehaviour;
class RobotHelper;
class PhysicalObject;
class Collider2D;

class RagdollPart final : public Component {
public:
    // What the frame step and the balancing read come first, side by side: in a
    // crowd every part's data is cold each frame, and each line it spans is a miss.
    bool grounded = false;             // the body's main part touches the ground
    bool isWorking = false;            // follows its animation target
    bool isBalanceBreaked = false;
    bool isControlled = false;         // the player moves this part directly; no balancing
    bool haveJoint = false;            // hangs on a joint that can tear
    float targetRotation = 0;          // degrees the part turns to while balancing
    float force = 10;                  // balancing strength (1/s); poses change it
    float animForce = 0;               // how fast it follows the target; 0: not animated
    Ref<Rigidbody2D> rb;
    Ref<HingeJoint2D> joint;           // the joint to the body
    Ref<Transform> target;             // animation target whose angle the part follows
    Ref<Transform> raycastPoint;       // ground probe origin; none: no probe

private:
    int balance_ = 1;
    float startForce_ = 0;
    float startDrag_ = 0;
    Ref<RagdollPart> mainPartScript_;
    Ref<LivingBehaviour> living_;

public:
    Ref<Transform> mainPart;           // the body's main part (it names itself)
    float strength = 12;               // impact speed (m/s) above which the part goes limp for 2 s
    Ref<Component> handBehaviour;      // the hand on this part, if any

    // Template settings.
    float raycastDistance = 1;         // metres
    Ref<GameObject> tearParticle;      // placed where a torn joint was
    Ref<Transform> partConnection;     // where the tear effect goes

    Ref<PhysicalObject> po;            // the part's physical object, found at creation
    Ref<RobotHelper> helper;

    void BreakJoint();
    void BreakBalance();
    /// Goes limp: no balancing for 2 s.
    void DisablePart();
    /// An impulse of `force` × direction when grounded and alive.
    void Jump(Vector2 direction, float jumpForce);

    int balance() const { return balance_; }
    float startForce() const { return startForce_; }
    float startTargetRotation() const { return startTargetRotation_; }
    RagdollPart* mainPartScript() const { return mainPartScript_.Get(); }
    LivingBehaviour* living() const { return living_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    static void Describe(TypeBuilder<RagdollPart>& t);

private:
    /// The collider straight below `origin` within raycastDistance (layers 2 and 4, the water, ignored), or nullptr.
    Collider2D* Probe(Vector2 origin);
    Routine RenewBalance();
    Routine HealPart();
    void RestoreStartDrag(Rigidbody2D* body);
    bool DragIsWaters() const;  // the sea's water sets the body's drag (see ZeroDrag)
    void ZeroDrag(Rigidbody2D* body);

    float startTargetRotation_ = 0;
    float startAngularDrag_ = 0.05f;
    static constexpr int kProbeReuseFrames = 25;  // longest run of frames (0.5 s) on one probe answer
    Ref<Collider2D> probeHit_;
    uint64_t probeHitStamp_ = 0;
    Vector2 probeHitAt_;          // where the hit collider was, and how it was turned
    float probeHitTurn_ = 0;
    Vector2 probeOrigin_{1e30f, 1e30f};
    int probeAge_ = 0;
    bool probeOnOddFrames_ = false;  // which of two frames the probe may take off; half the bodies of a world each
    static constexpr float kProbeStrideMetres = 0.15f;  // farthest the origin may go on a frame the probe takes off
};

}  // namespace plinthar
