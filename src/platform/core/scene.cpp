/*
 * Switches between scenes and answers questions about them. LoadScene merely stores a name in the
 * world's state; World::LoadSceneNow does the replacement, first destroying the old roots, then
 * building the JSON entries, running the builder registered under the name and calling the loaded
 * callbacks. Builders, callbacks and the build order sit in one function-local static outside the
 * world, so they carry over from scene to scene.
 */
#include "platform/core/scene.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_builder.h"
#include "platform/core/resources.h"
#include "platform/core/update_manager.h"
#include "platform/core/world_impl.h"

namespace fs = std::filesystem;

namespace plinthar {

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::map<int, std::function<void(const std::string&)>> loaded;
    int nextId = 1;
    std::vector<std::string> buildOrder;
    bool buildOrderRead = false;
};
SceneState& state()
{
    static SceneState s;
    return s;
}

std::string SceneFile(std::string_view name)
{
    return Resources::FindFile("scenes/" + std::string(name) + ".json");
}

bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    if (!World::Exists()) return out;
    auto& impl = CurrentImpl();
    for (Transform* t : impl.RootsOf(this)) out.push_back(&t->gameObject());
    return out;
}

void SceneManager::LoadScene(std::string_view name)
{
    // The name is not checked here: an unknown one is logged by LoadSceneNow. A second call before
    // the switch overwrites the first.
    auto& impl = CurrentImpl();
    impl.pendingScene = std::string(name);
    impl.hasPendingScene = true;
}

void SceneManager::LoadScene(int buildIndex)
{
    const auto& order = BuildOrder();
    if (buildIndex < 0 || size_t(buildIndex) >= order.size()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(order[size_t(buildIndex)]);
}

std::string SceneManager::GetActiveSceneName() { return World::Exists() ? CurrentImpl().active->name() : ""; }
Scene* SceneManager::GetActiveScene() { return World::Exists() ? CurrentImpl().active.get() : nullptr; }

const std::vector<std::string>& SceneManager::BuildOrder()
{
    SceneState& s = state();
    if (!s.buildOrderRead) {
        // Set before the read, so a missing or broken file is not tried again and the order stays
        // empty.
        s.buildOrderRead = true;
        std::string text;
        std::string file = Resources::FindFile("scenes/build_order.json");
        if (!file.empty() && ReadText(file, text)) {
            Json j = Json::parse(text, nullptr, false);
            // Entries that are not strings are skipped and take no index: ["a", 5, "b"] gives "b"
            // index 1.
            if (j.is_array())
                for (const auto& e : j)
                    if (e.is_string()) s.buildOrder.push_back(e.get<std::string>());
            if (!j.is_array()) Log::Error(file + ": expected an array of scene names");
        }
    }
    return s.buildOrder;
}

bool SceneManager::Exists(std::string_view name)
{
    return state().builders.count(name) > 0 || !SceneFile(name).empty();
}

void SceneManager::RegisterBuilder(std::string name, Builder builder) { state().builders[std::move(name)] = std::move(builder); }

int SceneManager::OnSceneLoaded(std::function<void(const std::string&)> f)
{
    SceneState& s = state();
    s.loaded[s.nextId] = std::move(f);
    return s.nextId++;
}

// ---- loading ----------------------------------------------------------------------

void World::Impl::UnloadActiveScene()
{
    // Runs over a copy, so that roots leaving activeRoots as they are destroyed cannot disturb the
    // loop.
    for (Transform* t : std::vector<Transform*>(activeRoots)) DestroyNow(t->gameObject());
    activeRoots.clear();
    ProcessPendingDestroy();
    Compact();
}

void World::LoadSceneNow(const std::string& name)
{
    Impl& m = *impl_;
    SceneState& s = state();
    std::string file = SceneFile(name);
    auto builder = s.builders.find(name);
    // Tested before anything is unloaded, so a wrong name leaves the current scene running.
    if (file.empty() && builder == s.builders.end()) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    m.UnloadActiveScene();
    for (auto& sys : systems_) sys->SceneUnloaded();
    m.active = std::make_unique<Scene>(name);
    // A scene missing from the order keeps index -1; one listed twice gets the later index, as the
    // loop does not stop at a match.
    const auto& order = SceneManager::BuildOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) m.active->buildIndex = int(i);

    if (!file.empty()) {
        std::string text;
        Json j;
        // An unreadable or malformed file is only logged: the new scene is active but starts out
        // empty, and the builder and callbacks below still run.
        if (!ReadText(file, text)) {
            Log::Error(file + ": the scene file cannot be read");
        } else if (j = Json::parse(text, nullptr, false); j.is_discarded() || !j.is_object()) {
            Log::Error(file + ": (root): not a valid scene (a JSON object with \"objects\")");
        } else {
            // Each entry is built on its own, so a broken one is left out alone.
            std::vector<std::unique_ptr<ObjectBuilder>> parts;
            const Json& objects = j.contains("objects") ? j["objects"] : Json::array();
            for (const Json& entry : objects) {
                auto b = std::make_unique<ObjectBuilder>(ObjectBuilder::Target::Scene, file);
                if (!b->Build(entry, nullptr)) {
                    Log::Error("scene object left out: " + b->error());
                    b->Discard();
                    continue;
                }
                parts.push_back(std::move(b));
            }
            // Second pass: by now the objects of every entry that built exist, whatever their
            // order in the file.
            for (auto& b : parts) {
                if (b->ApplyFields()) continue;
                Log::Error("scene object left out: " + b->error());
                b->Discard();
                // The null slot makes the wake pass skip this entry.
                b.reset();
            }
            // Waking comes last, so no object wakes while another still lacks its fields.
            for (auto& b : parts)
                if (b) b->WakeAll();
        }
    }
    if (builder != s.builders.end() && builder->second) builder->second();
    if (!FindObjectOfType<UpdateManager>(true)) GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    // A copy, so a callback that registers another does not get it called in this same load. Ids
    // ascend, so calls follow registration order.
    auto callbacks = s.loaded;
    for (auto& [id, f] : callbacks) f(name);
}

}  // namespace plinthar
