/*
 * Gives game code access to a Box2D body in metres and degrees, converting at each call. While
 * body_ exists it is the source of velocity and pose; without it, velocities fall back to stored
 * members and pose to the transform. Setters refuse unusable input, bound speeds and then convert.
 * Calls reach the body through BodyOf, so pending transform moves are applied before it is read or
 * changed. Mass and collider queries flush the world first, while MovePosition and MoveRotation
 * only record a target.
 */
#include "platform/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/physics_moved.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace plinthar {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Whether a value game code hands over may go to the simulation; warns once when not.
bool Accept(bool ok, const Rigidbody2D& rb, const char* what)
{
    if (!ok) WarnBadValue(rb.transform().GetPath(), std::string(what) + " is not a usable value; ignored");
    return ok;
}

/// A speed within the simulation's bounds (a warning once when it had to be cut).
Vector2 BoundVelocity(Vector2 v, const Rigidbody2D& rb)
{
    // Both components shrink by one factor, so the direction survives: (3e5, 4e5) has length 5e5,
    // is scaled by 0.2 and becomes (6e4, 8e4).
    Vector2 out = ClampLength(v, kMaxSpeed);
    if (!(out == v)) WarnBadValue(rb.transform().GetPath(), "velocity is out of range; it is limited to " +
                                                               std::to_string(int(kMaxSpeed)) + " m/s");
    return out;
}

float BoundAngular(float degreesPerSecond, const Rigidbody2D& rb)
{
    float out = ClampValue(degreesPerSecond, -kMaxAngularSpeed, kMaxAngularSpeed, 0);
    if (out != degreesPerSecond) WarnBadValue(rb.transform().GetPath(), "angularVelocity is out of range; it is limited");
    return out;
}

/// Forces, impulses and torques: finite, then cut to kMaxForce.
Vector2 BoundForce(Vector2 f) { return ClampLength(f, kMaxForce); }

/// The simulation body, first moved to where game code may have put the object. While
/// nothing placing a body moved since the physics last caught up, every body is where its
/// transform says and the transform is not even looked at.
b2Body* BodyOf(const Rigidbody2D& rb, void* p)
{
    // A null body passes straight through, which is how callers detect that there is none. No sync
    // happens during a step, because Box2D does not allow a body to be repositioned while its
    // world is locked.
    if (p && !detail::PhysicsMoved().empty())
        if (auto* w = PhysicsWorld::Current(); w && !w->stepping) w->SyncBody(const_cast<Rigidbody2D&>(rb));
    return static_cast<b2Body*>(p);
}
}  // namespace

void Rigidbody2D::OnEnable()
{
    if (auto* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody2D::OnDisable()
{
    if (auto* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

Rigidbody2D::~Rigidbody2D()
{
    // The world lists bodies by raw pointer, so a component that still holds a body has to be
    // taken out before its memory goes.
    if (body_)
        if (auto* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

void Rigidbody2D::ApplySettings()
{
    if (auto* w = PhysicsWorld::Current(); w && body_) w->ApplyBodySettings(*this);
}

Vector2 Rigidbody2D::velocity() const
{
    if (auto* b = BodyOf(*this, body_)) return FromB2(b->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v)
{
    // Checked before bounding because ClampLength turns a vector that is not finite into zero,
    // which would stop the body instead of leaving its velocity alone.
    if (!Accept(Finite(v), *this, "velocity")) return;
    v = BoundVelocity(v, *this);
    if (auto* b = BodyOf(*this, body_)) {
        if (b->GetType() == b2_staticBody) return;
        b->SetLinearVelocity(ToB2(v));
        // Setting zero does not wake the body, so code that keeps clearing the velocity of a
        // resting body does not keep it awake.
        if (v.sqrMagnitude() > 0) b->SetAwake(true);
    } else {
        velocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const
{
    if (auto* b = BodyOf(*this, body_)) return b->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!Accept(std::isfinite(degreesPerSecond), *this, "angularVelocity")) return;
    // The bound is in degrees per second, so it has to be applied before the conversion to radians
    // below.
    degreesPerSecond = BoundAngular(degreesPerSecond, *this);
    if (auto* b = BodyOf(*this, body_)) {
        if (b->GetType() == b2_staticBody) return;
        b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0) b->SetAwake(true);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

Vector2 Rigidbody2D::position() const
{
    // This is the body's origin, which differs from its centre of mass when the shapes are not
    // centred on it.
    if (auto* b = BodyOf(*this, body_)) return FromB2(b->GetPosition());
    return transform().position();
}

float Rigidbody2D::rotation() const
{
    if (auto* b = BodyOf(*this, body_)) return b->GetAngle() * Mathf::Rad2Deg;
    return transform().rotation();
}

void Rigidbody2D::SetPosition(Vector2 p)
{
    if (!Accept(ValidPlace(p), *this, "position")) return;
    if (auto* b = BodyOf(*this, body_)) {
        // The angle read here is current because BodyOf has already applied any pending move.
        // SetTransform leaves the velocity as it was, so a moving body carries on from the new
        // place.
        b->SetTransform(ToB2(p), b->GetAngle());
        b->SetAwake(true);
        transform().SetPositionAndRotation({p.x, p.y, z_}, rotation());
        // Taken after the transform write, so that the stamp includes this change; z_ supplies the
        // depth, which Box2D does not store.
        stamp_ = transform().changeStamp();
        // Making the previous and current positions equal leaves no distance to blend across after
        // the jump.
        prevPos_ = curPos_ = p;
    } else {
        Vector3 cur = transform().position();
        transform().SetPosition({p.x, p.y, cur.z});
    }
}

void Rigidbody2D::SetRotation(float degrees)
{
    if (!Accept(std::isfinite(degrees), *this, "rotation")) return;
    if (auto* b = BodyOf(*this, body_)) {
        // The body turns about its origin, not its centre of mass, so position() is unchanged
        // while an off-centre centre of mass swings round.
        b->SetTransform(b->GetPosition(), degrees * Mathf::Deg2Rad);
        b->SetAwake(true);
        Vector2 p = position();
        transform().SetPositionAndRotation({p.x, p.y, z_}, degrees);
        stamp_ = transform().changeStamp();
        prevRot_ = curRot_ = degrees;
    } else {
        transform().SetRotation(degrees);
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (!Accept(Finite(force), *this, "force")) return;
    force = BoundForce(force);
    auto* b = BodyOf(*this, body_);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // An impulse changes velocity at once, while a force acts over the step. For example, 10 N·s
    // on a 2 kg body becomes 20 in Box2D units and adds 10 units/s, which reads back as 5 m/s.
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else b->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode)
{
    auto* b = BodyOf(*this, body_);
    if (!b) return;
    // GetWorldVector only rotates, so the two unit conversions cancel: on a body turned 90
    // degrees, (1, 0) becomes (0, 1). AddForce then does the checking, bounding and body type
    // test.
    AddForce(FromB2(b->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode)
{
    if (!Accept(Finite(force) && ValidPlace(worldPoint), *this, "force or its point")) return;
    force = BoundForce(force);
    auto* b = BodyOf(*this, body_);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // A point away from the centre of mass also turns the body. A force of (0, 10) N applied 1 m
    // to its right is 20 units at 2 units, a torque of 40, which matches 10 N·m times
    // kTorqueUnits.
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (!Accept(std::isfinite(torque), *this, "torque")) return;
    torque = ClampValue(torque, -kMaxForce, kMaxForce, 0);
    auto* b = BodyOf(*this, body_);
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque * kTorqueUnits, true);
    else b->ApplyTorque(torque * kTorqueUnits, true);
}

void Rigidbody2D::MovePosition(Vector2 p)
{
    if (!Accept(ValidPlace(p), *this, "position to move to")) return;
    // Nothing moves yet, and a second call replaces the first target. The flag is separate from
    // the rotation's, so either can be requested alone, and the request is kept even without a
    // body.
    hasMove_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees)
{
    if (!Accept(std::isfinite(degrees), *this, "rotation to turn to")) return;
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

Vector2 Rigidbody2D::worldCenterOfMass() const
{
    // Colliders still waiting to be attached would change the mass distribution, so they have to
    // be in place before the centre is read.
    if (auto* w = PhysicsWorld::Current()) w->Flush(false);
    if (auto* b = BodyOf(*this, body_)) return FromB2(b->GetWorldCenter());
    return transform().position();
}

Vector2 Rigidbody2D::centerOfMass() const
{
    if (auto* w = PhysicsWorld::Current()) w->Flush(false);
    if (auto* b = BodyOf(*this, body_)) return FromB2(b->GetLocalCenter());
    return {};
}

float Rigidbody2D::inertia() const
{
    if (auto* w = PhysicsWorld::Current()) w->Flush(false);
    if (auto* b = BodyOf(*this, body_)) {
        b2MassData md;
        b->GetMassData(&md);
        // GetMassData gives the inertia about the body's origin; subtracting mass times squared
        // distance moves it to the centre of mass. With 2 kg centred 1 unit away and an origin
        // inertia of 10, this gives (10 - 2) / 4 = 2 kg·m².
        return (md.I - md.mass * b2Dot(md.center, md.center)) / kTorqueUnits;
    }
    return 0;
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const
{
    // Includes the spin: a body turning at 2 rad/s with its centre at rest gives (0, 2) m/s at a
    // point 1 m to the right of that centre.
    if (auto* b = BodyOf(*this, body_)) return FromB2(b->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
    return {};
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const
{
    // Applies the body's rotation and position but no transform scale: with the body at (3, 0)
    // turned 90 degrees, (1, 0) maps to (3, 1). GetPoint is the inverse.
    if (auto* b = BodyOf(*this, body_)) return FromB2(b->GetWorldPoint(ToB2(localPoint)));
    return localPoint;
}

Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const
{
    if (auto* b = BodyOf(*this, body_)) return FromB2(b->GetLocalPoint(ToB2(worldPoint)));
    return worldPoint;
}

bool Rigidbody2D::IsAwake() const
{
    auto* b = BodyOf(*this, body_);
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp()
{
    if (auto* b = BodyOf(*this, body_)) b->SetAwake(true);
}

void Rigidbody2D::Sleep()
{
    // Box2D also zeroes the velocities and drops accumulated forces when it puts a body to sleep,
    // so waking it later does not resume the motion.
    if (auto* b = BodyOf(*this, body_)) b->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const
{
    auto* b = BodyOf(*this, body_);
    if (!b) return false;
    // Box2D lists a contact as soon as the bounding boxes overlap, hence the IsTouching test.
    // Sensors are not filtered out, so triggers count here, unlike in TouchingPairCount.
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
        if (ce->contact->IsTouching() &&
            (ColliderOf(ce->contact->GetFixtureA()) == &other || ColliderOf(ce->contact->GetFixtureB()) == &other))
            return true;
    return false;
}

int Rigidbody2D::TouchingPairCount() const
{
    auto* b = BodyOf(*this, body_);
    if (!b) return 0;
    // A collider made of several shapes touches with several contacts: each pair counts once.
    static std::vector<std::pair<const Collider2D*, const Collider2D*>> seen;
    // The static buffer keeps its capacity between calls, so it has to be emptied each time and
    // must not be used from two threads at once.
    seen.clear();
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
        b2Contact* k = ce->contact;
        if (!k->IsTouching() || k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) continue;
        const Collider2D* x = ColliderOf(k->GetFixtureA());
        const Collider2D* y = ColliderOf(k->GetFixtureB());
        if (!x || !y || x == y || x->IsDestroying() || y->IsDestroying()) continue;
        // Either collider may come first in a contact. Ordering by address makes (x, y) and (y, x)
        // the same entry, so two shapes of one collider resting on the same box add one pair.
        if (x > y) std::swap(x, y);
        if (std::find(seen.begin(), seen.end(), std::pair(x, y)) == seen.end()) seen.emplace_back(x, y);
    }
    return int(seen.size());
}

int Rigidbody2D::attachedColliderCount() const
{
    if (auto* w = PhysicsWorld::Current()) w->Flush(false);
    auto* b = BodyOf(*this, body_);
    if (!b) return 0;
    int n = 0;
    const Collider2D* last = nullptr;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (ColliderOf(f) != last) { last = ColliderOf(f); ++n; }
    return n;
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t)
{
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("mass", &Rigidbody2D::mass);
    t.Field("useAutoMass", &Rigidbody2D::useAutoMass);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("drag", &Rigidbody2D::drag);
    t.Field("angularDrag", &Rigidbody2D::angularDrag);
    t.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    t.Field("interpolation", &Rigidbody2D::interpolation);
    t.Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode);
    t.Field("sleepMode", &Rigidbody2D::sleepMode);
    t.Field("simulated", &Rigidbody2D::simulated);
    // These two bind the stored members, which the getters return only while there is no body, not
    // the live Box2D velocities.
    t.Field("velocity", &Rigidbody2D::velocity_);
    t.Field("angularVelocity", &Rigidbody2D::angularVelocity_);
    t.Operation("WakeUp", &Rigidbody2D::WakeUp);
    t.Operation("Sleep", &Rigidbody2D::Sleep);
}

}  // namespace plinthar
