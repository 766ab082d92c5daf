// Sandbox costs: a frame of a sea world full of floating items, building the
// catalogue panel, and placing and undoing items through the spawner.
#include <benchmark/benchmark.h>


#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "core/world/world_controller.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/platform.h"
#include "support/test_world.h"

using namespace plinthar;

namespace {

void Setup()
{
    if (!RegisterAllTypesOnce()) return;
    Templates::LoadFromText(R"({"name": "BenchBox", "components": [
        {"type": "Rigidbody2D", "mass": 1}, {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "SpriteRenderer"}, {"type": "PhysicalObject", "isFloating": true}]})", "BenchBox.json");
}

// The tests' headless world: fixed steps, seed 1, a fresh data folder, the update dispatcher.
struct BenchWorld {
    test::TestWorld test;
    World& world = test.world();
    BenchWorld()
    {
    }
};

struct Water final : WaterZone {
    Water()
    {
        waterLevel = 10;
        Instance.Publish(this);
    }
    ~Water() override { Instance.Reset(); }
};

// One frame (one physics step) of a sea world with N items bobbing in the water.
void BM_SeaWorldFrame(benchmark::State& state)
{
    Setup();
    BenchWorld bw;
    Water water;
    GameObject::Create("World")->AddComponent<WorldController>()->worldType = WorldType::Sea;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = Templates::Spawn("BenchBox", {float(i % 50) * 0.6f - 15, 8 + float(i / 50) * 0.6f, 0});
        go->GetComponent<PhysicalObject>()->sumberged = true;
    }
    bw.world.StepFrames(50, 0.02);  // settle into the water
    for (auto _ : state) bw.world.RunFrame(0.02);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SeaWorldFrame)->Arg(500)->Unit(benchmark::kMillisecond);

// Building a catalogue of N records: reading the panel, one cell per record, the fillers.
void BM_CatalogueBuild(benchmark::State& state)
{
    Setup();
    BenchWorld bw;
    std::vector<Item> records(size_t(state.range(0)));
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].prefabName = "BenchBox";
        records[i].itemName = "Box " + std::to_string(i);
        records[i].itemCategory = category(i % 5);
    }
    for (auto _ : state) {
        GameObject* cat = GameObject::Create("Catalogue");
        cat->SetActive(false);
        auto* inv = cat->AddComponent<Inventory>();
        inv->catalogueFile = "";
        inv->items = records;
        cat->AddComponent<Spawner>();
        cat->SetActive(true);
        bw.world.RunFrame(0.02);  // Start builds the cells
        state.PauseTiming();
        bw.world.ClearScene();
        GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CatalogueBuild)->Arg(200)->Unit(benchmark::kMillisecond);

// Choosing, placing and undoing one item.
void BM_SpawnAndUndo(benchmark::State& state)
{
    Setup();
    BenchWorld bw;
    GameObject* cat = GameObject::Create("Catalogue");
    cat->SetActive(false);
    cat->AddComponent<Inventory>()->catalogueFile = "";
    Spawner* sp = cat->AddComponent<Spawner>();
    cat->SetActive(true);
    bw.world.RunFrame(0.02);
    GameObject* tmpl = Templates::Find("BenchBox");
    for (auto _ : state) {
        sp->Select(tmpl, "");
        sp->SpawnAt({0, 2});
        sp->Undo();
        bw.world.RunFrame(0.02);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnAndUndo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
