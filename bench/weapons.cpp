// Twenty automatic guns firing into a crowd of fifty standing people for 10 s:
// half of them rifles that hit along rays, half submachine guns whose bullets
// fly and are swept continuously. Every frame is timed twice in the same run:
// the whole game step, and the physics' own share of it; the world runs
// several times with the same seed (PLINTHAR_BENCH_REPEATS, default 3) and each
// frame counts at the fastest of its runs, since on a shared machine other work
// only ever adds time. Run it pinned to one core: taskset -c N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/world/decal_controller.h"
#include "devices/activate.h"
#include "devices/weapons/weapon_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "support/test_world.h"
#include "frame_stats.h"


using namespace plinthar;

namespace {

using bench::CpuSeconds;
using bench::Repeats;
using bench::Stats;
using bench::Summarise;
using bench::KeepFastest;

constexpr int kPeople = 50;
constexpr int kGuns = 20;
constexpr int kFrames = 500;  // 10 s at 0.02 s

/// People side by side on a long ground, settled for 2 s; then one gun in front
/// of every other person, fixed in place at chest height and switched on.
struct Range {
    test::TestWorld test;
    World& world = test.world();
    int shots() const
    {
        int n = 0;
        for (auto* g : FindObjectsOfType<WeaponBehaviour>()) n += g->shots;
        return n;
    }
    /// mode 1: firing into the crowd; 0: never switched on; 2: firing straight up, at nothing.
    explicit Range(int mode)
    {
        Random::InitState(7);
        GameObject* marks = GameObject::Create("Decals");
        marks->AddComponent<DecalController>();  // the world's mark limit, as every world scene has
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->transform().SetPosition({0, -1});
        ground->transform().SetLocalScale({float(kPeople) * 1.6f + 20, 2, 1});
        ground->AddComponent<BoxCollider2D>();
        const float x0 = -float(kPeople) / 2 * 1.6f;
        for (int i = 0; i < kPeople; ++i) Templates::Spawn("Human", {x0 + float(i) * 1.6f, 1.58f});
        world.StepSeconds(2);
        for (int i = 0; i < kGuns; ++i) {
            const float x = x0 + float(2 * i + 1) * 1.6f - 0.9f;
            GameObject* gun = Templates::Spawn(i % 2 ? "MachineGun" : "Rifle", {x, 1.25f + 0.1f * float(i % 3)}, mode == 2 ? 90.f : 0.f);
            gun->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
            if (mode != 0) gun->GetComponent<Activate>()->CallActivate();
        }
        world.RunFrame(0.02);
    }
};

void TimeFrames(World& world, int frames, std::vector<double>& game, std::vector<double>& physics)
{
    PhysicsSystem* p = world.GetSystem<PhysicsSystem>();
    game.clear();
    physics.clear();
    for (int i = 0; i < frames; ++i) {
        const double w0 = p->workSeconds(), t0 = CpuSeconds();
        world.RunFrame(0.02);
        game.push_back((CpuSeconds() - t0) * 1e3);
        physics.push_back((p->workSeconds() - w0) * 1e3);
    }
}

void BM_GunsIntoACrowd(benchmark::State& state)
{
    const int mode = int(state.range(0));
    std::vector<double> gameBest, physicsBest, game, physics;
    int shots = 0;
    for (auto _ : state)
        for (int r = 0; r < Repeats(); ++r) {
            Range range(mode);
            TimeFrames(range.world, kFrames, game, physics);
            KeepFastest(gameBest, game);
            KeepFastest(physicsBest, physics);
            shots = range.shots();
        }
    const Stats g = Summarise(gameBest), p = Summarise(physicsBest);
    state.counters["game_mean_ms"] = g.mean;
    state.counters["game_p95_ms"] = g.p95;
    state.counters["physics_mean_ms"] = p.mean;
    state.counters["physics_p95_ms"] = p.p95;
    state.counters["shots"] = shots;
    const double ratio = p.p95 > 0 ? g.p95 / p.p95 : 0;
    std::printf("%d guns %s %d people, %d volleys in 10 s: game step mean %.2f ms, p95 %.2f ms; physics step mean "
                "%.2f ms, p95 %.2f ms; p95 game / physics %.2f (mean %.2f)\n",
                kGuns, mode == 1 ? "firing into" : mode == 2 ? "firing up beside" : "held still beside", kPeople, shots, g.mean, g.p95, p.mean, p.p95, ratio, p.mean > 0 ? g.mean / p.mean : 0);
    if (mode != 1) return;
    std::printf("    target p95 <= 16.7 ms: %s; p95 game / physics <= 1.3: %s\n", g.p95 <= 16.7 ? "met" : "MISSED",
                ratio <= 1.3 ? "met" : "MISSED");
}
// Arg 0: the same range with the guns never switched on, the crowd's own cost; arg 2: the guns
// firing straight up, the guns' and bullets' own cost without anything hit.
BENCHMARK(BM_GunsIntoACrowd)->Arg(1)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
