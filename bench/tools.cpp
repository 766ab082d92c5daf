// Tools costs: the world probe under the pointer in a crowded world, and a
// paused carry of a large selection, one frame each.
#include <benchmark/benchmark.h>


#include "core/camera/camera_move.h"
#include "core/world/selecting.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "support/test_world.h"
#include "platform/render/camera.h"
#include "persistence/clipboard.h"
#include "tools/area_selection.h"
#include "tools/drag_tool.h"
#include "tools/tools_modes.h"
#include "tools/probes/item_links.h"
#include "tools/probes/raycast_controller.h"

using namespace plinthar;

namespace {

// BenchBox is loaded only when RegisterAllTypesOnce returns true, so a benchmark that runs after
// another does not load it again. Each benchmark calls this before it builds its BenchWorld and
// spawns anything.
void Setup()
{
    if (!RegisterAllTypesOnce()) return;
    Templates::LoadFromText(R"({"name": "BenchBox", "components": [
        {"type": "Rigidbody2D", "mass": 1}, {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "PhysicalObject"}]})", "BenchBox.json");
}

// The tests' headless world: fixed steps, seed 1, a fresh data folder, the update dispatcher.
struct BenchWorld {
    test::TestWorld test;
    // Bound to the world inside test, so test has to stay declared above it: members are
    // initialised in declaration order.
    World& world = test.world();
    BenchWorld()
    {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 20;
        cam->AddComponent<CameraMove>();
        GameObject::Create("Tools")->AddComponent<DragTool>();
    }
    // Lays the items out in rows of 50 from the bottom left, 0.6 apart, so the 0.5 wide boxes
    // start with a 0.1 gap and do not overlap. Item 51 is column 1 of row 1, at (-14.4, -9.4); i /
    // 50 must stay an integer division for this.
    std::vector<GameObject*> Spawn(int n)
    {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Templates::Spawn("BenchBox", {float(i % 50) * 0.6f - 15, float(i / 50) * 0.6f - 10, 0}));
        return out;
    }
};

// One probe of the point under the pointer among N items.
void BM_WorldProbe(benchmark::State& state)
{
    Setup();
    BenchWorld bw;
    bw.Spawn(int(state.range(0)));
    bw.world.StepFrames(2, 0.02);
    // Item 25 spawns at (0, -10) and reaches 0.25 to each side, so this point lies inside it and
    // the probe has something to hit.
    Input::InjectPointerMoveWorld({0.1f, -9.9f});
    bw.world.StepFrames(1, 0.02);
    for (auto _ : state) {
        RaycastController::UseRaycast();
        benchmark::DoNotOptimize(RaycastController::hit.point);
    }
}
BENCHMARK(BM_WorldProbe)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A paused frame while N selected items ride on the pause dragger.
void BM_PausedCarryFrame(benchmark::State& state)
{
    Setup();
    BenchWorld bw;
    std::vector<GameObject*> items = bw.Spawn(int(state.range(0)));
    for (GameObject* go : items) Selecting::selectedObjects->emplace_back(go);
    bw.world.StepFrames(2, 0.02);
    Time::SetTimeScale(0);
    // Read after the two unpaused steps, because item 0 may have moved from its spawn point by
    // then and the press has to land on it.
    Vector2 at = items[0]->transform().position();
    Input::InjectPointerMoveWorld(at);
    Input::InjectPointerButton(0, true);
    bw.world.StepFrames(2, 0.02);
    // Without this check a failed grab would be timed as a cheap, empty frame. After SkipWithError
    // the loop below runs no iterations.
    if (!DragTool::dragTool || !DragTool::dragTool->isDrag) state.SkipWithError("the carry did not start");
    float x = 0;
    for (auto _ : state) {
        // The pointer moves 0.01 each frame and jumps back once past 5, so the carried items get a
        // new target every time and never wander far.
        x = x > 5 ? 0 : x + 0.01f;
        Input::InjectPointerMoveWorld(at + Vector2{x, 0});
        bw.world.RunFrame(0.02);
    }
    // The selection and the time scale are static and outlive bw; left as they are, the next
    // benchmark would start paused, with this world's items still selected.
    Selecting::selectedObjects->clear();
    Time::SetTimeScale(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PausedCarryFrame)->Arg(500)->Unit(benchmark::kMillisecond);

// A frame of the selection rectangle stretched over N items (every one inside it).
void BM_SelectionRectangleFrame(benchmark::State& state)
{
    Setup();
    BenchWorld bw;
    std::vector<GameObject*> items = bw.Spawn(int(state.range(0)));
    GameObject* hands = GameObject::Find("Tools");
    Tools* tools = hands->AddComponent<Tools>();
    hands->AddComponent<AreaSelection>();
    bw.world.StepFrames(2, 0.02);
    tools->currentClickTool = ClickTool::Selecting;
    Time::SetTimeScale(0);
    // With 500 items the grid spans about x -15.25 to 14.65 and y -10.25 to -4.35, so the corners
    // (-18, 19) and (18, -19) enclose it.
    Input::InjectPointerMoveWorld({-18, 19});
    Input::InjectPointerButton(0, true);
    bw.world.StepFrames(30, 0.02);  // the half-second hold
    Input::InjectPointerMoveWorld({18, -19});
    bw.world.StepFrames(2, 0.02);
    if (Selecting::selectedObjects->size() != items.size()) state.SkipWithError("not every item was selected");
    float y = 0;
    for (auto _ : state) {
        // The corner only moves between y -19 and about -18.5, still below the lowest row: the
        // rectangle changes every frame while the set inside it stays the same.
        y = y > 0.5f ? 0 : y + 0.01f;
        Input::InjectPointerMoveWorld({18, -19 + y});
        bw.world.RunFrame(0.02);
    }
    Input::InjectPointerButton(0, false);
    Selecting::selectedObjects->clear();
    Time::SetTimeScale(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectionRectangleFrame)->Arg(500)->Unit(benchmark::kMillisecond);

// Pasting a copied selection of N items (the pasted items are removed between runs, untimed).
void BM_PasteSelection(benchmark::State& state)
{
    Setup();
    BenchWorld bw;
    for (GameObject* go : bw.Spawn(int(state.range(0)))) Selecting::selectedObjects->emplace_back(go);
    bw.world.StepFrames(2, 0.02);
    if (Clipboard::Copy() != int(state.range(0))) state.SkipWithError("the copy is short");
    for (auto _ : state) {
        std::vector<GameObject*> pasted = Clipboard::Paste({0, 15});
        // Destroying the copies and the frame after it stay off the clock, and the world does not
        // grow from one iteration to the next.
        state.PauseTiming();
        for (GameObject* go : pasted) Destroy(go);
        bw.world.StepFrames(1, 0.02);
        state.ResumeTiming();
    }
    Selecting::selectedObjects->clear();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteSelection)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
