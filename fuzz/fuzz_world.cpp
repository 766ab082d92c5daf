#include "fuzz_world.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace plinthar::fuzz {

namespace {
std::string g_dataDir;
World* g_world = nullptr;
}  // namespace

void EnsureWorld()
{
    if (g_world) return;
    fs::path dir = fs::temp_directory_path() / ("plinthar-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    g_dataDir = dir.string();
    // Fuzzed input is meant to be rejected loudly; printing every rejection
    // would cost more than running it.
    // (PLINTHAR_FUZZ_LOG=1 shows them when replaying a finding.)
    Log::SetConsoleLevel(std::getenv("PLINTHAR_FUZZ_LOG") ? LogLevel::Debug : LogLevel(int(LogLevel::Error) + 1));
    RegisterAllTypesOnce();
    Random::InitState(1);
    g_world = new World();  // lives as long as the process
    PlatformOptions options;
    options.dataDir = g_dataDir;
    InstallPlatformSystems(*g_world, options);
    if (Templates::All().empty()) Templates::LoadAll();
    Templates::ClearErrors();
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    std::atexit([] { std::error_code ec; fs::remove_all(g_dataDir, ec); });
}

const std::string& DataDir() { return g_dataDir; }

}  // namespace plinthar::fuzz
