// What the physics layer costs on top of Box2D, and whether the game's biggest
// piles fit in a 50 Hz step.
//
// The same world is built twice, once with Box2D calls and once from game
// objects with Rigidbody2D, BoxCollider2D, CircleCollider2D and HingeJoint2D:
// ragdolls of 14 boxes joined by limited hinges falling into a pit, plus loose
// boxes and circles. As in the game, the parts of one person never collide with
// each other (a person tells the physics to ignore every pair of its parts). Both step 10 s at 0.02 s (8 velocity, 3 position
// iterations, every body discrete as the game's bodies start). Reported per
// step: mean and 95th percentile in ms, and the layer's mean over the raw mean.
// Steps are timed in the thread's CPU time, so other work on a busy machine
// does not count as physics.
#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"  // the layer's length unit, to build the raw world alike
#include "frame_stats.h"


using namespace plinthar;

namespace {

using bench::Repeats;
using bench::Stats;
using bench::KeepFastest;

constexpr float kDt = 0.02f;
constexpr int kSteps = 500;
constexpr float kDensity = 10;
constexpr float kFriction = 0.4f;

struct Part {
    float x, y, w, h;
    int parent;            // -1: none
    float ax, ay;          // hinge anchor, ragdoll space
    float lo, hi;          // hinge limits, degrees of the part relative to its parent
};

// Pelvis, belly, chest, head; arms (upper, lower) and legs (upper, lower) on both sides.
const Part kRagdoll[] = {
    {0, 0.6f, 0.34f, 0.2f, -1, 0, 0, 0, 0},
    {0, 0.8f, 0.32f, 0.19f, 0, 0, 0.7f, -20, 20},
    {0, 1.05f, 0.38f, 0.3f, 1, 0, 0.9f, -20, 20},
    {0, 1.37f, 0.24f, 0.28f, 2, 0, 1.21f, -40, 40},
    {-0.3f, 1.05f, 0.1f, 0.3f, 2, -0.3f, 1.18f, -80, 80},
    {-0.3f, 0.72f, 0.09f, 0.3f, 4, -0.3f, 0.88f, 0, 120},
    {0.3f, 1.05f, 0.1f, 0.3f, 2, 0.3f, 1.18f, -80, 80},
    {0.3f, 0.72f, 0.09f, 0.3f, 6, 0.3f, 0.88f, -120, 0},
    {-0.09f, 0.32f, 0.13f, 0.34f, 0, -0.09f, 0.5f, -90, 30},
    {-0.09f, -0.04f, 0.11f, 0.34f, 8, -0.09f, 0.14f, -120, 0},
    {0.09f, 0.32f, 0.13f, 0.34f, 0, 0.09f, 0.5f, -90, 30},
    {0.09f, -0.04f, 0.11f, 0.34f, 10, 0.09f, 0.14f, -120, 0},
    {-0.3f, 0.5f, 0.08f, 0.1f, 5, -0.3f, 0.57f, -30, 30},
    {0.3f, 0.5f, 0.08f, 0.1f, 7, 0.3f, 0.57f, -30, 30},
};
static_assert(std::size(kRagdoll) == 14);

/// Where everything starts: ragdolls 8 to a row, loose props above them.
struct Layout {
    std::vector<Vector2> ragdolls;
    struct Prop { Vector2 p; bool circle; };
    std::vector<Prop> props;
};

Layout MakeLayout(int ragdolls, int props)
{
    Layout l;
    for (int i = 0; i < ragdolls; ++i) l.ragdolls.push_back({-4.2f + 1.2f * float(i % 8), 0.5f + 2.0f * float(i / 8)});
    float top = 0.5f + 2.0f * float((ragdolls + 7) / 8) + 1;
    for (int i = 0; i < props; ++i)
        l.props.push_back({{-5.2f + 0.55f * float(i % 20), top + 0.55f * float(i / 20)}, i % 2 == 1});
    return l;
}

/// This thread's CPU time in milliseconds.
double CpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

/// How many times each world runs. The simulation is deterministic, so step i does
/// the same work in every run, and the fastest of its runs is what that step costs
/// with the rest of a shared machine's work taken out (it only ever adds time).
Stats Summarise(std::vector<double> ms)
{
    Stats s;
    for (double v : ms) s.mean += v;
    s.mean /= double(ms.size());
    std::sort(ms.begin(), ms.end());
    s.p95 = ms[size_t(double(ms.size() - 1) * 0.95)];
    return s;
}

// ---- raw Box2D ----------------------------------------------------------------

/// Box2D lengths per metre of a raw world: 1 is Box2D used plainly in metres,
/// kUnitsPerMetre is the layer's own scale (then both worlds run the very same simulation).
float g_scale = 1;

/// A box the way the layer makes it (the same hull, so both worlds simulate alike).
void AddBoxFixture(b2Body* b, Vector2 size, int16 group)
{
    float hx = size.x * g_scale / 2, hy = size.y * g_scale / 2;
    b2Vec2 v[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2PolygonShape s;
    s.Set(v, 4);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.density = kDensity / (g_scale * g_scale);
    fd.friction = kFriction;
    fd.filter.groupIndex = group;
    fd.restitutionThreshold = g_scale;  // 1 m/s, as the layer sets it
    b->CreateFixture(&fd);
}

b2Body* RawBody(b2World& w, b2BodyType type, Vector2 c)
{
    b2BodyDef bd;
    bd.type = type;
    bd.position = {c.x * g_scale, c.y * g_scale};
    bd.angularDamping = 0.05f;
    return w.CreateBody(&bd);
}

// Bodies, then the static pit, then the joints: the order the layer creates them in.
std::unique_ptr<b2World> BuildRaw(const Layout& l, float scale)
{
    g_scale = scale;
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f * scale));
    b2World& w = *world;
    w.SetContinuousPhysics(false);
    b2BodyDef originDef;
    w.CreateBody(&originDef);  // the layer's body for joints held by the world
    struct Hinge { b2Body* a; b2Body* b; b2Vec2 anchor; float lo, hi; };
    std::vector<Hinge> hinges;
    int16 group = 0;
    for (Vector2 o : l.ragdolls) {
        --group;  // a person's parts share a negative group: they never collide
        b2Body* parts[14];
        for (size_t i = 0; i < 14; ++i) {
            const Part& p = kRagdoll[i];
            parts[i] = RawBody(w, b2_dynamicBody, {o.x + p.x, o.y + p.y});
            AddBoxFixture(parts[i], {p.w, p.h}, group);
        }
        for (size_t i = 0; i < 14; ++i) {
            const Part& p = kRagdoll[i];
            if (p.parent < 0) continue;
            // The anchor exactly as the layer computes it: the part's position plus its local anchor.
            b2Vec2 at{(o.x + p.x) + (p.ax - p.x), (o.y + p.y) + (p.ay - p.y)};
            hinges.push_back({parts[p.parent], parts[i], at, p.lo, p.hi});
        }
    }
    for (const auto& pr : l.props) {
        b2Body* b = RawBody(w, b2_dynamicBody, pr.p);
        if (pr.circle) {
            b2CircleShape circle;
            circle.m_radius = 0.15f * scale;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = kDensity / (scale * scale);
            fd.restitutionThreshold = scale;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
        } else {
            AddBoxFixture(b, {0.3f, 0.3f}, 0);
        }
    }
    AddBoxFixture(RawBody(w, b2_staticBody, {0, -0.5f}), {100, 1}, 0);
    AddBoxFixture(RawBody(w, b2_staticBody, {-6.5f, 30}), {1, 60}, 0);
    AddBoxFixture(RawBody(w, b2_staticBody, {6.5f, 30}), {1, 60}, 0);
    for (const Hinge& h : hinges) {
        b2RevoluteJointDef jd;
        jd.Initialize(h.a, h.b, scale * h.anchor);
        jd.enableLimit = true;
        jd.lowerAngle = h.lo * Mathf::Deg2Rad;
        jd.upperAngle = h.hi * Mathf::Deg2Rad;
        jd.maxMotorTorque = 10000;
        w.CreateJoint(&jd);
    }
    return world;
}

double StepRaw(b2World& w)
{
    double t0 = CpuMs();
    w.Step(kDt, 8, 3);
    return CpuMs() - t0;
}

Stats RunRaw(const Layout& l, float scale)
{
    std::vector<double> best;
    for (int r = 0; r < Repeats(); ++r) {
        auto w = BuildRaw(l, scale);
        std::vector<double> ms;
        for (int i = 0; i < kSteps; ++i) ms.push_back(StepRaw(*w));
        KeepFastest(best, ms);
    }
    return Summarise(best);
}

// ---- through the layer -----------------------------------------------------------

GameObject* LayerBox(const char* name, Vector2 c, Vector2 size, bool body, Transform* parent = nullptr)
{
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(c);
    if (body) go->AddComponent<Rigidbody2D>()->useAutoMass = true;
    auto* col = go->AddComponent<BoxCollider2D>();
    col->size = size;
    col->density = kDensity;
    return go;
}

/// The same world from game objects, in `world`; returns its physics.
PhysicsSystem& BuildLayer(const Layout& l, World& world, bool continuous = false)
{
    auto& physics = world.AddSystem<PhysicsSystem>();
    for (Vector2 o : l.ragdolls) {
        // A person's parts are top-level objects once it has started.
        Rigidbody2D* parts[14];
        for (size_t i = 0; i < 14; ++i) {
            const Part& p = kRagdoll[i];
            GameObject* go = LayerBox("Part", {o.x + p.x, o.y + p.y}, {p.w, p.h}, true);
            parts[i] = go->GetComponent<Rigidbody2D>();
        }
        for (size_t i = 0; i < 14; ++i) {
            const Part& p = kRagdoll[i];
            if (p.parent < 0) continue;
            auto* hinge = parts[i]->gameObject().AddComponent<HingeJoint2D>();
            hinge->connectedBody = parts[p.parent];
            hinge->anchor = {p.ax - p.x, p.ay - p.y};
            hinge->useLimits = true;
            hinge->limits = {p.lo, p.hi};
        }
        for (size_t a = 0; a < 14; ++a)
            for (size_t b = a + 1; b < 14; ++b)
                Physics2D::IgnoreCollision(parts[a]->GetComponent<Collider2D>(), parts[b]->GetComponent<Collider2D>());
    }
    for (const auto& pr : l.props) {
        GameObject* go = GameObject::Create(pr.circle ? "Ball" : "Crate");
        go->transform().SetPosition(pr.p);
        go->AddComponent<Rigidbody2D>()->useAutoMass = true;
        Collider2D* c;
        if (pr.circle) { auto* cc = go->AddComponent<CircleCollider2D>(); cc->radius = 0.15f; c = cc; }
        else { auto* bc = go->AddComponent<BoxCollider2D>(); bc->size = {0.3f, 0.3f}; c = bc; }
        c->density = kDensity;
    }
    LayerBox("Ground", {0, -0.5f}, {100, 1}, false);
    LayerBox("Wall", {-6.5f, 30}, {1, 60}, false);
    LayerBox("Wall", {6.5f, 30}, {1, 60}, false);
    if (continuous)  // the settings screen's continuous collision: every body at once
        for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    Physics2D::SyncTransforms();  // colliders and joints in place before the clock starts
    return physics;
}

double StepLayer(PhysicsSystem& physics)
{
    double t0 = CpuMs();
    physics.FixedStep(kDt);
    return CpuMs() - t0;
}

Stats RunLayer(const Layout& l, bool continuous = false)
{
    std::vector<double> best;
    for (int r = 0; r < Repeats(); ++r) {
        World world;
        PhysicsSystem& physics = BuildLayer(l, world, continuous);
        std::vector<double> ms;
        for (int i = 0; i < kSteps; ++i) ms.push_back(StepLayer(physics));
        KeepFastest(best, ms);
    }
    return Summarise(best);
}

void Report(benchmark::State& state, const char* what, Stats s)
{
    state.counters[std::string(what) + "_mean_ms"] = s.mean;
    state.counters[std::string(what) + "_p95_ms"] = s.p95;
}

/// Raw Box2D against the layer: ragdolls + 500 props. The same world in Box2D
/// at the layer's own length unit (the very same simulation: what the layer's
/// bookkeeping costs), in Box2D used plainly in metres (what the layer saves by
/// its unit), and through the layer. The three step in turn, so a busy machine
/// slows them alike.
void BM_LayerOverhead(benchmark::State& state)
{
    const int ragdolls = int(state.range(0));
    Layout l = MakeLayout(ragdolls, 500);
    Stats same, metres, layer;
    double solverMean = 0;
    int rawContacts = 0, layerContacts = 0;
    std::vector<double> sameBest, metreBest, layerBest;
    for (auto _ : state) for (int r = 0; r < Repeats(); ++r) {
        solverMean = 0;
        auto sameWorld = BuildRaw(l, kUnitsPerMetre);
        auto metreWorld = BuildRaw(l, 1);
        World world;
        PhysicsSystem& physics = BuildLayer(l, world);
        std::vector<double> sameMs, metreMs, layerMs;
        for (int i = 0; i < kSteps; ++i) {
            sameMs.push_back(StepRaw(*sameWorld));
            metreMs.push_back(StepRaw(*metreWorld));
            layerMs.push_back(StepLayer(physics));
            solverMean += physics.lastSolverSeconds() * 1000 / kSteps;
        }
        KeepFastest(sameBest, sameMs);
        KeepFastest(metreBest, metreMs);
        KeepFastest(layerBest, layerMs);
        same = Summarise(sameBest);
        metres = Summarise(metreBest);
        layer = Summarise(layerBest);
        rawContacts = sameWorld->GetContactCount();
        layerContacts = physics.contactCount();
    }
    Report(state, "raw", same);
    Report(state, "raw_metres", metres);
    Report(state, "layer", layer);
    state.counters["ratio"] = layer.mean / same.mean;
    std::printf("physics overhead: %3d ragdolls + 500 props: raw %.2f ms (p95 %.2f), layer %.2f ms (p95 %.2f), ratio %.3f\n",
                ragdolls, same.mean, same.p95, layer.mean, layer.p95, layer.mean / same.mean);
    std::printf("  (inside the layer's step Box2D took %.2f ms; contacts at the end: raw %d, layer %d%s)\n", solverMean,
                rawContacts, layerContacts, rawContacts == layerContacts ? ", the same simulation" : "");
    std::printf("  Box2D used in metres: %.2f ms (p95 %.2f); the layer takes %.2f of that\n", metres.mean, metres.p95,
                layer.mean / metres.mean);
}
BENCHMARK(BM_LayerOverhead)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The game's largest scenes through the layer with its default settings.
void BM_Pile(benchmark::State& state)
{
    const int ragdolls = int(state.range(0)), props = int(state.range(1));
    const bool continuous = state.range(2) != 0;
    Layout l = MakeLayout(ragdolls, props);
    Stats s;
    for (auto _ : state) s = RunLayer(l, continuous);
    Report(state, "layer", s);
    std::printf("physics pile: %3d ragdolls + %4d props%s: mean %.2f ms, p95 %.2f ms per step\n", ragdolls, props,
                continuous ? ", every body continuous" : "", s.mean, s.p95);
}
BENCHMARK(BM_Pile)->Args({150, 0, 0})->Args({50, 1000, 0})->Args({50, 1000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

/// The same piles in plain Box2D: what the solver alone costs on this machine.
void BM_RawPile(benchmark::State& state)
{
    const int ragdolls = int(state.range(0)), props = int(state.range(1));
    Layout l = MakeLayout(ragdolls, props);
    const float scale = state.range(2) ? kUnitsPerMetre : 1.f;
    Stats s;
    for (auto _ : state) s = RunRaw(l, scale);
    Report(state, "raw", s);
    std::printf("raw Box2D pile: %3d ragdolls + %4d props, %s: mean %.2f ms, p95 %.2f ms per step\n", ragdolls, props,
                scale == 1 ? "in metres" : "at the layer's units", s.mean, s.p95);
}
BENCHMARK(BM_RawPile)->Args({150, 0, 0})->Args({150, 0, 1})->Args({50, 1000, 0})->Args({50, 1000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
