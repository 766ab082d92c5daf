/*
 * Creates GameObjects, attaches components, looks objects up and starts their destruction. Create
 * hands ownership to the world and wakes the object last. Typed, named and Transform additions all
 * pass through Attach, which runs hooks only when the object is live. The searches walk
 * detail::AllSceneObjects() and skip whatever is being destroyed, while activation, marking and
 * removal are carried out by CurrentImpl().
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/physics_moved.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/core/world_impl.h"

namespace plinthar {

GameObject::GameObject(std::string n) : name(std::move(n))
{
    transform_ = static_cast<Transform*>(Attach(std::make_unique<Transform>(), typeid(Transform)));
}

// The destructor body runs before components_ is freed, so transform_ still points at a live
// Transform.
GameObject::~GameObject() { detail::ForgetPhysicsMoved(transform_); }

GameObject* GameObject::Create(std::string n, Transform* parent)
{
    auto& impl = CurrentImpl();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(n)));
    GameObject* go = owned.get();
    go->scene_ = impl.active.get();
    impl.AddObject(std::move(owned));
    impl.activeRoots.push_back(go->transform_);
    if (parent) go->transform_->SetParent(parent, false);
    // The transform was attached before the object had a scene: wake it now.
    impl.Wake(*go);
    return go;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, std::type_index type)
{
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->type_ = Registry::Find(type);
    // A type the registry does not know may override any frame hook, except the
    // transform, which has none (every object has one: listing them all would
    // make each frame call thousands of empty hooks).
    raw->hookMask_ = raw->type_ ? raw->type_->hookMask : type == std::type_index(typeid(Transform)) ? 0 : kHookAll;
    components_.push_back(std::move(c));
    // In these states the component is only stored, and its hooks wait for a later wake.
    if (isTemplate_ || deferAwake_ || !scene_ || !activeInHierarchy_) return raw;
    auto& impl = CurrentImpl();
    impl.ComponentAwake(*raw);
    // Awake may have deactivated the object, so the flag is read again before enabling.
    if (activeInHierarchy_) impl.ComponentEnable(*raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName)
{
    const TypeInfo* info = Registry::Find(typeName);
    if (!info || !info->create) return nullptr;
    return Attach(info->create(), info->type);
}

Component* GameObject::GetComponent(std::string_view typeName) const
{
    const TypeInfo* want = Registry::Find(typeName);
    if (!want) return nullptr;
    // A component of an unregistered type has a null type() and cannot be found by name; otherwise
    // the first match in attachment order wins.
    for (const auto& c : components_)
        if (c->type() && c->type()->IsA(want) && !c->IsDestroying()) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool on)
{
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // The parent's cached flag already covers its own ancestors, so looking one level up is
    // enough.
    bool parentActive = !transform_->parent_ || transform_->parent_->gameObject().activeInHierarchy_;
    if (!World::Exists() || isTemplate_) {
        activeInHierarchy_ = parentActive && on;
        return;
    }
    CurrentImpl().SetHierarchyActive(*this, parentActive);
}

GameObject* GameObject::Find(std::string_view n)
{
    for (GameObject* go : detail::AllSceneObjects())
        if (go->name == n && go->activeInHierarchy_ && !go->IsDestroying()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t)
{
    for (GameObject* go : detail::AllSceneObjects())
        if (go->tag == t && go->activeInHierarchy_ && !go->IsDestroying()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t)
{
    std::vector<GameObject*> out;
    for (GameObject* go : detail::AllSceneObjects())
        if (go->tag == t && go->activeInHierarchy_ && !go->IsDestroying()) out.push_back(go);
    return out;
}

std::vector<GameObject*> GameObject::FindAllByPath(std::string_view path)
{
    std::vector<GameObject*> out;
    size_t slash = path.find('/');
    // "Human/Body/Head" gives "Human" here, and "Body/Head" is then searched below each root of
    // that name, adding at most one object per root. Without a slash, substr takes the whole path
    // and the roots themselves are the result.
    std::string_view first = path.substr(0, slash);
    for (GameObject* go : detail::AllSceneObjects()) {
        if (go->transform_->parent_ || go->name != first || go->IsDestroying()) continue;
        if (slash == std::string_view::npos) {
            out.push_back(go);
        } else if (Transform* t = go->transform_->Find(path.substr(slash + 1))) {
            out.push_back(&t->gameObject());
        }
    }
    return out;
}

// ---- destruction --------------------------------------------------------------------

void Destroy(Object* obj, float delaySeconds)
{
    if (!obj || !World::Exists()) return;
    auto& impl = CurrentImpl();
    if (delaySeconds > 0) {
        // A delayed request returns before any marking: asked for at 12.5 with a delay of 2, it
        // falls due at 14.5 and the object counts as live until then.
        impl.delayedDestroys.push_back({Ref<Object>(obj), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj); go && go->IsTemplate()) {
        Log::Warning("Destroy on a template is ignored: " + go->name);
        return;
    }
    // A repeated call stops here, so an object already marked is not queued twice.
    if (obj->IsDestroying()) return;
    impl.pendingDestroy.emplace_back(obj);
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Marking happens now although removal waits, so searches later in this frame already pass
        // the object over.
        impl.MarkDestroying(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c != &c->gameObject().transform()) impl.MarkDestroying(*c);
    }
}

void DestroyImmediate(Object* obj)
{
    if (!obj || !World::Exists()) return;
    auto& impl = CurrentImpl();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->IsTemplate()) return;
        impl.DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        impl.DestroyComponentNow(*c);
    }
}

void DontDestroyOnLoad(GameObject* obj)
{
    if (!obj || obj->IsTemplate()) return;
    auto& impl = CurrentImpl();
    // Works on the root, so passing a child keeps its whole tree alive.
    GameObject* root = &obj->transform().root().gameObject();
    // Without this return a second call would list the root in keepAliveRoots twice.
    if (root->scene() == impl.keepAlive.get()) return;
    auto& from = impl.activeRoots;
    from.erase(std::remove(from.begin(), from.end(), &root->transform()), from.end());
    impl.keepAliveRoots.push_back(&root->transform());
    impl.MoveToScene(*root, impl.keepAlive.get());
}

}  // namespace plinthar
