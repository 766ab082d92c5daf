// Engine core costs: one frame's Update dispatch over many components, and
// placing many copies of a template.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/platform.h"

using namespace plinthar;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

class Runner : public UpdateMember {
public:
    float angle = 0;
    void Run() override { angle += Time::deltaTime(); }
};

class Part : public Component {
public:
    float health = 100;
    Ref<GameObject> body;
    static void Describe(TypeBuilder<Part>& t)
    {
        t.Field("health", &Part::health);
        t.Field("body", &Part::body);
    }
};

void Setup()
{
    // Each benchmark here calls this, and the library may enter a benchmark function several times
    // while it settles on an iteration count, so the flag keeps registration to once per process.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformTypes();
    Registry::Register<Spinner>("BenchSpinner");
    Registry::Register<Runner>("BenchRunner");
    Registry::Register<Part>("BenchPart");
}

// A frame with 10 000 components taking the engine's Update.
void BM_UpdateDispatch(benchmark::State& state)
{
    Setup();
    World world;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("S")->AddComponent<Spinner>();
    // One untimed frame goes first, so work done only on a component's first frame stays out of
    // the measurement.
    world.RunFrame(0.02);
    for (auto _ : state) world.RunFrame(0.02);
    // Counts component updates rather than frames: 100 iterations with 10000 spinners report
    // 1000000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same through the update-dispatch service (Run).
void BM_RunDispatch(benchmark::State& state)
{
    Setup();
    World world;
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("R")->AddComponent<Runner>();
    world.RunFrame(0.02);
    for (auto _ : state) world.RunFrame(0.02);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1 000 copies of a 15-object template (a person-sized tree with references).
void BM_Instantiate(benchmark::State& state)
{
    Setup();
    World world;
    GameObject* root = GameObject::Create("BenchPerson");
    // Fourteen children plus the root make the 15 objects; the last child, i = 13, sits 1.3 above
    // the root.
    for (int i = 0; i < 14; ++i) {
        GameObject* p = GameObject::Create("Part" + std::to_string(i), &root->transform());
        p->transform().SetLocalPosition({0, float(i) * 0.1f, 0});
        // Each part refers back to the root, so the template holds 14 references that point inside
        // its own tree.
        p->AddComponent<Part>()->body = root;
    }
    Templates::Add(root);
    // Looked up by the root's name, so this string must match the one given to Create above.
    GameObject* tmpl = Templates::Find("BenchPerson");
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) Instantiate(tmpl, {float(i), 0, 0}, 0);
        // Each pass adds 1000 x 15 = 15000 objects. Clearing them untimed keeps the scene from
        // growing between passes; tmpl is used again afterwards, so the loop relies on the
        // template outliving ClearScene.
        state.PauseTiming();
        world.ClearScene();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
