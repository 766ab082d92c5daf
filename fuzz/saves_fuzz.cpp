// Save files are outside data (damaged disks, files passed around by players):
// any text must read as a save or be refused with a message, never a crash. A
// text that reads must write back to a text that reads the same, and small
// saves are restored into the world, stepped and cleared away again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_world.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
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
    SaveData save;
    std::string error;
    if (!SaveFromText(std::string_view(reinterpret_cast<const char*>(data), size), save, error)) return 0;
    const std::string text = SaveToText(save);
    SaveData again;
    if (!SaveFromText(text, again, error) || SaveToText(again) != text) std::abort();  // what we write we read back
    // Restoring places templates and steps physics, a hundred times the cost of
    // reading: one readable input in sixteen, and only small worlds, is restored.
    static unsigned readable = 0;
    if (++readable % 16 != 0) return 0;
    if (save.savedPrefab.size() + save.savedAndroidData.size() + save.savedDebrisPrefab.size() > 12) return 0;
    SaveHandler::data() = save;
    SaveHandler::Load();
    Time::SetTimeScale(1);
    World::Get().StepFrames(3, Time::fixedDeltaTime());
    World::Get().ClearScene();
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    return 0;
}
