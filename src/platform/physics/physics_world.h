#pragma once
// Internal to the physics layer: the Box2D world and the bookkeeping around
// it. Only the physics layer's .cpp files include this (it pulls in Box2D).
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

class PointEffector2D;

namespace detail {
struct JointBuild {
    b2World* world = nullptr;
    b2Body* own = nullptr;      // the joint object's body
    b2Body* other = nullptr;    // the connected body, or the world's ground body
    Transform* ownT = nullptr;
    Transform* otherT = nullptr;  // nullptr: connected to the world
    bool mirrored = false;
    float referenceAngle = 0;   // radians, own body's angle minus the other's at rest
    b2Vec2 worldAnchor{0, 0};
    b2Vec2 worldConnectedAnchor{0, 0};
};
}  // namespace detail

/// Which contact hooks the components of an object override.
enum HookFlag : uint8_t {
    kHookCollisionEnter = 1, kHookCollisionStay = 2, kHookCollisionExit = 4,
    kHookTriggerEnter = 8, kHookTriggerStay = 16, kHookTriggerExit = 32, kHookJointBreak = 64,
};
uint8_t ObjectHookFlags(GameObject& go, uint64_t& cachedCount, uint8_t& cachedFlags);

namespace detail {
/// Calls `f` on every live component of `go`, stopping when the object goes away.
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

}  // namespace detail

// ---- units ---------------------------------------------------------------------------
//
// Box2D runs at two of its length units per metre. Its fixed tolerances (the
// margin its broad phase keeps round every shape, the contact slop, the polygon
// skin) are tuned for shapes of a metre or more, while a person here is made of
// hand-sized parts: at half-metre units a pile carries far fewer spare contacts
// and costs a third less to step, and resting shapes sit closer. The price is
// Box2D's own speed limit of 2 units a step, which becomes 50 m/s at 50 Hz.
// Masses stay in kilograms (densities are divided by the square of the scale),
// so every linear quantity (position, velocity, force, impulse) scales once and
// torques, angular impulses and moments of inertia twice.
constexpr float kUnitsPerMetre = 2.0f;
constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;
constexpr float kTorqueUnits = kUnitsPerMetre * kUnitsPerMetre;  // Box2D torque per N·m
constexpr float kAreaUnits = kUnitsPerMetre * kUnitsPerMetre;    // Box2D area per square metre

/// A position, velocity, force or impulse in Box2D's units, and back.
inline b2Vec2 ToB2(Vector2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
/// A length (or speed, or force) in Box2D's units, and back.
inline float LengthToB2(float metres) { return metres * kUnitsPerMetre; }
inline float LengthFromB2(float units) { return units * kMetresPerUnit; }
/// A direction: the same in both.
inline Vector2 DirectionFromB2(b2Vec2 v) { return {v.x, v.y}; }

// ---- limits ---------------------------------------------------------------------------
//
// Box2D keeps its assertions in the builds we ship against, and a value it cannot
// use (not a number, infinite, or big enough to overflow once multiplied by the
// unit scale or the step) aborts the game. Every value the layer hands it is
// first checked against these bounds, in metres, kilograms and seconds, before
// the unit conversion: a value outside them is clamped (or the call refused)
// with one warning naming the object.
constexpr float kMaxCoordinate = 1e7f;     // metres from the origin a body may be
constexpr float kMaxShapeExtent = 1e5f;    // metres from its body a shape may reach
constexpr float kMaxSpeed = 1e5f;          // m/s
constexpr float kMaxAngularSpeed = 1e6f;   // degrees/s
constexpr float kMaxDamping = 1e6f;        // 1/s, for drag and angular drag
constexpr float kMaxGravityScale = 1e6f;
constexpr float kMinMass = 1e-4f;          // kg
constexpr float kMaxMass = 1e9f;           // kg
constexpr float kMaxDensity = 1e6f;        // kg/m²
constexpr float kMaxFriction = 1e3f;
constexpr float kMaxBounciness = 1e2f;
constexpr float kMaxForce = 1e12f;         // N (and N·s, N·m, N·m·s)
constexpr float kMaxGravity = 1e6f;        // m/s²
constexpr float kMaxDegrees = 1e6f;        // angles of limits and axes

/// `v` within [lo, hi]: infinities go to the nearer end, NaN to `fallback`.
inline float ClampValue(float v, float lo, float hi, float fallback)
{
    if (v != v) return fallback;
    return v < lo ? lo : v > hi ? hi : v;
}
/// Whether `p` is a place a body can be (finite and within kMaxCoordinate).
inline bool ValidPlace(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate;
}
inline bool ValidPlace(Vector2 p) { return ValidPlace(p.x, p.y); }
/// A vector whose length is at most `max`; zero when it is not finite.
inline Vector2 ClampLength(Vector2 v, float max)
{
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {0, 0};
    double l2 = double(v.x) * v.x + double(v.y) * v.y;
    if (l2 <= double(max) * max) return v;
    float k = float(double(max) / std::sqrt(l2));
    return {v.x * k, v.y * k};
}
/// Logs once, naming `who`, that `what` was out of range and what became of it.
void WarnBadValue(const std::string& who, const std::string& what);

inline Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
inline Rigidbody2D* RigidbodyOf(const b2Body* b) { return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer); }

struct PhysicsWorld final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    PhysicsWorld();
    ~PhysicsWorld() override;

    b2World world;
    b2Body* ground = nullptr;  // static body at the origin: joints connected to the world

    std::vector<Rigidbody2D*> bodies;       // registered bodies, creation order
    std::vector<Rigidbody2D*> writeOrder;   // bodies, parents before children
    bool writeOrderDirty = false;
    std::vector<Collider2D*> colliders;     // registered colliders
    std::vector<Collider2D*> pending;       // colliders waiting to be attached
    std::vector<Joint2D*> joints;           // registered joints
    uint32_t nextSerial = 1;
    int32_t nextIgnoreGroup = 1;  // ignore groups of colliders that never touch each other
    int continuousBodies = 0;               // bodies asking for continuous detection
    struct Sweep {
        b2Body* body;
        b2Vec2 c0;        // centre of mass before the step
        float a0;         // angle before the step
        float extent;     // half its smallest size: farther than that in a step is fast
        bool overLimit;   // faster than Box2D moves anything in a step: the layer carries it on
        b2Vec2 velocity;  // what its velocity becomes in the step, before Box2D's limit
    };
    std::vector<Sweep> sweeps;
    bool stepping = false;
    bool geometryChanged = false;           // a collider was rebuilt for a scale change
    double lastSolverSeconds = 0;
    double handlerSeconds = 0;              // CPU time spent in the game's contact handlers
    double workSeconds = 0;                 // CPU time of steps and interpolation, handlers left out
    std::vector<Collider2D*> interpolatedColliders;  // scratch for Interpolate

    // Layers.
    std::array<uint32_t, 32> layerMask{};   // bit j of [i]: layer i collides with layer j
    std::array<std::string, 32> layerNames;

    // Touching colliders that are tracked (counted over their shape pairs).
    struct Pair {
        Collider2D* a = nullptr;  // lower serial
        Collider2D* b = nullptr;
        int count = 0;
        bool trigger = false;
        uint64_t began = 0;       // step it began in: no stay during that step
    };
    std::unordered_map<uint64_t, Pair> pairs;
    // Pairs whose objects listen for stays; most piles have none. Whenever objects or
    // components were created or destroyed, the colliders whose listeners changed have
    // their pairs worked out again (RetrackChanged).
    std::unordered_set<uint64_t> stayPairs;
    std::vector<uint64_t> stayOrder;  // stayPairs sorted, remade when stayOrderDirty
    bool stayOrderDirty = false;
    void AddStay(uint64_t key) { stayOrderDirty |= stayPairs.insert(key).second; }
    void DropStay(uint64_t key) { stayOrderDirty |= stayPairs.erase(key) > 0; }
    size_t stayLiveCount = 0;
    uint64_t stepCount = 0;
    int effectorShapes = 0;      // trigger colliders driving an effector

    enum class EventKind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Event {
        EventKind kind;
        Ref<Collider2D> a, b;
        Collider2D* rawA = nullptr;  // for matching events of a collider being removed
        Collider2D* rawB = nullptr;
        b2Vec2 normal{0, 0};         // from a to b
        b2Vec2 relVel{0, 0};         // velocity of b's point minus a's
        int pointCount = 0;
        b2Vec2 points[2];
        float separations[2] = {0, 0};
    };
    std::vector<Event> events;
    bool delivering = false;

    static PhysicsWorld* Current();

    // Lifecycle, called by the components.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    /// Moves the body to its transform if game code moved the object since the last step.
    void SyncBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void MarkPending(Collider2D& c);
    void Detach(Collider2D& c, bool deliverNow);
    void Attach(Collider2D& c);
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);
    void DestroyJoint(Joint2D& j);
    bool BuildJoint(Joint2D& j);

    /// Before a step or a query: attaches pending colliders, moves bodies that game code moved,
    /// pushes changed settings, rebuilds what changed.
    void Flush(bool full);
    /// Before a query: pending colliders attached and bodies and static colliders moved to
    /// where game code put them (cheap when nothing moved).
    void SyncForQuery();
    /// Moves the bodies and static colliders on `t` and under it to where game code put them.
    void SyncPlacedUnder(Transform& t);
    void SyncCollider(Collider2D& c);
    void MoveOwnStatic(Collider2D& c);
    void Step(float dt);
    void WritePoses(float dt);
    void Interpolate();
    void CheckJointBreaks(float dt);
    void RecordSweeps(float dt);
    void SweepFastBodies(float dt);
    void ApplyEffectors();
    void DeliverEvents();
    void DeliverStays();
    void SceneUnloaded();

    static uint32_t SerialOf(const Collider2D* c) { return c ? c->serial_ : 0; }
    static const std::vector<void*>& FixturesOf(const Collider2D& c) { return c.fixtures_; }
    void SetIgnore(Collider2D& a, Collider2D& b, bool ignore);
    void IgnoreAmong(const std::vector<Collider2D*>& set);
    void SetIgnoreGroup(Collider2D& c, int32_t group);
    static bool IsIgnored(const Collider2D& a, const Collider2D& b)
    {
        if (a.ignoreGroup_ != 0 && a.ignoreGroup_ == b.ignoreGroup_) return true;
        if (a.ignores_.empty() || b.ignores_.empty()) return false;
        const Collider2D& shorter = a.ignores_.size() <= b.ignores_.size() ? a : b;
        uint32_t other = &shorter == &a ? b.serial_ : a.serial_;
        for (uint32_t s : shorter.ignores_)
            if (s == other) return true;
        return false;
    }
    void RefilterLayers(int a, int b);

    bool LayersCollide(int a, int b) const { return (layerMask[size_t(a & 31)] >> (b & 31)) & 1u; }
    static uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

    // b2ContactListener / b2ContactFilter / b2DestructionListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    /// Which contact hooks the objects that hear about this collider override.
    static uint8_t Listeners(Collider2D& c);
    /// Whether contacts between the two are followed pair by pair (triggers, and
    /// colliders someone listens to).
    static bool Tracked(Collider2D& a, Collider2D& b, bool trigger);
    /// Follows (or stops following) the touching pairs of the colliders whose objects
    /// gained or lost a contact hook since their pairs were last worked out.
    void RetrackChanged();
    void Retrack(Collider2D& c);

private:
    void QueueContactEvent(EventKind kind, b2Contact* contact, Collider2D* a, Collider2D* b, bool withPoints);
    void DeliverEvent(const Event& e);
};

/// Frame of a body: position and rotation of the transform it follows.
struct Frame {
    b2Vec2 p{0, 0};
    float c = 1, s = 0;
    b2Vec2 ToLocal(b2Vec2 w) const
    {
        b2Vec2 d = w - p;
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
};

}  // namespace plinthar
