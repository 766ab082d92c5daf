// Device costs: one push button wired by signal cables to 1 000 lamps, the cost
// of one activation sent through all the cables; and the draw calls and frame
// time of 1 000 cables on screen against none (lines are batched, so the
// cables may add at most two draw calls). And a machine yard: 50 cars driving
// and 100 conveyor segments carrying 300 props for 10 s, the whole game step
// against the physics' own share of it (the machines' logic may add 20 %); and
// the logic's cost per step of 250 pulse timers and 250 comparators wired in a
// grid, ticking for 10 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>
#include <filesystem>

#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/logic/logic_devices.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_system.h"
#include "support/test_world.h"
#include "frame_stats.h"


using namespace plinthar;

namespace {

using bench::CpuSeconds;

struct BenchWorld {
    World world;
    explicit BenchWorld(VideoMode video)
    {
        RegisterAllTypesOnce();
        PlatformOptions o;
        o.video = video;
        o.width = 1280;
        o.height = 720;
        o.dataDir = (std::filesystem::temp_directory_path() / "plinthar-bench").string();
        InstallPlatformSystems(world, o);
        if (!Templates::Find("SignalCable")) Templates::LoadAll();
        GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 12;
    }
    /// A cable of the template from `a` to `b`, as the cable tool leaves it.
    static void Wire(Transform& a, Transform& b, const char* kind = "SignalCable")
    {
        GameObject* copy = Instantiate(Templates::Find(kind), Vector3{0, 0, 0}, 0);
        CableEnds* cable = CableEnds::Of(*copy);
        cable->lr->SetPosition(0, a.position());
        cable->lr->SetPosition(1, b.position());
        cable->AttachEnd(0, a);
        cable->AttachEnd(1, b);
    }
};

/// One sender wired to `count` bare receivers in a grid.
void BuildFan(int count)
{
    GameObject* sender = GameObject::Create("Sender");
    sender->transform().SetPosition({-19, 0, 0});
    for (int i = 0; i < count; ++i) {
        GameObject* r = GameObject::Create("Receiver");
        r->transform().SetPosition({float(i % 40) - 18, float(i / 40) * 0.8f - 10, 0});
        BenchWorld::Wire(sender->transform(), r->transform());
    }
}

void BM_SignalThrough1000Cables(benchmark::State& state)
{
    BenchWorld w(VideoMode::Headless);
    GameObject* button = Instantiate(Templates::Find("PushButton"), Vector3{-19, 0, 0}, 0);
    for (int i = 0; i < 1000; ++i) {
        Vector3 at{float(i % 40) - 18, float(i / 40) * 0.8f - 10, 0};
        GameObject* lamp = Instantiate(Templates::Find("Lamp"), at, 0);
        BenchWorld::Wire(button->transform(), lamp->transform());
    }
    w.world.StepFrames(3, 1.0 / 60);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Signal::CableActivate(button->transform());
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        w.world.RunFrame(1.0 / 60);  // the lamps take their requests (not timed)
    }
    state.counters["cables"] = double(SignalCableBehaviour::All().size());
}
BENCHMARK(BM_SignalThrough1000Cables)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_DrawCables(benchmark::State& state)
{
    BenchWorld w(VideoMode::Offscreen);
    RenderSystem* r = RenderSystem::Current();
    if (!r || !r->ok()) {
        state.SkipWithError("off-screen rendering is not available");
        return;
    }
    BuildFan(int(state.range(0)));
    w.world.StepFrames(3, 1.0 / 60);
    for (auto _ : state) w.world.RunFrame(1.0 / 60);
    state.counters["drawCalls"] = r->stats().drawCalls;
    state.counters["cables"] = double(state.range(0));
}
BENCHMARK(BM_DrawCables)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2);

/// 250 cells of a pulse timer and a comparator: each timer switches its comparator,
/// each comparator's output switches the next cell's timer, and every comparator
/// compares the two shared value containers. Bodies are frozen so the physics
/// step is small; `logic` (0/1) switches the circuit behaviours on or off, so the
/// difference between the two runs is the logic's own cost.
void BM_LogicGrid(benchmark::State& state)
{
    BenchWorld w(VideoMode::Headless);
    const bool logic = state.range(0) != 0;
    auto place = [](const char* name, Vector3 at) {
        GameObject* go = Instantiate(Templates::Find(name), at, 0);
        if (auto* rb = go->GetComponent<Rigidbody2D>()) rb->SetBodyType(RigidbodyType2D::Static);
        return go;
    };
    GameObject* a = place("ValueContainer", {-22, 12, 0});
    GameObject* b = place("ValueContainer", {-22, 10, 0});
    a->GetComponent<ValueContainerBehaviour>()->value = 5;
    b->GetComponent<ValueContainerBehaviour>()->value = 3;
    constexpr int kCells = 250;
    std::vector<GameObject*> timers, comparators;
    for (int i = 0; i < kCells; ++i) {
        const float x = float(i % 25) * 1.6f - 20, y = float(i / 25) * 1.2f - 6;
        GameObject* t = place("PulseTimer", {x, y, 0});
        GameObject* c = place("Comparator", {x + 0.8f, y + 0.5f, 0});
        t->GetComponent<TimerBehaviour>()->graphicTime = 0.3f + 0.01f * float(i % 50);
        BenchWorld::Wire(t->transform(), c->transform());
        BenchWorld::Wire(a->transform(), *c->transform().Find("First Value"), "DataCable");
        BenchWorld::Wire(b->transform(), *c->transform().Find("Second Value"), "DataCable");
        timers.push_back(t);
        comparators.push_back(c);
    }
    for (int i = 0; i < kCells; ++i)
        BenchWorld::Wire(*comparators[size_t(i)]->transform().Find("Output"), timers[size_t((i + 1) % kCells)]->transform());
    for (GameObject* t : timers) t->GetComponent<Activate>()->CallActivate();
    if (!logic)
        for (size_t i = 0; i < timers.size(); ++i) {
            timers[i]->GetComponent<TimerBehaviour>()->SetEnabled(false);
            comparators[i]->GetComponent<ComparatorBehaviour>()->SetEnabled(false);
        }
    w.world.StepFrames(3, 1.0 / 60);
    constexpr int kFrames = 600;  // 10 s of game time
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) w.world.RunFrame(1.0 / 60);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kFrames);
    }
    // The behaviours' own share: their frame steps called directly, 600 times over.
    if (logic) {
        std::vector<Component*> steps;
        for (size_t i = 0; i < timers.size(); ++i) {
            steps.push_back(timers[i]->GetComponent<TimerBehaviour>());
            steps.push_back(comparators[i]->GetComponent<ComparatorBehaviour>());
        }
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f)
            for (Component* c : steps) c->Update();
        auto t1 = std::chrono::steady_clock::now();
        state.counters["logicMsPerStep"] = std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrames;
    }
    int timersOn = 0, comparatorsOn = 0;
    for (size_t i = 0; i < timers.size(); ++i) {
        timersOn += timers[i]->GetComponent<TimerBehaviour>()->isEnabled;
        comparatorsOn += comparators[i]->GetComponent<ComparatorBehaviour>()->isEnabled;
    }
    state.counters["timersOn"] = timersOn;  // the circuit keeps switching: neither all nor none
    state.counters["comparatorsOn"] = comparatorsOn;
    state.counters["devices"] = 2 * kCells;
    state.counters["cables"] = double(SignalCableBehaviour::All().size()) + 2 * kCells;
}
BENCHMARK(BM_LogicGrid)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- machines ------------------------------------------------------------------

/// The Ground world with 50 cars driving on five shelves (ten a shelf, the
/// floor being the lowest), and above them 100 frozen conveyor segments in ten
/// rows, each carrying three props, all running.
struct MachineYard {
    test::TestWorld test;
    World& world = test.world();
    MachineYard()
    {
        Random::InitState(7);
        world.LoadSceneNow("Ground");
        std::vector<GameObject*> devices;
        for (int shelf = 0; shelf < 5; ++shelf) {
            const float floor = 2.5f * float(shelf);
            if (shelf > 0) {
                GameObject* g = GameObject::Create("Shelf");
                g->tag = "Ground";
                g->transform().SetPosition({0, floor - 0.25f});
                g->transform().SetLocalScale({58, 0.5f, 1});
                g->AddComponent<BoxCollider2D>();
            }
            for (int i = 0; i < 10; ++i) devices.push_back(Templates::Spawn("Car", {-27.f + 5.5f * float(i), floor + 0.75f}));
        }
        const char* props[] = {"SmallCrate", "Ball", "Brick"};
        for (int i = 0; i < 100; ++i) {
            const Vector2 at{-27.f + 5.8f * float(i % 10), 14.f + 2.5f * float(i / 10)};
            GameObject* belt = Templates::Spawn("Conveyor", at);
            if (auto* body = belt ? belt->GetComponent<Rigidbody2D>() : nullptr) body->SetBodyType(RigidbodyType2D::Static);
            devices.push_back(belt);
            for (int k = 0; k < 3; ++k) Templates::Spawn(props[k], {at.x - 0.9f + 0.9f * float(k), at.y + 0.7f});
        }
        world.StepFrames(2, 0.02);
        for (GameObject* d : devices)
            if (auto* a = d ? d->GetComponent<Activate>() : nullptr) a->CallActivate();
        world.StepFrames(2, 0.02);
    }
};

void BM_MachineYard(benchmark::State& state)
{
    const int frames = 500;  // 10 s
    std::vector<double> gameBest, physicsBest;
    for (auto _ : state) {
        MachineYard yard;
        PhysicsSystem* p = yard.world.GetSystem<PhysicsSystem>();
        for (int i = 0; i < frames; ++i) {
            const double w0 = p->workSeconds(), t0 = CpuSeconds();
            yard.world.RunFrame(0.02);
            const double g = (CpuSeconds() - t0) * 1e3, ph = (p->workSeconds() - w0) * 1e3;
            if (gameBest.size() < size_t(frames)) {
                gameBest.push_back(g);
                physicsBest.push_back(ph);
            } else {
                gameBest[size_t(i)] = std::min(gameBest[size_t(i)], g);
                physicsBest[size_t(i)] = std::min(physicsBest[size_t(i)], ph);
            }
        }
    }
    double g = 0, ph = 0;
    for (size_t i = 0; i < gameBest.size(); ++i) {
        g += gameBest[i];
        ph += physicsBest[i];
    }
    g /= double(gameBest.size());
    ph /= double(physicsBest.size());
    const double ratio = ph > 0 ? g / ph : 0;
    state.counters["game_mean_ms"] = g;
    state.counters["physics_mean_ms"] = ph;
    state.counters["game_over_physics"] = ratio;
    std::printf("50 cars, 100 conveyors, 300 props: game step mean %.2f ms, physics step mean %.2f ms, game / physics %.2f "
                "(target <= 1.2: %s)\n", g, ph, ratio, ratio <= 1.2 ? "met" : "MISSED");
}
BENCHMARK(BM_MachineYard)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
