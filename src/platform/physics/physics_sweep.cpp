// Continuous detection for the bodies that ask for it.
#include "platform/physics/physics_world.h"

#include <algorithm>

namespace plinthar {

// ---- continuous detection -------------------------------------------------------------------
//
// Box2D's own continuous pass rescans every contact of the world for every
// impact it finds, which in a pile costs more than the rest of the step. The
// layer sweeps only the continuous bodies that moved farther in a step than
// half their own size: each is swept from where it started to where it ended
// against the shapes in its path, and one that would have passed through
// something is put back where it first touches it, keeping its velocity. The
// next step then finds that contact with the full impact speed.
//
// Box2D moves nothing farther than b2_maxTranslation in a step (50 m/s at 50 Hz)
// and slows down whatever would. A continuous body that flies faster and touches
// nothing during the step is carried the rest of its way by the same sweep and
// keeps its speed, so bullets fly as fast as they are fired.

void PhysicsWorld::RecordSweeps(float dt)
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
        // The velocity the step gives it before the limit: gravity, then drag, as Box2D integrates.
        b2Vec2 v = b->GetLinearVelocity() + dt * b->GetGravityScale() * world.GetGravity();
        v *= 1.0f / (1.0f + dt * b->GetLinearDamping());
        if (float top = LengthToB2(kMaxSpeed); v.LengthSquared() > top * top) v *= top / v.Length();
        bool overLimit = dt * v.Length() > b2_maxTranslation;
        sweeps.push_back({b, b->GetWorldCenter(), b->GetAngle(), std::max(extent, b2_linearSlop), overLimit, v});
    }
}

namespace {
/// Whether the body touched anything but triggers during the step.
bool TouchedAnything(b2Body* b)
{
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
        if (ce->contact->IsTouching() && !ce->contact->GetFixtureA()->IsSensor() && !ce->contact->GetFixtureB()->IsSensor())
            return true;
    return false;
}
}  // namespace

void PhysicsWorld::SweepFastBodies(float dt)
{
    bool moved = false;
    for (const Sweep& s : sweeps) {
        b2Body* b = s.body;
        b2Vec2 c1 = b->GetWorldCenter();
        float a1 = b->GetAngle();
        // Slowed by Box2D's limit and free: where it would have got to without the limit.
        const bool carried = s.overLimit && !TouchedAnything(b);
        if (carried) c1 = s.c0 + dt * s.velocity;
        if (!carried && (c1 - s.c0).LengthSquared() < 0.25f * s.extent * s.extent) continue;  // slow enough for discrete steps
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
        b2Transform x1;
        x1.q.Set(a1);
        x1.p = c1 - b2Mul(x1.q, mine.localCenter);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB a, z;
            f->GetShape()->ComputeAABB(&a, x0, 0);
            f->GetShape()->ComputeAABB(&z, x1, 0);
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
        if (carried) b->SetLinearVelocity(s.velocity);
        if (tMin >= 1 && !carried) continue;
        b2Vec2 c = s.c0 + tMin * (c1 - s.c0);
        float a = s.a0 + tMin * (a1 - s.a0);
        b2Rot r(a);
        b->SetTransform(c - b2Mul(r, mine.localCenter), a);
        moved = moved || tMin < 1;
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

}  // namespace plinthar
