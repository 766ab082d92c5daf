// The physics world: bodies, colliders and joints kept in step with their
// objects, the step itself, poses, interpolation and joint breaking.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/physics_moved.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/point_effector2d.h"
#include "platform/physics/shape_tools.h"

namespace plinthar {

namespace {

PhysicsWorld* g_current = nullptr;

float Deg(float rad) { return rad * Mathf::Rad2Deg; }
float Rad(float deg) { return deg * Mathf::Deg2Rad; }

Frame FrameOf(const Transform& t)
{
    Frame f;
    Vector3 p = t.position();
    f.p = ToB2({p.x, p.y});
    float r = Rad(t.rotation());
    f.c = std::cos(r);
    f.s = std::sin(r);
    return f;
}

/// The collider's transform expressed in `frame`: images of (0,0), (1,0), (0,1).
void PlacementKey(const Transform& t, const Frame& frame, float out[6])
{
    b2Vec2 o = frame.ToLocal(ToB2(t.TransformPoint({0, 0, 0})));
    b2Vec2 x = frame.ToLocal(ToB2(t.TransformPoint({1, 0, 0})));
    b2Vec2 y = frame.ToLocal(ToB2(t.TransformPoint({0, 1, 0})));
    out[0] = o.x; out[1] = o.y; out[2] = x.x; out[3] = x.y; out[4] = y.x; out[5] = y.y;
}

bool KeyDiffers(const float a[6], const float b[6])
{
    for (int i = 0; i < 6; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-5f) return true;
    return false;
}

/// The nearest enabled body up the hierarchy.
Rigidbody2D* BodyFor(Collider2D& c)
{
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->IsDestroying() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

/// This thread's CPU time.
double CpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// Angle in radians equal to `deg` modulo a turn, nearest to `near` (keeps joint angles continuous).
float NearestAngle(float deg, float nearRad)
{
    float r = Rad(deg);
    const float turn = 2 * Mathf::PI;
    return r + turn * std::round((nearRad - r) / turn);
}

/// Puts `v` in `field`, which was out of range, warning once.
[[gnu::noinline, gnu::cold]] void Rebound(float& field, float v, Rigidbody2D& rb, const char* name)
{
    WarnBadValue(rb.transform().GetPath(), std::string(name) + " " + std::to_string(field) + " is out of range; " +
                                               std::to_string(v) + " is used");
    field = v;
}

/// Keeps `field` within [lo, hi] (NaN becomes `fallback`), warning once when it was not.
/// Game code sets drag every step on crowds of bodies: the usual case costs a compare.
inline void Bound(float& field, float lo, float hi, float fallback, Rigidbody2D& rb, const char* name)
{
    const float v = ClampValue(field, lo, hi, fallback);
    if (v != field) Rebound(field, v, rb, name);
}

/// Brings the settings and the starting motion of a body into what the simulation can take.
void BoundBody(Rigidbody2D& rb, Vector2& velocity, float& angularVelocity)
{
    // Automatic mass comes from the shapes (their densities are bounded); a small or
    // negative mass is taken as the least one by ApplyMass and may stay as written.
    if (!rb.useAutoMass) Bound(rb.mass, -std::numeric_limits<float>::max(), kMaxMass, 1, rb, "mass");
    Bound(rb.gravityScale, -kMaxGravityScale, kMaxGravityScale, 1, rb, "gravityScale");
    Bound(rb.drag, 0, kMaxDamping, 0, rb, "drag");
    Bound(rb.angularDrag, 0, kMaxDamping, 0.05f, rb, "angularDrag");
    Vector2 v = ClampLength(velocity, kMaxSpeed);
    if (!(v == velocity)) {
        WarnBadValue(rb.transform().GetPath(), "velocity is out of range; it is limited to " +
                                                   std::to_string(int(kMaxSpeed)) + " m/s");
        velocity = v;
    }
    Bound(angularVelocity, -kMaxAngularSpeed, kMaxAngularSpeed, 0, rb, "angularVelocity");
}

}  // namespace

void WarnBadValue(const std::string& who, const std::string& what)
{
    Log::Once(LogLevel::Warning, "physics: " + who + ": " + what);
}

// ---- the world ------------------------------------------------------------------------

namespace detail {
void CopyLayerSettings(std::array<uint32_t, 32>& mask, std::array<std::string, 32>& names);
}

PhysicsWorld::PhysicsWorld() : world(ToB2({0, -9.81f}))
{
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    // Every body starts discrete; the world sweeps only while a body asks for it.
    world.SetContinuousPhysics(false);
    b2BodyDef gd;
    ground = world.CreateBody(&gd);
    detail::CopyLayerSettings(layerMask, layerNames);
    g_current = this;
}

PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the world (never in the game: scenes unload first)
    // must not reach into freed simulation memory.
    for (Rigidbody2D* rb : bodies) { rb->body_ = nullptr; rb->index_ = -1; }
    for (Collider2D* c : colliders) {
        c->fixtures_.clear();
        c->body_ = c->ownStatic_ = nullptr;
        c->rigidbody_ = nullptr;
        c->registered_ = c->pending_ = false;
        c->index_ = -1;
    }
    for (Joint2D* j : joints) { j->joint_ = nullptr; j->registered_ = false; j->index_ = -1; }
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

// ---- bodies ---------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb)
{
    if (rb.body_) return;
    rb.tf_ = &rb.transform();
    Transform& t = *rb.tf_;
    t.WatchForPhysics();  // queries catch up only when something placing a body moved
    Vector3 p = t.position();
    b2BodyDef d;
    d.angle = Rad(t.rotation());
    // Checked before the conversion: 3e38 m is a float, twice that is not.
    if (!ValidPlace(p.x, p.y) || !std::isfinite(d.angle)) {
        Log::Once(LogLevel::Warning, "physics: " + t.GetPath() + " has an invalid placement; its body starts at the origin");
        p.x = p.y = 0;
        d.angle = 0;
    }
    d.position = ToB2({p.x, p.y});
    BoundBody(rb, rb.velocity_, rb.angularVelocity_);
    d.type = rb.bodyType == RigidbodyType2D::Dynamic ? b2_dynamicBody
           : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    d.linearVelocity = ToB2(rb.velocity_);
    d.angularVelocity = Rad(rb.angularVelocity_);
    d.linearDamping = rb.drag;
    d.angularDamping = rb.angularDrag;
    d.gravityScale = rb.gravityScale;
    d.fixedRotation = rb.freezeRotation;
    // Continuous bodies are swept by the layer (SweepFastBodies), never by Box2D's TOI pass.
    d.bullet = false;
    d.allowSleep = rb.sleepMode != RigidbodySleepMode2D::NeverSleep;
    d.awake = rb.sleepMode != RigidbodySleepMode2D::StartAsleep;
    d.enabled = rb.simulated;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    b2Body* body = world.CreateBody(&d);
    rb.body_ = body;
    rb.applied_ = {rb.bodyType, rb.mass, rb.gravityScale, rb.drag, rb.angularDrag, rb.useAutoMass,
                   rb.freezeRotation, rb.simulated, rb.collisionDetectionMode, rb.sleepMode, rb.interpolation};
    if (rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous) ++continuousBodies;
    rb.z_ = p.z;
    rb.stamp_ = t.changeStamp();
    rb.prevPos_ = rb.curPos_ = {p.x, p.y};
    rb.prevRot_ = rb.curRot_ = t.rotation();
    rb.depth_ = 0;
    for (Transform* a = t.parent(); a; a = a->parent()) ++rb.depth_;
    rb.index_ = int(bodies.size());
    bodies.push_back(&rb);
    writeOrderDirty = true;
    ApplyMass(rb);
    // Colliders of this object and of children now belong to this body.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true))
        if (c->registered_) {
            if (c->body_) Detach(*c, true);
            MarkPending(*c);
        }
    // Joints still waiting for a body need no word: the next step builds every joint that has none.
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb)
{
    auto* body = static_cast<b2Body*>(rb.body_);
    if (!body) return;
    rb.velocity_ = FromB2(body->GetLinearVelocity());
    rb.angularVelocity_ = Deg(body->GetAngularVelocity());
    // Take the colliders off first so their contacts end with everything still in place.
    std::vector<Collider2D*> attached;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f); c && std::find(attached.begin(), attached.end(), c) == attached.end())
            attached.push_back(c);
    for (Collider2D* c : attached) {
        c->rigidbody_ = nullptr;  // no mass to restore on a body that is going away
        Detach(*c, true);
        if (c->registered_) MarkPending(*c);
    }
    if (rb.applied_.collisionDetectionMode == CollisionDetectionMode2D::Continuous) --continuousBodies;
    world.DestroyBody(body);  // its joints say goodbye and wait to be rebuilt
    rb.body_ = nullptr;
    if (rb.index_ >= 0) {
        size_t i = size_t(rb.index_);
        bodies[i] = bodies.back();
        bodies[i]->index_ = int(i);
        bodies.pop_back();
        rb.index_ = -1;
    }
    writeOrderDirty = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb)
{
    auto* b = static_cast<b2Body*>(rb.body_);
    if (!b) return;
    auto& a = rb.applied_;
    bool mass = false;
    if (a.bodyType != rb.bodyType) {
        a.bodyType = rb.bodyType;
        b->SetType(rb.bodyType == RigidbodyType2D::Dynamic ? b2_dynamicBody
                 : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
        b->SetAwake(true);
        mass = true;
    }
    if (a.freezeRotation != rb.freezeRotation) {
        a.freezeRotation = rb.freezeRotation;
        b->SetFixedRotation(rb.freezeRotation);
        mass = true;
    }
    if (a.mass != rb.mass || a.useAutoMass != rb.useAutoMass) {
        a.mass = rb.mass;
        a.useAutoMass = rb.useAutoMass;
        mass = true;
    }
    if (a.gravityScale != rb.gravityScale || a.drag != rb.drag || a.angularDrag != rb.angularDrag || a.mass != rb.mass) {
        // What was applied before was bounded then: only a changed setting can be out of
        // range, and the mass, which is taken above as written.
        if (!rb.useAutoMass) Bound(rb.mass, -std::numeric_limits<float>::max(), kMaxMass, 1, rb, "mass");
        if (a.gravityScale != rb.gravityScale) Bound(rb.gravityScale, -kMaxGravityScale, kMaxGravityScale, 1, rb, "gravityScale");
        if (a.drag != rb.drag) Bound(rb.drag, 0, kMaxDamping, 0, rb, "drag");
        if (a.angularDrag != rb.angularDrag) Bound(rb.angularDrag, 0, kMaxDamping, 0.05f, rb, "angularDrag");
    }
    if (a.gravityScale != rb.gravityScale) { a.gravityScale = rb.gravityScale; b->SetGravityScale(rb.gravityScale); b->SetAwake(true); }
    if (a.drag != rb.drag) { a.drag = rb.drag; b->SetLinearDamping(rb.drag); }
    if (a.angularDrag != rb.angularDrag) { a.angularDrag = rb.angularDrag; b->SetAngularDamping(rb.angularDrag); }
    if (a.collisionDetectionMode != rb.collisionDetectionMode) {
        bool cont = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
        continuousBodies += cont ? 1 : -1;
        a.collisionDetectionMode = rb.collisionDetectionMode;
    }
    if (a.sleepMode != rb.sleepMode) {
        a.sleepMode = rb.sleepMode;
        b->SetSleepingAllowed(rb.sleepMode != RigidbodySleepMode2D::NeverSleep);
    }
    if (a.simulated != rb.simulated) { a.simulated = rb.simulated; b->SetEnabled(rb.simulated); }
    if (a.interpolation != rb.interpolation) {
        a.interpolation = rb.interpolation;
        rb.prevPos_ = rb.curPos_ = FromB2(b->GetPosition());
        rb.prevRot_ = rb.curRot_ = Deg(b->GetAngle());
    }
    if (mass) ApplyMass(rb);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb)
{
    auto* b = static_cast<b2Body*>(rb.body_);
    Transform& t = (*rb.tf_);
    if (!b || t.changeStamp() == rb.stamp_) return;
    // Game code moved the object: the body follows (a teleport, velocity kept).
    Vector3 p = t.position();
    float angle = NearestAngle(t.rotation(), b->GetAngle());
    b2Vec2 np = ToB2({p.x, p.y});
    if (!ValidPlace(p.x, p.y) || !std::isfinite(angle)) {
        // A broken placement would poison the whole simulation: the body stays where it was.
        Log::Once(LogLevel::Warning, "physics: " + t.GetPath() + " was moved to an invalid place; its body stays where it was");
        rb.stamp_ = t.changeStamp();
        return;
    }
    if ((np - b->GetPosition()).LengthSquared() > 1e-12f || std::fabs(angle - b->GetAngle()) > 1e-6f) {
        b->SetTransform(np, angle);
        b->SetAwake(true);
        rb.prevPos_ = rb.curPos_ = {p.x, p.y};
        rb.prevRot_ = rb.curRot_ = t.rotation();
    }
    rb.z_ = p.z;
    rb.stamp_ = t.changeStamp();
    // It may have been moved under another parent: parents are written first.
    int depth = 0;
    for (Transform* a = t.parent(); a; a = a->parent()) ++depth;
    if (depth != rb.depth_) {
        rb.depth_ = depth;
        writeOrderDirty = true;
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb)
{
    auto* b = static_cast<b2Body*>(rb.body_);
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (rb.useAutoMass) {
        b->ResetMassData();
        if (b->GetFixtureList()) rb.mass = b->GetMass();
        rb.applied_.mass = rb.mass;
        return;
    }
    // Explicit mass: the shapes give the centre and the distribution, the field the total.
    float total = 0;
    b2MassData sum{0, {0, 0}, 0};
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        total += md.mass;
        sum.center += md.mass * md.center;
        sum.I += md.I;
    }
    float m = ClampValue(rb.mass, kMinMass, kMaxMass, 1);
    b2MassData out;
    out.mass = m;
    if (total > 0 && std::isfinite(total) && sum.center.IsValid() && std::isfinite(sum.I)) {
        out.center = (1.0f / total) * sum.center;
        out.I = sum.I * (m / total);  // about the body origin, scaled with the mass
        // Box2D asserts on a moment about the centre that is not positive (it works it
        // out just so); rounding far from the origin, or a huge mass, may leave none.
        float aboutCentre = out.I - m * b2Dot(out.center, out.center);
        if (!std::isfinite(out.I) || !(aboutCentre > 0))
            out.I = m * b2Dot(out.center, out.center) + m * 0.1f * kTorqueUnits;
    } else {
        out.center = {0, 0};
        out.I = m * 0.1f * kTorqueUnits;  // a body without area still turns
    }
    if (!std::isfinite(out.I) || !out.center.IsValid()) {
        out.center = {0, 0};
        out.I = m * 0.1f * kTorqueUnits;
    }
    b->SetMassData(&out);
}

// ---- colliders --------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c)
{
    if (c.registered_) return;
    c.registered_ = true;
    c.tf_ = &c.transform();
    if (c.serial_ == 0) c.serial_ = nextSerial++;
    c.index_ = int(colliders.size());
    colliders.push_back(&c);
    MarkPending(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c)
{
    if (!c.registered_) return;
    Detach(c, true);
    c.registered_ = false;
    if (c.pending_) {
        pending.erase(std::remove(pending.begin(), pending.end(), &c), pending.end());
        c.pending_ = false;
    }
    if (c.index_ >= 0) {
        size_t i = size_t(c.index_);
        colliders[i] = colliders.back();
        colliders[i]->index_ = int(i);
        colliders.pop_back();
        c.index_ = -1;
    }
}

void PhysicsWorld::MarkPending(Collider2D& c)
{
    if (c.pending_) return;
    c.pending_ = true;
    pending.push_back(&c);
}

void PhysicsWorld::Detach(Collider2D& c, bool deliverNow)
{
    if (!c.body_) return;
    size_t firstEvent = events.size();
    auto* body = static_cast<b2Body*>(c.body_);
    for (void* f : c.fixtures_) body->DestroyFixture(static_cast<b2Fixture*>(f));
    c.fixtures_.clear();
    if (c.builtEffector_) --effectorShapes;
    c.builtEffector_ = false;
    if (c.ownStatic_) world.DestroyBody(static_cast<b2Body*>(c.ownStatic_));
    c.ownStatic_ = nullptr;
    c.body_ = nullptr;
    if (c.rigidbody_) ApplyMass(*c.rigidbody_);
    c.rigidbody_ = nullptr;
    // The contacts this collider had end now: tell the other side while both still exist.
    if (events.size() > firstEvent) {
        std::vector<Event> mine(events.begin() + long(firstEvent), events.end());
        events.resize(firstEvent);
        if (deliverNow)
            for (const Event& e : mine) DeliverEvent(e);
    }
}

void PhysicsWorld::Attach(Collider2D& c)
{
    c.pending_ = false;
    if (!c.registered_ || c.body_ || !c.isActiveAndEnabled() || c.IsDestroying()) return;
    Transform& ct = (*c.tf_);
    Rigidbody2D* rb = BodyFor(c);
    b2Body* body = rb ? static_cast<b2Body*>(rb->body_) : nullptr;
    if (rb && !body) return;  // the body registers itself and marks us again
    Vector3 at = (body ? (*rb->tf_) : ct).position();
    Frame frame = FrameOf(body ? (*rb->tf_) : ct);
    if (!ValidPlace(at.x, at.y) || !std::isfinite(frame.c) || !std::isfinite(frame.s)) {
        Log::Once(LogLevel::Warning, "physics: " + ct.GetPath() + " has an invalid placement; its collider is left out");
        return;
    }
    if (!body) {
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = frame.p;
        d.angle = Rad(ct.rotation());
        body = world.CreateBody(&d);
        c.ownStatic_ = body;
        (*c.tf_).WatchForPhysics();
    }
    c.body_ = body;
    c.rigidbody_ = rb;
    PlacementKey(ct, frame, c.builtKey_);
    c.builtLayer_ = c.gameObject().layer & 31;
    c.builtTrigger_ = c.isTrigger;
    c.builtEffector_ = c.isTrigger && c.usedByEffector;
    if (c.builtEffector_) ++effectorShapes;
    c.builtFriction_ = c.sharedMaterial ? c.sharedMaterial->friction : 0.4f;
    c.builtBounce_ = c.sharedMaterial ? c.sharedMaterial->bounciness : 0.f;
    c.builtDensity_ = c.density;
    const float density = ClampValue(c.density, 0, kMaxDensity, 0);
    if (density != std::max(c.density, 0.f))
        WarnBadValue(ct.GetPath(), "density " + std::to_string(c.density) + " is out of range; " + std::to_string(density) + " is used");
    c.builtSignature_ = c.ShapeSignature();
    c.stamp_ = ct.changeStamp();
    c.trackedHooks_ = Listeners(c);

    std::vector<ColliderShape> shapes;
    c.GetShapes(shapes);
    Vector3 lossy = ct.lossyScale();
    float radiusScale = std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    // On the body's own object the body frame is the object's: only the scale applies
    // (exactly, without a trip through world space).
    const bool ownObject = !rb || &(*rb->tf_) == &ct;
    auto toBody = [&](Vector2 local) -> b2Vec2 {
        if (ownObject) return ToB2({local.x * lossy.x, local.y * lossy.y});
        return frame.ToLocal(ToB2(ct.TransformPoint(local)));
    };
    b2FixtureDef fd;
    fd.density = density / kAreaUnits;                   // the same kilograms on a larger area
    fd.restitutionThreshold = LengthToB2(1.0f);          // slower impacts do not bounce
    fd.friction = ClampValue(c.builtFriction_, 0, kMaxFriction, 0.4f);
    fd.restitution = ClampValue(c.builtBounce_, 0, kMaxBounciness, 0);
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    fd.ignoreGroup = c.ignoreGroup_;
    std::vector<Vector2> pts;
    for (const ColliderShape& s : shapes) {
        if (s.circle) {
            b2CircleShape cs;
            cs.m_p = toBody(s.center);
            cs.m_radius = LengthToB2(s.radius * radiusScale);
            if (!(cs.m_radius > b2_linearSlop) || !std::isfinite(cs.m_radius) || !cs.m_p.IsValid()) continue;
            if (cs.m_radius + std::max(std::fabs(cs.m_p.x), std::fabs(cs.m_p.y)) > LengthToB2(kMaxShapeExtent)) {
                WarnBadValue(ct.GetPath(), "a circle reaches farther than " + std::to_string(int(kMaxShapeExtent)) +
                                               " m from its body; it is left out");
                continue;
            }
            fd.shape = &cs;
            c.fixtures_.push_back(body->CreateFixture(&fd));
            continue;
        }
        pts.clear();
        bool tooFar = false;
        for (Vector2 p : s.points) {
            b2Vec2 q = toBody(p);
            if (!q.IsValid() || std::fabs(q.x) > LengthToB2(kMaxShapeExtent) || std::fabs(q.y) > LengthToB2(kMaxShapeExtent))
                tooFar = true;
            pts.push_back(FromB2(q));
        }
        if (tooFar) {
            WarnBadValue(ct.GetPath(), "a shape reaches farther than " + std::to_string(int(kMaxShapeExtent)) +
                                           " m from its body (or is not a number); it is left out");
            continue;
        }
        // Box2D would replace a piece that collapses under welding by a unit box;
        // such pieces (tiny scale, slivers) are left out instead.
        std::vector<Vector2> hull = ConvexHull(pts);
        if (hull.size() < 3 || hull.size() > size_t(b2_maxPolygonVertices) || PolygonArea(hull) < 1e-6f) continue;
        bool welded = false;
        for (size_t i = 0; i < hull.size() && !welded; ++i)
            welded = LengthToB2((hull[i] - hull[(i + 1) % hull.size()]).magnitude()) < 2 * b2_linearSlop;
        if (welded) continue;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
        b2PolygonShape ps;
        ps.Set(v, int32(hull.size()));
        fd.shape = &ps;
        c.fixtures_.push_back(body->CreateFixture(&fd));
    }
    if (rb) ApplyMass(*rb);
}

// ---- joints ------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint2D& j)
{
    if (j.registered_) return;
    j.registered_ = true;
    j.dirty_ = true;
    j.index_ = int(joints.size());
    joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j)
{
    if (!j.registered_) return;
    DestroyJoint(j);
    j.registered_ = false;
    j.hasReference_ = false;  // enabled again, it starts from the pose it then has
    if (j.index_ >= 0) {
        size_t i = size_t(j.index_);
        joints[i] = joints.back();
        joints[i]->index_ = int(i);
        joints.pop_back();
        j.index_ = -1;
    }
}

void PhysicsWorld::DestroyJoint(Joint2D& j)
{
    if (!j.joint_) return;
    world.DestroyJoint(static_cast<b2Joint*>(j.joint_));
    j.joint_ = nullptr;
}

bool PhysicsWorld::BuildJoint(Joint2D& j)
{
    j.dirty_ = false;
    DestroyJoint(j);
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    if (!own || !own->body_) return false;
    Rigidbody2D* other = j.connectedBody.Get();
    if (j.connectedBody.WasSet() && (!other || !other->body_)) return false;  // waits for its body
    if (other == own) return false;
    detail::JointBuild b;
    b.world = &world;
    b.own = static_cast<b2Body*>(own->body_);
    b.other = other ? static_cast<b2Body*>(other->body_) : ground;
    b.ownT = &own->transform();
    b.otherT = other ? &other->transform() : nullptr;
    b.mirrored = b.ownT->IsMirrored();
    // The rest angle between the bodies is fixed when the joint is first made; a
    // rebuild for a new scale keeps it, negated when the object was mirrored.
    if (!j.hasReference_ || !(j.connectedBody == j.builtConnected_)) {
        j.referenceRad_ = b.own->GetAngle() - b.other->GetAngle();
        j.hasReference_ = true;
    } else if (b.mirrored != j.mirrored_) {
        j.referenceRad_ = -j.referenceRad_;
        // Each body's mirrored angle was unwound on its own: keep the joint angle within half a turn.
        float d = b.own->GetAngle() - b.other->GetAngle() - j.referenceRad_;
        j.referenceRad_ += d - std::remainder(d, 2 * Mathf::PI);
    }
    b.referenceAngle = j.referenceRad_;
    auto* joint = static_cast<b2Joint*>(j.Create(b));
    if (!joint) return false;
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = joint;
    j.mirrored_ = b.mirrored;
    j.builtConnected_ = j.connectedBody;
    j.builtSignature_ = j.BuildSignature();
    Vector3 s1 = b.ownT->lossyScale(), s2 = b.otherT ? b.otherT->lossyScale() : Vector3::one();
    j.builtScale_[0] = s1.x; j.builtScale_[1] = s1.y; j.builtScale_[2] = s2.x; j.builtScale_[3] = s2.y;
    return true;
}

// ---- before the step ------------------------------------------------------------------------

void PhysicsWorld::Flush(bool full)
{
    if (!pending.empty()) {
        std::vector<Collider2D*> list;
        list.swap(pending);
        for (Collider2D* c : list)
            if (c->pending_) Attach(*c);
    }
    if (!full) return;
    const float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;

    for (Rigidbody2D* rb : bodies) {
        auto* b = static_cast<b2Body*>(rb->body_);
        ApplyBodySettings(*rb);
        SyncBody(*rb);
        if (rb->hasMove_ || rb->hasMoveRotation_) {
            rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
            rb->savedAngular_ = b->GetAngularVelocity();
            // MovePosition took only valid places; the rotation is bounded here.
            b2Vec2 delta = ToB2(rb->movePosition_) - b->GetPosition();
            if (rb->hasMove_ && delta.Length() > 0.9f * b2_maxTranslation) {
                // Farther than the solver moves a body in one step: arrive by teleport.
                b->SetTransform(ToB2(rb->movePosition_), b->GetAngle());
                delta.SetZero();
            }
            if (rb->hasMove_) b->SetLinearVelocity((1.0f / dt) * delta);
            if (rb->hasMoveRotation_)
                b->SetAngularVelocity(Rad(Mathf::DeltaAngle(Deg(b->GetAngle()), rb->moveRotation_)) / dt);
            b->SetAwake(true);
        }
    }

    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
        if (!c->body_) continue;
        int layer = c->gameObject().layer & 31;
        if (layer != c->builtLayer_) {
            c->builtLayer_ = layer;
            for (void* f : c->fixtures_) static_cast<b2Fixture*>(f)->Refilter();
        }
        float friction = c->sharedMaterial ? c->sharedMaterial->friction : 0.4f;
        float bounce = c->sharedMaterial ? c->sharedMaterial->bounciness : 0.f;
        if (friction != c->builtFriction_ || bounce != c->builtBounce_) {
            c->builtFriction_ = friction;
            c->builtBounce_ = bounce;
            for (void* f : c->fixtures_) {
                static_cast<b2Fixture*>(f)->SetFriction(ClampValue(friction, 0, kMaxFriction, 0.4f));
                static_cast<b2Fixture*>(f)->SetRestitution(ClampValue(bounce, 0, kMaxBounciness, 0));
            }
        }
        bool rebuild = c->isTrigger != c->builtTrigger_ || c->density != c->builtDensity_ ||
                       (c->isTrigger && c->usedByEffector) != c->builtEffector_ ||
                       c->ShapeSignature() != c->builtSignature_;
        Transform& ct = (*c->tf_);
        if (!rebuild && ct.changeStamp() != c->stamp_) {
            c->stamp_ = ct.changeStamp();
            if (c->ownStatic_) {
                auto* sb = static_cast<b2Body*>(c->ownStatic_);
                Vector3 p = ct.position();
                float angle = NearestAngle(ct.rotation(), sb->GetAngle());
                if (ValidPlace(p.x, p.y) && std::isfinite(angle) &&
                    ((ToB2({p.x, p.y}) - sb->GetPosition()).LengthSquared() > 1e-12f || std::fabs(angle - sb->GetAngle()) > 1e-6f))
                    sb->SetTransform(ToB2({p.x, p.y}), angle);
            }
            float key[6];
            PlacementKey(ct, c->ownStatic_ ? FrameOf(ct) : FrameOf(c->rigidbody_->transform()), key);
            if (BodyFor(*c) != c->rigidbody_) {
                rebuild = true;  // moved under another body (or out from under its own)
            } else if (KeyDiffers(key, c->builtKey_)) {
                rebuild = true;
                geometryChanged = true;
            }
        }
        if (rebuild) {
            Detach(*c, false);
            Attach(*c);
        }
    }

    for (size_t i = 0; i < joints.size(); ++i) {
        Joint2D* j = joints[i];
        bool rebuild = j->dirty_ || !j->joint_;
        if (!rebuild && j->BuildSignature() != j->builtSignature_) rebuild = true;
        if (!rebuild && geometryChanged) {
            Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
            Rigidbody2D* other = j->connectedBody.Get();
            Vector3 s1 = own ? own->transform().lossyScale() : Vector3::one();
            Vector3 s2 = other ? other->transform().lossyScale() : Vector3::one();
            rebuild = s1.x != j->builtScale_[0] || s1.y != j->builtScale_[1] || s2.x != j->builtScale_[2] ||
                      s2.y != j->builtScale_[3];
        }
        // A body that went away took its joint along (SayGoodbye), so only a new connected body is left to notice.
        if (!rebuild && !(j->connectedBody == j->builtConnected_)) rebuild = true;
        if (rebuild) {
            BuildJoint(*j);
            continue;
        }
        detail::JointBuild b;
        b.world = &world;
        b.mirrored = j->mirrored_;
        j->Sync(b);
    }
    geometryChanged = false;
}

void PhysicsWorld::SyncForQuery()
{
    Flush(false);
    // Only transforms placing a body count, each once since the last catch-up (pictures,
    // effects and the HUD move all the time in between); new bodies start where they stand.
    const std::vector<Transform*>& moved = detail::PhysicsMoved();
    if (moved.empty()) return;
    if (moved.size() > 16 && moved.size() * 8 > bodies.size()) {
        // Game code moved most bodies: one pass over them all is cheaper.
        for (Rigidbody2D* rb : bodies) SyncBody(*rb);
        for (Collider2D* c : colliders)
            if (c->ownStatic_) MoveOwnStatic(*c);
    } else {
        for (Transform* t : moved) SyncPlacedUnder(*t);
    }
    detail::ClearPhysicsMoved();
}

void PhysicsWorld::SyncPlacedUnder(Transform& t)
{
    for (const auto& comp : t.gameObject().components()) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) SyncBody(*rb);
        else if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->ownStatic_) MoveOwnStatic(*c);
    }
    for (Transform* child : t.children()) SyncPlacedUnder(*child);
}

void PhysicsWorld::MoveOwnStatic(Collider2D& c)
{
    Transform& ct = (*c.tf_);
    if (ct.changeStamp() == c.stamp_) return;
    auto* sb = static_cast<b2Body*>(c.ownStatic_);
    Vector3 p = ct.position();
    float angle = NearestAngle(ct.rotation(), sb->GetAngle());
    if (ValidPlace(p.x, p.y) && std::isfinite(angle) &&
        ((ToB2({p.x, p.y}) - sb->GetPosition()).LengthSquared() > 1e-12f || std::fabs(angle - sb->GetAngle()) > 1e-6f))
        sb->SetTransform(ToB2({p.x, p.y}), angle);  // the stamp stays: the next step still checks its scale
}

void PhysicsWorld::SyncCollider(Collider2D& c)
{
    if (c.pending_) Flush(false);
    if (detail::PhysicsMoved().empty()) return;  // nothing placing a body moved since the physics caught up
    if (c.rigidbody_) SyncBody(*c.rigidbody_);
    else if (c.ownStatic_) MoveOwnStatic(c);
}

void PhysicsWorld::ApplyEffectors()
{
    if (effectorShapes == 0) return;
    // Bodies inside each effector's trigger, each pushed once per effector.
    std::vector<std::pair<PointEffector2D*, b2Body*>> done;
    for (auto& [key, p] : pairs) {
        if (!p.trigger) continue;
        for (int side = 0; side < 2; ++side) {
            Collider2D* trig = side ? p.b : p.a;
            Collider2D* other = side ? p.a : p.b;
            if (!trig->isTrigger || !trig->usedByEffector) continue;
            auto* eff = trig->GetComponent<PointEffector2D>();
            if (!eff || !eff->isActiveAndEnabled() || !other->rigidbody_) continue;
            auto* b = static_cast<b2Body*>(other->rigidbody_->body_);
            if (!b || b->GetType() != b2_dynamicBody) continue;
            if (!((eff->colliderMask >> (other->builtLayer_ & 31)) & 1)) continue;
            if (std::find(done.begin(), done.end(), std::make_pair(eff, b)) != done.end()) continue;
            done.emplace_back(eff, b);
            Vector3 c3 = trig->transform().position();
            b2Vec2 centre = ToB2({c3.x, c3.y});
            b2Vec2 d = b->GetWorldCenter() - centre;
            float dist = d.Length();
            b2Vec2 dir = dist > 1e-5f ? (1.0f / dist) * d : b2Vec2(0, 1);
            dist = LengthFromB2(dist);
            float scaled = std::max(dist * eff->distanceScale, 0.05f);
            float mag = ClampValue(eff->forceMagnitude, -kMaxForce, kMaxForce, 0);
            if (float var = ClampValue(eff->forceVariation, -kMaxForce, kMaxForce, 0); var != 0) mag += Random::Range(0.f, var);
            if (eff->forceMode == EffectorForceMode2D::InverseLinear) mag /= scaled;
            else if (eff->forceMode == EffectorForceMode2D::InverseSquared) mag /= scaled * scaled;
            if (!std::isfinite(scaled)) mag = 0;
            mag = ClampValue(mag, -kMaxForce, kMaxForce, 0);
            b->ApplyForceToCenter(LengthToB2(mag) * dir, true);
            float drag = ClampValue(eff->drag, 0, kMaxDamping, 0), angularDrag = ClampValue(eff->angularDrag, 0, kMaxDamping, 0);
            if (drag > 0) b->ApplyForceToCenter(-drag * b->GetMass() * b->GetLinearVelocity(), true);
            if (angularDrag > 0) b->ApplyTorque(-angularDrag * b->GetInertia() * b->GetAngularVelocity(), true);
        }
    }
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    Flush(true);
    ApplyEffectors();
    if (continuousBodies > 0) RecordSweeps(dt);
    stepping = true;
    ++stepCount;
    timespec t0, t1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    world.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    lastSolverSeconds = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) * 1e-9;
    stepping = false;
    if (!sweeps.empty()) SweepFastBodies(dt);
    WritePoses(dt);
    CheckJointBreaks(dt);
    const double h0 = CpuSeconds();
    DeliverEvents();
    handlerSeconds += CpuSeconds() - h0;
    DeliverStays();
}

void PhysicsWorld::WritePoses(float)
{
    if (writeOrderDirty) {
        writeOrder = bodies;
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
        writeOrderDirty = false;
    }
    for (Rigidbody2D* rb : writeOrder) {
        auto* b = static_cast<b2Body*>(rb->body_);
        if (rb->hasMove_ || rb->hasMoveRotation_) {
            if (rb->hasMove_) b->SetLinearVelocity(ToB2(rb->savedVelocity_));
            if (rb->hasMoveRotation_) b->SetAngularVelocity(rb->savedAngular_);
            rb->hasMove_ = rb->hasMoveRotation_ = false;
        }
        if (!b->IsAwake() || b->GetType() == b2_staticBody || !b->IsEnabled()) {
            rb->velocity_ = FromB2(b->GetLinearVelocity());
            rb->angularVelocity_ = Deg(b->GetAngularVelocity());
            rb->prevPos_ = rb->curPos_;
            rb->prevRot_ = rb->curRot_;
            continue;
        }
        Vector2 p = FromB2(b->GetPosition());
        float deg = Deg(b->GetAngle());
        rb->velocity_ = FromB2(b->GetLinearVelocity());
        rb->angularVelocity_ = Deg(b->GetAngularVelocity());
        rb->prevPos_ = rb->curPos_;
        rb->prevRot_ = rb->curRot_;
        rb->curPos_ = p;
        rb->curRot_ = deg;
        (*rb->tf_).SetPositionAndRotation({p.x, p.y, rb->z_}, deg);
    }
    // Whatever changes the stamps from here to the next step is game code.
    for (Rigidbody2D* rb : bodies) rb->stamp_ = (*rb->tf_).changeStamp();
    for (Collider2D* c : colliders) c->stamp_ = (*c->tf_).changeStamp();
    detail::ClearPhysicsMoved();  // every body is where its transform says
}

void PhysicsWorld::Interpolate()
{
    const float dt = Time::fixedDeltaTime();
    if (dt <= 0) return;
    float alpha = Mathf::Clamp01(float((Time::timeAsDouble() - double(Time::fixedTime())) / dt));
    for (Rigidbody2D* rb : bodies) {
        if (rb->interpolation == RigidbodyInterpolation2D::None) continue;
        auto* b = static_cast<b2Body*>(rb->body_);
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        // Moved by game code since the step: its own placement wins (the next step teleports it).
        if ((*rb->tf_).changeStamp() != rb->stamp_) continue;
        // A sleeping body is shown at rest once, then left alone (piles sleep).
        if (!b->IsAwake() && rb->prevPos_ == rb->curPos_ && rb->prevRot_ == rb->curRot_) {
            if (rb->restShown_) continue;
            rb->restShown_ = true;
        } else {
            rb->restShown_ = false;
        }
        Vector2 p;
        float r;
        if (rb->interpolation == RigidbodyInterpolation2D::Interpolate) {
            p = Vector2::Lerp(rb->prevPos_, rb->curPos_, alpha);
            r = rb->prevRot_ + (rb->curRot_ - rb->prevRot_) * alpha;
        } else {
            p = rb->curPos_ + FromB2(b->GetLinearVelocity()) * (alpha * dt);
            r = rb->curRot_ + Deg(b->GetAngularVelocity()) * alpha * dt;
        }
        Transform& t = (*rb->tf_);
        // Colliders game code has not touched since the step move with the body, not on it:
        // nothing for the next step to rebuild.
        std::vector<Collider2D*>& still = interpolatedColliders;
        still.clear();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f); c && (still.empty() || still.back() != c) && (*c->tf_).changeStamp() == c->stamp_)
                still.push_back(c);
        // The body is caught up with at once: a query in the next frame need not look at it.
        detail::SetPoseForPhysics(t, {p.x, p.y, rb->z_}, r);
        rb->stamp_ = t.changeStamp();
        for (Collider2D* c : still) c->stamp_ = (*c->tf_).changeStamp();
    }
}

void PhysicsWorld::CheckJointBreaks(float dt)
{
    std::vector<Ref<Joint2D>> broken;
    const float invDt = 1.0f / dt;
    for (Joint2D* j : joints) {
        // Infinity, NaN and the largest float all mean unbreakable.
        bool byForce = j->breakForce < Joint2D::kUnbreakable, byTorque = j->breakTorque < Joint2D::kUnbreakable;
        if (!j->joint_ || (!byForce && !byTorque)) continue;
        auto* bj = static_cast<b2Joint*>(j->joint_);
        float force = LengthFromB2(bj->GetReactionForce(invDt).Length());
        float torque = std::fabs(bj->GetReactionTorque(invDt)) / kTorqueUnits;
        if ((byForce && force > j->breakForce) || (byTorque && torque > j->breakTorque)) broken.emplace_back(j);
    }
    for (const Ref<Joint2D>& r : broken) {
        Joint2D* j = r.Get();
        if (!j) continue;
        DestroyJoint(*j);
        j->dirty_ = false;
        GameObject* go = &j->gameObject();
        detail::ForEachComponent(go, [&](Component& c) { c.OnJointBreak2D(*j); });
        // Whoever holds the joint now finds it gone.
        if (Joint2D* still = r.Get()) {
            RemoveJoint(*still);
            DestroyImmediate(still);
        }
    }
}

// ---- the system ---------------------------------------------------------------------------------

namespace {
PhysicsSystem* g_system = nullptr;
}

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) { g_system = this; }
PhysicsSystem::~PhysicsSystem()
{
    world_.reset();
    if (g_system == this) g_system = nullptr;
}
PhysicsSystem* PhysicsSystem::Current() { return g_system; }
void PhysicsSystem::FixedStep(float dt)
{
    const double t0 = CpuSeconds(), h0 = world_->handlerSeconds;
    world_->Step(dt);
    world_->workSeconds += CpuSeconds() - t0 - (world_->handlerSeconds - h0);
}
void PhysicsSystem::Render()
{
    const double t0 = CpuSeconds();
    world_->Interpolate();
    world_->workSeconds += CpuSeconds() - t0;
}
void PhysicsSystem::SceneUnloaded() { world_->SceneUnloaded(); }
int PhysicsSystem::bodyCount() const { return int(world_->bodies.size()); }
int PhysicsSystem::contactCount() const { return world_->world.GetContactCount(); }
double PhysicsSystem::lastSolverSeconds() const { return world_->lastSolverSeconds; }
double PhysicsSystem::workSeconds() const { return world_->workSeconds; }

}  // namespace plinthar
