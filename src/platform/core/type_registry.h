#pragma once
// The type registry: every component type (and every plain record type used in
// fields) declares its fields and its parameterless operations once, in a static
// Describe(TypeBuilder<T>&). Templates, scenes, saves, the world dump and
// operations named in data all go through this one list.
#include <cstdint>
#include <limits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"

namespace plinthar {

class Component;
class GameObject;
class Transform;
struct TypeInfo;

enum class FieldKind : uint8_t {
    Bool, Int, Float, Double, String, Enum, Vector2, Vector3, Color, Rect,
    ObjectRef,     // Ref<GameObject>: an object of the same tree by path, or a template by name
    ComponentRef,  // Ref<SomeComponent> (or Ref<Transform>)
    Resource,      // std::shared_ptr<SomeResource>, by resource path
    List,          // std::vector<element>
    Struct,        // a plain record type with its own Describe
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    /// The value for a name; nullptr if none matches.
    const int64_t* Find(std::string_view n) const;
    /// The name for a value; "" if none matches.
    std::string_view NameOf(int64_t v) const;
};

/// How one value type is stored, copied and converted. Made once per C++ type.
struct ValueCodec {
    FieldKind kind;
    std::type_index type;
    void (*copy)(void* dst, const void* src);
    // Enum
    std::type_index enumType = typeid(void);
    int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int64_t) = nullptr;
    int64_t intMin = INT64_MIN, intMax = INT64_MAX;  // Int: what the C++ type holds
    // ObjectRef / ComponentRef: the referenced object, and assignment from a GameObject
    // (a ComponentRef picks the first matching component on it).
    Object* (*refGet)(const void*) = nullptr;
    bool (*refSetFromObject)(void*, GameObject*) = nullptr;
    void (*refSet)(void*, Object*) = nullptr;  // exactly this object (cast to the field's type)
    void (*refClear)(void*) = nullptr;
    // Resource
    std::type_index resourceType = typeid(void);
    Resource* (*resGet)(const void*) = nullptr;
    void (*resSet)(void*, std::shared_ptr<Resource>) = nullptr;
    // List
    const ValueCodec* element = nullptr;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // Struct
    const TypeInfo* (*structInfo)() = nullptr;
};

/// What a string field names, for the name check: an operation (run on the
/// record's `TypeName` field's type, else on its target object's components,
/// else on the component that holds it) or a registered type.
enum class NameRole : uint8_t { None, Operation, TypeName };

struct FieldInfo {
    std::string name;
    const ValueCodec* codec = nullptr;
    NameRole names = NameRole::None;
    /// The field's address inside an owner: a Component* for component types, the
    /// record itself for record types.
    std::function<void*(void* owner)> address;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component*)> call;
};

enum HookBits : int { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4, kHookAll = 7 };

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::function<void*()> createRecord;                 // records: new T
    std::function<void(void*)> destroyRecord;
    const TypeInfo* base = nullptr;
    int hookMask = kHookAll;
    int dispatchMask = 0;  // which of Init/Run/FixedRun/LateRun an update member implements

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
    /// True if this type is `other` or derives from it.
    bool IsA(const TypeInfo* other) const;
};

class Registry {
public:
    /// Registers T under `name`; T::Describe(TypeBuilder<T>&) lists its fields and operations.
    template <class T> static TypeInfo& Register(std::string name);
    /// Registers an enumeration once, as name/value pairs: templates and saves
    /// read a value by name or number, the world dump writes the number.
    ///   Registry::RegisterEnum<WorldType>("WorldType", {{"Ground", WorldType::Ground}, ...});
    /// A name or value listed twice, or the enumeration registered again under
    /// another name, is a registration problem.
    template <class E> static void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values)
    {
        static_assert(std::is_enum_v<E>, "RegisterEnum takes an enumeration");
        std::vector<std::pair<std::string, int64_t>> v;
        v.reserve(values.size());
        for (const auto& [n, e] : values) v.emplace_back(n, int64_t(e));
        RegisterEnumInfo(typeid(E), EnumInfo{std::move(name), std::move(v)});
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const EnumInfo* FindEnum(std::type_index type);
    static const std::vector<const TypeInfo*>& All();

    /// Runs a registered parameterless operation by name on `component`, now or
    /// after `delaySeconds` of game time. An unknown name does nothing (and is
    /// reported once in the log in debug builds). Returns whether it was found.
    static bool Invoke(Component* component, std::string_view operation, float delaySeconds = 0);

    /// Mistakes found while registering (a base type not registered first, a
    /// name taken twice, an enumeration name or value listed twice), in the order
    /// found. Each is also logged as an error when found. Empty when all is well.
    static const std::vector<std::string>& Problems();
    static void ReportProblem(std::string problem);

    static void RegisterEnumInfo(std::type_index type, EnumInfo info);
    static TypeInfo& Add(std::type_index type, std::string name);
};

// ---- value codecs ---------------------------------------------------------------

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Element = T; };
template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T> struct HasDescribe<T, std::void_t<decltype(&T::Describe)>> : std::true_type {};

Component* FindComponentByType(GameObject* go, std::type_index type, bool (*matches)(Component*));
template <class T> bool IsComponentOfType(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
}  // namespace detail

template <class V> const ValueCodec* CodecFor();

namespace detail {
template <class V> ValueCodec MakeCodec()
{
    ValueCodec c{FieldKind::Int, typeid(V), [](void* d, const void* s) { *static_cast<V*>(d) = *static_cast<const V*>(s); }};
    if constexpr (std::is_same_v<V, bool>) c.kind = FieldKind::Bool;
    else if constexpr (std::is_enum_v<V>) {
        c.kind = FieldKind::Enum;
        c.enumType = typeid(V);
        c.getInt = [](const void* p) { return int64_t(*static_cast<const V*>(p)); };
        c.setInt = [](void* p, int64_t v) { *static_cast<V*>(p) = static_cast<V>(v); };
    } else if constexpr (std::is_integral_v<V>) {
        c.kind = FieldKind::Int;
        c.intMin = int64_t(std::numeric_limits<V>::min());
        c.intMax = std::numeric_limits<V>::max() > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(std::numeric_limits<V>::max());
        c.getInt = [](const void* p) { return int64_t(*static_cast<const V*>(p)); };
        c.setInt = [](void* p, int64_t v) { *static_cast<V*>(p) = static_cast<V>(v); };
    } else if constexpr (std::is_same_v<V, float>) c.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<V, double>) c.kind = FieldKind::Double;
    else if constexpr (std::is_same_v<V, std::string>) c.kind = FieldKind::String;
    else if constexpr (std::is_same_v<V, Vector2>) c.kind = FieldKind::Vector2;
    else if constexpr (std::is_same_v<V, Vector3>) c.kind = FieldKind::Vector3;
    else if constexpr (std::is_same_v<V, Color>) c.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<V, Rect>) c.kind = FieldKind::Rect;
    else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        c.refGet = [](const void* p) -> Object* { return static_cast<const V*>(p)->Get(); };
        c.refClear = [](void* p) { static_cast<V*>(p)->Reset(); };
        c.refSet = [](void* p, Object* o) { *static_cast<V*>(p) = V(dynamic_cast<T*>(o)); };
        if constexpr (std::is_same_v<T, GameObject>) {
            c.kind = FieldKind::ObjectRef;
            c.refSetFromObject = [](void* p, GameObject* go) { *static_cast<V*>(p) = V(go); return go != nullptr; };
        } else {
            c.kind = FieldKind::ComponentRef;
            c.enumType = typeid(T);  // the referenced component type
            c.refSetFromObject = [](void* p, GameObject* go) {
                Component* found = go ? FindComponentByType(go, typeid(T), &IsComponentOfType<T>) : nullptr;
                *static_cast<V*>(p) = V(static_cast<T*>(found));
                return found != nullptr;
            };
        }
    } else if constexpr (IsSharedPtr<V>::value) {
        using T = typename IsSharedPtr<V>::Element;
        static_assert(std::is_base_of_v<Resource, T>, "shared_ptr fields hold resources");
        c.kind = FieldKind::Resource;
        c.resourceType = typeid(T);
        c.resGet = [](const void* p) -> Resource* { return static_cast<const V*>(p)->get(); };
        c.resSet = [](void* p, std::shared_ptr<Resource> r) { *static_cast<V*>(p) = std::dynamic_pointer_cast<T>(r); };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        c.kind = FieldKind::List;
        c.element = CodecFor<E>();
        c.listSize = [](const void* p) { return static_cast<const V*>(p)->size(); };
        c.listResize = [](void* p, size_t n) { static_cast<V*>(p)->resize(n); };
        c.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
    } else if constexpr (HasDescribe<V>::value) {
        c.kind = FieldKind::Struct;
        c.structInfo = [] { return Registry::Find(typeid(V)); };
    } else {
        static_assert(sizeof(V) == 0, "this field type is not supported by the type registry");
    }
    return c;
}
}  // namespace detail

template <class V> const ValueCodec* CodecFor()
{
    static const ValueCodec codec = detail::MakeCodec<V>();
    return &codec;
}

// ---- the builder ----------------------------------------------------------------

template <class T> class TypeBuilder;
namespace detail {
template <class T, class = void> struct HasOwnDescribe : std::false_type {};
template <class T>
struct HasOwnDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A field stored in templates, scenes and saves, and shown in the world dump.
    template <class V, class C>
    TypeBuilder& Field(const char* name, V C::*member)
    {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.codec = CodecFor<V>();
        f.address = [member](void* owner) -> void* { return &(static_cast<C*>(Self(owner))->*member); };
        Replace(std::move(f));
        return *this;
    }

    /// A string field whose value names an operation (see NameRole).
    template <class C>
    TypeBuilder& OperationNameField(const char* name, std::string C::*member)
    {
        Field(name, member);
        MarkNames(name, NameRole::Operation);
        return *this;
    }
    /// A string field whose value names a registered type.
    template <class C>
    TypeBuilder& TypeNameField(const char* name, std::string C::*member)
    {
        Field(name, member);
        MarkNames(name, NameRole::TypeName);
        return *this;
    }

    /// A public parameterless operation that data may name.
    template <class C>
    TypeBuilder& Operation(const char* name, void (C::*fn)())
    {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        if constexpr (std::is_base_of_v<Component, T>) {
            info_.operations.push_back({name, [fn](Component* c) { (static_cast<C*>(static_cast<T*>(c))->*fn)(); }});
        }
        return *this;
    }

    /// Takes over the fields and operations of an already registered base type.
    template <class B>
    TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* b = Registry::Find(typeid(B));
        if (!b) {
            // Without its base the type silently loses every inherited field:
            // the base's registration line has to come first.
            Registry::ReportProblem(info_.name + " names a base type that is not registered (" + typeid(B).name() +
                                    "): register the base before it");
            return *this;
        }
        info_.base = b;
        for (const auto& f : b->fields) Replace(f);
        for (const auto& o : b->operations) info_.operations.push_back(o);
        return *this;
    }

private:
    static T* Self(void* owner)
    {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(owner));
        else return static_cast<T*>(owner);
    }
    void MarkNames(const char* name, NameRole role)
    {
        for (auto& e : info_.fields)
            if (e.name == name) e.names = role;
    }
    void Replace(FieldInfo f)
    {
        for (auto& e : info_.fields)
            if (e.name == f.name) { e = std::move(f); return; }
        info_.fields.push_back(std::move(f));
    }
    TypeInfo& info_;
};

class Component;
namespace detail {
template <class T> int HookMaskOf();
template <class T> int DispatchMaskOf();
}  // namespace detail

template <class T>
TypeInfo& Registry::Register(std::string name)
{
    TypeInfo& info = Add(typeid(T), std::move(name));
    info.fields.clear();
    info.operations.clear();
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.hookMask = detail::HookMaskOf<T>();
        info.dispatchMask = detail::DispatchMaskOf<T>();
    } else {
        info.createRecord = [] { return static_cast<void*>(new T()); };
        info.destroyRecord = [](void* p) { delete static_cast<T*>(p); };
    }
    if constexpr (detail::HasOwnDescribe<T>::value) {
        TypeBuilder<T> b(info);
        T::Describe(b);
    }
    return info;
}

}  // namespace plinthar

#include "platform/core/type_registry_hooks.h"
