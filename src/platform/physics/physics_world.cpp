#include "platform/physics/physics_world.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <typeindex>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/point_effector2d.h"
#include "platform/physics/shape_tools.h"

namespace plinthar {

// ---- which hooks an object listens to ------------------------------------------------
//
// Building contact reports for objects nobody listens to would cost more than the
// simulation of a settled pile, so the layer works out once per component type
// which contact hooks it overrides (by comparing the hook it would run with the
// one a Transform runs, which never overrides them).

namespace {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using CollisionFn = void (*)(Component*, const Collision2D&);
using TriggerFn = void (*)(Component*, Collider2D&);
using JointFn = void (*)(Component*, Joint2D&);

uint8_t OverriddenHooks(Component* c, Component* plain)
{
    uint8_t f = 0;
    auto coll = [&](void (Component::*pmf)(const Collision2D&)) { return CollisionFn(c->*pmf) != CollisionFn(plain->*pmf); };
    auto trig = [&](void (Component::*pmf)(Collider2D&)) { return TriggerFn(c->*pmf) != TriggerFn(plain->*pmf); };
    if (coll(&Component::OnCollisionEnter2D)) f |= kHookCollisionEnter;
    if (coll(&Component::OnCollisionStay2D)) f |= kHookCollisionStay;
    if (coll(&Component::OnCollisionExit2D)) f |= kHookCollisionExit;
    if (trig(&Component::OnTriggerEnter2D)) f |= kHookTriggerEnter;
    if (trig(&Component::OnTriggerStay2D)) f |= kHookTriggerStay;
    if (trig(&Component::OnTriggerExit2D)) f |= kHookTriggerExit;
    void (Component::*jb)(Joint2D&) = &Component::OnJointBreak2D;
    if (JointFn(c->*jb) != JointFn(plain->*jb)) f |= kHookJointBreak;
    return f;
}
#pragma GCC diagnostic pop
#else
uint8_t OverriddenHooks(Component*, Component*) { return 0x7f; }
#endif

uint8_t TypeHooks(Component* c, Component* plain)
{
    static std::unordered_map<std::type_index, uint8_t> cache;
    auto [it, added] = cache.try_emplace(std::type_index(typeid(*c)), 0);
    if (added) it->second = OverriddenHooks(c, plain);
    return it->second;
}

PhysicsWorld* g_current = nullptr;

float Deg(float rad) { return rad * Mathf::Rad2Deg; }
float Rad(float deg) { return deg * Mathf::Deg2Rad; }

Frame FrameOf(const Transform& t)
{
    Frame f;
    Vector3 p = t.position();
    f.p = {p.x, p.y};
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

/// Angle in radians equal to `deg` modulo a turn, nearest to `near` (keeps joint angles continuous).
float NearestAngle(float deg, float nearRad)
{
    float r = Rad(deg);
    const float turn = 2 * Mathf::PI;
    return r + turn * std::round((nearRad - r) / turn);
}

template <class F>
void ForEachComponent(GameObject* go, F&& f)
{
    if (!go) return;
    Ref<GameObject> alive(go);
    for (size_t i = 0; alive && !go->IsDestroying() && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c && !c->IsDestroying()) f(*c);
    }
}

}  // namespace

uint8_t ObjectHookFlags(GameObject& go, uint64_t& cachedCount, uint8_t& cachedFlags)
{
    const auto& comps = go.components();
    if (comps.size() == cachedCount) return cachedFlags;
    uint8_t f = 0;
    Component* plain = &go.transform();
    for (const auto& c : comps)
        if (c && c.get() != plain) f |= TypeHooks(c.get(), plain);
    cachedCount = comps.size();
    cachedFlags = f;
    return f;
}

uint8_t PhysicsWorld::Listeners(Collider2D& c)
{
    uint8_t f = ObjectHookFlags(c.gameObject(), c.hookCount_, c.hookFlags_);
    if (Rigidbody2D* rb = c.rigidbody_; rb && &rb->gameObject() != &c.gameObject())
        f |= ObjectHookFlags(rb->gameObject(), rb->hookCount_, rb->hookFlags_);
    return f;
}

// ---- the world ------------------------------------------------------------------------

namespace detail {
void CopyLayerSettings(std::array<uint32_t, 32>& mask, std::array<std::string, 32>& names);
}

PhysicsWorld::PhysicsWorld() : world(b2Vec2(0, -9.81f))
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
    Vector3 p = t.position();
    b2BodyDef d;
    d.position = {p.x, p.y};
    d.angle = Rad(t.rotation());
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(d.angle)) {
        Log::Once(LogLevel::Warning, "physics: " + t.GetPath() + " has an invalid placement; its body starts at the origin");
        d.position.SetZero();
        d.angle = 0;
    }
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
    for (Joint2D* j : joints) j->dirty_ = j->dirty_ || !j->joint_;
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
    b2Vec2 np{p.x, p.y};
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle) || std::fabs(p.x) > 1e7f || std::fabs(p.y) > 1e7f) {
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
    float m = std::max(rb.mass, 1e-4f);
    b2MassData out;
    out.mass = m;
    if (total > 0) {
        out.center = (1.0f / total) * sum.center;
        out.I = sum.I * (m / total);  // about the body origin, scaled with the mass
    } else {
        out.center = {0, 0};
        out.I = m * 0.1f;  // a body without area still turns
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
    Frame frame = FrameOf(body ? (*rb->tf_) : ct);
    if (!std::isfinite(frame.p.x) || !std::isfinite(frame.p.y) || !std::isfinite(frame.c) || !std::isfinite(frame.s)) {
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
    c.builtSignature_ = c.ShapeSignature();
    c.stamp_ = ct.changeStamp();

    std::vector<ColliderShape> shapes;
    c.GetShapes(shapes);
    Vector3 lossy = ct.lossyScale();
    float radiusScale = std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    // On the body's own object the body frame is the object's: only the scale applies
    // (exactly, without a trip through world space).
    const bool ownObject = !rb || &(*rb->tf_) == &ct;
    auto toBody = [&](Vector2 local) -> b2Vec2 {
        if (ownObject) return {local.x * lossy.x, local.y * lossy.y};
        return frame.ToLocal(ToB2(ct.TransformPoint(local)));
    };
    b2FixtureDef fd;
    fd.density = std::max(c.density, 0.f);
    fd.friction = c.builtFriction_;
    fd.restitution = c.builtBounce_;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    std::vector<Vector2> pts;
    for (const ColliderShape& s : shapes) {
        if (s.circle) {
            b2CircleShape cs;
            cs.m_p = toBody(s.center);
            cs.m_radius = s.radius * radiusScale;
            if (!(cs.m_radius > b2_linearSlop) || !std::isfinite(cs.m_radius) || !cs.m_p.IsValid()) continue;
            fd.shape = &cs;
            c.fixtures_.push_back(body->CreateFixture(&fd));
            continue;
        }
        pts.clear();
        for (Vector2 p : s.points) pts.push_back(FromB2(toBody(p)));
        // Box2D would replace a piece that collapses under welding by a unit box;
        // such pieces (tiny scale, slivers) are left out instead.
        std::vector<Vector2> hull = ConvexHull(pts);
        if (hull.size() < 3 || hull.size() > size_t(b2_maxPolygonVertices) || PolygonArea(hull) < 1e-6f) continue;
        bool welded = false;
        for (size_t i = 0; i < hull.size() && !welded; ++i)
            welded = (hull[i] - hull[(i + 1) % hull.size()]).sqrMagnitude() < 4 * b2_linearSlop * b2_linearSlop;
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
                static_cast<b2Fixture*>(f)->SetFriction(friction);
                static_cast<b2Fixture*>(f)->SetRestitution(bounce);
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
                if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle) &&
                    ((b2Vec2{p.x, p.y} - sb->GetPosition()).LengthSquared() > 1e-12f || std::fabs(angle - sb->GetAngle()) > 1e-6f))
                    sb->SetTransform({p.x, p.y}, angle);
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
    for (Rigidbody2D* rb : bodies) SyncBody(*rb);
    for (Collider2D* c : colliders)
        if (c->ownStatic_) MoveOwnStatic(*c);
}

void PhysicsWorld::MoveOwnStatic(Collider2D& c)
{
    Transform& ct = (*c.tf_);
    if (ct.changeStamp() == c.stamp_) return;
    auto* sb = static_cast<b2Body*>(c.ownStatic_);
    Vector3 p = ct.position();
    float angle = NearestAngle(ct.rotation(), sb->GetAngle());
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle) &&
        ((b2Vec2{p.x, p.y} - sb->GetPosition()).LengthSquared() > 1e-12f || std::fabs(angle - sb->GetAngle()) > 1e-6f))
        sb->SetTransform({p.x, p.y}, angle);  // the stamp stays: the next step still checks its scale
}

void PhysicsWorld::SyncCollider(Collider2D& c)
{
    if (c.pending_) Flush(false);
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
            b2Vec2 centre{c3.x, c3.y};
            b2Vec2 d = b->GetWorldCenter() - centre;
            float dist = d.Length();
            b2Vec2 dir = dist > 1e-5f ? (1.0f / dist) * d : b2Vec2(0, 1);
            float scaled = std::max(dist * eff->distanceScale, 0.05f);
            float mag = eff->forceMagnitude;
            if (eff->forceVariation != 0) mag += Random::Range(0.f, eff->forceVariation);
            if (eff->forceMode == EffectorForceMode2D::InverseLinear) mag /= scaled;
            else if (eff->forceMode == EffectorForceMode2D::InverseSquared) mag /= scaled * scaled;
            b->ApplyForceToCenter(mag * dir, true);
            if (eff->drag > 0) b->ApplyForceToCenter(-eff->drag * b->GetMass() * b->GetLinearVelocity(), true);
            if (eff->angularDrag > 0) b->ApplyTorque(-eff->angularDrag * b->GetInertia() * b->GetAngularVelocity(), true);
        }
    }
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    Flush(true);
    ApplyEffectors();
    if (continuousBodies > 0) RecordSweeps();
    stepping = true;
    ++stepCount;
    timespec t0, t1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    world.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    lastSolverSeconds = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) * 1e-9;
    stepping = false;
    if (!sweeps.empty()) SweepFastBodies();
    WritePoses(dt);
    CheckJointBreaks(dt);
    DeliverEvents();
    DeliverStays();
}

// ---- continuous detection -------------------------------------------------------------------
//
// Box2D's own continuous pass rescans every contact of the world for every
// impact it finds, which in a pile costs more than the rest of the step. The
// layer sweeps only the continuous bodies that moved farther in a step than
// half their own size: each is swept from where it started to where it ended
// against the shapes in its path, and one that would have passed through
// something is put back where it first touches it, keeping its velocity. The
// next step then finds that contact with the full impact speed.

void PhysicsWorld::RecordSweeps()
{
    sweeps.clear();
    for (Rigidbody2D* rb : bodies) {
        if (rb->applied_.collisionDetectionMode != CollisionDetectionMode2D::Continuous) continue;
        auto* b = static_cast<b2Body*>(rb->body_);
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->IsAwake()) continue;
        float extent = b2_maxFloat;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
            b2Vec2 e = box.GetExtents();
            extent = std::min({extent, e.x, e.y});
        }
        if (extent == b2_maxFloat) continue;
        sweeps.push_back({b, b->GetWorldCenter(), b->GetAngle(), std::max(extent, b2_linearSlop)});
    }
}

void PhysicsWorld::SweepFastBodies()
{
    bool moved = false;
    for (const Sweep& s : sweeps) {
        b2Body* b = s.body;
        b2Vec2 c1 = b->GetWorldCenter();
        float a1 = b->GetAngle();
        if ((c1 - s.c0).LengthSquared() < 0.25f * s.extent * s.extent) continue;  // slow enough for discrete steps
        b2Sweep mine;
        mine.localCenter = b->GetLocalCenter();
        mine.c0 = s.c0;
        mine.c = c1;
        mine.a0 = s.a0;
        mine.a = a1;
        mine.alpha0 = 0;
        // Everything in the swept box is a candidate.
        b2Transform x0;
        x0.q.Set(s.a0);
        x0.p = s.c0 - b2Mul(x0.q, mine.localCenter);
        b2AABB sweptBox;
        bool first = true;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB a, z;
            f->GetShape()->ComputeAABB(&a, x0, 0);
            f->GetShape()->ComputeAABB(&z, b->GetTransform(), 0);
            a.Combine(z);
            if (first) sweptBox = a;
            else sweptBox.Combine(a);
            first = false;
        }
        struct Query final : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* f) override { found.push_back(f); return true; }
        } q;
        world.QueryAABB(&q, sweptBox);
        float tMin = 1;
        for (b2Fixture* other : q.found) {
            b2Body* ob = other->GetBody();
            if (ob == b || other->IsSensor()) continue;
            bool jointed = false;
            for (b2JointEdge* je = b->GetJointList(); je && !jointed; je = je->next)
                jointed = je->other == ob && !je->joint->GetCollideConnected();
            if (jointed) continue;
            b2Sweep theirs;
            theirs.localCenter = ob->GetLocalCenter();
            theirs.c0 = theirs.c = ob->GetWorldCenter();
            theirs.a0 = theirs.a = ob->GetAngle();
            theirs.alpha0 = 0;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (f->IsSensor() || !ShouldCollide(f, other)) continue;
                b2TOIInput in;
                in.proxyA.Set(f->GetShape(), 0);
                in.proxyB.Set(other->GetShape(), 0);
                in.sweepA = mine;
                in.sweepB = theirs;
                in.tMax = tMin;
                b2TOIOutput out;
                b2TimeOfImpact(&out, &in);
                // Touching at the very start is an ordinary contact: the solver has it.
                if (out.state == b2TOIOutput::e_touching && out.t > 0 && out.t < tMin) tMin = out.t;
            }
        }
        if (tMin >= 1) continue;
        b2Vec2 c = s.c0 + tMin * (c1 - s.c0);
        float a = s.a0 + tMin * (a1 - s.a0);
        b2Rot r(a);
        b->SetTransform(c - b2Mul(r, mine.localCenter), a);
        moved = true;
    }
    if (moved) {
        // A new shape makes the next step look for new contacts first, so the one
        // just reached is found before it is integrated again.
        b2CircleShape dot;
        dot.m_radius = b2_linearSlop;
        b2FixtureDef fd;
        fd.shape = &dot;
        fd.isSensor = true;
        ground->DestroyFixture(ground->CreateFixture(&fd));
    }
    sweeps.clear();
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
        b2Vec2 p = b->GetPosition();
        float deg = Deg(b->GetAngle());
        rb->velocity_ = FromB2(b->GetLinearVelocity());
        rb->angularVelocity_ = Deg(b->GetAngularVelocity());
        rb->prevPos_ = rb->curPos_;
        rb->prevRot_ = rb->curRot_;
        rb->curPos_ = {p.x, p.y};
        rb->curRot_ = deg;
        (*rb->tf_).SetPositionAndRotation({p.x, p.y, rb->z_}, deg);
    }
    // Whatever changes the stamps from here to the next step is game code.
    for (Rigidbody2D* rb : bodies) rb->stamp_ = (*rb->tf_).changeStamp();
    for (Collider2D* c : colliders) c->stamp_ = (*c->tf_).changeStamp();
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
        t.SetPositionAndRotation({p.x, p.y, rb->z_}, r);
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
        float force = bj->GetReactionForce(invDt).Length();
        float torque = std::fabs(bj->GetReactionTorque(invDt));
        if ((byForce && force > j->breakForce) || (byTorque && torque > j->breakTorque)) broken.emplace_back(j);
    }
    for (const Ref<Joint2D>& r : broken) {
        Joint2D* j = r.Get();
        if (!j) continue;
        DestroyJoint(*j);
        j->dirty_ = false;
        GameObject* go = &j->gameObject();
        ForEachComponent(go, [&](Component& c) { c.OnJointBreak2D(*j); });
        // Whoever holds the joint now finds it gone.
        if (Joint2D* still = r.Get()) {
            RemoveJoint(*still);
            DestroyImmediate(still);
        }
    }
}

// ---- contacts ------------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb)
{
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (!LayersCollide(a->builtLayer_, b->builtLayer_)) return false;
    if (IsIgnored(*a, *b)) return false;
    return true;
}

void PhysicsWorld::QueueContactEvent(EventKind kind, b2Contact* contact, Collider2D* a, Collider2D* b, bool withPoints)
{
    Event e;
    e.kind = kind;
    e.a = Ref<Collider2D>(a);
    e.b = Ref<Collider2D>(b);
    e.rawA = a;
    e.rawB = b;
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    bool flipped = ColliderOf(contact->GetFixtureA()) != a;
    if (flipped) std::swap(ba, bb);
    b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    if (withPoints) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        e.pointCount = n;
        e.normal = flipped ? -wm.normal : wm.normal;
        for (int i = 0; i < n; ++i) {
            e.points[i] = wm.points[i];
            e.separations[i] = wm.separations[i];
        }
        if (n == 2) at = 0.5f * (wm.points[0] + wm.points[1]);
        else if (n == 1) at = wm.points[0];
    }
    e.relVel = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
    events.push_back(e);
}

void PhysicsWorld::BeginContact(b2Contact* contact)
{
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Most contacts in a pile have nobody listening: those are not tracked at all.
    if (!Tracked(*ca, *cb, trigger)) return;
    Pair& p = pairs[PairKey(ca->serial_, cb->serial_)];
    if (p.count++ > 0) return;
    if (ca->serial_ > cb->serial_) std::swap(ca, cb);
    p.a = ca;
    p.b = cb;
    p.trigger = trigger;
    p.began = stepCount;
    if ((Listeners(*ca) | Listeners(*cb)) & (trigger ? kHookTriggerStay : kHookCollisionStay))
        stayPairs.insert(PairKey(ca->serial_, cb->serial_));
    uint8_t want = trigger ? kHookTriggerEnter : kHookCollisionEnter;
    if ((Listeners(*ca) | Listeners(*cb)) & want)
        QueueContactEvent(trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, contact, ca, cb, !trigger);
}

void PhysicsWorld::EndContact(b2Contact* contact)
{
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    auto it = pairs.find(PairKey(ca->serial_, cb->serial_));
    if (it == pairs.end()) return;
    if (--it->second.count > 0) return;
    Pair p = it->second;
    stayPairs.erase(it->first);
    pairs.erase(it);
    uint8_t want = p.trigger ? kHookTriggerExit : kHookCollisionExit;
    if ((Listeners(*p.a) | Listeners(*p.b)) & want)
        QueueContactEvent(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, contact, p.a, p.b, false);
}

void PhysicsWorld::SayGoodbye(b2Joint* joint)
{
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->dirty_ = true;
    }
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture)
{
    Collider2D* c = ColliderOf(fixture);
    if (!c) return;
    c->fixtures_.erase(std::remove(c->fixtures_.begin(), c->fixtures_.end(), fixture), c->fixtures_.end());
    if (c->fixtures_.empty() && !c->ownStatic_) {
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        if (c->registered_) MarkPending(*c);
    }
}

// ---- delivery ----------------------------------------------------------------------------------

namespace {

void FillCollision(Collision2D& col, Collider2D* other, Collider2D* self)
{
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = self->attachedRigidbody();
    col.gameObject = &other->gameObject();
    col.transform = &other->transform();
}

template <class F>
void ToSide(Collider2D* c, F&& f)
{
    GameObject* go = &c->gameObject();
    Rigidbody2D* rb = c->attachedRigidbody();
    GameObject* rgo = rb ? &rb->gameObject() : nullptr;
    Ref<GameObject> second(rgo != go ? rgo : nullptr);
    ForEachComponent(go, f);
    if (GameObject* g = second.Get()) ForEachComponent(g, f);
}

}  // namespace

void PhysicsWorld::DeliverEvent(const Event& e)
{
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) return;
    Ref<Collider2D> ra(a), rb(b);
    switch (e.kind) {
    case EventKind::TriggerEnter:
        ToSide(a, [&](Component& c) { if (Collider2D* o = rb.Get()) c.OnTriggerEnter2D(*o); });
        if (ra && rb) ToSide(b, [&](Component& c) { if (Collider2D* o = ra.Get()) c.OnTriggerEnter2D(*o); });
        return;
    case EventKind::TriggerExit:
        ToSide(a, [&](Component& c) { if (Collider2D* o = rb.Get()) c.OnTriggerExit2D(*o); });
        if (ra && rb) ToSide(b, [&](Component& c) { if (Collider2D* o = ra.Get()) c.OnTriggerExit2D(*o); });
        return;
    case EventKind::CollisionEnter:
    case EventKind::CollisionExit: {
        bool enter = e.kind == EventKind::CollisionEnter;
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side ? rb.Get() : ra.Get();
            Collider2D* other = side ? ra.Get() : rb.Get();
            if (!self || !other) return;
            Collision2D col;
            FillCollision(col, other, self);
            // Stored from a's point of view; b sees everything the other way round.
            float sign = side ? 1.f : -1.f;
            col.relativeVelocity = FromB2(e.relVel) * (side ? -1.f : 1.f);
            for (int i = 0; i < e.pointCount; ++i) {
                ContactPoint2D cp;
                cp.point = FromB2(e.points[i]);
                cp.normal = FromB2(e.normal) * sign;
                cp.separation = e.separations[i];
                cp.relativeVelocity = col.relativeVelocity;
                cp.collider = other;
                cp.otherCollider = self;
                col.contacts.push_back(cp);
            }
            Ref<Collider2D> rself(self);
            ToSide(self, [&](Component& c) {
                if (!rself) return;
                if (enter) c.OnCollisionEnter2D(col);
                else c.OnCollisionExit2D(col);
            });
        }
        return;
    }
    }
}

void PhysicsWorld::DeliverEvents()
{
    if (delivering) return;
    delivering = true;
    // Events raised by the callbacks themselves are delivered in the same pass.
    for (size_t i = 0; i < events.size(); ++i) {
        Event e = events[i];
        DeliverEvent(e);
    }
    events.clear();
    delivering = false;
}

bool PhysicsWorld::Tracked(Collider2D& a, Collider2D& b, bool trigger)
{
    constexpr uint8_t kCollisionHooks = kHookCollisionEnter | kHookCollisionStay | kHookCollisionExit;
    return trigger || ((Listeners(a) | Listeners(b)) & kCollisionHooks);
}

void PhysicsWorld::RescanPairs()
{
    // Objects or components came or went: someone may listen to a contact that was
    // not tracked. Rebuilt from the touching contacts, keeping when each pair began.
    std::unordered_map<uint64_t, Pair> now;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Collider2D* ca = ColliderOf(c->GetFixtureA());
        Collider2D* cb = ColliderOf(c->GetFixtureB());
        if (!ca || !cb || ca == cb) continue;
        bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        if (!Tracked(*ca, *cb, trigger)) continue;
        uint64_t key = PairKey(ca->serial_, cb->serial_);
        Pair& p = now[key];
        if (p.count++ > 0) continue;
        if (ca->serial_ > cb->serial_) std::swap(ca, cb);
        p.a = ca;
        p.b = cb;
        p.trigger = trigger;
        auto old = pairs.find(key);
        p.began = old != pairs.end() ? old->second.began : 0;
    }
    pairs.swap(now);
    stayPairs.clear();
    for (auto& [key, p] : pairs)
        if ((Listeners(*p.a) | Listeners(*p.b)) & (p.trigger ? kHookTriggerStay : kHookCollisionStay))
            stayPairs.insert(key);
}

void PhysicsWorld::DeliverStays()
{
    if (Object::LiveCount() != stayLiveCount) {
        stayLiveCount = Object::LiveCount();
        RescanPairs();
    }
    if (stayPairs.empty()) return;
    struct Stay { Ref<Collider2D> a, b; bool trigger; };
    std::vector<Stay> stays;
    for (uint64_t key : stayPairs) {
        auto it = pairs.find(key);
        if (it == pairs.end() || it->second.began == stepCount) continue;
        stays.push_back({Ref<Collider2D>(it->second.a), Ref<Collider2D>(it->second.b), it->second.trigger});
    }
    // A stable order: by the colliders' creation.
    std::sort(stays.begin(), stays.end(), [](const Stay& x, const Stay& y) {
        return PairKey(x.a->serial_, x.b->serial_) < PairKey(y.a->serial_, y.b->serial_);
    });
    delivering = true;
    for (const Stay& s : stays) {
        Collider2D* a = s.a.Get();
        Collider2D* b = s.b.Get();
        if (!a || !b) continue;
        if (s.trigger) {
            ToSide(a, [&](Component& c) { if (Collider2D* o = s.b.Get()) c.OnTriggerStay2D(*o); });
            if (s.a && s.b) ToSide(b, [&](Component& c) { if (Collider2D* o = s.a.Get()) c.OnTriggerStay2D(*o); });
            continue;
        }
        // Contact points of every shape pair of the two colliders.
        auto* bodyA = static_cast<b2Body*>(a->body_);
        if (!bodyA || !b->body_) continue;
        Collision2D ca, cb;
        FillCollision(ca, b, a);
        FillCollision(cb, a, b);
        b2Vec2 relSum{0, 0};
        int relCount = 0;
        for (b2ContactEdge* ce = bodyA->GetContactList(); ce; ce = ce->next) {
            b2Contact* k = ce->contact;
            if (!k->IsTouching() || !k->IsEnabled()) continue;
            Collider2D* x = ColliderOf(k->GetFixtureA());
            Collider2D* y = ColliderOf(k->GetFixtureB());
            bool flipped;
            if (x == a && y == b) flipped = false;
            else if (x == b && y == a) flipped = true;
            else continue;
            b2WorldManifold wm;
            k->GetWorldManifold(&wm);
            const b2Manifold* m = k->GetManifold();
            b2Vec2 n = flipped ? -wm.normal : wm.normal;  // from a to b
            b2Body* pa = static_cast<b2Body*>(a->body_);
            b2Body* pb = static_cast<b2Body*>(b->body_);
            for (int i = 0; i < m->pointCount; ++i) {
                b2Vec2 rel = pb->GetLinearVelocityFromWorldPoint(wm.points[i]) - pa->GetLinearVelocityFromWorldPoint(wm.points[i]);
                relSum += rel;
                ++relCount;
                ContactPoint2D cp;
                cp.point = FromB2(wm.points[i]);
                cp.separation = wm.separations[i];
                cp.normalImpulse = m->points[i].normalImpulse;
                cp.tangentImpulse = m->points[i].tangentImpulse;
                cp.normal = -FromB2(n);
                cp.relativeVelocity = FromB2(rel);
                cp.collider = b;
                cp.otherCollider = a;
                ca.contacts.push_back(cp);
                cp.normal = FromB2(n);
                cp.relativeVelocity = -FromB2(rel);
                cp.collider = a;
                cp.otherCollider = b;
                cb.contacts.push_back(cp);
            }
        }
        if (relCount) {
            ca.relativeVelocity = FromB2((1.0f / float(relCount)) * relSum);
            cb.relativeVelocity = -ca.relativeVelocity;
        }
        ToSide(a, [&](Component& c) { if (s.a && s.b) c.OnCollisionStay2D(ca); });
        if (s.a && s.b) ToSide(b, [&](Component& c) { if (s.a && s.b) c.OnCollisionStay2D(cb); });
    }
    delivering = false;
    // Contact changes made by the callbacks (objects destroyed at once) are reported now.
    if (!events.empty()) DeliverEvents();
}

void PhysicsWorld::SetIgnore(Collider2D& a, Collider2D& b, bool ignore)
{
    if (a.serial_ == 0) a.serial_ = nextSerial++;
    if (b.serial_ == 0) b.serial_ = nextSerial++;
    if (ignore) {
        if (!IsIgnored(a, b)) {
            a.ignores_.push_back(b.serial_);
            b.ignores_.push_back(a.serial_);
        }
    } else {
        std::erase(a.ignores_, b.serial_);
        std::erase(b.ignores_, a.serial_);
    }
    for (void* f : a.fixtures_) static_cast<b2Fixture*>(f)->Refilter();
    for (void* f : b.fixtures_) static_cast<b2Fixture*>(f)->Refilter();
}

void PhysicsWorld::RefilterLayers(int a, int b)
{
    for (Collider2D* c : colliders)
        if (c->builtLayer_ == a || c->builtLayer_ == b)
            for (void* f : c->fixtures_) static_cast<b2Fixture*>(f)->Refilter();
}

void PhysicsWorld::SceneUnloaded()
{
    events.clear();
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
void PhysicsSystem::FixedStep(float dt) { world_->Step(dt); }
void PhysicsSystem::Render() { world_->Interpolate(); }
void PhysicsSystem::SceneUnloaded() { world_->SceneUnloaded(); }
int PhysicsSystem::bodyCount() const { return int(world_->bodies.size()); }
int PhysicsSystem::contactCount() const { return world_->world.GetContactCount(); }
double PhysicsSystem::lastSolverSeconds() const { return world_->lastSolverSeconds; }

}  // namespace plinthar
