// Renderer cost: 10 000 sprites over 8 textures, 200 lines and 2 000 particles,
// drawn off-screen at 1280 x 720. Reports the frame time, the draw calls of a
// frame and draw calls per texture page (batching works when that stays <= 2).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

using namespace plinthar;

namespace {

// Fills the current world through GameObject::Create, which takes no world argument, so the caller
// must have its TestWorld alive first.
void BuildScene()
{
    // The fixed seed gives the same scene each time it is built, so frame times from separate runs
    // can be compared.
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(-9.f, 9.f), y(-5.f, 5.f), angle(0.f, 360.f), unit(0.f, 1.f);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5;

    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 8; ++i) {
        auto tex = std::make_shared<Texture>(64, 64);
        Color c(unit(rng), unit(rng), unit(rng));
        for (int py = 0; py < 64; ++py)
            for (int px = 0; px < 64; ++px) {
                // A border three texels wide on each side: 0 to 2 and 61 to 63.
                bool edge = px < 3 || py < 3 || px > 60 || py > 60;
                tex->SetPixel(px, py, edge ? Color::Bytes(43, 33, 24) : c);
            }
        sprites.push_back(Sprite::Create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 200));
    }
    for (int i = 0; i < 10000; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform().SetPosition({x(rng), y(rng)});
        go->transform().SetRotation(angle(rng));
        auto* sr = go->AddComponent<SpriteRenderer>();
        // Texture and order both come from i, so a texture stays within one order: sprites 3 and
        // 11 both get texture 3 and order 1. Each order therefore holds four of the eight
        // textures, interleaved in creation order.
        sr->sprite = sprites[size_t(i % 8)];
        sr->sortingOrder = i % 2;  // two orders: texture batches must still form inside each
    }
    for (int i = 0; i < 200; ++i) {
        auto* lr = GameObject::Create("Line")->AddComponent<LineRenderer>();
        Vector2 a{x(rng), y(rng)};
        lr->positions = {a, a + Vector2{0.5f, 0.3f}, a + Vector2{1.f, -0.2f}, a + Vector2{1.4f, 0.4f}};
        lr->startWidth = 0.05f;
        lr->endWidth = 0.02f;
        lr->startColor = Color::red();
        lr->endColor = Color::blue();
        lr->sortingOrder = 2;
    }
    auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->maxParticles = 2000;
    // Long enough that no particle expires while frames are timed: at 1/60 s a frame it would take
    // 60 million frames.
    ps->startLifetime = 1e6f;
    ps->startSpeed = 0.2f;
    ps->shapeAngle = 180;
    ps->shapeRadius = 5;
    ps->sortingOrder = 3;
    ps->Emit(2000);
}

// The library may call this several times with growing iteration counts to reach the minimum time.
// Each call builds its own world and scene, outside the timed loop.
void BM_RenderFrame(benchmark::State& state)
{
    PlatformOptions options;
    options.video = VideoMode::Offscreen;
    options.width = 1280;
    options.height = 720;
    test::TestWorld test(options);
    World& world = test.world();
    RenderSystem* r = RenderSystem::Current();
    // Without a working renderer the run is reported as skipped, not timed as an empty frame.
    if (!r || !r->ok()) {
        state.SkipWithError("off-screen rendering is not available");
        return;
    }
    BuildScene();
    // Two untimed frames first, so start-up work is kept out of the measurement.
    world.StepFrames(2, 1.0 / 60);
    for (auto _ : state) world.RunFrame(1.0 / 60);
    const RenderStats& s = r->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["texturePages"] = s.texturePages;
    // The cast keeps the fraction (5 calls over 2 pages give 2.5), and zero pages report 0 instead
    // of dividing by zero.
    state.counters["callsPerPage"] = s.texturePages ? double(s.drawCalls) / s.texturePages : 0;
    state.counters["sprites"] = s.sprites;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
