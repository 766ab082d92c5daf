// What the physics layer costs on top of Box2D, and whether the game's biggest
// piles fit in a 50 Hz step.
//
// The same world is built twice, once with Box2D calls and once from game
// objects with Rigidbody2D, BoxCollider2D, CircleCollider2D and HingeJoint2D:
// ragdolls of 14 boxes joined by limited hinges falling into a pit, plus loose
// boxes and circles. Both step 10 s at 0.02 s (8 velocity, 3 position
// iterations, every body discrete as the game's bodies start). Reported per
// step: mean and 95th percentile in ms, and the layer's mean over the raw mean.
#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"

using namespace plinthar;

namespace {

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

struct Stats {
    double mean = 0, p95 = 0;
};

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

void RawBox(b2World& w, b2BodyType type, Vector2 c, Vector2 size)
{
    b2BodyDef bd;
    bd.type = type;
    bd.position = {c.x, c.y};
    b2Body* b = w.CreateBody(&bd);
    b2PolygonShape s;
    s.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.density = kDensity;
    fd.friction = kFriction;
    b->CreateFixture(&fd);
}

Stats RunRaw(const Layout& l)
{
    b2World w({0, -9.81f});
    w.SetContinuousPhysics(false);
    RawBox(w, b2_staticBody, {0, -0.5f}, {100, 1});
    RawBox(w, b2_staticBody, {-6.5f, 30}, {1, 60});
    RawBox(w, b2_staticBody, {6.5f, 30}, {1, 60});
    for (Vector2 o : l.ragdolls) {
        b2Body* parts[14];
        for (size_t i = 0; i < 14; ++i) {
            const Part& p = kRagdoll[i];
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = {o.x + p.x, o.y + p.y};
            bd.angularDamping = 0.05f;
            parts[i] = w.CreateBody(&bd);
            b2PolygonShape s;
            s.SetAsBox(p.w / 2, p.h / 2);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.density = kDensity;
            fd.friction = kFriction;
            parts[i]->CreateFixture(&fd);
        }
        for (size_t i = 0; i < 14; ++i) {
            const Part& p = kRagdoll[i];
            if (p.parent < 0) continue;
            b2RevoluteJointDef jd;
            jd.Initialize(parts[p.parent], parts[i], {o.x + p.ax, o.y + p.ay});
            jd.enableLimit = true;
            jd.lowerAngle = p.lo * b2_pi / 180;
            jd.upperAngle = p.hi * b2_pi / 180;
            w.CreateJoint(&jd);
        }
    }
    for (const auto& pr : l.props) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = {pr.p.x, pr.p.y};
        bd.angularDamping = 0.05f;
        b2Body* b = w.CreateBody(&bd);
        b2FixtureDef fd;
        fd.density = kDensity;
        fd.friction = kFriction;
        b2PolygonShape box;
        b2CircleShape circle;
        if (pr.circle) { circle.m_radius = 0.15f; fd.shape = &circle; }
        else { box.SetAsBox(0.15f, 0.15f); fd.shape = &box; }
        b->CreateFixture(&fd);
    }
    std::vector<double> ms;
    for (int i = 0; i < kSteps; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        w.Step(kDt, 8, 3);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return Summarise(ms);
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

Stats RunLayer(const Layout& l)
{
    World world;
    auto& physics = world.AddSystem<PhysicsSystem>();
    LayerBox("Ground", {0, -0.5f}, {100, 1}, false);
    LayerBox("Wall", {-6.5f, 30}, {1, 60}, false);
    LayerBox("Wall", {6.5f, 30}, {1, 60}, false);
    for (Vector2 o : l.ragdolls) {
        GameObject* root = GameObject::Create("Human");
        root->transform().SetPosition(o);
        Rigidbody2D* parts[14];
        for (size_t i = 0; i < 14; ++i) {
            const Part& p = kRagdoll[i];
            GameObject* go = LayerBox("Part", {o.x + p.x, o.y + p.y}, {p.w, p.h}, true, &root->transform());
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
    Physics2D::SyncTransforms();  // colliders and joints in place before the clock starts
    std::vector<double> ms, solver;
    for (int i = 0; i < kSteps; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        physics.FixedStep(kDt);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        solver.push_back(physics.lastSolverSeconds() * 1000);
    }
    Stats sv = Summarise(solver), all = Summarise(ms);
    std::printf("  (layer run: Box2D's own step %.2f ms mean, the layer's work on top %.2f ms = x%.3f; %d contacts at the end)\n",
                sv.mean, all.mean - sv.mean, all.mean / sv.mean, physics.contactCount());
    return all;
}

void Report(benchmark::State& state, const char* what, Stats s)
{
    state.counters[std::string(what) + "_mean_ms"] = s.mean;
    state.counters[std::string(what) + "_p95_ms"] = s.p95;
}

/// Raw Box2D against the layer: ragdolls + 500 props.
void BM_LayerOverhead(benchmark::State& state)
{
    const int ragdolls = int(state.range(0));
    Layout l = MakeLayout(ragdolls, 500);
    Stats raw, layer;
    for (auto _ : state) {
        raw = RunRaw(l);
        layer = RunLayer(l);
    }
    Report(state, "raw", raw);
    Report(state, "layer", layer);
    state.counters["ratio"] = layer.mean / raw.mean;
    std::printf("physics overhead: %3d ragdolls + 500 props: raw %.2f ms (p95 %.2f), layer %.2f ms (p95 %.2f), ratio %.3f\n",
                ragdolls, raw.mean, raw.p95, layer.mean, layer.p95, layer.mean / raw.mean);
}
BENCHMARK(BM_LayerOverhead)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The game's largest scenes through the layer with its default settings.
void BM_Pile(benchmark::State& state)
{
    const int ragdolls = int(state.range(0)), props = int(state.range(1));
    Layout l = MakeLayout(ragdolls, props);
    Stats s;
    for (auto _ : state) s = RunLayer(l);
    Report(state, "layer", s);
    std::printf("physics pile: %3d ragdolls + %4d props: mean %.2f ms, p95 %.2f ms per step\n", ragdolls, props, s.mean, s.p95);
}
BENCHMARK(BM_Pile)->Args({150, 0})->Args({50, 1000})->Iterations(1)->Unit(benchmark::kMillisecond);

/// The same piles in plain Box2D: what the solver alone costs on this machine.
void BM_RawPile(benchmark::State& state)
{
    const int ragdolls = int(state.range(0)), props = int(state.range(1));
    Layout l = MakeLayout(ragdolls, props);
    Stats s;
    for (auto _ : state) s = RunRaw(l);
    Report(state, "raw", s);
    std::printf("raw Box2D pile: %3d ragdolls + %4d props: mean %.2f ms, p95 %.2f ms per step\n", ragdolls, props, s.mean, s.p95);
}
BENCHMARK(BM_RawPile)->Args({150, 0})->Args({50, 1000})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
