/*
 * Layer rules, gravity and spatial queries run here on top of the current PhysicsWorld, with
 * lazily loaded static layer settings to fall back on when there is no world. The two layer tables
 * are separate: a successful load writes both, while IgnoreLayerCollision changes only the
 * world's. Queries find nothing without a world or while it is stepping; otherwise they call
 * SyncForQuery before looking anything up and filter colliders through Accepts. One collider can
 * own several fixtures, so the ray and overlap lists drop repeats before returning.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace plinthar {

int Physics2D::velocityIterations = 8;
int Physics2D::positionIterations = 3;
// Accepts reads this flag on every call, so a change takes effect from the next query.
// LinecastSolid rejects triggers by itself, whatever the value, and does not read
// queriesStartInColliders either.
bool Physics2D::queriesHitTriggers = true;
bool Physics2D::queriesStartInColliders = true;

// ---- layers ------------------------------------------------------------------------------

namespace {

// Layer tables that outlive any one world. Bit k of mask[i] means layer i collides with layer k,
// and the table has to stay symmetric. Until a file is loaded every bit is set, so all layers
// collide, and only layers 0 and 2 have names.
struct LayerSettings {
    std::array<uint32_t, 32> mask;
    std::array<std::string, 32> names;
    bool loaded = false;
    LayerSettings()
    {
        mask.fill(0xffffffffu);
        names[0] = "Default";
        names[2] = "Ignore Raycast";
    }
};

// Gives the one shared settings object and loads the layer file on first use. If the load fails,
// the constructor's defaults stay in force and later calls do not try again.
LayerSettings& Settings()
{
    static LayerSettings s;
    if (!s.loaded) {
        // Must be set before the load: LoadLayerSettingsFromText calls Settings() again, and with
        // the flag still false the two would recurse without end.
        s.loaded = true;
        Physics2D::LoadLayerSettings();
    }
    return s;
}

}  // namespace

namespace detail {
// Copies both tables out, loading them first if needed. Later changes to the caller's arrays do
// not reach the shared settings.
void CopyLayerSettings(std::array<uint32_t, 32>& mask, std::array<std::string, 32>& names)
{
    const LayerSettings& s = Settings();
    mask = s.mask;
    names = s.names;
}
}  // namespace detail

// Returns false when the file is missing, leaving the tables as they are. Otherwise the result is
// that of LoadLayerSettingsFromText, with the path serving as the source named in log messages.
bool Physics2D::LoadLayerSettings()
{
    std::string path = Resources::FindFile("data/physics_layers.json");
    if (path.empty()) {
        Log::Once(LogLevel::Warning, "physics: assets/data/physics_layers.json not found; every layer collides with every other");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadLayerSettingsFromText(ss.str(), path);
}

// All or nothing: the text is parsed into local arrays, and the shared tables are written only
// after every check has passed. If this is the first use of the settings, Settings() loads the
// layer file first and this text then replaces it.
bool Physics2D::LoadLayerSettingsFromText(const std::string& text, const std::string& source)
{
    LayerSettings& s = Settings();
    // With exceptions turned off, malformed text gives a discarded value instead of throwing. The
    // object test has to come before the value() calls below, because those throw on anything that
    // is not an object.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        Log::Error("physics: " + source + ": " + why + "; layer settings left as they were");
        return false;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // A missing key yields an empty array, which then fails the size check, so both keys are
    // required.
    const auto& names = j.value("layers", nlohmann::json::array());
    const auto& rows = j.value("collisions", nlohmann::json::array());
    if (!names.is_array() || names.size() != 32) return fail("\"layers\" must list 32 names");
    if (!rows.is_array() || rows.size() != 32) return fail("\"collisions\" must have 32 rows");
    std::array<uint32_t, 32> mask{};
    std::array<std::string, 32> layerNames;
    for (size_t i = 0; i < 32; ++i) {
        if (!names[i].is_string()) return fail("layer " + std::to_string(i) + ": name is not a string");
        layerNames[i] = names[i].get<std::string>();
        if (!rows[i].is_string() || rows[i].get<std::string>().size() != 32)
            return fail("collisions row " + std::to_string(i) + " must be 32 characters of 0 and 1");
        const std::string row = rows[i].get<std::string>();
        for (size_t k = 0; k < 32; ++k) {
            if (row[k] != '0' && row[k] != '1') return fail("collisions row " + std::to_string(i) + " has a character other than 0 or 1");
            // Characters run from layer 0 on the left, so character k sets bit k. A row starting
            // "101" makes its layer collide with layers 0 and 2, but not with layer 1.
            if (row[k] == '1') mask[i] |= 1u << k;
        }
    }
    // A pair collides only when both rows say so.
    for (size_t i = 0; i < 32; ++i)
        for (size_t k = 0; k < 32; ++k)
            if (((mask[i] >> k) & 1u) != ((mask[k] >> i) & 1u)) {
                Log::Once(LogLevel::Warning, "physics: " + source + ": layers " + std::to_string(i) + " and " +
                                                 std::to_string(k) + " disagree; they do not collide");
                // Clearing both bits restores symmetry. If row 4 has '1' at position 9 but row 9
                // has '0' at position 4, the visit to i=4, k=9 clears both, and the later visit to
                // i=9, k=4 finds them equal and reports nothing.
                mask[i] &= ~(1u << k);
                mask[k] &= ~(1u << i);
            }
    s.mask = mask;
    s.names = layerNames;
    // A running world holds its own copy of the tables, which the layer functions prefer, so it
    // has to be updated as well.
    if (auto* w = PhysicsWorld::Current()) {
        w->layerMask = mask;
        w->layerNames = layerNames;
    }
    return true;
}

// Compares names exactly and returns the lowest matching layer when a name is repeated. Unnamed
// layers are skipped, so an empty name gives -1 and not the first unnamed slot.
int LayerMask::NameToLayer(std::string_view name)
{
    const auto& names = PhysicsWorld::Current() ? PhysicsWorld::Current()->layerNames : Settings().names;
    for (size_t i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return int(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer > 31) return "";
    const auto& names = PhysicsWorld::Current() ? PhysicsWorld::Current()->layerNames : Settings().names;
    return names[size_t(layer)];
}

// With the built-in names, "Default" and "Ignore Raycast" are layers 0 and 2, giving 1 | 4 = 5. If
// no name is known the result is 0, a mask that matches no layer.
int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    int m = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1 << l;
    return m;
}

// Changes the current world's table only; without a world, or with a layer outside 0 to 31, the
// call does nothing. Both rows are written so that the table stays symmetric, and RefilterLayers
// is then told which pair changed.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore)
{
    auto* w = PhysicsWorld::Current();
    if (!w || a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        w->layerMask[size_t(a)] &= ~(1u << b);
        w->layerMask[size_t(b)] &= ~(1u << a);
    } else {
        w->layerMask[size_t(a)] |= 1u << b;
        w->layerMask[size_t(b)] |= 1u << a;
    }
    w->RefilterLayers(a, b);
}

// Layers outside 0 to 31 are reported as not ignored. Without a world the answer comes from the
// loaded settings, where a cleared bit means ignored.
bool Physics2D::GetIgnoreLayerCollision(int a, int b)
{
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    if (auto* w = PhysicsWorld::Current()) return !w->LayersCollide(a, b);
    return !((Settings().mask[size_t(a)] >> b) & 1u);
}

// The mask is returned as a signed int, so a layer that collides with everything gives -1, the
// same value as AllLayers.
int Physics2D::GetLayerCollisionMask(int layer)
{
    if (layer < 0 || layer > 31) return 0;
    if (auto* w = PhysicsWorld::Current()) return int(w->layerMask[size_t(layer)]);
    return int(Settings().mask[size_t(layer)]);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore)
{
    auto* w = PhysicsWorld::Current();
    if (!w || !a || !b || a == b) return;
    w->SetIgnore(*a, *b, ignore);
}

// Repeated entries are dropped along with nulls, keeping first-seen order, so IgnoreAmong gets
// distinct colliders. Fewer than two leaves no pair to ignore.
void Physics2D::IgnoreCollisionAmong(const std::vector<Collider2D*>& set)
{
    auto* w = PhysicsWorld::Current();
    if (!w) return;
    std::vector<Collider2D*> live;
    for (Collider2D* c : set)
        if (c && std::find(live.begin(), live.end(), c) == live.end()) live.push_back(c);
    if (live.size() > 1) w->IgnoreAmong(live);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b)
{
    auto* w = PhysicsWorld::Current();
    return w && a && b && PhysicsWorld::IsIgnored(*a, *b);
}

// ---- gravity -----------------------------------------------------------------------------

Vector2 Physics2D::gravity()
{
    if (auto* w = PhysicsWorld::Current()) return FromB2(w->world.GetGravity());
    return {0, -9.81f};
}

// Has no effect without a world; the value is not kept for a later one. Non-finite input is
// refused before clamping, while an overlong vector is shortened to kMaxGravity with its direction
// kept.
void Physics2D::SetGravity(Vector2 g)
{
    auto* w = PhysicsWorld::Current();
    if (!w) return;
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        WarnBadValue("gravity", "not a number; left as it was");
        return;
    }
    Vector2 bounded = ClampLength(g, kMaxGravity);
    if (!(bounded == g)) WarnBadValue("gravity", "out of range; limited to " + std::to_string(int(kMaxGravity)) + " m/s²");
    w->world.SetGravity(ToB2(bounded));
    // Box2D does not apply gravity to sleeping bodies, so a body at rest would ignore the new
    // value until something else woke it. Static and kinematic bodies are not moved by gravity and
    // are left alone.
    for (b2Body* b = w->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Does nothing while the world is stepping, since Box2D bodies must not be moved in the middle of
// a step.
void Physics2D::SyncTransforms()
{
    if (auto* w = PhysicsWorld::Current(); w && !w->stepping) w->Flush(true);
}

// ---- queries -----------------------------------------------------------------------------

namespace {

// The filter shared by the queries. Null colliders are refused, so callers can pass the result of
// ColliderOf unchecked.
bool Accepts(const Collider2D* c, int layerMask)
{
    if (!c) return false;
    if (c->isTrigger && !Physics2D::queriesHitTriggers) return false;
    // The unsigned cast makes layer 31 an ordinary bit instead of a sign, and & 31 keeps the shift
    // within the width of the mask. AllLayers, being -1, has every bit set and passes any layer.
    return (uint32_t(layerMask) >> (c->gameObject().layer & 31)) & 1u;
}

uint32_t SerialOf(const Collider2D* c) { return PhysicsWorld::SerialOf(c); }

// Gathers raw hits in whatever order Box2D reports them, possibly several for one collider. With
// nearestOnly, farther hits reported before the nearest stay in the list, so only the front after
// sorting can be relied on. CastRay fills in distance, rigidbody and transform later.
struct RayCollector final : b2RayCastCallback {
    int mask;
    bool nearestOnly = false;  // cut the ray at each hit: only the nearest ones (and ties) are wanted
    std::vector<std::pair<float, RaycastHit2D>> hits;  // by fraction
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* c = ColliderOf(f);
        if (!Accepts(c, mask)) return -1;  // ignore this shape, go on
        RaycastHit2D h;
        h.collider = c;
        h.point = FromB2(point);
        h.normal = DirectionFromB2(normal);
        h.fraction = fraction;
        hits.emplace_back(fraction, h);
        // Every hit, or every hit up to the nearest so far: the nearest is picked afterwards
        // in a stable order (Box2D still reports shapes hit at exactly the cut).
        return nearestOnly ? fraction : 1;
    }
};

// Returning true keeps the query going. Box2D reports each child of a shape separately, so one
// fixture can appear more than once and users of the list must cope with repeats.
struct AabbCollector final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override
    {
        found.push_back(f);
        return true;
    }
};

/// Colliders containing `point`, once each, in creation order.
std::vector<Collider2D*> CollidersAt(PhysicsWorld& w, Vector2 point, int layerMask)
{
    // The caller must already have checked that the world is not stepping and called SyncForQuery.
    // The tiny box only gathers candidates; TestPoint decides. Edge and chain shapes contain no
    // points in Box2D, so they are not found this way.
    std::vector<Collider2D*> out;
    AabbCollector q;
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    w.world.QueryAABB(&q, box);
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (!Accepts(c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (f->TestPoint(ToB2(point))) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return SerialOf(a) < SerialOf(b); });
    return out;
}

// The shared path of the ray queries, apart from LinecastSolid. It casts through Box2D, adds
// colliders that contain the origin, sorts, and keeps the nearest hit of each collider. A zero
// direction gives no hits, even from inside a shape. With nearestOnly the first entry is right but
// later ones may be incomplete.
std::vector<RaycastHit2D> CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask, bool nearestOnly = false)
{
    std::vector<RaycastHit2D> out;
    auto* w = PhysicsWorld::Current();
    if (!w || w->stepping) return out;
    w->SyncForQuery();
    // A ray from a place no body can be, or one whose ends a float cannot tell
    // apart (a short probe far from the origin), finds nothing: Box2D asserts on both.
    if (!ValidPlace(origin) || !std::isfinite(direction.x) || !std::isfinite(direction.y) || distance != distance)
        return out;
    Vector2 dir = direction.normalized();
    if (!(dir.sqrMagnitude() > 0)) return out;
    // Negative distances become 0 and long ones stop at 1e6 metres, so the default Infinity is
    // really a ray of 1e6. Fractions refer to this clamped length: a hit 5 m away on a default ray
    // has fraction 0.000005.
    float len = std::min(std::max(distance, 0.f), 1e6f);
    RayCollector rc;
    rc.mask = layerMask;
    rc.nearestOnly = nearestOnly;
    b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * len);
    // A ray of no length is not cast, yet the check for colliders around the origin below still
    // runs, so distance 0 with a valid direction acts as a point test.
    if (len > 0 && from.IsValid() && to.IsValid() && (to - from).LengthSquared() > 0) w->world.RayCast(&rc, from, to);
    // A ray that starts inside a shape hits it at once (Box2D's ray casts skip such shapes).
    if (Physics2D::queriesStartInColliders)
        for (Collider2D* c : CollidersAt(*w, origin, layerMask)) {
            RaycastHit2D h;
            h.collider = c;
            h.point = origin;
            h.normal = -dir;
            h.fraction = 0;
            rc.hits.emplace_back(0.f, h);
        }
    // One hit per collider (its nearest piece), nearest first, ties by creation order.
    std::sort(rc.hits.begin(), rc.hits.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return SerialOf(a.second.collider) < SerialOf(b.second.collider);
    });
    // The hits are sorted by now, so the first one seen for a collider is its nearest and the rest
    // can be skipped.
    std::vector<const Collider2D*> seen;
    for (auto& [fraction, h] : rc.hits) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        h.distance = fraction * len;
        h.rigidbody = h.collider->attachedRigidbody();
        h.transform = &h.collider->transform();
        out.push_back(h);
    }
    return out;
}

/// `shape` at `xf` overlaps the fixture. A circle against a circle or a convex
/// polygon (a probe's usual case) is answered in closed form, several times
/// cheaper than the general distance search that answers the rest.
bool Overlaps(const b2Shape& shape, const b2Transform& xf, const b2Fixture& f)
{
    // The two closed-form tests report touching through the number of contact points. Box2D's
    // polygon routine takes the polygon first and the circle second, hence the order of the
    // arguments.
    const b2Shape* other = f.GetShape();
    const b2Transform& at = f.GetBody()->GetTransform();
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        b2Manifold m;
        if (other->GetType() == b2Shape::e_polygon) {
            b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(other), at, &circle, xf);
            return m.pointCount > 0;
        }
        if (other->GetType() == b2Shape::e_circle) {
            b2CollideCircles(&m, static_cast<const b2CircleShape*>(other), at, &circle, xf);
            return m.pointCount > 0;
        }
    }
    return b2TestOverlap(&shape, 0, other, 0, xf, at);
}

/// Fills `out` with the colliders overlapping the shape, once each, in creation
/// order. The candidate list is kept between calls: probes made every frame
/// allocate nothing once it has grown.
void Overlap(const b2Shape& shape, const b2Transform& xf, int layerMask, std::vector<Collider2D*>& out)
{
    // Cleared before the early returns, so a query that cannot run leaves an empty list and not
    // the previous answer.
    out.clear();
    auto* w = PhysicsWorld::Current();
    if (!w || w->stepping) return;
    // Non-finite positions, rotations or radii are turned away here, before they can reach the
    // broad phase.
    if (!xf.p.IsValid() || !std::isfinite(xf.q.s) || !std::isfinite(xf.q.c) || !std::isfinite(shape.m_radius)) return;
    w->SyncForQuery();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    static AabbCollector q;
    q.found.clear();
    w->world.QueryAABB(&q, box);
    // The broad phase only compares boxes, so each candidate still needs the exact test. The
    // repeat check comes first and spares that test for further fixtures of a collider already
    // found.
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (!Accepts(c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (!Overlaps(shape, xf, *f)) continue;
        out.push_back(c);
    }
    // Drops the fixture pointers but keeps the capacity, so nothing here refers to fixtures that
    // may be destroyed before the next call.
    q.found.clear();
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return SerialOf(a) < SerialOf(b); });
}

std::vector<Collider2D*> Overlap(const b2Shape& shape, const b2Transform& xf, int layerMask)
{
    std::vector<Collider2D*> out;
    Overlap(shape, xf, layerMask, out);
    return out;
}

}  // namespace

// Uses the shortened cast, which is enough because only the front hit is read. Colliders
// containing the origin have fraction 0 and so come first when queriesStartInColliders is set.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask)
{
    auto hits = CastRay(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask)
{
    return CastRay(origin, direction, distance, layerMask);
}

// The segment's length is passed as the distance, so fractions run from 0 at start to 1 at end.
// When start equals end the direction is zero and the list is empty.
std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask)
{
    return CastRay(start, end - start, (end - start).magnitude(), layerMask);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask)
{
    auto hits = LinecastAll(start, end, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::LinecastSolid(Vector2 start, Vector2 end, int layerMask)
{
    std::vector<RaycastHit2D> hits;
    LinecastSolid({{start, end}}, layerMask, hits);
    // The list form makes one entry per segment before any of its early returns, so there is a
    // front element even when nothing was hit.
    return hits.front();
}

void Physics2D::LinecastSolid(const std::vector<std::pair<Vector2, Vector2>>& segments, int layerMask,
                              std::vector<RaycastHit2D>& hits)
{
    // Sized first, so skipped segments and misses keep an empty hit and the output stays aligned
    // with the input.
    hits.assign(segments.size(), RaycastHit2D{});
    auto* w = PhysicsWorld::Current();
    if (!w || w->stepping || segments.empty()) return;
    // The segments worth casting, in Box2D's units, and the box around them all.
    struct Cast {
        // Position in `segments`. Rejected segments are not stored, so the two lists can differ:
        // if segment 0 has no length and segment 1 is usable, casts[0] carries index 1 and writes
        // hits[1].
        size_t index;
        b2RayCastInput input;
        b2AABB box;
    };
    // Kept between calls: the particle systems cast every frame, each spray on its own.
    thread_local std::vector<Cast> casts;
    casts.clear();
    b2AABB all;
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& [start, end] = segments[i];
        if (!ValidPlace(start) || !ValidPlace(end)) continue;
        const b2Vec2 from = ToB2(start), to = ToB2(end);
        if (!from.IsValid() || !to.IsValid() || !((to - from).LengthSquared() > 0)) continue;
        Cast c{i, {}, {}};
        c.input.p1 = from;
        c.input.p2 = to;
        c.input.maxFraction = 1;
        c.box.lowerBound = b2Min(from, to);
        c.box.upperBound = b2Max(from, to);
        // The first box is assigned, not combined, because `all` holds no meaningful bounds until
        // then.
        if (casts.empty()) all = c.box;
        else all.Combine(c.box);
        casts.push_back(c);
    }
    if (casts.empty()) return;
    w->SyncForQuery();
    thread_local AabbCollector q;
    q.found.clear();
    w->world.QueryAABB(&q, all);
    // Each shape once, with its collider; the ones no ray may stop at are dropped here.
    struct Near {
        b2Fixture* fixture;
        Collider2D* collider;
        b2AABB box;  // the shape's tight box, over all of its children
    };
    thread_local std::vector<Near> near;
    near.clear();
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (!c || c->isTrigger || !Accepts(c, layerMask)) continue;
        // A shape with several children can be reported once for each, and without this check all
        // its children would be cast against again for every repeat.
        if (std::any_of(near.begin(), near.end(), [f](const Near& n) { return n.fixture == f; })) continue;
        Near n{f, c, f->GetAABB(0)};
        // The boxes of all children are joined, so a single rejection below rules out the whole
        // shape.
        for (int k = 1; k < f->GetShape()->GetChildCount(); ++k) n.box.Combine(f->GetAABB(k));
        near.push_back(n);
    }
    for (const Cast& c : casts) {
        const Near* best = nullptr;
        b2RayCastOutput bestOut{};
        for (const Near& n : near) {
            if (!b2TestOverlap(n.box, c.box)) continue;
            for (int k = 0; k < n.fixture->GetShape()->GetChildCount(); ++k) {
                b2RayCastOutput out;
                // A fraction of 0 is a hit at the very start of the segment and is passed over,
                // since only shapes entered after the start count.
                if (!n.fixture->RayCast(&out, c.input, k) || !(out.fraction > 0)) continue;
                // Equal fractions go to the collider created first, so the winner does not depend
                // on the order in which the broad phase listed the shapes.
                if (!best || out.fraction < bestOut.fraction ||
                    (out.fraction == bestOut.fraction && SerialOf(n.collider) < SerialOf(best->collider))) {
                    // `near` does not change during this loop, so the pointer stays valid until
                    // the hit is written.
                    best = &n;
                    bestOut = out;
                }
            }
        }
        if (!best) continue;
        const auto& [start, end] = segments[c.index];
        RaycastHit2D& h = hits[c.index];
        h.collider = best->collider;
        // The point is interpolated in Box2D's units and then converted, while the distance uses
        // the caller's segment in metres: a 4 m segment hit at fraction 0.25 gives a distance of
        // 1.
        h.point = FromB2((1 - bestOut.fraction) * c.input.p1 + bestOut.fraction * c.input.p2);
        h.normal = DirectionFromB2(bestOut.normal);
        h.fraction = bestOut.fraction;
        h.distance = bestOut.fraction * (end - start).magnitude();
        h.rigidbody = h.collider->attachedRigidbody();
        h.transform = &h.collider->transform();
    }
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask)
{
    std::vector<Collider2D*> out;
    OverlapCircleAll(point, radius, out, layerMask);
    return out;
}

void Physics2D::OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask)
{
    results.clear();
    // Checked before the conversion to Box2D's units can overflow them.
    if (!ValidPlace(point) || !(radius <= kMaxCoordinate)) return;
    b2CircleShape c;
    c.m_radius = LengthToB2(std::max(radius, 0.f));
    b2Transform xf;
    xf.Set(ToB2(point), 0);
    Overlap(c, xf, layerMask, results);
}

// Skips the broad phase and tests the fixtures of each candidate directly. `results` must be a
// different list from `candidates`, because it is cleared before the candidates are read. Null and
// repeated candidates are skipped.
void Physics2D::OverlapCircleAmong(Vector2 point, float radius, const std::vector<Collider2D*>& candidates,
                                   std::vector<Collider2D*>& results, int layerMask)
{
    results.clear();
    auto* w = PhysicsWorld::Current();
    if (!w || w->stepping || !ValidPlace(point) || !(radius <= kMaxCoordinate)) return;
    w->SyncForQuery();
    b2CircleShape circle;
    circle.m_radius = LengthToB2(std::max(radius, 0.f));
    b2Transform xf;
    xf.Set(ToB2(point), 0);
    b2AABB box;
    circle.ComputeAABB(&box, xf, 0);
    for (Collider2D* c : candidates) {
        if (!Accepts(c, layerMask) || std::find(results.begin(), results.end(), c) != results.end()) continue;
        // The shapes' boxes as the broad phase keeps them answer most at once.
        for (void* v : PhysicsWorld::FixturesOf(*c))
            if (auto* f = static_cast<b2Fixture*>(v);
                (f->GetShape()->GetChildCount() != 1 || b2TestOverlap(f->GetAABB(0), box)) && Overlaps(circle, xf, *f)) {
                results.push_back(c);
                break;
            }
    }
}

// Returns the overlapping collider created first, which is not necessarily the one nearest the
// centre.
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask)
{
    auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angleDegrees, int layerMask)
{
    if (!ValidPlace(point) || !(std::fabs(size.x) <= kMaxCoordinate) || !(std::fabs(size.y) <= kMaxCoordinate) ||
        !std::isfinite(angleDegrees))
        return {};
    b2PolygonShape box;
    // SetAsBox takes half extents, and the floor of 0.001 m keeps a flat box from having no area.
    // A size of (2, 0) becomes half extents 1 and 0.001; negative sizes count by magnitude.
    box.SetAsBox(LengthToB2(std::max(std::fabs(size.x) / 2, 1e-3f)), LengthToB2(std::max(std::fabs(size.y) / 2, 1e-3f)));
    b2Transform xf;
    xf.Set(ToB2(point), angleDegrees * Mathf::Deg2Rad);
    return Overlap(box, xf, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask)
{
    auto* w = PhysicsWorld::Current();
    if (!w || w->stepping || !ValidPlace(point)) return {};
    // CollidersAt does not synchronise by itself, so this has to come first.
    w->SyncForQuery();
    return CollidersAt(*w, point, layerMask);
}

// Where several colliders contain the point, the one created first is returned.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask)
{
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace plinthar
