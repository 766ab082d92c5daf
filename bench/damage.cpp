// Damage costs: ten bombs exploding at once among 300 props and 30 people in
// the Ground world, then 10 s of the world burning. Printed: the explosion
// frame's cost, the mean and p95 game step afterwards, the physics step alone
// (its share of the same frames) and the most debris pieces seen in any frame.
// Targets on one core: the explosion frame under 33 ms, p95 afterwards under
// 16.7 ms, debris never over the limit. Run it pinned: taskset -c N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/world/decal_controller.h"
#include "damage/fire.h"
#include "devices/explosives/explosives.h"
#include "living/living_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "support/test_world.h"
#include "frame_stats.h"


using namespace plinthar;

namespace {

using bench::CpuSeconds;
using bench::Stats;
using bench::Summarise;

int DebrisPieces()
{
    int n = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Debris"))
        if (go->layer == 10 && !go->transform().parent()) ++n;
    return n;
}

void BM_TenBombsAmongPropsAndPeople(benchmark::State& state)
{
    const char* props[] = {"Crate", "SmallCrate", "Plank", "Glass", "Plate", "Watermelon", "Brick", "Barrel"};
    for (auto _ : state) {
        test::TestWorld test;
        World& world = test.world();
        Random::InitState(7);
        world.LoadSceneNow("Ground");
        // 300 props in ten stacks of three rows across the floor, 30 people among them, 10 bombs under them.
        for (int i = 0; i < 300; ++i)
            Templates::Spawn(props[i % 8], {-27.f + float(i % 30) * 1.85f, 0.6f + float(i / 30) * 1.05f});
        for (int i = 0; i < 30; ++i) Templates::Spawn("Human", {-26.f + float(i) * 1.8f, 13.f});
        world.StepFrames(150, 0.02);  // everything lands
        std::vector<Ref<BombBehaviour>> bombs;
        for (int i = 0; i < 10; ++i)
            if (GameObject* b = Templates::Spawn(i % 2 ? "Dynamite" : "PowerCharge", {-25.f + float(i) * 5.5f, 0.3f}))
                bombs.emplace_back(b->GetComponent<BombBehaviour>());
        world.StepFrames(2, 0.02);
        // Ten props are alight already when the bombs go off (every 25th burnable prop that is not a bomb).
        int seen = 0;
        for (FireDamage* f : FindObjectsOfType<FireDamage>())
            if (!f->gameObject().GetComponent<LivingBehaviour>() && !f->gameObject().GetComponent<BombBehaviour>() && seen++ % 25 == 0)
                f->Damage();
        world.StepFrames(75, 0.02);  // their flames are up

        PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
        const int limit = DecalController::instance ? DecalController::instance->decalLimit : 0;
        double w0 = physics->workSeconds(), t0 = CpuSeconds();
        for (const Ref<BombBehaviour>& b : bombs)
            if (BombBehaviour* bomb = b.Get()) bomb->Explosive();  // one caught fire early: it is gone
        const double blasts = (CpuSeconds() - t0) * 1e3;
        world.RunFrame(0.02);
        const double explosion = (CpuSeconds() - t0) * 1e3, explosionPhysics = (physics->workSeconds() - w0) * 1e3;
        int maxDebris = DebrisPieces();
        std::vector<double> game, phys;
        for (int i = 0; i < 500; ++i) {
            w0 = physics->workSeconds();
            t0 = CpuSeconds();
            world.RunFrame(0.02);
            game.push_back((CpuSeconds() - t0) * 1e3);
            phys.push_back((physics->workSeconds() - w0) * 1e3);
            maxDebris = std::max(maxDebris, DebrisPieces());
        }
        const Stats g = Summarise(game), p = Summarise(phys);
        int burning = 0;
        for (FireDamage* f : FindObjectsOfType<FireDamage>())
            if (f->burning()) ++burning;
        state.counters["explosion_ms"] = explosion;
        state.counters["game_mean_ms"] = g.mean;
        state.counters["game_p95_ms"] = g.p95;
        state.counters["physics_mean_ms"] = p.mean;
        state.counters["debris_max"] = maxDebris;
        std::printf("explosion frame %.2f ms (the blasts themselves %.2f ms, physics %.2f ms); the 10 s after: game step mean %.2f ms, p95 %.2f ms; "
                    "physics step mean %.2f ms, p95 %.2f ms; game / physics %.2f\n",
                    explosion, blasts, explosionPhysics, g.mean, g.p95, p.mean, p.p95, p.mean > 0 ? g.mean / p.mean : 0);
        std::printf("    debris pieces at most %d (limit %d); %d items still burning at the end; %llu explosions\n", maxDebris,
                    limit, burning, static_cast<unsigned long long>(BombBehaviour::explosions));
        std::printf("    targets: explosion frame < 33 ms: %s; p95 after < 16.7 ms: %s; debris within the limit: %s\n",
                    explosion < 33 ? "met" : "MISSED", g.p95 < 16.7 ? "met" : "MISSED", maxDebris <= limit ? "met" : "MISSED");
    }
}
BENCHMARK(BM_TenBombsAmongPropsAndPeople)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
