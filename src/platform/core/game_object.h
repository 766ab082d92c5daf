#pragma once
// GameObject: a named thing in a scene with a Transform and components in the
// order they were added.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace plinthar {

class Scene;

class GameObject final : public Object {
public:
    /// Creates an active object in the active scene, at its root or under `parent`.
    /// The world owns it; it lives until destroyed or its scene unloads.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (first time) and OnEnable down the hierarchy;
    /// deactivating runs OnDisable and stops the routines of its components.
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    /// Adds a registered component type by name; nullptr for an unknown name.
    Component* AddComponent(std::string_view typeName);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    /// A component by registered type name (or a type deriving from it).
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Templates are inert copies: they never wake, update or simulate.
    bool IsTemplate() const { return isTemplate_; }

    static GameObject* Find(std::string_view name);             // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// Every object at a path from the scene roots ("Human/Body/Head"), active or not, in
    /// the order of their root objects' creation.
    static std::vector<GameObject*> FindAllByPath(std::string_view path);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class ObjectBuilder;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c, std::type_index type);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached: this and every ancestor active
    bool isTemplate_ = false;
    bool deferAwake_ = false;        // being built (instantiation, loading): wake when finished
    int sceneIndex_ = -1;  // position in the scene's object list
};

/// Destroys an object (with its children) or a component at the end of the frame,
/// or after `delaySeconds` of game time.
void Destroy(Object* obj, float delaySeconds = 0);
/// Destroys at once. Never call it on an object whose hook is running.
void DestroyImmediate(Object* obj);
/// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);
/// Deep-copies `original` (a template or a live object) with its children and
/// components; references inside the copied tree point into the copy, references
/// outside it stay as they are. The copy carries exactly the original's name (an
/// item's name is its identity: the template it came from).
GameObject* Instantiate(const GameObject* original, Vector3 position, float rotationDegrees, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

/// Every live component of type T in the loaded scenes (active only unless asked).
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> T* FindObjectOfType(bool includeInactive = false);

// ---- templates ---------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), typeid(T)));
}

namespace detail {
/// `c` as a T, or nullptr. A final type is told by its exact type, which costs far
/// less than a cast through the hierarchy (lookups of missing components are common).
template <class T> T* ComponentAs(Component* c)
{
    if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

namespace detail {
/// Every live, non-template object of the loaded scenes, in creation order.
const std::vector<GameObject*>& AllSceneObjects();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    for (GameObject* go : detail::AllSceneObjects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive)
{
    for (GameObject* go : detail::AllSceneObjects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    }
    return nullptr;
}

}  // namespace plinthar
