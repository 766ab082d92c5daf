// A mod's description file comes with the mod: any text must read as a mod
// record or be refused with a message, never a crash. A record that reads
// writes back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "creator/mod_loader.h"

using namespace plinthar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ModLoader::ModData mod;
    std::string error;
    if (!ModDataFromText(std::string_view(reinterpret_cast<const char*>(data), size), mod, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string text = ModDataToText(mod);
    ModLoader::ModData again;
    if (!ModDataFromText(text, again, error) || ModDataToText(again) != text) std::abort();  // what we write we read back
    return 0;
}
