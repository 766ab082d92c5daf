#pragma once
// Resources: assets loaded by path, such as "Sprites/Human/Head" or
// "Sounds/MouseClick". Each resource kind (sprite, clip, material, ...)
// registers a loader; loaded resources are cached by path.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace plinthar {

/// Base of every loadable asset.
class Resource {
public:
    virtual ~Resource() = default;
    std::string path;  // the resource path it was loaded from ("" for one made at run time)
};

class Resources {
public:
    using Loader = std::function<std::shared_ptr<Resource>(const std::string& path)>;

    /// Registers how resources of type T are made from a path.
    template <class T> static void RegisterLoader(Loader loader) { RegisterLoader(typeid(T), std::move(loader)); }
    /// Loads (or returns the cached) resource; nullptr when it cannot be found.
    template <class T> static std::shared_ptr<T> Load(const std::string& path)
    {
        return std::dynamic_pointer_cast<T>(Load(typeid(T), path));
    }
    static std::shared_ptr<Resource> Load(std::type_index type, const std::string& path);
    static void RegisterLoader(std::type_index type, Loader loader);
    static bool HasLoader(std::type_index type);
    static void ClearCache();

    /// Folders searched for asset files, first match wins: the build's generated
    /// assets, then the source tree's assets.
    static const std::vector<std::string>& Roots();
    static void SetRoots(std::vector<std::string> roots);
    /// The first existing file "root/relative" (relative like "templates/Crate.json"), or "".
    static std::string FindFile(std::string_view relative);
    /// The first existing file for a resource path and one of the extensions:
    /// FindResourceFile("Sounds/MouseClick", {".wav", ".ogg"}) looks in "sounds/MouseClick.wav", ...
    /// (the first path component is matched case-insensitively against the asset folders).
    static std::string FindResourceFile(std::string_view resourcePath, const std::vector<std::string>& extensions);
};

}  // namespace plinthar
