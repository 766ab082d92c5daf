// Template files are outside data (mods, custom items, damaged downloads): any
// text must end as a loaded template or a message, never a crash. Each input
// is loaded as a template, placed twice (upright and turned), stepped for a
// few frames of physics and then cleared away again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_world.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"

using namespace plinthar;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnsureWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureWorld();
    std::string text(reinterpret_cast<const char*>(data), size);
    GameObject* t = Templates::LoadFromText(text, "fuzz.json");
    if (t) {
        Instantiate(t, Vector3{0, 1, 0}, 0);
        Instantiate(t, Vector3{0.3f, 4, 0}, 37);
        World::Get().StepFrames(4, Time::fixedDeltaTime());
        World::Get().ClearScene();
        GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
        Templates::Remove(t);
    }
    Templates::ClearErrors();
    return 0;
}
