// People standing on the ground and piled up in the Ground world, and farm
// animals walking about: the cost of the whole game step (dispatch, living
// state, balancing or walking, physics) against the physics step alone on the
// same world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/core/random.h"
#include "platform/platform.h"
#include "support/test_world.h"
#include "frame_stats.h"


using namespace plinthar;

namespace {

using bench::CpuSeconds;
using bench::Repeats;
using bench::Stats;
using bench::Summarise;
using bench::KeepFastest;

/// A world with `count` people standing side by side on a long ground, settled for 2 s.
struct Yard {
    test::TestWorld test;  // the tests' headless world: every template, the update dispatcher
    World& world = test.world();
    explicit Yard(int count)
    {
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->transform().SetPosition({0, -1});
        ground->transform().SetLocalScale({float(count) * 1.2f + 20, 2, 1});
        ground->AddComponent<BoxCollider2D>();
        for (int i = 0; i < count; ++i)
            Templates::Spawn("Human", {(float(i) - float(count) / 2) * 1.2f, 1.58f});
        world.StepSeconds(2);
    }
};

/// A fenced field with `count` hens, roosters, chicks, pigs and piglets walking
/// about, settled for 2 s.
struct Farm {
    test::TestWorld test;
    World& world = test.world();
    explicit Farm(int count)
    {
        const float width = float(count) * 1.2f + 20;
        auto wall = [](const char* name, Vector2 at, Vector2 size) {
            GameObject* g = GameObject::Create(name);
            g->tag = "Ground";
            g->transform().SetPosition(at);
            g->transform().SetLocalScale({size.x, size.y, 1});
            g->AddComponent<BoxCollider2D>();
        };
        wall("Ground", {0, -1}, {width, 2});
        wall("Fence", {-width / 2, 1}, {1, 4});
        wall("Fence", {width / 2, 1}, {1, 4});
        const char* kinds[] = {"Hen", "Rooster", "SmallChicken", "Pig", "Piglet"};
        for (int i = 0; i < count; ++i)
            Templates::Spawn(kinds[i % 5], {(float(i) - float(count) / 2) * 1.2f, 0.4f});
        world.StepSeconds(2);
    }
};

void BM_AnimalsGameStep(benchmark::State& state)
{
    Farm farm(int(state.range(0)));
    for (auto _ : state) farm.world.RunFrame(0.02);
}
BENCHMARK(BM_AnimalsGameStep)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_AnimalsPhysicsStep(benchmark::State& state)
{
    Farm farm(int(state.range(0)));
    PhysicsSystem* physics = farm.world.GetSystem<PhysicsSystem>();
    for (auto _ : state) {
        physics->FixedStep(0.02f);
        physics->Render();
        state.PauseTiming();
        farm.world.RunFrame(0.02);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnimalsPhysicsStep)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PeopleGameStep(benchmark::State& state)
{
    Yard yard(int(state.range(0)));
    for (auto _ : state) yard.world.RunFrame(0.02);
}
BENCHMARK(BM_PeopleGameStep)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The physics alone: one simulation step and the interpolated transforms it
// writes every frame. Each timed step is followed by an untimed game step, so
// the people keep standing and the physics sees the same world as above.
void BM_PeoplePhysicsStep(benchmark::State& state)
{
    Yard yard(int(state.range(0)));
    PhysicsSystem* physics = yard.world.GetSystem<PhysicsSystem>();
    for (auto _ : state) {
        physics->FixedStep(0.02f);
        physics->Render();
        state.PauseTiming();
        yard.world.RunFrame(0.02);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeoplePhysicsStep)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// ---- piles ------------------------------------------------------------------------
//
// A player's pile: N humans dropped in ten columns into the Ground world, then
// 10 s of frames. Every frame is timed twice in the same run: the whole game
// step, and the physics' own share of it (its step and interpolation, without
// the game's contact handlers). The world runs several times with the same seed
// (PLINTHAR_BENCH_REPEATS, default 3) and each frame counts at the fastest of
// its runs, since on a shared machine other work only ever adds time.

constexpr int kPileFrames = 500;

/// PLINTHAR_BENCH_PILE_FRAMES cuts the piles short (to profile their fall).
int PileFrames()
{
    const char* v = std::getenv("PLINTHAR_BENCH_PILE_FRAMES");
    int n = v ? std::atoi(v) : kPileFrames;
    return n > 0 ? n : kPileFrames;
}

/// The Ground world as the game loads it, with `count` humans dropped in ten columns.
struct Pile {
    test::TestWorld test;
    World& world = test.world();
    explicit Pile(int count)
    {
        Random::InitState(7);
        world.LoadSceneNow("Ground");
        for (int i = 0; i < count; ++i)
            Templates::Spawn("Human", {float(i % 10) - 4.5f, 1.6f + 2.0f * float(i / 10)});
    }
};

/// Times `frames` frames of a world: the whole game step and the physics' share, in ms.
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

void ReportSteps(benchmark::State& state, const char* what, int count, const std::vector<double>& gameBest,
                 const std::vector<double>& physicsBest, double target)
{
    const Stats g = Summarise(gameBest), p = Summarise(physicsBest);
    state.counters["game_mean_ms"] = g.mean;
    state.counters["game_p95_ms"] = g.p95;
    state.counters["physics_mean_ms"] = p.mean;
    state.counters["physics_p95_ms"] = p.p95;
    const double ratio = p.mean > 0 ? g.mean / p.mean : 0;
    std::printf("%3d humans %s: game step mean %.2f ms, p95 %.2f ms; physics step mean %.2f ms, p95 %.2f ms; "
                "game / physics %.2f\n", count, what, g.mean, g.p95, p.mean, p.p95, ratio);
    if (target > 0)
        std::printf("    target p95 <= %.1f ms: %s; game / physics <= 1.2: %s\n", target, g.p95 <= target ? "met" : "MISSED",
                    ratio <= 1.2 ? "met" : "MISSED");
    else
        std::printf("    game / physics <= 1.2: %s\n", ratio <= 1.2 ? "met" : "MISSED");
}

void BM_PeoplePile(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<double> gameBest, physicsBest, game, physics;
    for (auto _ : state)
        for (int r = 0; r < Repeats(); ++r) {
            Pile pile(count);
            TimeFrames(pile.world, PileFrames(), game, physics);
            KeepFastest(gameBest, game);
            KeepFastest(physicsBest, physics);
        }
    // PLINTHAR_BENCH_FRAMES=FILE writes the frames' times, to see where in the fall the cost is.
    if (const char* file = std::getenv("PLINTHAR_BENCH_FRAMES"))
        if (FILE* f = std::fopen((std::string(file) + "." + std::to_string(count)).c_str(), "w")) {
            for (size_t i = 0; i < gameBest.size(); ++i) std::fprintf(f, "%zu %.3f %.3f\n", i, gameBest[i], physicsBest[i]);
            std::fclose(f);
        }
    ReportSteps(state, "piled", count, gameBest, physicsBest, count == 200 ? 16.7 : count == 100 ? 6.0 : 0);
    // The fall (everyone coming down at once) is the dearest part; the pile that is left:
    if (gameBest.size() > 250) {
        const std::vector<double> g(gameBest.begin() + 250, gameBest.end()), p(physicsBest.begin() + 250, physicsBest.end());
        const Stats gs = Summarise(g), ps = Summarise(p);
        std::printf("    the last 5 s (the pile after the fall): game step mean %.2f ms, p95 %.2f ms; physics step mean %.2f ms, "
                    "p95 %.2f ms\n", gs.mean, gs.p95, ps.mean, ps.p95);
    }
}
BENCHMARK(BM_PeoplePile)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeopleStanding(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<double> gameBest, physicsBest, game, physics;
    for (auto _ : state)
        for (int r = 0; r < Repeats(); ++r) {
            Yard yard(count);
            TimeFrames(yard.world, kPileFrames, game, physics);
            KeepFastest(gameBest, game);
            KeepFastest(physicsBest, physics);
        }
    ReportSteps(state, "standing", count, gameBest, physicsBest, 0);
}
BENCHMARK(BM_PeopleStanding)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- swimming ---------------------------------------------------------------------
//
// The Sea world as the game loads it with `count` humans dropped into the water
// in rows, left to splash in for 3 s (untimed), then 10 s of frames while they
// float, drown and bob at the surface.

/// The Sea world with `count` humans in its water.
struct Swim {
    test::TestWorld test;
    World& world = test.world();
    explicit Swim(int count)
    {
        Random::InitState(7);
        world.LoadSceneNow("Sea");
        const int columns = 25;
        for (int i = 0; i < count; ++i)
            Templates::Spawn("Human", {-21.6f + 1.8f * float(i % columns), 7.5f + 2.2f * float(i / columns)});
        world.StepSeconds(3);
    }
};

void BM_PeopleSwimming(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<double> gameBest, physicsBest, game, physics;
    for (auto _ : state)
        for (int r = 0; r < Repeats(); ++r) {
            Swim swim(count);
            TimeFrames(swim.world, kPileFrames, game, physics);
            KeepFastest(gameBest, game);
            KeepFastest(physicsBest, physics);
        }
    ReportSteps(state, "swimming", count, gameBest, physicsBest, 0);
}
BENCHMARK(BM_PeopleSwimming)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// The farm again, each frame timed whole and for the physics' own share in the
// same run (fastest of the repeats per frame), which a busy machine disturbs far
// less than the two separate runs above.
void BM_AnimalsWalking(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<double> gameBest, physicsBest, game, physics;
    for (auto _ : state)
        for (int r = 0; r < Repeats(); ++r) {
            Random::InitState(7);
            Farm farm(count);
            TimeFrames(farm.world, kPileFrames, game, physics);
            KeepFastest(gameBest, game);
            KeepFastest(physicsBest, physics);
        }
    const Stats g = Summarise(gameBest), p = Summarise(physicsBest);
    const double ratio = p.mean > 0 ? g.mean / p.mean : 0;
    std::printf("%3d animals walking: game step mean %.3f ms, p95 %.3f ms; physics step mean %.3f ms, p95 %.3f ms; "
                "game / physics %.2f\n    game / physics <= 1.25: %s\n", count, g.mean, g.p95, p.mean, p.p95, ratio,
                ratio <= 1.25 ? "met" : "MISSED");
}
BENCHMARK(BM_AnimalsWalking)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Prints the usual table, then game step against physics step per people count.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0) times_[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* what : {"People", "Animals"})
            for (int n : {100, 200}) {
                const std::string suffix = "/" + std::to_string(n);
                auto g = times_.find(std::string("BM_") + what + "GameStep" + suffix);
                auto p = times_.find(std::string("BM_") + what + "PhysicsStep" + suffix);
                if (g == times_.end() || p == times_.end() || p->second <= 0) continue;
                std::printf("%d %s: game step %.3f ms, physics step %.3f ms, ratio %.2f (logic adds %.0f %%)\n", n,
                            what, g->second * 1e3, p->second * 1e3, g->second / p->second, (g->second / p->second - 1) * 100);
            }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
