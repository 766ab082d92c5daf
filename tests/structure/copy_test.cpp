// A copy of a template keeps every registered field: for every registered
// component type, an object with that component gets a non-default value in
// each field (per kind), is copied as Instantiate copies it, and every field is
// compared, references inside the tree pointing into the copy.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/object_builder.h"
#include "platform/core/templates.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

struct Source {
    GameObject* root = nullptr;
    GameObject* target = nullptr;  // what references point at
};

/// A resource path of each resource type, as the real templates use them.
std::map<std::type_index, std::string>& ResourceExamples()
{
    static std::map<std::type_index, std::string> examples;
    return examples;
}

void CollectResources(void* addr, const ValueCodec& c)
{
    if (c.kind == FieldKind::Resource) {
        if (Resource* r = c.resGet(addr)) ResourceExamples().emplace(c.resourceType, r->path);
    } else if (c.kind == FieldKind::List) {
        for (size_t i = 0; i < c.listSize(addr); ++i) CollectResources(c.listAt(addr, i), *c.element);
    } else if (c.kind == FieldKind::Struct) {
        if (const TypeInfo* t = c.structInfo())
            for (const FieldInfo& f : t->fields) CollectResources(f.address(addr), *f.codec);
    }
}

void CollectResources(const GameObject& go)
{
    for (const auto& comp : go.components())
        if (const TypeInfo* t = comp->type())
            for (const FieldInfo& f : t->fields) CollectResources(f.address(comp.get()), *f.codec);
    for (Transform* ch : go.transform().children()) CollectResources(ch->gameObject());
}

/// A registered component type that can be added for a Ref<T> field.
const TypeInfo* CreatableFor(std::type_index type)
{
    const TypeInfo* wanted = Registry::Find(type);
    if (!wanted) return nullptr;
    if (wanted->create) return wanted;
    for (const TypeInfo* t : Registry::All())
        if (t->isComponent && t->create && t->IsA(wanted)) return t;
    return nullptr;
}

/// Sets `addr` to a value other than the one it has. False when the kind has no
/// such value here (a resource type no template uses, an enumeration of one
/// value, a Ref to a type that cannot be added).
bool SetOther(void* addr, const ValueCodec& c, Source& src)
{
    switch (c.kind) {
    case FieldKind::Bool: *static_cast<bool*>(addr) = !*static_cast<bool*>(addr); return true;
    case FieldKind::Int: c.setInt(addr, c.getInt(addr) + 3); return true;
    case FieldKind::Float: *static_cast<float*>(addr) += 1.5f; return true;
    case FieldKind::Double: *static_cast<double*>(addr) += 1.5; return true;
    case FieldKind::String: *static_cast<std::string*>(addr) += "-copied"; return true;
    case FieldKind::Enum: {
        const EnumInfo* e = Registry::FindEnum(c.enumType);
        if (!e) return false;
        for (const auto& [name, v] : e->values)
            if (v != c.getInt(addr)) { c.setInt(addr, v); return true; }
        return false;
    }
    case FieldKind::Vector2: { auto& v = *static_cast<Vector2*>(addr); v = {v.x + 0.5f, v.y - 0.25f}; return true; }
    case FieldKind::Vector3: { auto& v = *static_cast<Vector3*>(addr); v = {v.x + 0.5f, v.y - 0.25f, v.z + 2}; return true; }
    case FieldKind::Color: {
        auto& col = *static_cast<Color*>(addr);
        col = {col.r * 0.5f + 0.1f, col.g * 0.5f + 0.2f, col.b * 0.5f + 0.3f, col.a * 0.5f + 0.15f};
        return true;
    }
    case FieldKind::Rect: { auto& r = *static_cast<Rect*>(addr); r = {r.x + 1, r.y + 2, r.width + 3, r.height + 4}; return true; }
    case FieldKind::ObjectRef: c.refSet(addr, src.target); return true;
    case FieldKind::ComponentRef: {
        if (c.enumType == std::type_index(typeid(Transform))) { c.refSet(addr, &src.target->transform()); return true; }
        const TypeInfo* t = CreatableFor(c.enumType);
        if (!t) return false;
        Component* comp = src.target->GetComponent(t->name);
        if (!comp) comp = src.target->AddComponent(t->name);
        if (!comp) return false;
        c.refSet(addr, comp);
        return c.refGet(addr) != nullptr;
    }
    case FieldKind::Resource: {
        auto it = ResourceExamples().find(c.resourceType);
        Resource* now = c.resGet(addr);
        if (it == ResourceExamples().end() || (now && now->path == it->second)) return false;
        c.resSet(addr, Resources::Load(c.resourceType, it->second));
        return c.resGet(addr) != nullptr;
    }
    case FieldKind::List: {
        c.listResize(addr, 2);
        bool any = false;
        for (size_t i = 0; i < 2; ++i) any = SetOther(c.listAt(addr, i), *c.element, src) || any;
        return any;
    }
    case FieldKind::Struct: {
        const TypeInfo* t = c.structInfo();
        bool any = false;
        if (t)
            for (const FieldInfo& f : t->fields) any = SetOther(f.address(addr), *f.codec, src) || any;
        return any;
    }
    }
    return false;
}

const GameObject* RootOf(const GameObject* go)
{
    const Transform* t = &go->transform();
    while (t->parent()) t = t->parent();
    return &t->gameObject();
}

/// References written by where they point from the owner's root: into its own
/// tree, or outside it (a copy whose reference was not carried over).
RefWriter WriterFor(const GameObject* root)
{
    return [root](const Object* o) -> Json {
        const GameObject* go = dynamic_cast<const GameObject*>(o);
        std::string kind = "object";
        if (auto* comp = dynamic_cast<const Component*>(o)) {
            go = &comp->gameObject();
            kind = comp->type() ? comp->type()->name : "component";
        }
        if (!go) return "not an object";
        return (RootOf(go) == root ? "in the tree: " : "outside the tree: ") + go->name + " " + kind;
    };
}

TEST(TemplateCopy, EveryRegisteredFieldOfEveryComponentIsCopied)
{
    test::TestWorld w;
    for (const GameObject* t : Templates::All()) CollectResources(*t);
    EXPECT_FALSE(ResourceExamples().empty());
    std::vector<std::string> mismatches;
    int types = 0, fields = 0;
    for (const TypeInfo* t : Registry::All()) {
        if (!t->isComponent || !t->create || t->name == "Transform") continue;
        ObjectBuilder builder(ObjectBuilder::Target::Template, "copy test");
        GameObject* root = builder.Build(Json{{"name", "CopySource"},
                                              {"components", Json::array({Json{{"type", t->name}}})},
                                              {"children", Json::array({Json{{"name", "RefTarget"}}})}},
                                         nullptr);
        ASSERT_NE(root, nullptr) << t->name;
        Source src{root, &root->transform().GetChild(0)->gameObject()};
        Component* comp = root->GetComponent(t->name);
        ASSERT_NE(comp, nullptr) << t->name;
        ++types;
        for (const FieldInfo& f : t->fields)
            if (SetOther(f.address(comp), *f.codec, src)) ++fields;

        // Exactly the copy Instantiate makes, before it wakes the new tree.
        GameObject* copy = ObjectBuilder::Clone(*root, nullptr);
        Component* copied = copy->GetComponent(t->name);
        if (!copied) {
            mismatches.push_back(t->name + ": the copy has no such component");
        } else {
            for (const FieldInfo& f : t->fields) {
                Json a = WriteValue(f.address(comp), *f.codec, WriterFor(root));
                Json b = WriteValue(f.address(copied), *f.codec, WriterFor(copy));
                if (a != b) mismatches.push_back(t->name + "." + f.name + ": source " + a.dump() + ", copy " + b.dump());
            }
        }
        ObjectBuilder::MakeTemplate(*copy);
        ObjectBuilder::FreeTemplate(copy);
        ObjectBuilder::FreeTemplate(root);
    }
    EXPECT_GT(types, 50);
    EXPECT_GT(fields, 300);
    for (const std::string& m : mismatches) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace plinthar
