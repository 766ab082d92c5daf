#pragma once
// Scenes: the loaded world. One active scene, plus the keep-alive scene for
// objects marked to survive scene loads. Scene files are JSON in assets/scenes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plinthar {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    int buildIndex = -1;
    /// Root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class GameObject;
    std::string name_;
};

class SceneManager {
public:
    /// Replaces the active scene at the end of the frame with the scene file
    /// assets/scenes/NAME.json (or a scene built by code registered under NAME).
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    /// The active scene's name.
    static std::string GetActiveSceneName();
    static Scene* GetActiveScene();
    /// The scenes in build order (from assets/scenes/build_order.json).
    static const std::vector<std::string>& BuildOrder();
    /// Whether a scene by that name exists (file or code).
    static bool Exists(std::string_view name);
    /// A scene made by C++ code: it is called after the (empty or file-loaded) scene is created.
    using Builder = std::function<void()>;
    static void RegisterBuilder(std::string name, Builder builder);
    /// Called after every scene load with the new scene's name.
    static int OnSceneLoaded(std::function<void(const std::string&)> f);
};

}  // namespace plinthar
