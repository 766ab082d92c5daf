// The stored preferences file is outside data (edited by hand, damaged by a
// full disk): any content must load, or be moved aside with a message, and
// every value read back must be usable.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_world.h"
#include "platform/services/player_prefs.h"

using namespace plinthar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureWorld();
    {
        std::ofstream out(PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    PlayerPrefs::Reload();
    for (const char* key : {"Volume", "BloodCount", "Language", "a", ""}) {
        (void)PlayerPrefs::GetInt(key, 1);
        (void)PlayerPrefs::GetIntFromFloat(key, 2, 0, 100);
        float f = PlayerPrefs::GetFloat(key, 1);
        if (!std::isfinite(f)) std::abort();  // a stored float is always a number
        (void)PlayerPrefs::GetString(key, "x");
    }
    // Writing back is the atomic writer's business (and its fsync would cost more than the rest).
    return 0;
}
