// Saving and loading a busy world: capture + write and read + restore, each
// beside the JSON library alone writing and parsing the same file, measured in
// one run and printed with their ratios (a noisy machine still gives fair ratios).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game_types.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/files.h"
#include "platform/services/json.h"
#include "support/test_world.h"

using namespace plinthar;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

const char* kItems[] = {"Crate", "Ball", "Barrel", "Brick", "Plank", "Tyre", "Apple", "SmallCrate", "OilDrum", "TrafficCone"};

/// The Ground world with `items` props in a grid and `people` humans in a row.
void BuildWorld(test::TestWorld& world, int items, int people)
{
    world.world().LoadSceneNow("Ground");
    for (int i = 0; i < items; ++i)
        Templates::Spawn(kItems[i % 10], {float(i % 50) * 1.1f - 27, 2 + float(i / 50) * 1.2f, 0}, float(i % 7) * 10);
    for (int p = 0; p < people; ++p) Templates::Spawn("Human", {float(p) * 2.5f - 24, 1.2f, 0});
    world.Frames(5);
}

// One save and one load of a world of 1,000 items and 20 people, interleaved
// with the JSON library on the same text; each part counted at its fastest.
void BM_SaveAndLoad(benchmark::State& state)
{
    RegisterAllTypesOnce();
    test::TestWorld world;
    BuildWorld(world, int(state.range(0)), int(state.range(1)));
    const std::string path = SaveFilePath("Bench");
    double best[4] = {1e9, 1e9, 1e9, 1e9};  // capture+write, read+restore, json write, json parse
    size_t bytes = 0;
    for (auto _ : state) {
        SaveData d;
        auto t0 = Clock::now();
        SaveHandler::GetValues(d, "Bench", {"Save"}, false);
        WriteSaveFile(path, d);
        auto t1 = Clock::now();

        std::string text;
        Files::ReadText(path, text);
        bytes = text.size();
        Json parsed;
        std::string error;
        auto t2 = Clock::now();
        ParseJson(text, parsed, error);
        auto t3 = Clock::now();
        std::string again = DumpJson(parsed);
        Files::WriteText(path + ".json", again);
        auto t4 = Clock::now();

        state.PauseTiming();
        world.world().LoadSceneNow("Ground");
        state.ResumeTiming();
        auto t5 = Clock::now();
        SaveData back;
        ReadSaveFile(path, back, error);
        SaveHandler::data() = back;
        SaveHandler::Load();
        auto t6 = Clock::now();
        Time::SetTimeScale(1);

        best[0] = std::min(best[0], Ms(t0, t1));
        best[1] = std::min(best[1], Ms(t5, t6));
        best[2] = std::min(best[2], Ms(t3, t4));
        best[3] = std::min(best[3], Ms(t2, t3));
    }
    state.counters["captureWrite_ms"] = best[0];
    state.counters["readRestore_ms"] = best[1];
    state.counters["jsonWrite_ms"] = best[2];
    state.counters["jsonParse_ms"] = best[3];
    state.counters["write_ratio"] = best[0] / std::max(best[2], 1e-6);
    state.counters["read_ratio"] = best[1] / std::max(best[3], 1e-6);
    state.counters["file_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_SaveAndLoad)->Args({1000, 20})->Iterations(5)->Unit(benchmark::kMillisecond);

// The file alone: the save's own reader and writer against the JSON library on the same text.
void BM_SaveTextOnly(benchmark::State& state)
{
    RegisterAllTypesOnce();
    test::TestWorld world;
    BuildWorld(world, int(state.range(0)), int(state.range(1)));
    SaveData d;
    SaveHandler::GetValues(d, "Bench", {"Save"}, false);
    const std::string text = SaveToText(d);
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::string written = SaveToText(d);
        auto t1 = Clock::now();
        SaveData back;
        std::string error;
        SaveFromText(text, back, error);
        auto t2 = Clock::now();
        Json j;
        ParseJson(text, j, error);
        auto t3 = Clock::now();
        std::string dumped = DumpJson(j);
        auto t4 = Clock::now();
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(dumped);
        best[0] = std::min(best[0], Ms(t0, t1));
        best[1] = std::min(best[1], Ms(t1, t2));
        best[2] = std::min(best[2], Ms(t3, t4));
        best[3] = std::min(best[3], Ms(t2, t3));
    }
    state.counters["saveWrite_ms"] = best[0];
    state.counters["saveRead_ms"] = best[1];
    state.counters["jsonWrite_ms"] = best[2];
    state.counters["jsonParse_ms"] = best[3];
    state.counters["write_ratio"] = best[0] / std::max(best[2], 1e-6);
    state.counters["read_ratio"] = best[1] / std::max(best[3], 1e-6);
}
BENCHMARK(BM_SaveTextOnly)->Args({1000, 20})->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
