// Device costs: one push button wired by signal cables to 1 000 lamps, the cost
// of one activation sent through all the cables; and the draw calls and frame
// time of 1 000 cables on screen against none (lines are batched, so the
// cables may add at most two draw calls).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "devices/activate.h"
#include "devices/cables.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/core/world.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_system.h"

using namespace plinthar;

namespace {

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
    static void Wire(Transform& a, Transform& b)
    {
        GameObject* copy = Instantiate(Templates::Find("SignalCable"), Vector3{0, 0, 0}, 0);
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

}  // namespace

BENCHMARK_MAIN();
