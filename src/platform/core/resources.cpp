/*
 * Loads resources through loaders registered per type, caches them, and finds their files in an
 * ordered list of root folders. Load checks the cache, then calls the loader, while the file
 * searches walk the roots. Loaders, cache and roots live in one shared state, which no lock
 * guards.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace plinthar {

namespace {
struct ResourceState {
    std::unordered_map<std::type_index, Resources::Loader> loaders;
    // Keyed by type as well as path, so one path can hold a resource of each type. The shared
    // pointers keep resources alive until ClearCache.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache;
    std::vector<std::string> roots;
    bool rootsSet = false;
};
ResourceState& state()
{
    static ResourceState s;
    return s;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void Resources::RegisterLoader(std::type_index type, Loader loader) { state().loaders[type] = std::move(loader); }
bool Resources::HasLoader(std::type_index type) { return state().loaders.count(type) > 0; }
void Resources::ClearCache() { state().cache.clear(); }

std::shared_ptr<Resource> Resources::Load(std::type_index type, const std::string& path)
{
    ResourceState& s = state();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Once(LogLevel::Warning, "no loader for the resource \"" + path + "\"");
        return nullptr;
    }
    auto res = loader->second(path);
    // A failed load is not cached, so the next request runs the loader again.
    if (!res) return nullptr;
    res->path = path;
    s.cache[key] = res;
    return res;
}

const std::vector<std::string>& Resources::Roots()
{
    ResourceState& s = state();
    if (!s.rootsSet) {
        s.rootsSet = true;
        // Added first, so files in this folder win over the built-in roots below.
        if (const char* env = std::getenv("PLINTHAR_ASSETS")) s.roots.push_back(env);
#ifdef PLINTHAR_BUILD_ASSETS
        s.roots.push_back(PLINTHAR_BUILD_ASSETS);
#endif
#ifdef PLINTHAR_SOURCE_ASSETS
        s.roots.push_back(PLINTHAR_SOURCE_ASSETS);
#endif
#ifdef PLINTHAR_INSTALL_ASSETS
        // An installed game without its build tree reads the assets installed beside it.
        s.roots.push_back(PLINTHAR_INSTALL_ASSETS);
#endif
    }
    return s.roots;
}

void Resources::SetRoots(std::vector<std::string> roots)
{
    state().roots = std::move(roots);
    // Stops Roots() from adding the default folders to this list. The cache is cleared because its
    // entries may come from the old folders.
    state().rootsSet = true;
    ClearCache();
}

std::string Resources::FindFile(std::string_view relative)
{
    if (relative.find("..") != std::string_view::npos) return "";  // resource paths never leave the asset folders
    std::error_code ec;
    for (const auto& root : Roots()) {
        fs::path p = fs::path(root) / std::string(relative);
        // The error code overload returns false instead of throwing when a path cannot be
        // examined, and the search moves on to the next root.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

std::string Resources::FindResourceFile(std::string_view resourcePath, const std::vector<std::string>& extensions)
{
    if (resourcePath.find("..") != std::string_view::npos) return "";
    // "Sprites/Human/Head" -> folder "sprites", rest "Human/Head".
    std::string_view rest = resourcePath;
    std::string folder;
    if (size_t slash = resourcePath.find('/'); slash != std::string_view::npos) {
        folder = Lower(resourcePath.substr(0, slash));
        rest = resourcePath.substr(slash + 1);
    }
    // Extension order outranks root order: with {".wav", ".ogg"}, a .wav in the last root beats a
    // .ogg in the first. For each extension the lowercased folder is tried in all roots before the
    // path as written.
    for (const auto& ext : extensions) {
        std::string a = (folder.empty() ? "" : folder + "/") + std::string(rest) + ext;
        if (auto f = FindFile(a); !f.empty()) return f;
        std::string b = std::string(resourcePath) + ext;
        if (auto f = FindFile(b); !f.empty()) return f;
    }
    return "";
}

}  // namespace plinthar
