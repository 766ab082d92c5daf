#include "support/test_world.h"

#include "game_types.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plinthar::test {

namespace {
std::string MakeTempFolder()
{
    static std::atomic<int> counter{0};
    fs::path p = fs::temp_directory_path() /
                 ("plinthar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// Templates are loaded once per test process and kept from one world to the
// next. This owner frees them when the process ends: it is made right after the
// first load, so it goes before the template list and the object table do.
struct TemplateStoreOwner {
    ~TemplateStoreOwner() { Templates::Clear(); }
};

}  // namespace

TestWorld::TestWorld(PlatformOptions options) : dataDir_(MakeTempFolder())
{
    RegisterAllTypesOnce();
    Random::InitState(1);
    options.dataDir = dataDir_;
    InstallPlatformSystems(world_, options);
    if (Templates::All().empty()) Templates::LoadAll();
    static TemplateStoreOwner releaseTemplatesAtExit;
    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
}

TestWorld::~TestWorld()
{
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

Spawned TestWorld::Spawn(const std::string& templateName, Vector2 position, float rotationDegrees)
{
    GameObject* go = Templates::Spawn(templateName, position, rotationDegrees);
    if (!go) throw std::runtime_error("no template named " + templateName);
    return Spawned(go);
}

}  // namespace plinthar::test
