/*
 * Turns the settings of joint components into Box2D joints, keeps live joints up to date and reads
 * forces, angles and travel back in metres, degrees and newtons. Enabling and disabling add the
 * joint to the current physics world and remove it. Create works out world anchors in the
 * JointBuild, turns them into body-local ones and makes the Box2D joint; Sync pushes the fields a
 * live joint can take, and BuildSignature covers fields that need a new joint. Some Create methods
 * also write automatic values back into the component's fields. While joint_ is null, the readers
 * return zero or Inactive.
 */
#include "platform/physics/joint2d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

namespace {
constexpr float kDeg = Mathf::Deg2Rad;
// Steps per second, which turns a solver impulse into a force: a step of 0.02 s gives 50. A step
// of zero or less also gives 50, so nothing divides by zero.
float InvDt() { return Time::fixedDeltaTime() > 0 ? 1.0f / Time::fixedDeltaTime() : 50.f; }

// Joint fields as the simulation can take them (Box2D asserts on NaN limits,
// negative forces and the like): out of range is clamped, NaN is the neutral value.
float Radians(float degrees) { return ClampValue(degrees, -kMaxDegrees, kMaxDegrees, 0) * kDeg; }
// Also used for slider motor speeds, since metres per second scale like metres.
float Units(float metres) { return LengthToB2(ClampValue(metres, -kMaxCoordinate, kMaxCoordinate, 0)); }
// A negative force or torque becomes 0, so it weakens a motor to nothing and does not reverse it;
// direction comes from the sign of the speed.
float Strength(float v) { return ClampValue(v, 0, kMaxForce, 0); }
// Negative and NaN frequencies become 0, which the fixed, spring and wheel joints take as rigid.
float Hertz(float v) { return ClampValue(v, 0, 1000, 0); }
float Ratio(float v) { return ClampValue(v, 0, 1e4f, 0); }
/// A point for an anchor or a target: a usable place, or the fallback.
b2Vec2 Place(Vector3 p, b2Vec2 fallback) { return ValidPlace(p.x, p.y) ? ToB2({p.x, p.y}) : fallback; }

/// World anchors of an anchored joint; fills connectedAnchor when it follows the anchor.
void Anchors(AnchoredJoint2D& j, detail::JointBuild& b)
{
    // The depth of this point is kept for the inverse transform below, because Box2D positions
    // have only x and y.
    Vector3 wa = b.ownT->TransformPoint(j.anchor);
    // An unusable anchor falls back to the body's own position, so the joint is still made.
    b.worldAnchor = Place(wa, b.own->GetPosition());
    // The automatic case overwrites the component's connectedAnchor. With the anchor at world (3,
    // 1) and an unrotated, unscaled connected object at (2, 0), it becomes (1, 1); without a
    // connected object it is the world point (3, 1) itself.
    if (j.autoConfigureConnectedAnchor) {
        b.worldConnectedAnchor = b.worldAnchor;
        Vector2 at = FromB2(b.worldAnchor);
        j.connectedAnchor = b.otherT ? Vector2(b.otherT->InverseTransformPoint({at.x, at.y, wa.z})) : at;
    } else {
        // Without a connected object, connectedAnchor is already a world point and needs no
        // transform.
        Vector3 wc = b.otherT ? b.otherT->TransformPoint(j.connectedAnchor) : Vector3(j.connectedAnchor);
        b.worldConnectedAnchor = Place(wc, b.other->GetPosition());
    }
}

/// Bodies and anchors of a two-body joint: A is the connected body (or the world), B the own one.
template <class Def>
void Connect(Def& d, const detail::JointBuild& b, bool collide)
{
    // Box2D measures angle and travel of B relative to A, so this order makes positive values mean
    // movement of the own body. Swapping the two would flip the sense of limits and motors.
    d.bodyA = b.other;
    d.bodyB = b.own;
    // Local points are taken from the bodies' current poses, so the world anchors must have been
    // worked out for those same poses.
    d.localAnchorA = b.other->GetLocalPoint(b.worldConnectedAnchor);
    d.localAnchorB = b.own->GetLocalPoint(b.worldAnchor);
    d.collideConnected = collide;
}

// Tells which end of its range a value is at, with `slop` as tolerance; values past an end count
// as being at it. With limits 0 and 90 and a slop of 2, 1.5 is at the lower limit, 45 is inactive
// and 88 is at the upper one.
JointLimitState2D LimitState(float value, float lower, float upper, float slop)
{
    // Tested first because in a range narrower than two slops the lower and upper zones overlap,
    // and the lower one would always win.
    if (std::fabs(upper - lower) < 2 * slop) return JointLimitState2D::EqualLimits;
    if (value <= lower + slop) return JointLimitState2D::LowerLimit;
    if (value >= upper - slop) return JointLimitState2D::UpperLimit;
    return JointLimitState2D::Inactive;
}
}  // namespace

// ---- base ------------------------------------------------------------------------------

void Joint2D::OnEnable()
{
    // Does nothing when there is no current physics world.
    if (auto* w = PhysicsWorld::Current()) w->AddJoint(*this);
}

void Joint2D::OnDisable()
{
    if (auto* w = PhysicsWorld::Current()) w->RemoveJoint(*this);
}

// Covers a joint destroyed while still registered, so that the world does not keep a pointer to a
// dead component. The world may already be gone by then, hence the null check.
Joint2D::~Joint2D()
{
    if (registered_)
        if (auto* w = PhysicsWorld::Current()) w->RemoveJoint(*this);
}

// Looked up on each call; no pointer is cached here.
Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Vector2 Joint2D::reactionForce() const
{
    // Box2D stores the impulse of the last step and multiplies it by the rate passed in: 0.4 N·s
    // at 50 steps per second is 20 N.
    return joint_ ? FromB2(static_cast<b2Joint*>(joint_)->GetReactionForce(InvDt())) : Vector2{};
}

float Joint2D::reactionTorque() const
{
    // Dividing by kTorqueUnits undoes the factor that the Create methods put on motor torques.
    return joint_ ? static_cast<b2Joint*>(joint_)->GetReactionTorque(InvDt()) / kTorqueUnits : 0.f;
}

void Joint2D::Describe(TypeBuilder<Joint2D>& t)
{
    // Only settings are registered; joint_ and the values remembered from the last build are
    // runtime state and stay out.
    t.Field("connectedBody", &Joint2D::connectedBody);
    t.Field("enableCollision", &Joint2D::enableCollision);
    t.Field("breakForce", &Joint2D::breakForce);
    t.Field("breakTorque", &Joint2D::breakTorque);
}

float AnchoredJoint2D::BuildSignature() const
{
    // Each field has its own weight, so that swapping x and y changes the sum: anchor (1, 0) gives
    // 3.1 and (0, 1) gives 5.7. Of the connected body only its presence counts, so exchanging one
    // body for another leaves this number unchanged.
    float s = anchor.x * 3.1f + anchor.y * 5.7f + (enableCollision ? 1.3f : 0.f) +
              float(connectedBody.Get() ? 7.f : 0.f);
    // In automatic mode the build itself writes connectedAnchor, so counting it would make a build
    // look like a change of settings.
    if (!autoConfigureConnectedAnchor) s += connectedAnchor.x * 11.3f + connectedAnchor.y * 13.9f;
    return s;
}

void AnchoredJoint2D::Describe(TypeBuilder<AnchoredJoint2D>& t)
{
    t.Base<Joint2D>();
    t.Field("anchor", &AnchoredJoint2D::anchor);
    t.Field("connectedAnchor", &AnchoredJoint2D::connectedAnchor);
    t.Field("autoConfigureConnectedAnchor", &AnchoredJoint2D::autoConfigureConnectedAnchor);
}

// ---- hinge -----------------------------------------------------------------------------
// Body A is the connected body, body B the own one: the joint angle is the own
// body's turn relative to what it hangs on. Limits and motor are taken as they
// are: mirroring a body negates its angles, and whoever mirrors it mirrors its
// limits too (a person turning round negates its joints' limits).

void* HingeJoint2D::Create(detail::JointBuild& b)
{
    // Must come before Connect, which reads the world anchors filled in here.
    Anchors(*this, b);
    b2RevoluteJointDef d;
    Connect(d, b, enableCollision);
    // The joint reads zero when the own body's angle minus the connected one's equals this. With
    // 10 and 40 degrees and a reference of 30, the joint angle is 0.
    d.referenceAngle = b.referenceAngle;
    // Box2D requires lower <= upper, so limits given the wrong way round are sorted: min 30 and
    // max -45 become -45 to 30.
    float lo = Radians(limits.min), hi = Radians(limits.max);
    d.enableLimit = useLimits;
    d.lowerAngle = std::min(lo, hi);
    d.upperAngle = std::max(lo, hi);
    d.enableMotor = useMotor;
    d.motorSpeed = Radians(motor.motorSpeed);
    d.maxMotorTorque = Strength(motor.maxMotorTorque) * kTorqueUnits;
    return b.world->CreateJoint(&d);
}

// Needs a live joint_, which it uses unchecked. Values are converted just as in Create, so a fresh
// joint shows no differences. Only differing values are written, because changing a motor or limit
// wakes both bodies and an untouched joint should let them sleep.
void HingeJoint2D::Sync(detail::JointBuild&)
{
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    float lo = Radians(limits.min), hi = Radians(limits.max);
    float lower = std::min(lo, hi), upper = std::max(lo, hi);
    if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits);
    if (j->GetLowerLimit() != lower || j->GetUpperLimit() != upper) j->SetLimits(lower, upper);
    if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
    float speed = Radians(motor.motorSpeed);
    if (j->GetMotorSpeed() != speed) j->SetMotorSpeed(speed);
    if (float torque = Strength(motor.maxMotorTorque) * kTorqueUnits; j->GetMaxMotorTorque() != torque) j->SetMaxMotorTorque(torque);
}

float HingeJoint2D::jointAngle() const
{
    // Box2D works in radians; the result is in degrees like the limits.
    if (!joint_) return 0;
    return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg;
}

float HingeJoint2D::jointSpeed() const
{
    if (!joint_) return 0;
    return static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * Mathf::Rad2Deg;
}

float HingeJoint2D::referenceAngle() const
{
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetReferenceAngle() * Mathf::Rad2Deg : 0.f;
}

JointLimitState2D HingeJoint2D::limitState() const
{
    if (!joint_ || !useLimits) return JointLimitState2D::Inactive;
    // Compared in degrees against the sorted fields, with Box2D's angular slop of 2 degrees as
    // tolerance. For limits -45 to 30, an angle of 28.5 already counts as the upper limit.
    return LimitState(jointAngle(), std::min(limits.min, limits.max), std::max(limits.min, limits.max),
                      b2_angularSlop * Mathf::Rad2Deg);
}

float HingeJoint2D::GetMotorTorque(float timeStep) const
{
    // `timeStep` is in seconds and is inverted for Box2D; zero or a negative step gives 0 instead
    // of a division by zero.
    return joint_ && timeStep > 0 ? static_cast<b2RevoluteJoint*>(joint_)->GetMotorTorque(1.0f / timeStep) / kTorqueUnits : 0.f;
}

void HingeJoint2D::Describe(TypeBuilder<HingeJoint2D>& t)
{
    t.Base<AnchoredJoint2D>();
    t.Field("useMotor", &HingeJoint2D::useMotor);
    t.Field("motor", &HingeJoint2D::motor);
    t.Field("useLimits", &HingeJoint2D::useLimits);
    t.Field("limits", &HingeJoint2D::limits);
}

// ---- fixed -----------------------------------------------------------------------------

void* FixedJoint2D::Create(detail::JointBuild& b)
{
    Anchors(*this, b);
    b2WeldJointDef d;
    Connect(d, b, enableCollision);
    d.referenceAngle = b.referenceAngle;
    // Stiffness is derived from the bodies' rotational inertia, so a given frequency feels alike
    // on light and heavy bodies. At 0 Hz the definition keeps its zero stiffness, which Box2D
    // treats as a rigid weld.
    if (Hertz(frequency) > 0) b2AngularStiffness(d.stiffness, d.damping, Hertz(frequency), Ratio(dampingRatio), b.other, b.own);
    return b.world->CreateJoint(&d);
}

void FixedJoint2D::Sync(detail::JointBuild&)
{
    auto* j = static_cast<b2WeldJoint*>(joint_);
    // Starting from zero lets a frequency lowered to 0 make the live weld rigid again without a
    // rebuild. Working the values out afresh also picks up changes in the bodies' inertia.
    float stiffness = 0, damping = 0;
    if (Hertz(frequency) > 0) b2AngularStiffness(stiffness, damping, Hertz(frequency), Ratio(dampingRatio), j->GetBodyA(), j->GetBodyB());
    if (j->GetStiffness() != stiffness) j->SetStiffness(stiffness);
    if (j->GetDamping() != damping) j->SetDamping(damping);
}

void FixedJoint2D::Describe(TypeBuilder<FixedJoint2D>& t)
{
    t.Base<AnchoredJoint2D>();
    t.Field("dampingRatio", &FixedJoint2D::dampingRatio);
    t.Field("frequency", &FixedJoint2D::frequency);
}

// ---- spring ----------------------------------------------------------------------------

void* SpringJoint2D::Create(detail::JointBuild& b)
{
    // A spring joins two separate points: made automatically, its connected
    // anchor is the connected object's origin.
    if (autoConfigureConnectedAnchor && b.otherT) {
        Vector3 wa = b.ownT->TransformPoint(anchor);
        Vector3 wc = b.otherT->position();
        b.worldAnchor = Place(wa, b.own->GetPosition());
        b.worldConnectedAnchor = Place(wc, b.other->GetPosition());
        // The connected object's origin in its own local space, matching the world anchor above.
        connectedAnchor = {0, 0};
    } else {
        Anchors(*this, b);
    }
    b2DistanceJointDef d;
    Connect(d, b, enableCollision);
    // Written back in metres, so the field shows the length in use. It needs both world anchors,
    // so it has to follow the branch above.
    if (autoConfigureDistance) distance = LengthFromB2((b.worldAnchor - b.worldConnectedAnchor).Length());
    // Coinciding anchors would give length 0; the slop keeps the rod or spring at a small positive
    // length.
    d.length = std::max(Units(distance), b2_linearSlop);
    if (Hertz(frequency) > 0) {
        // The wide range leaves the spring free to stretch and shrink, so only its stiffness pulls
        // it back to `length`.
        d.minLength = b2_linearSlop;
        d.maxLength = b2_maxFloat;
        b2LinearStiffness(d.stiffness, d.damping, Hertz(frequency), Ratio(dampingRatio), b.other, b.own);
    } else {
        // Equal minimum and maximum make a rigid rod: a distance of 2 allows exactly 2 metres.
        d.minLength = d.maxLength = d.length;
    }
    return b.world->CreateJoint(&d);
}

void SpringJoint2D::Sync(detail::JointBuild&)
{
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    // Only a springy joint is updated here. A new distance, or a change between spring and rod,
    // alters BuildSignature instead, because length and range are set only in Create.
    if (Hertz(frequency) > 0) {
        float stiffness, damping;
        b2LinearStiffness(stiffness, damping, Hertz(frequency), Ratio(dampingRatio), j->GetBodyA(), j->GetBodyB());
        if (j->GetStiffness() != stiffness) j->SetStiffness(stiffness);
        if (j->GetDamping() != damping) j->SetDamping(damping);
    }
}

float SpringJoint2D::BuildSignature() const
{
    // An automatic distance is left out because Create writes it. The 19 marks a springy joint:
    // going from 1 Hz to 0 lowers the sum by 19, while going from 1 to 2 Hz changes nothing and is
    // left to Sync.
    return AnchoredJoint2D::BuildSignature() + (autoConfigureDistance ? 0.f : distance * 17.1f) +
           (frequency > 0 ? 19.f : 0.f);
}

void SpringJoint2D::Describe(TypeBuilder<SpringJoint2D>& t)
{
    t.Base<AnchoredJoint2D>();
    t.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance);
    t.Field("distance", &SpringJoint2D::distance);
    t.Field("dampingRatio", &SpringJoint2D::dampingRatio);
    t.Field("frequency", &SpringJoint2D::frequency);
}

// ---- target ----------------------------------------------------------------------------

void* TargetJoint2D::Create(detail::JointBuild& b)
{
    Vector3 wa = b.ownT->TransformPoint(anchor);
    // Happens once: the flag is cleared, so a later rebuild keeps the target that game code has
    // set since.
    if (autoConfigureTarget) {
        target = wa;
        autoConfigureTarget = false;  // from now on the target is what game code sets
    }
    b2MouseJointDef d;
    d.bodyA = b.other;  // the world
    d.bodyB = b.own;
    // Box2D fixes the grabbed point of the body from this first target. With the anchor at (0, 0)
    // and the target at (5, 0), passing the target here would grab the body 5 metres off its
    // anchor.
    d.target = Place(wa, b.own->GetPosition());  // the anchor is where the target is when the joint is made
    d.maxForce = LengthToB2(Strength(maxForce));
    b2LinearStiffness(d.stiffness, d.damping, Hertz(frequency), Ratio(dampingRatio), b.other, b.own);
    auto* j = static_cast<b2MouseJoint*>(b.world->CreateJoint(&d));
    // Now the real target is set; an unusable one leaves the joint pulling towards the anchor's
    // starting place.
    j->SetTarget(Place({target.x, target.y, 0}, d.target));
    return j;
}

void TargetJoint2D::Sync(detail::JointBuild&)
{
    auto* j = static_cast<b2MouseJoint*>(joint_);
    // An unusable target keeps the current one, so a bad value does not throw the body about.
    if (b2Vec2 t = Place({target.x, target.y, 0}, j->GetTarget()); j->GetTarget() != t) j->SetTarget(t);
    if (float force = LengthToB2(Strength(maxForce)); j->GetMaxForce() != force) j->SetMaxForce(force);
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, Hertz(frequency), Ratio(dampingRatio), j->GetBodyA(), j->GetBodyB());
    if (j->GetStiffness() != stiffness) j->SetStiffness(stiffness);
    if (j->GetDamping() != damping) j->SetDamping(damping);
}

// The target is left out on purpose of this sum: it may move every step, and Sync can move it on
// the live joint.
float TargetJoint2D::BuildSignature() const { return anchor.x * 3.1f + anchor.y * 5.7f; }

void TargetJoint2D::Describe(TypeBuilder<TargetJoint2D>& t)
{
    t.Base<Joint2D>();
    t.Field("anchor", &TargetJoint2D::anchor);
    t.Field("target", &TargetJoint2D::target);
    t.Field("autoConfigureTarget", &TargetJoint2D::autoConfigureTarget);
    t.Field("maxForce", &TargetJoint2D::maxForce);
    t.Field("dampingRatio", &TargetJoint2D::dampingRatio);
    t.Field("frequency", &TargetJoint2D::frequency);
}

// ---- slider ----------------------------------------------------------------------------

void* SliderJoint2D::Create(detail::JointBuild& b)
{
    Anchors(*this, b);
    // Also done once. The direction runs from the connected object's position to the own one, not
    // between the anchors, and is stored in the connected object's frame: one metre right and one
    // up of an unrotated object gives 45 degrees.
    if (autoConfigureAngle) {
        Vector3 from = b.otherT ? b.otherT->position() : Vector3{};
        Vector3 to = b.ownT->position();
        Vector2 d{to.x - from.x, to.y - from.y};
        // Without a connected object, or with the two within a millimetre of each other, there is
        // no usable direction and `angle` keeps its value.
        if (b.otherT && d.sqrMagnitude() > 1e-6f) {
            Vector3 local = b.otherT->InverseTransformDirection(Vector3(d.normalized()));
            angle = std::atan2(local.y, local.x) * Mathf::Rad2Deg;
        }
        autoConfigureAngle = false;
    }
    Vector3 dir{std::cos(Radians(angle)), std::sin(Radians(angle)), 0};
    Vector3 world = b.otherT ? b.otherT->TransformDirection(dir) : dir;  // mirrors with its object
    b2PrismaticJointDef d;
    Connect(d, b, enableCollision);
    b2Vec2 axis{world.x, world.y};
    // Normalize also returns the former length, so this one test catches an axis too short to use;
    // the world's x axis then stands in.
    if (!axis.IsValid() || axis.Normalize() < b2_epsilon) axis.Set(1, 0);
    // The axis is fixed to the connected body, so the slide line turns with it.
    d.localAxisA = b.other->GetLocalVector(axis);
    d.referenceAngle = b.referenceAngle;
    d.enableLimit = useLimits;
    d.lowerTranslation = std::min(Units(limits.min), Units(limits.max));
    d.upperTranslation = std::max(Units(limits.min), Units(limits.max));
    d.enableMotor = useMotor;
    d.motorSpeed = Units(motor.motorSpeed);
    // For a slider, maxMotorTorque holds a force, so it is scaled as a length and not by
    // kTorqueUnits.
    d.maxMotorForce = LengthToB2(Strength(motor.maxMotorTorque));
    return b.world->CreateJoint(&d);
}

// Covers limits and motor only; the slide angle is built into the joint, and a change to it shows
// up in BuildSignature.
void SliderJoint2D::Sync(detail::JointBuild&)
{
    auto* j = static_cast<b2PrismaticJoint*>(joint_);
    float lower = std::min(Units(limits.min), Units(limits.max)), upper = std::max(Units(limits.min), Units(limits.max));
    if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits);
    if (j->GetLowerLimit() != lower || j->GetUpperLimit() != upper) j->SetLimits(lower, upper);
    if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
    if (float speed = Units(motor.motorSpeed); j->GetMotorSpeed() != speed) j->SetMotorSpeed(speed);
    if (float force = LengthToB2(Strength(motor.maxMotorTorque)); j->GetMaxMotorForce() != force) j->SetMaxMotorForce(force);
}

// Create may write `angle` itself when it is automatic, so the sum can differ before and after
// that first build.
float SliderJoint2D::BuildSignature() const { return AnchoredJoint2D::BuildSignature() + angle * 23.3f; }

float SliderJoint2D::jointTranslation() const
{
    return joint_ ? LengthFromB2(static_cast<b2PrismaticJoint*>(joint_)->GetJointTranslation()) : 0.f;
}

float SliderJoint2D::jointSpeed() const
{
    return joint_ ? LengthFromB2(static_cast<b2PrismaticJoint*>(joint_)->GetJointSpeed()) : 0.f;
}

JointLimitState2D SliderJoint2D::limitState() const
{
    if (!joint_ || !useLimits) return JointLimitState2D::Inactive;
    // Compared in metres, with two linear slops as tolerance converted from Box2D lengths.
    return LimitState(jointTranslation(), std::min(limits.min, limits.max), std::max(limits.min, limits.max),
                      LengthFromB2(b2_linearSlop * 2));
}

void SliderJoint2D::Describe(TypeBuilder<SliderJoint2D>& t)
{
    t.Base<AnchoredJoint2D>();
    t.Field("autoConfigureAngle", &SliderJoint2D::autoConfigureAngle);
    t.Field("angle", &SliderJoint2D::angle);
    t.Field("useMotor", &SliderJoint2D::useMotor);
    t.Field("motor", &SliderJoint2D::motor);
    t.Field("useLimits", &SliderJoint2D::useLimits);
    t.Field("limits", &SliderJoint2D::limits);
}

// ---- wheel -----------------------------------------------------------------------------
// The joint sits on the chassis (own body, Box2D's body A); the connected body is the wheel.

void* WheelJoint2D::Create(detail::JointBuild& b)
{
    Anchors(*this, b);
    Vector3 dir{std::cos(Radians(suspension.angle)), std::sin(Radians(suspension.angle)), 0};
    Vector3 world = b.ownT->TransformDirection(dir);
    b2WheelJointDef d;
    // Connect is not used because the roles are reversed: Box2D's wheel joint keeps the suspension
    // axis on body A, which must be the chassis, and the motor turns body B, the wheel.
    d.bodyA = b.own;
    d.bodyB = b.other;
    d.localAnchorA = b.own->GetLocalPoint(b.worldAnchor);
    d.localAnchorB = b.other->GetLocalPoint(b.worldConnectedAnchor);
    b2Vec2 axis{world.x, world.y};
    if (!axis.IsValid() || axis.Normalize() < b2_epsilon) axis.Set(1, 0);
    // Fixed to the chassis, so the suspension direction tilts with the vehicle.
    d.localAxisA = b.own->GetLocalVector(axis);
    d.collideConnected = enableCollision;
    d.enableMotor = useMotor;
    d.motorSpeed = Radians(motor.motorSpeed);
    d.maxMotorTorque = Strength(motor.maxMotorTorque) * kTorqueUnits;
    // With a frequency the wheel rides on a spring. At 0 Hz the limits 0 to 0 lock the travel,
    // leaving a stiff axle on which the wheel can still turn.
    if (Hertz(suspension.frequency) > 0)
        b2LinearStiffness(d.stiffness, d.damping, Hertz(suspension.frequency), Ratio(suspension.dampingRatio), b.own, b.other);
    else { d.enableLimit = true; d.lowerTranslation = d.upperTranslation = 0; }
    return b.world->CreateJoint(&d);
}

void WheelJoint2D::Sync(detail::JointBuild&)
{
    auto* j = static_cast<b2WheelJoint*>(joint_);
    if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
    float speed = Radians(motor.motorSpeed);
    if (j->GetMotorSpeed() != speed) j->SetMotorSpeed(speed);
    if (float torque = Strength(motor.maxMotorTorque) * kTorqueUnits; j->GetMaxMotorTorque() != torque) j->SetMaxMotorTorque(torque);
    // A stiff axle is skipped here, since the travel lock is set only in Create; changing between
    // stiff and sprung goes through BuildSignature.
    if (Hertz(suspension.frequency) > 0) {
        float stiffness, damping;
        b2LinearStiffness(stiffness, damping, Hertz(suspension.frequency), Ratio(suspension.dampingRatio), j->GetBodyA(), j->GetBodyB());
        if (j->GetStiffness() != stiffness) j->SetStiffness(stiffness);
        if (j->GetDamping() != damping) j->SetDamping(damping);
    }
}

float WheelJoint2D::BuildSignature() const
{
    // Suspension angle and the sprung or stiff choice need a new joint: 90 degrees adds 2097, and
    // a frequency above 0 adds 29.
    return AnchoredJoint2D::BuildSignature() + suspension.angle * 23.3f + (suspension.frequency > 0 ? 29.f : 0.f);
}

float WheelJoint2D::jointTranslation() const
{
    return joint_ ? LengthFromB2(static_cast<b2WheelJoint*>(joint_)->GetJointTranslation()) : 0.f;
}

float WheelJoint2D::jointSpeed() const
{
    if (!joint_) return 0;
    // Turning speed of the wheel relative to the chassis, not the speed of the suspension travel.
    return static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * Mathf::Rad2Deg;
}

float WheelJoint2D::GetMotorTorque(float timeStep) const
{
    // As with the hinge, a step of zero or less gives 0.
    return joint_ && timeStep > 0 ? static_cast<b2WheelJoint*>(joint_)->GetMotorTorque(1.0f / timeStep) / kTorqueUnits : 0.f;
}

void WheelJoint2D::Describe(TypeBuilder<WheelJoint2D>& t)
{
    t.Base<AnchoredJoint2D>();
    t.Field("suspension", &WheelJoint2D::suspension);
    t.Field("useMotor", &WheelJoint2D::useMotor);
    t.Field("motor", &WheelJoint2D::motor);
}

// ---- records ---------------------------------------------------------------------------

void JointMotor2D::Describe(TypeBuilder<JointMotor2D>& t)
{
    // The unit depends on the joint that holds the record: degrees per second for hinge and wheel,
    // metres per second for the slider.
    t.Field("motorSpeed", &JointMotor2D::motorSpeed);
    t.Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
}

void JointAngleLimits2D::Describe(TypeBuilder<JointAngleLimits2D>& t)
{
    // The two may be stored in either order; the hinge sorts them whenever it reads them.
    t.Field("min", &JointAngleLimits2D::min);
    t.Field("max", &JointAngleLimits2D::max);
}

void JointTranslationLimits2D::Describe(TypeBuilder<JointTranslationLimits2D>& t)
{
    // Metres along the slide line, also accepted in either order.
    t.Field("min", &JointTranslationLimits2D::min);
    t.Field("max", &JointTranslationLimits2D::max);
}

void JointSuspension2D::Describe(TypeBuilder<JointSuspension2D>& t)
{
    t.Field("dampingRatio", &JointSuspension2D::dampingRatio);
    t.Field("frequency", &JointSuspension2D::frequency);
    // Degrees in the chassis object's own frame; 90 points the suspension along its local y axis.
    t.Field("angle", &JointSuspension2D::angle);
}

}  // namespace plinthar
