// Start-up of the front end: from an empty template store to the main menu's
// first frame, with every template of the game (the full catalogue) and every
// translation table read, as the game does when it starts.
#include <benchmark/benchmark.h>

#include "frontend/localization.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/core/world.h"
#include "support/test_world.h"

using namespace plinthar;

namespace {

void BM_MainMenuFirstFrame(benchmark::State& state)
{
    RegisterAllTypesOnce();
    for (auto _ : state) {
        state.PauseTiming();
        Templates::Clear();
        state.ResumeTiming();
        test::TestWorld tw;  // loads every template again
        LangsList::Load();
        tw.world().LoadSceneNow("MainMenu");
        tw.Frames(1);
        benchmark::DoNotOptimize(Templates::All().size());
    }
}
BENCHMARK(BM_MainMenuFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
