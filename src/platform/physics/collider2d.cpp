/*
 * Ties collider components to Box2D fixtures held by the current PhysicsWorld. Enabling and
 * disabling a collider adds it to and removes it from that world, while GetShapes in the box,
 * circle and polygon types describes its form as convex pieces or a circle in local coordinates,
 * offset included. The geometric queries read the fixtures, not the component's fields, so they
 * first ask the world to bring the collider up to date. Without a current world, registration is
 * skipped and queries work with whatever fixtures the collider holds.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_tools.h"

namespace plinthar {

void Collider2D::OnEnable()
{
    if (auto* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider2D::OnDisable()
{
    if (auto* w = PhysicsWorld::Current()) w->RemoveCollider(*this);
}

Collider2D::~Collider2D()
{
    if (registered_)
        if (auto* w = PhysicsWorld::Current()) {
            // Too late to tell anyone: the component is half gone.
            size_t before = w->events.size();
            w->RemoveCollider(*this);
            // Drops events that the removal appended, since they would concern a half-destroyed
            // component. The min keeps resize from growing the list: 5 before and 7 after gives 5,
            // but 3 after stays 3.
            w->events.resize(std::min(before, w->events.size()));
        }
}

Rigidbody2D* Collider2D::attachedRigidbody() const
{
    // A pending collider may not have its body settled yet, so the world's queue is flushed before
    // rigidbody_ is read.
    if (pending_)
        if (auto* w = PhysicsWorld::Current()) w->Flush(false);
    return rigidbody_;
}

void Collider2D::Refresh()
{
    if (auto* w = PhysicsWorld::Current(); w && registered_) {
        // The order matters: the collider leaves its old body, is queued again, and the flush
        // handles the queue at once instead of leaving it for later. An unregistered collider is
        // left alone.
        w->Detach(*this, true);
        w->MarkPending(*this);
        w->Flush(false);
    }
}

int Collider2D::shapeCount() const
{
    if (pending_)
        if (auto* w = PhysicsWorld::Current()) w->Flush(false);
    return int(fixtures_.size());
}

Bounds Collider2D::bounds() const
{
    // Syncing is skipped during a step, because Box2D locks its world then and fixtures cannot be
    // created or destroyed. The same guard opens the other point queries.
    if (auto* w = PhysicsWorld::Current(); w && !w->stepping) w->SyncCollider(const_cast<Collider2D&>(*this));
    // Without fixtures the result is a zero-size box at the object's position, with offset not
    // counted.
    if (fixtures_.empty()) return {transform().position(), {0, 0}};
    b2AABB box;
    bool first = true;
    for (void* p : fixtures_) {
        auto* f = static_cast<b2Fixture*>(p);
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
        // A b2AABB starts uninitialised, so the first fixture's box is copied and later ones are
        // merged into it.
        if (first) box = a;
        else box.Combine(a);
        first = false;
    }
    // Extents are half sizes: a box from (0, 0) to (4, 2) has center (2, 1) and extents (2, 1).
    b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    return {FromB2(c), FromB2(e)};
}

bool Collider2D::OverlapPoint(Vector2 p) const
{
    if (auto* w = PhysicsWorld::Current(); w && !w->stepping) w->SyncCollider(const_cast<Collider2D&>(*this));
    for (void* f : fixtures_)
        if (static_cast<b2Fixture*>(f)->TestPoint(ToB2(p))) return true;
    return false;
}

// Returns p itself when it lies inside or there are no fixtures. Otherwise p becomes a circle of
// radius zero, Box2D measures its distance to each fixture, and the nearest surface point wins.
Vector2 Collider2D::ClosestPoint(Vector2 p) const
{
    if (auto* w = PhysicsWorld::Current(); w && !w->stepping) w->SyncCollider(const_cast<Collider2D&>(*this));
    if (fixtures_.empty()) return p;
    if (OverlapPoint(p)) return p;
    b2CircleShape point;
    point.m_radius = 0;
    b2Transform at;
    at.Set(ToB2(p), 0);
    float best = INFINITY;
    Vector2 out = p;
    for (void* v : fixtures_) {
        auto* f = static_cast<b2Fixture*>(v);
        b2DistanceInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&point, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB = at;
        // Counts the shapes' radii. For a circle of radius 1 at the origin and p at (3, 0) this
        // gives (1, 0); without it the answer would be the circle's center.
        in.useRadii = true;
        b2SimplexCache cache;
        // Zero tells b2Distance to start afresh; the cache is otherwise uninitialised.
        cache.count = 0;
        b2DistanceOutput res;
        b2Distance(&res, &cache, &in);
        if (res.distance < best) {
            best = res.distance;
            out = FromB2(res.pointA);
        }
    }
    return out;
}

bool Collider2D::IsTouching(const Collider2D& other) const
{
    auto* body = static_cast<b2Body*>(body_);
    if (!body || &other == this) return false;
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        const b2Contact* k = ce->contact;
        // Box2D keeps a contact as soon as the bounding boxes overlap, so its existence alone does
        // not mean touching.
        if (!k->IsTouching()) continue;
        const Collider2D* x = ColliderOf(k->GetFixtureA());
        const Collider2D* y = ColliderOf(k->GetFixtureB());
        // The list belongs to the body, which may carry other colliders, and the two fixtures can
        // come in either order.
        if ((x == this && y == &other) || (x == &other && y == this)) return true;
    }
    return false;
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t)
{
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("usedByEffector", &Collider2D::usedByEffector);
    t.Field("offset", &Collider2D::offset);
    t.Field("density", &Collider2D::density);
    t.Field("sharedMaterial", &Collider2D::sharedMaterial);
}

// ---- box -------------------------------------------------------------------------------

void BoxCollider2D::GetShapes(std::vector<ColliderShape>& out) const
{
    ColliderShape s;
    // Absolute values keep the corners counterclockwise when one size is negative: size (-4, 2)
    // with offset (1, 0) still runs from (-1, -1) to (3, -1), (3, 1) and (-1, 1).
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    s.points = {offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy}, offset + Vector2{-hx, hy}};
    out.push_back(std::move(s));
}

// Unequal weights tell width from height: with no offset, 2 by 1 gives 13.5 and 1 by 2 gives 17.7.
float BoxCollider2D::ShapeSignature() const { return size.x * 3.1f + size.y * 7.3f + offset.x * 11.7f + offset.y * 13.1f; }

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t)
{
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size);
}

// ---- circle ----------------------------------------------------------------------------

void CircleCollider2D::GetShapes(std::vector<ColliderShape>& out) const
{
    ColliderShape s;
    s.circle = true;
    s.center = offset;
    s.radius = std::fabs(radius);
    out.push_back(std::move(s));
}

float CircleCollider2D::ShapeSignature() const { return radius * 3.1f + offset.x * 11.7f + offset.y * 13.1f; }

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t)
{
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius);
}

// ---- polygon ---------------------------------------------------------------------------

void PolygonPath::Describe(TypeBuilder<PolygonPath>& t) { t.Field("points", &PolygonPath::points); }

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const
{
    if (index == 0) return points;
    // Path 0 lives in points, so path n is extraPaths entry n - 1.
    if (index > 0 && index <= int(extraPaths.size())) return extraPaths[size_t(index - 1)].points;
    return {};
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> path)
{
    if (index < 0) return;
    if (index == 0) points = std::move(path);
    else {
        // Skipped indexes become empty paths: setting path 3 with no extras creates empty paths 1
        // and 2 as well.
        if (int(extraPaths.size()) < index) extraPaths.resize(size_t(index));
        extraPaths[size_t(index - 1)].points = std::move(path);
    }
}

void PolygonCollider2D::SetPaths(const std::vector<std::vector<Vector2>>& paths)
{
    points = paths.empty() ? std::vector<Vector2>{} : paths[0];
    extraPaths.clear();
    for (size_t i = 1; i < paths.size(); ++i) extraPaths.push_back({paths[i]});
}

void PolygonCollider2D::CreatePrimitive(Vector2 size)
{
    float hx = size.x / 2, hy = size.y / 2;
    SetPaths({{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}});
}

void PolygonCollider2D::GetShapes(std::vector<ColliderShape>& out) const
{
    // Decomposing is the slow part; it is redone only when an outline changed.
    bool same = cachedSource_.size() == size_t(pathCount());
    // The size check above keeps these lookups in range, and the loop stops at the first outline
    // that differs.
    for (int i = 0; same && i < pathCount(); ++i) {
        const auto& p = i == 0 ? points : extraPaths[size_t(i - 1)].points;
        same = cachedSource_[size_t(i)] == p;
    }
    if (!same) {
        cachedSource_.clear();
        cachedPieces_.clear();
        for (int i = 0; i < pathCount(); ++i) {
            const auto& p = i == 0 ? points : extraPaths[size_t(i - 1)].points;
            cachedSource_.push_back(p);
            // Each outline is decomposed on its own, and a change in one redoes them all.
            for (auto& piece : DecomposePolygon(p)) {
                ColliderShape s;
                s.points = std::move(piece);
                cachedPieces_.push_back(std::move(s));
            }
        }
    }
    for (const ColliderShape& s : cachedPieces_) {
        // The cached pieces stay free of offset, so moving the collider by offset needs no new
        // decomposition.
        ColliderShape moved = s;
        for (Vector2& v : moved.points) v += offset;
        out.push_back(std::move(moved));
    }
}

float PolygonCollider2D::ShapeSignature() const
{
    float sig = offset.x * 11.7f + offset.y * 13.1f + float(pathCount()) * 5.3f;
    for (int i = 0; i < pathCount(); ++i) {
        const auto& p = i == 0 ? points : extraPaths[size_t(i - 1)].points;
        sig += float(p.size()) * 1.7f;
        // The front and back points exist only in a non-empty path. For one triangle (0, 0), (2,
        // 0), (0, 1) without offset the sum is 5.3 + 5.1 + 0 + 3.7 = 14.1.
        if (!p.empty()) sig += p.front().x * 2.9f + p.back().y * 3.7f;
    }
    return sig;
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t)
{
    t.Base<Collider2D>();
    t.Field("points", &PolygonCollider2D::points);
    t.Field("extraPaths", &PolygonCollider2D::extraPaths);
}

}  // namespace plinthar
