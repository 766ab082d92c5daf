// People standing on the ground: the cost of the whole game step (dispatch,
// living state, balancing, physics) against the physics step alone on the
// same world. Game logic should add at most 25 % over physics.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/platform.h"
#include "support/test_world.h"

using namespace plinthar;

namespace {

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
        for (int n : {100, 200}) {
            const std::string suffix = "/" + std::to_string(n);
            auto g = times_.find("BM_PeopleGameStep" + suffix), p = times_.find("BM_PeoplePhysicsStep" + suffix);
            if (g == times_.end() || p == times_.end() || p->second <= 0) continue;
            std::printf("%d people: game step %.3f ms, physics step %.3f ms, ratio %.2f (logic adds %.0f %%)\n", n,
                        g->second * 1e3, p->second * 1e3, g->second / p->second, (g->second / p->second - 1) * 100);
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
