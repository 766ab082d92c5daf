// Contacts and triggers: filtering, the pairs that are followed, and the events
// delivered to the objects involved after each step.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <ctime>
#include <typeindex>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"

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

// Converts each hook, bound to an object, to a plain function address without calling it. If c and
// plain give the same address, c's class inherits the base version and the bit stays clear. The
// result means something only while plain overrides none of the hooks.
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
// Other compilers lack that conversion, so every type counts as listening. 0x7f sets seven bits,
// one for each of the seven hooks tested above. The price is extra tracking and calls into empty
// base hooks.
uint8_t OverriddenHooks(Component*, Component*) { return 0x7f; }
#endif

// Overrides are fixed per class, so one answer per dynamic type lasts for the whole run. The map
// is shared by all worlds and has no lock, so calls must not overlap across threads.
uint8_t TypeHooks(Component* c, Component* plain)
{
    static std::unordered_map<std::type_index, uint8_t> cache;
    // A single lookup both finds and inserts. The 0 is a placeholder that is overwritten at once
    // when the type is new.
    auto [it, added] = cache.try_emplace(std::type_index(typeid(*c)), 0);
    if (added) it->second = OverriddenHooks(c, plain);
    return it->second;
}

}  // namespace


// Joins the hooks of all components on one object. The caller owns the cache, and it holds as long
// as the component count matches: with a cached count of 3, a fourth component forces a new scan,
// which stores 4 and the new flags.
uint8_t ObjectHookFlags(GameObject& go, uint64_t& cachedCount, uint8_t& cachedFlags)
{
    const auto& comps = go.components();
    if (comps.size() == cachedCount) return cachedFlags;
    uint8_t f = 0;
    // The object's own Transform serves as the plain component to compare with, so it is skipped
    // in the loop, as are empty slots.
    Component* plain = &go.transform();
    for (const auto& c : comps)
        if (c && c.get() != plain) f |= TypeHooks(c.get(), plain);
    cachedCount = comps.size();
    cachedFlags = f;
    return f;
}

// Covers the same two objects that ToSide calls: the collider's own and, if it is a different one,
// its rigidbody's. The two must stay in step, or a side would be skipped here although ToSide
// could reach a handler.
uint8_t PhysicsWorld::Listeners(Collider2D& c)
{
    uint8_t f = ObjectHookFlags(c.gameObject(), c.hookCount_, c.hookFlags_);
    if (Rigidbody2D* rb = c.rigidbody_; rb && &rb->gameObject() != &c.gameObject())
        f |= ObjectHookFlags(rb->gameObject(), rb->hookCount_, rb->hookFlags_);
    return f;
}

// ---- contacts ------------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb)
{
    // Group 0 means no group. Two equal non-zero groups settle the matter before any collider is
    // looked up, which keeps large ignored sets cheap.
    if (fa->GetIgnoreGroup() != 0 && fa->GetIgnoreGroup() == fb->GetIgnoreGroup()) return false;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    // A fixture without a collider has no layer or ignore list to consult, so it collides with
    // everything its group allows.
    if (!a || !b) return true;
    if (!LayersCollide(a->builtLayer_, b->builtLayer_)) return false;
    if (IsIgnored(*a, *b)) return false;
    return true;
}

// Takes a snapshot of the contact while Box2D still has it, because delivery happens later, when
// the contact may have changed or gone. Normal and velocity are stored as seen from a, whichever
// fixture Box2D put first.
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
    // Box2D picks its own fixture order, while a is the collider with the lower serial. When they
    // disagree, the bodies are swapped here and the normal is negated below, so that it still
    // points from a to b.
    bool flipped = ColliderOf(contact->GetFixtureA()) != a;
    if (flipped) std::swap(ba, bb);
    // Triggers and exits carry no points, so their velocity is measured halfway between the two
    // centres of mass.
    b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    if (withPoints) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // A Box2D manifold holds at most two points, which bounds the writes into the event's
        // arrays.
        int n = contact->GetManifold()->pointCount;
        e.pointCount = n;
        e.normal = flipped ? -wm.normal : wm.normal;
        for (int i = 0; i < n; ++i) {
            e.points[i] = wm.points[i];
            e.separations[i] = wm.separations[i];
        }
        // With two points the velocity is taken midway: (0,0) and (1,0) give (0.5,0).
        if (n == 2) at = 0.5f * (wm.points[0] + wm.points[1]);
        else if (n == 1) at = wm.points[0];
    }
    // Velocity of b as seen from a, spin included. On an enter Box2D has not yet solved this
    // contact, so this is the speed of approach: a at rest and b falling at 3 gives (0,-3).
    e.relVel = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
    events.push_back(e);
}

// Box2D calls this once per pair of shapes, but the game hears of pairs of colliders. The count in
// Pair joins the two views, and just the first touching shape pair raises an enter.
void PhysicsWorld::BeginContact(b2Contact* contact)
{
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Most contacts in a pile have nobody listening: those are not tracked at all.
    if (!Tracked(*ca, *cb, trigger)) return;
    // A new entry starts at count 0, so the first touch passes on and leaves 1. A second shape
    // pair of the same colliders raises it to 2 and returns.
    Pair& p = pairs[PairKey(ca->serial_, cb->serial_)];
    if (p.count++ > 0) return;
    // The lower serial becomes a, as in Retrack, so that the order of sides does not depend on
    // Box2D's fixture order.
    if (ca->serial_ > cb->serial_) std::swap(ca, cb);
    p.a = ca;
    p.b = cb;
    p.trigger = trigger;
    // DeliverStays compares this with the current step, so a pair gets no stay in the step in
    // which it began.
    p.began = stepCount;
    if ((Listeners(*ca) | Listeners(*cb)) & (trigger ? kHookTriggerStay : kHookCollisionStay))
        AddStay(PairKey(ca->serial_, cb->serial_));
    uint8_t want = trigger ? kHookTriggerEnter : kHookCollisionEnter;
    if ((Listeners(*ca) | Listeners(*cb)) & want)
        QueueContactEvent(trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, contact, ca, cb, !trigger);
}

// Counterpart of BeginContact. With two shape pairs touching, the first end takes the count from 2
// to 1 and stays silent; the second reaches 0, forgets the pair and queues the exit. Pairs that
// were not tracked are not found and end quietly.
void PhysicsWorld::EndContact(b2Contact* contact)
{
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    auto it = pairs.find(PairKey(ca->serial_, cb->serial_));
    if (it == pairs.end()) return;
    if (--it->second.count > 0) return;
    // Copied because the erase below destroys the entry, and its colliders and trigger flag are
    // still needed. DropStay reads the key from the iterator, so it has to run before the erase.
    Pair p = it->second;
    DropStay(it->first);
    pairs.erase(it);
    uint8_t want = p.trigger ? kHookTriggerExit : kHookCollisionExit;
    if ((Listeners(*p.a) | Listeners(*p.b)) & want)
        QueueContactEvent(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, contact, p.a, p.b, false);
}

// Box2D calls this when destroying a body takes a joint with it. The component must let go of the
// pointer, which is about to dangle; dirty_ records that its joint is gone.
void PhysicsWorld::SayGoodbye(b2Joint* joint)
{
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->dirty_ = true;
    }
}

// Called for each fixture that goes down with its body. Fixtures leave the list one by one, and
// the collider lets go of the body after the last.
void PhysicsWorld::SayGoodbye(b2Fixture* fixture)
{
    Collider2D* c = ColliderOf(fixture);
    if (!c) return;
    c->fixtures_.erase(std::remove(c->fixtures_.begin(), c->fixtures_.end(), fixture), c->fixtures_.end());
    // A collider with ownStatic_ set keeps its body pointer here. Any other is detached and, if
    // still registered, marked pending.
    if (c->fixtures_.empty() && !c->ownStatic_) {
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        if (c->registered_) MarkPending(*c);
    }
}

// ---- delivery ----------------------------------------------------------------------------------

namespace {

// Fills the report as self receives it: the plain fields describe the other side, and the "other"
// fields describe the receiver.
void FillCollision(Collision2D& col, Collider2D* other, Collider2D* self)
{
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = self->attachedRigidbody();
    col.gameObject = &other->gameObject();
    col.transform = &other->transform();
}

// Runs f over the components of the collider's object, then over those of its rigidbody's object
// if that is a different one, as with a collider on a child object.
template <class F>
void ToSide(Collider2D* c, F&& f)
{
    GameObject* go = &c->gameObject();
    Rigidbody2D* rb = c->attachedRigidbody();
    GameObject* rgo = rb ? &rb->gameObject() : nullptr;
    // Taken before the first call, because a handler may destroy the body's object. The collider
    // itself is not touched again once handlers have run.
    Ref<GameObject> second(rgo != go ? rgo : nullptr);
    detail::ForEachComponent(go, f);
    if (GameObject* g = second.Get()) detail::ForEachComponent(g, f);
}

}  // namespace

// Tells side a first, then side b. If either collider is gone before delivery, neither side hears
// of the event.
void PhysicsWorld::DeliverEvent(const Event& e)
{
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) return;
    // Any handler may destroy either collider, so the lambdas ask these references again before
    // each call instead of trusting a and b.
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
            // A side with no handler for it (the ground a chicken hops on) is not told.
            if (!(Listeners(*self) & (enter ? kHookCollisionEnter : kHookCollisionExit))) continue;
            Collision2D col;
            FillCollision(col, other, self);
            // Stored from a's point of view; b sees everything the other way round.
            float sign = side ? 1.f : -1.f;
            // Each side gets the other's velocity minus its own, and normals that point from the
            // other towards itself. With ground a, crate b above it, stored normal (0,1) and
            // velocity (0,-3), the ground receives (0,-1) and (0,-3), the crate (0,1) and (0,3),
            // before unit conversion.
            col.relativeVelocity = FromB2(e.relVel) * (side ? -1.f : 1.f);
            for (int i = 0; i < e.pointCount; ++i) {
                ContactPoint2D cp;
                cp.point = FromB2(e.points[i]);
                cp.normal = DirectionFromB2(e.normal) * sign;
                cp.separation = LengthFromB2(e.separations[i]);
                cp.relativeVelocity = col.relativeVelocity;
                cp.collider = other;
                cp.otherCollider = self;
                col.contacts.push_back(cp);
            }
            // Once a handler has destroyed the receiving collider, its remaining components are
            // not called.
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

// A nested call returns at once, and the outer loop picks up whatever was queued meanwhile,
// because it reads the size again on every turn.
void PhysicsWorld::DeliverEvents()
{
    if (delivering) return;
    delivering = true;
    // Events raised by the callbacks themselves are delivered in the same pass.
    for (size_t i = 0; i < events.size(); ++i) {
        // A copy, since a callback may add events and make the vector move its storage.
        Event e = events[i];
        DeliverEvent(e);
    }
    events.clear();
    delivering = false;
}

// Trigger pairs are followed whether or not anyone listens; solid pairs need a collision handler
// on at least one side. BeginContact and Retrack must share this rule, or they would disagree
// about which pairs exist.
bool PhysicsWorld::Tracked(Collider2D& a, Collider2D& b, bool trigger)
{
    constexpr uint8_t kCollisionHooks = kHookCollisionEnter | kHookCollisionStay | kHookCollisionExit;
    return trigger || ((Listeners(a) | Listeners(b)) & kCollisionHooks);
}

void PhysicsWorld::RetrackChanged()
{
    // Objects or components came or went: a collider's objects may have started or
    // stopped listening. Only the colliders whose hooks changed are looked at again.
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
        if (!c->body_) continue;  // attaching works its hooks out
        const uint8_t now = Listeners(*c);
        if (now == c->trackedHooks_) continue;
        // Stored before the pairs are rebuilt, so the next scan passes this collider by until its
        // hooks change again.
        c->trackedHooks_ = now;
        Retrack(*c);
    }
}

// Brings the pair table in line with what c touches now, without queueing enters or exits. The
// collider must be attached to a body.
void PhysicsWorld::Retrack(Collider2D& c)
{
    // Its touching shape pairs, counted per other collider, from its body's contacts.
    struct Other { Collider2D* c; int count; bool trigger; };
    std::vector<Other> others;
    for (b2ContactEdge* ce = static_cast<b2Body*>(c.body_)->GetContactList(); ce; ce = ce->next) {
        b2Contact* k = ce->contact;
        // Box2D keeps a contact as soon as bounding boxes overlap. Those that do not touch have
        // raised no BeginContact and must not be counted.
        if (!k->IsTouching()) continue;
        Collider2D* x = ColliderOf(k->GetFixtureA());
        Collider2D* y = ColliderOf(k->GetFixtureB());
        // The list belongs to the body, which may carry several colliders, so contacts that do not
        // involve c are dropped here.
        Collider2D* other = x == &c ? y : y == &c ? x : nullptr;
        if (!other || other == &c) continue;
        const bool trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
        auto it = std::find_if(others.begin(), others.end(), [&](const Other& o) { return o.c == other; });
        // A crate with two shapes on the same ground collider gives one entry with count 2.
        if (it == others.end()) others.push_back({other, 1, trigger});
        else ++it->count;
    }
    for (const Other& o : others) {
        const uint64_t key = PairKey(c.serial_, o.c->serial_);
        auto it = pairs.find(key);
        if (!Tracked(c, *o.c, o.trigger)) {
            // Nobody listens any more, so the pair goes without an exit. A later EndContact finds
            // nothing and returns.
            if (it != pairs.end()) pairs.erase(it);
            DropStay(key);
            continue;
        }
        if (it == pairs.end()) {
            // Followed from now on, as if it had begun long ago (its stays start at once).
            Pair p;
            p.a = c.serial_ < o.c->serial_ ? &c : o.c;
            p.b = c.serial_ < o.c->serial_ ? o.c : &c;
            p.trigger = o.trigger;
            it = pairs.emplace(key, p).first;
        }
        // The true number of touching shape pairs, so that later EndContact calls bring it to 0
        // exactly when the last one parts.
        it->second.count = o.count;
        if ((Listeners(c) | Listeners(*o.c)) & (o.trigger ? kHookTriggerStay : kHookCollisionStay))
            AddStay(key);
        else
            DropStay(key);
    }
}

// Calls the stay handlers of every followed pair that began in an earlier step. It first copies
// the pairs into weak references, then builds a report for each from Box2D's contacts and calls
// the sides that listen.
void PhysicsWorld::DeliverStays()
{
    // A changed number of live objects is the cue that listeners may have changed. This comes
    // before the early return because it can add the first stay pair.
    if (Object::LiveCount() != stayLiveCount) {
        stayLiveCount = Object::LiveCount();
        RetrackChanged();
    }
    if (stayPairs.empty()) return;
    timespec t0, t1;
    // CPU time of this thread, so time spent waiting is not counted. The span covers building the
    // reports as well as the handlers.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    struct Stay { Ref<Collider2D> a, b; bool trigger; };
    // A stable order: by the colliders' creation (a pair's key orders by its serials).
    // A sea full of body parts keeps the same pairs for many steps: sorted once.
    if (stayOrderDirty) {
        stayOrder.assign(stayPairs.begin(), stayPairs.end());
        std::sort(stayOrder.begin(), stayOrder.end());
        stayOrderDirty = false;
    }
    // Handlers can add or erase pairs, which would upset a walk over the tables themselves.
    std::vector<Stay> stays;
    stays.reserve(stayOrder.size());
    for (uint64_t key : stayOrder) {
        auto it = pairs.find(key);
        if (it == pairs.end() || it->second.began == stepCount) continue;
        stays.push_back({Ref<Collider2D>(it->second.a), Ref<Collider2D>(it->second.b), it->second.trigger});
    }
    // Holds back DeliverEvents if a handler reaches it; what gets queued waits for the call after
    // the loop.
    delivering = true;
    for (const Stay& s : stays) {
        Collider2D* a = s.a.Get();
        Collider2D* b = s.b.Get();
        if (!a || !b) continue;
        if (s.trigger) {
            // Only a side that handles stays is called (a sea full of body parts
            // would otherwise run every part's components for the water).
            if (Listeners(*a) & kHookTriggerStay) ToSide(a, [&](Component& c) { if (Collider2D* o = s.b.Get()) c.OnTriggerStay2D(*o); });
            if (s.a && s.b && (Listeners(*b) & kHookTriggerStay))
                ToSide(b, [&](Component& c) { if (Collider2D* o = s.a.Get()) c.OnTriggerStay2D(*o); });
            continue;
        }
        // Contact points of every shape pair of the two colliders.
        auto* bodyA = static_cast<b2Body*>(a->body_);
        // A collider without a body has no contacts to report.
        if (!bodyA || !b->body_) continue;
        Collision2D ca, cb;
        FillCollision(ca, b, a);
        FillCollision(cb, a, b);
        b2Vec2 relSum{0, 0};
        int relCount = 0;
        // Walk the contacts of a moving body: the static side (the ground's shared
        // body above all) touches everything, the moving one only its neighbours.
        b2Body* walk = bodyA;
        if (walk->GetType() == b2_staticBody && static_cast<b2Body*>(b->body_)->GetType() != b2_staticBody) walk = static_cast<b2Body*>(b->body_);
        for (b2ContactEdge* ce = walk->GetContactList(); ce; ce = ce->next) {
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
                // Measured at each point, because a spinning body moves differently at its two
                // corners.
                b2Vec2 rel = pb->GetLinearVelocityFromWorldPoint(wm.points[i]) - pa->GetLinearVelocityFromWorldPoint(wm.points[i]);
                relSum += rel;
                ++relCount;
                ContactPoint2D cp;
                cp.point = FromB2(wm.points[i]);
                cp.separation = LengthFromB2(wm.separations[i]);
                cp.normalImpulse = LengthFromB2(m->points[i].normalImpulse);
                cp.tangentImpulse = LengthFromB2(m->points[i].tangentImpulse);
                // The same point goes into both reports with normal and velocity reversed, so each
                // receiver sees a normal pointing towards itself.
                cp.normal = -DirectionFromB2(n);
                cp.relativeVelocity = FromB2(rel);
                cp.collider = b;
                cp.otherCollider = a;
                ca.contacts.push_back(cp);
                cp.normal = DirectionFromB2(n);
                cp.relativeVelocity = -FromB2(rel);
                cp.collider = a;
                cp.otherCollider = b;
                cb.contacts.push_back(cp);
            }
        }
        // The overall velocity is the mean over the points: (0,-1) and (0,-3) give (0,-2). Without
        // points the division is skipped, and the handlers still run with an empty contact list.
        if (relCount) {
            ca.relativeVelocity = FromB2((1.0f / float(relCount)) * relSum);
            cb.relativeVelocity = -ca.relativeVelocity;
        }
        if (Listeners(*a) & kHookCollisionStay) ToSide(a, [&](Component& c) { if (s.a && s.b) c.OnCollisionStay2D(ca); });
        if (s.a && s.b && (Listeners(*b) & kHookCollisionStay)) ToSide(b, [&](Component& c) { if (s.a && s.b) c.OnCollisionStay2D(cb); });
    }
    delivering = false;
    // Contact changes made by the callbacks (objects destroyed at once) are reported now.
    if (!events.empty()) DeliverEvents();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    // The nanosecond part may be negative: from 1 s 900 ms to 2 s 100 ms it is 1 - 0.8 = 0.2 s.
    handlerSeconds += double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) * 1e-9;
}

// Ignoring is mutual, so both lists change together. They hold serials, not pointers, and serial 0
// means none given yet, hence the numbering first.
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
        // A pair of one group touches again: the group no longer means "none
        // of these touch", so it goes; the pairs still ignored stay in the lists.
        if (const int32_t group = a.ignoreGroup_; group != 0 && group == b.ignoreGroup_)
            for (Collider2D* c : colliders)
                if (c->ignoreGroup_ == group) SetIgnoreGroup(*c, 0);
        // Say A, B and C share a group and A-B is allowed again: all three lose the group, while
        // A-C and B-C stay blocked through their lists in ShouldCollide.
        std::erase(a.ignores_, b.serial_);
        std::erase(b.ignores_, a.serial_);
    }
    // Box2D does not ask the filter again for existing contacts until told to, so without this a
    // change would miss shapes already near each other.
    for (void* f : a.fixtures_) static_cast<b2Fixture*>(f)->Refilter();
    for (void* f : b.fixtures_) static_cast<b2Fixture*>(f)->Refilter();
}

// Keeps the collider's field and its fixtures in agreement. It does not refilter; callers do that
// where the outcome changes.
void PhysicsWorld::SetIgnoreGroup(Collider2D& c, int32_t group)
{
    c.ignoreGroup_ = group;
    for (void* f : c.fixtures_) static_cast<b2Fixture*>(f)->SetIgnoreGroup(group);
}

void PhysicsWorld::IgnoreAmong(const std::vector<Collider2D*>& set)
{
    // Every pair is recorded as if ignored one by one; the shared group lets
    // the broad phase drop the pairs before it does any work on them.
    const int32_t group = nextIgnoreGroup++;
    // Visits each unordered pair once: four colliders make six pairs. The entries must not be
    // null.
    for (size_t i = 0; i < set.size(); ++i) {
        Collider2D& a = *set[i];
        if (a.serial_ == 0) a.serial_ = nextSerial++;
        for (size_t k = i + 1; k < set.size(); ++k) {
            Collider2D& b = *set[k];
            // A collider listed twice must not end up ignoring itself.
            if (&a == &b) continue;
            if (b.serial_ == 0) b.serial_ = nextSerial++;
            if (!IsIgnored(a, b)) {
                a.ignores_.push_back(b.serial_);
                b.ignores_.push_back(a.serial_);
            }
        }
    }
    for (Collider2D* c : set) {
        // Replaces any earlier group. Pairs ignored through the old one remain blocked by their
        // lists.
        SetIgnoreGroup(*c, group);
        for (void* f : c->fixtures_) static_cast<b2Fixture*>(f)->Refilter();
    }
}

// Makes Box2D ask ShouldCollide again for every collider built on either layer, which is needed
// after the rule between the two has changed.
void PhysicsWorld::RefilterLayers(int a, int b)
{
    for (Collider2D* c : colliders)
        if (c->builtLayer_ == a || c->builtLayer_ == b)
            for (void* f : c->fixtures_) static_cast<b2Fixture*>(f)->Refilter();
}

void PhysicsWorld::SceneUnloaded()
{
    // Events still waiting are dropped undelivered, so no handler hears of contacts from the scene
    // that is going away.
    events.clear();
}

}  // namespace plinthar
