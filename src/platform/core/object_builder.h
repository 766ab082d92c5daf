#pragma once
// Builds object trees from JSON (templates and scenes) and copies trees
// (Instantiate). Core-internal.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/type_json.h"

namespace plinthar {

class ObjectBuilder {
public:
    enum class Target { Template, Scene };
    /// How deep objects may be nested in one file (the deepest the game's own go is about ten).
    static constexpr int kMaxDepth = 128;
    /// `source` names the file in messages.
    ObjectBuilder(Target target, std::string source) : target_(target), source_(std::move(source)) {}

    /// Builds one object tree (with its components; fields are not applied yet).
    /// Returns nullptr and sets error() on failure (the partial tree is freed).
    GameObject* Build(const Json& j, Transform* parent);
    /// Places a copy of a template described by a scene entry {"template": NAME, ...}.
    GameObject* BuildInstance(const Json& j, Transform* parent);
    /// Applies the fields of every built component. References by path resolve
    /// from the template root (templates) or from the scene roots (scenes).
    bool ApplyFields();
    /// Wakes every scene object built (Awake/OnEnable).
    void WakeAll();
    /// Frees everything built (after a failure).
    void Discard();
    const std::string& error() const { return error_; }
    const std::vector<GameObject*>& roots() const { return roots_; }

    /// Deep copy of a tree with references inside it remapped into the copy.
    static GameObject* Clone(const GameObject& original, Transform* parent);
    /// A new inert object for a template tree.
    static GameObject* NewTemplateObject(std::string name);
    /// Makes a scene object tree inert: it becomes a template (taken out of the scene).
    static void MakeTemplate(GameObject& root);
    static void FreeTemplate(GameObject* root);

private:
    struct Pending {
        Component* component;
        Json fields;
        std::string path;  // object path for messages
        GameObject* root;  // the tree it belongs to
    };
    GameObject* BuildAt(const Json& j, Transform* parent, const std::string& parentPath, int depth);
    GameObject* NewObject(const std::string& name, Transform* parent);
    bool Fail(const std::string& path, const std::string& problem);
    bool ApplyBasics(GameObject& go, const Json& j, const std::string& path);

    Target target_;
    std::string source_;
    std::string error_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> built_;
    std::vector<Pending> pending_;
    std::vector<std::pair<GameObject*, Json>> instanceOverrides_;
};

}  // namespace plinthar
