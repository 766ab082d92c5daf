#pragma once
// Joints between two bodies: the body on the joint's own object and its
// connectedBody (none: the joint holds on to a fixed point of the world).
// Every joint can break: when the force (N) or torque (N·m) it had to apply in
// a step exceeds breakForce / breakTorque, it is removed, the components of
// its object get OnJointBreak2D, and the component is destroyed.
#include <cmath>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/physics/joint_records.h"
#include "platform/physics/physics_enums.h"

namespace plinthar {

class Rigidbody2D;
namespace detail { struct JointBuild; }

class Joint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;      // none: fixed to the world
    bool enableCollision = false;        // the two bodies still collide with each other
    /// Unbreakable: the largest float (it survives files, which cannot hold infinity).
    static constexpr float kUnbreakable = std::numeric_limits<float>::max();
    float breakForce = kUnbreakable;     // newtons
    float breakTorque = kUnbreakable;    // newton-metres

    Rigidbody2D* attachedRigidbody() const;
    /// Force and torque the joint applied during the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    /// True while the joint holds in the simulation (both bodies present).
    bool isActive() const { return joint_ != nullptr; }
    /// Rebuilds the joint from its fields (anchors, connected body) at the next step.
    void Refresh() { dirty_ = true; }

    void OnEnable() override;
    void OnDisable() override;
    ~Joint2D() override;
    static void Describe(TypeBuilder<Joint2D>& t);

protected:
    friend struct PhysicsWorld;
    /// Creates the simulation joint; returns it (b2Joint*) or nullptr.
    virtual void* Create(detail::JointBuild& b) = 0;
    /// Pushes changed motor / limit fields to the live joint.
    virtual void Sync(detail::JointBuild& b) { (void)b; }
    /// A number that changes whenever a field that needs a rebuild changes.
    virtual float BuildSignature() const { return 0; }

    void* joint_ = nullptr;
    bool mirrored_ = false;        // built for a mirrored object
    bool hasReference_ = false;    // referenceRad_ was worked out when the joint was first made
    float referenceRad_ = 0;       // kept through rebuilds (negated by a mirroring) so limits keep their meaning

private:
    bool dirty_ = true;
    bool registered_ = false;
    float builtSignature_ = 0;
    Ref<Rigidbody2D> builtConnected_;  // connectedBody when built
    float builtScale_[4] = {};     // lossy scales of both objects when built
    int index_ = -1;
};

/// A joint with an anchor on each body.
class AnchoredJoint2D : public Joint2D {
public:
    Vector2 anchor;                          // in the own object's local space
    Vector2 connectedAnchor;                 // in the connected object's local space (world space when none)
    bool autoConfigureConnectedAnchor = true;  // connectedAnchor follows `anchor` when the joint is made
    static void Describe(TypeBuilder<AnchoredJoint2D>& t);

protected:
    float BuildSignature() const override;
};

/// A pin: the bodies turn freely about the anchor, within limits, optionally driven.
class HingeJoint2D final : public AnchoredJoint2D {
public:
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;   // degrees of the own body relative to the connected one

    /// Angle of the own body relative to the connected one since the joint was made, degrees.
    float jointAngle() const;
    float jointSpeed() const;        // degrees/s
    float referenceAngle() const;    // degrees
    JointLimitState2D limitState() const;
    float GetMotorTorque(float timeStep) const;
    void SetLimits(JointAngleLimits2D l) { limits = l; useLimits = true; }
    void SetMotor(JointMotor2D m) { motor = m; useMotor = true; }
    static void Describe(TypeBuilder<HingeJoint2D>& t);

protected:
    void* Create(detail::JointBuild& b) override;
    void Sync(detail::JointBuild& b) override;
};

/// Welds two bodies together; frequency > 0 makes the weld springy.
class FixedJoint2D final : public AnchoredJoint2D {
public:
    float dampingRatio = 0;
    float frequency = 0;  // Hz; 0 = rigid
    static void Describe(TypeBuilder<FixedJoint2D>& t);

protected:
    void* Create(detail::JointBuild& b) override;
    void Sync(detail::JointBuild& b) override;
};

/// Keeps the anchors `distance` apart like a spring.
class SpringJoint2D final : public AnchoredJoint2D {
public:
    bool autoConfigureDistance = true;  // distance = the anchors' distance when the joint is made
    float distance = 1;                 // metres
    float dampingRatio = 0;
    float frequency = 1;                // Hz; 0 = a rigid rod
    static void Describe(TypeBuilder<SpringJoint2D>& t);

protected:
    void* Create(detail::JointBuild& b) override;
    void Sync(detail::JointBuild& b) override;
    float BuildSignature() const override;
};

/// Pulls the anchor of its body towards a target point in the world.
class TargetJoint2D final : public Joint2D {
public:
    Vector2 anchor;                    // own object's local space
    Vector2 target;                    // world point
    bool autoConfigureTarget = true;   // target = the anchor's world position when made
    float maxForce = 10000;            // newtons
    float dampingRatio = 1;
    float frequency = 5;               // Hz
    static void Describe(TypeBuilder<TargetJoint2D>& t);

protected:
    void* Create(detail::JointBuild& b) override;
    void Sync(detail::JointBuild& b) override;
    float BuildSignature() const override;
};

/// Lets the body slide along a line at `angle`, within limits, optionally driven.
class SliderJoint2D final : public AnchoredJoint2D {
public:
    bool autoConfigureAngle = true;  // angle = the anchors' direction when made
    float angle = 0;                 // degrees, in the connected body's frame (world when none)
    bool useMotor = false;
    JointMotor2D motor;              // motorSpeed m/s, maxMotorTorque is a force in N
    bool useLimits = false;
    JointTranslationLimits2D limits;

    float jointTranslation() const;  // metres
    float jointSpeed() const;        // metres/s
    /// At the lower or upper end of its travel (or neither).
    JointLimitState2D limitState() const;
    static void Describe(TypeBuilder<SliderJoint2D>& t);

protected:
    void* Create(detail::JointBuild& b) override;
    void Sync(detail::JointBuild& b) override;
    float BuildSignature() const override;
};

/// A wheel: turns freely (or driven by the motor) on a sprung axle.
class WheelJoint2D final : public AnchoredJoint2D {
public:
    JointSuspension2D suspension;
    bool useMotor = false;
    JointMotor2D motor;

    float jointTranslation() const;  // suspension travel, metres
    float jointSpeed() const;        // wheel turning speed, degrees/s
    float GetMotorTorque(float timeStep) const;
    static void Describe(TypeBuilder<WheelJoint2D>& t);

protected:
    void* Create(detail::JointBuild& b) override;
    void Sync(detail::JointBuild& b) override;
    float BuildSignature() const override;
};

}  // namespace plinthar
