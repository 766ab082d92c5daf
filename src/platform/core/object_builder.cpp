/*
 * Turns JSON entries into object trees, copies existing trees and converts live objects into
 * templates. Build creates objects and components at once but only queues component fields;
 * ApplyFields fills them in later, when the objects they refer to exist, and WakeAll or Discard
 * ends the work. Errors are kept as one message in error_, and a failed build leaves its objects
 * in roots_ and built_ for Discard. Template objects stay outside the world, while scene objects
 * are owned by it from the moment they are made. Clone and Instantiate follow the same order:
 * create, fill, then wake.
 */
#include "platform/core/object_builder.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/core/world_impl.h"

namespace plinthar {

namespace {
std::string Join(const std::string& parentPath, const std::string& name)
{
    return parentPath.empty() ? name : parentPath + "/" + name;
}
}  // namespace

GameObject* ObjectBuilder::NewTemplateObject(std::string name)
{
    auto* go = new GameObject(std::move(name));
    // Only marked, not entered in any world list; the object has to be freed through FreeTemplate
    // or by whoever takes the template over.
    go->isTemplate_ = true;
    return go;
}

GameObject* ObjectBuilder::NewObject(const std::string& name, Transform* parent)
{
    GameObject* go = nullptr;
    if (target_ == Target::Template) {
        go = NewTemplateObject(name);
        if (parent) {
            // Linked by hand on both sides: parent_ and children_ must agree, because paths walk
            // up and the tree walks go down.
            go->transform_->parent_ = parent;
            parent->children_.push_back(go->transform_);
        }
    } else {
        auto& impl = CurrentImpl();
        auto owned = std::unique_ptr<GameObject>(new GameObject(name));
        go = owned.get();
        // Set before the world receives the object, so that it stays asleep while its components
        // and fields are still incomplete.
        go->deferAwake_ = true;
        go->scene_ = impl.active.get();
        impl.AddObject(std::move(owned));
        if (parent) {
            go->transform_->parent_ = parent;
            parent->children_.push_back(go->transform_);
            // A child belongs to its parent's scene, which need not be the active one assigned
            // above.
            go->scene_ = parent->gameObject().scene_;
        } else {
            // An object without a parent must be listed as a root, or a scene path in ApplyFields
            // could not find it.
            impl.activeRoots.push_back(go->transform_);
        }
    }
    // Parents are recorded before their children. Roots are recorded separately by the callers, so
    // an object made here is not in roots_ yet.
    built_.push_back(go);
    return go;
}

bool ObjectBuilder::Fail(const std::string& path, const std::string& problem)
{
    // Reads as "source: path: problem" and replaces an earlier message. The constant false lets
    // callers report and leave in a single return.
    error_ = source_ + ": " + (path.empty() ? "(root)" : path) + ": " + problem;
    return false;
}

bool ObjectBuilder::ApplyBasics(GameObject& go, const Json& j, const std::string& path)
{
    static const char* const kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                        "components", "children", "template", "overrides"};
    // Refuses keys it does not know, so a misspelt one is reported instead of being silently
    // ignored. Keys handled by the callers, such as "components", are in the list too.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
            return Fail(path, "unknown key \"" + it.key() + "\"");
    std::string e;
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return Fail(path, "field \"tag\": expected a string");
        go.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31)
            return Fail(path, "field \"layer\": expected a whole number 0..31");
        go.layer = j["layer"].get<int>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return Fail(path, "field \"active\": expected true or false");
        go.activeSelf_ = j["active"].get<bool>();
    }
    Transform& t = *go.transform_;
    if (j.contains("position")) {
        Vector3 p;
        if (!ReadValue(&p, *CodecFor<Vector3>(), j["position"], nullptr, e)) return Fail(path, "field \"position\": " + e);
        t.localPosition_ = p;
    }
    if (j.contains("rotation")) {
        const Json& r = j["rotation"];
        // A single number turns the object about z, the usual case in 2D: 90 becomes (0, 0, 90).
        // Otherwise a full vector is expected.
        if (r.is_number()) {
            t.localEuler_ = {0, 0, r.get<float>()};
        } else {
            Vector3 v;
            if (!ReadValue(&v, *CodecFor<Vector3>(), r, nullptr, e)) return Fail(path, "field \"rotation\": " + e);
            t.localEuler_ = v;
        }
    }
    if (j.contains("scale")) {
        const Json& s = j["scale"];
        if (s.is_number()) {
            float f = s.get<float>();
            // One number scales all three axes alike, z included.
            t.localScale_ = {f, f, f};
        } else {
            Vector3 v{1, 1, 1};
            // Two numbers scale x and y and leave z at 1, so [2, 3] becomes (2, 3, 1).
            if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number()) {
                v = {s[0].get<float>(), s[1].get<float>(), 1};
            } else if (!ReadValue(&v, *CodecFor<Vector3>(), s, nullptr, e)) {
                return Fail(path, "field \"scale\": " + e);
            }
            t.localScale_ = v;
        }
    }
    // The local values above were written straight into the fields, so whatever is derived from
    // them must be recomputed.
    t.MarkDirty();
    Transform* parent = t.parent_;
    // Reads the parent's finished flag, so parents have to come first; BuildAt keeps that order by
    // descending into children only after this method returns. An inactive parent makes the object
    // inactive whatever its own flag says.
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    go.activeInHierarchy_ = parentActive && go.activeSelf_;
    return true;
}

GameObject* ObjectBuilder::Build(const Json& j, Transform* parent)
{
    // The starting path is taken from the parent once; from there on BuildAt extends it as a
    // string. Depth counts from 0 at the entry given here.
    return BuildAt(j, parent, parent ? parent->GetPath() : "", 0);
}

GameObject* ObjectBuilder::BuildAt(const Json& j, Transform* parent, const std::string& parentPath, int depth)
{
    // Limits the recursion, which otherwise goes as deep as the data does.
    if (depth > kMaxDepth) {
        // The path of such an object is thousands of names long: the message names the top.
        std::string top = parentPath.substr(0, parentPath.find('/'));
        Fail(top, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
        return nullptr;
    }
    if (!j.is_object()) {
        Fail(parentPath, "expected an object");
        return nullptr;
    }
    // Decided before NewObject is called, because an instance gets its objects from Clone.
    if (j.contains("template")) return BuildInstance(j, parent);
    std::string name = "GameObject";
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            Fail(parentPath, "field \"name\": expected a string");
            return nullptr;
        }
        name = j["name"].get<std::string>();
    }
    // Template roots are freestanding: paths inside them start below the root.
    std::string path = Join(parentPath, name);
    GameObject* go = NewObject(name, parent);
    // Recorded before anything below can fail, so that Discard can reach a half-built tree.
    if (!parent) roots_.push_back(go);
    if (!ApplyBasics(*go, j, path)) return nullptr;

    if (j.contains("components")) {
        const Json& comps = j["components"];
        if (!comps.is_array()) {
            Fail(path, "\"components\" must be an array");
            return nullptr;
        }
        for (const Json& cj : comps) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                Fail(path, "a component needs a \"type\" name");
                return nullptr;
            }
            std::string type = cj["type"].get<std::string>();
            Component* c = nullptr;
            if (type == "Transform") {
                // An object already has its transform, so an entry for it only supplies fields and
                // adds no second component.
                c = go->transform_;
            } else {
                const TypeInfo* info = Registry::Find(type);
                // Covers three cases with one message: a name that is not registered, a type that
                // is no component, and a component that cannot be created by name.
                if (!info || !info->isComponent || !info->create) {
                    Fail(path, "unknown component \"" + type + "\"");
                    return nullptr;
                }
                c = go->AddComponent(type);
            }
            if (cj.contains("enabled")) {
                if (!cj["enabled"].is_boolean()) {
                    Fail(path, "component " + type + ": field \"enabled\": expected true or false");
                    return nullptr;
                }
                // Applied now rather than with the fields, so it is settled before anything wakes.
                c->enabled_ = cj["enabled"].get<bool>();
            }
            // The fields wait for ApplyFields, since they may refer to objects not built yet. The
            // topmost object goes along because template paths are resolved from it.
            pending_.push_back({c, cj, path, &go->transform().root().gameObject()});
        }
    }
    if (j.contains("children")) {
        const Json& ch = j["children"];
        if (!ch.is_array()) {
            Fail(path, "\"children\" must be an array");
            return nullptr;
        }
        // The path is built on the way down: asking each child's transform for
        // its path would walk up the whole tree once per object.
        for (const Json& cj : ch)
            if (!BuildAt(cj, go->transform_, path, depth + 1)) return nullptr;
    }
    return go;
}

GameObject* ObjectBuilder::BuildInstance(const Json& j, Transform* parent)
{
    std::string parentPath = parent ? parent->GetPath() : "";
    if (!j["template"].is_string()) {
        Fail(parentPath, "\"template\" must name a template");
        return nullptr;
    }
    std::string name = j["template"].get<std::string>();
    const GameObject* tmpl = Templates::Find(name);
    if (!tmpl) {
        Fail(Join(parentPath, name), "no template named \"" + name + "\"");
        return nullptr;
    }
    GameObject* go = nullptr;
    // Clone makes scene objects that belong to the world, which a template under construction must
    // not contain.
    if (target_ == Target::Template) {
        Fail(Join(parentPath, name), "a template cannot contain another template's instance; use a reference");
        return nullptr;
    }
    // Copy without waking: the scene wakes everything together once fields are set.
    go = Clone(*tmpl, parent);
    go->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : tmpl->name;
    struct Mark {
        static void Defer(GameObject& g, std::vector<GameObject*>& built)
        {
            built.push_back(&g);
            for (Transform* c : g.transform().children()) Defer(c->gameObject(), built);
        }
    };
    // Clone works with a builder of its own, so the copied objects are unknown to this one.
    // Collecting the whole tree into built_ lets WakeAll and Discard cover it.
    Mark::Defer(*go, built_);
    if (!parent) roots_.push_back(go);
    Vector3 keepScale = go->transform_->localScale_;
    Json basics = j;
    basics.erase("template");
    basics.erase("overrides");
    if (!basics.contains("scale")) basics["scale"] = Json::array({keepScale.x, keepScale.y, keepScale.z});
    // Keys missing from the entry leave what Clone copied, so an instance keeps the template's
    // tag, layer or position unless it gives its own.
    if (!ApplyBasics(*go, basics, go->transform().GetPath())) return nullptr;
    // Held back like ordinary fields and applied after them.
    if (j.contains("overrides")) instanceOverrides_.emplace_back(go, j["overrides"]);
    return go;
}

bool ObjectBuilder::ApplyFields()
{
    for (Pending& p : pending_) {
        GameObject* root = p.root;
        // Turns a JSON reference into an object for the field reader: true with out set, or false
        // with a reason in e. It is made anew for each component because the root differs between
        // them.
        RefResolver resolve = [this, root](const Json& v, GameObject*& out, std::string& e) -> bool {
            if (v.is_object() && v.contains("template") && v["template"].is_string()) {
                // Refers to the template itself, not to a copy, so the field can later be passed
                // to Instantiate.
                out = Templates::Find(v["template"].get<std::string>());
                if (!out) { e = "no template named \"" + v["template"].get<std::string>() + "\""; return false; }
                return true;
            }
            if (v.is_object() && v.contains("path") && v["path"].is_string()) {
                std::string path = v["path"].get<std::string>();
                if (target_ == Target::Template) {
                    // Inside a template the path starts below its root, so the root's own name is
                    // not part of it.
                    Transform* t = root->transform().Find(path);
                    if (!t) { e = "no object \"" + path + "\" in this template"; return false; }
                    out = &t->gameObject();
                    return true;
                }
                // Scene: the first part names a root object of the scene.
                size_t slash = path.find('/');
                // "House/Door/Lock" splits into the root "House" and the rest "Door/Lock". Without
                // a slash find returns npos, and substr then yields the whole path as the root's
                // name.
                std::string first = path.substr(0, slash);
                for (Transform* r : CurrentImpl().activeRoots) {
                    if (r->gameObject().name != first) continue;
                    Transform* t = slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
                    // Root names may repeat, so a root that lacks the rest of the path does not
                    // end the search; the next one of that name is tried.
                    if (t) { out = &t->gameObject(); return true; }
                }
                e = "no object \"" + path + "\" in this scene";
                return false;
            }
            e = "expected {\"path\": ...} or {\"template\": ...}";
            return false;
        };
        const TypeInfo* type = p.component->type();
        if (!type) {
            if (p.fields.size() > 1) return Fail(p.path, "component has no registered fields");
            continue;
        }
        std::string e;
        // "type" and "enabled" were consumed by BuildAt and are named here so that they are not
        // taken for fields.
        if (!ReadFields(p.component, *type, p.fields, resolve, e, {"type", "enabled"}))
            return Fail(p.path, "component " + type->name + ": " + e);
    }
    // Overrides change components that Clone has already filled, so they replace the template's
    // values field by field and leave the others alone.
    for (auto& [go, overrides] : instanceOverrides_) {
        std::string base = go->transform().GetPath();
        if (!overrides.is_array()) return Fail(base, "\"overrides\" must be an array");
        for (const Json& o : overrides) {
            std::string path = o.value("path", "");
            std::string type = o.value("type", "");
            Transform* t = go->transform().Find(path);
            std::string full = Join(base, path);
            if (!t) return Fail(full, "no such object in the template");
            // The transform is fetched directly; other components are looked up by type name on
            // the object the path leads to.
            Component* c = type == "Transform" ? &t->gameObject().transform() : t->gameObject().GetComponent(type);
            if (!c || !c->type()) return Fail(full, "no component \"" + type + "\" to override");
            std::string e;
            if (!ReadFields(c, *c->type(), o, nullptr, e, {"type", "path"}))
                return Fail(full, "component " + type + ": " + e);
        }
    }
    return true;
}

void ObjectBuilder::WakeAll()
{
    if (target_ != Target::Scene) return;
    auto& impl = CurrentImpl();
    // Every object is released before the first root wakes, so code run by one tree does not meet
    // another tree of this builder that is still held back. Templates never get this far.
    for (GameObject* go : built_) go->deferAwake_ = false;
    for (GameObject* r : roots_) impl.Wake(*r);
    built_.clear();
}

void ObjectBuilder::Discard()
{
    if (target_ == Target::Template) {
        // Freeing starts at the roots and takes the children along; going through built_ as well
        // would free them twice.
        for (GameObject* r : roots_) FreeTemplate(r);
    } else {
        auto& impl = CurrentImpl();
        for (GameObject* go : built_) go->isTemplate_ = true;  // never woken: free without hooks
        for (GameObject* r : roots_) impl.DestroyNow(*r);
    }
    // The pointers are dead from here on, including those a caller obtained from roots().
    roots_.clear();
    built_.clear();
    pending_.clear();
}

void ObjectBuilder::FreeTemplate(GameObject* root)
{
    if (!root) return;
    // Walks a copy of the child list, so the loop does not depend on what deleting a child does to
    // the original. Children go before their parent.
    for (Transform* c : std::vector<Transform*>(root->transform_->children_)) FreeTemplate(&c->gameObject());
    delete root;
}

void ObjectBuilder::MakeTemplate(GameObject& root)
{
    auto& impl = CurrentImpl();
    struct Walk {
        static void Go(GameObject& g, World::Impl& impl)
        {
            // The components leave the world's lists and their routines stop before ownership
            // changes, so the world no longer runs anything on the object.
            for (auto& c : g.components_) impl.RemoveFromLists(*c);
            impl.StopRoutinesOf(*g.transform_);
            g.isTemplate_ = true;
            g.scene_ = nullptr;
            // Ownership is given up only if the slot really holds this object. The sign is tested
            // first because a negative index would turn into a huge size_t.
            if (g.sceneIndex_ >= 0 && size_t(g.sceneIndex_) < impl.objects.size() &&
                impl.objects[size_t(g.sceneIndex_)].get() == &g) {
                impl.objects[size_t(g.sceneIndex_)].release();  // the template store owns it now
                impl.list[size_t(g.sceneIndex_)] = nullptr;
                // The slot stays as a hole instead of being erased, since erasing would shift
                // later objects away from their stored sceneIndex_.
                impl.MarkHole(size_t(g.sceneIndex_));
            }
            g.sceneIndex_ = -1;
            for (Transform* c : g.transform_->children_) Go(c->gameObject(), impl);
        }
    };
    // Detached before the root lists are cleaned, so that a listing that results from detaching is
    // removed as well.
    if (root.transform_->parent_) root.transform_->SetParent(nullptr);
    auto& roots = impl.activeRoots;
    roots.erase(std::remove(roots.begin(), roots.end(), root.transform_), roots.end());
    auto& keep = impl.keepAliveRoots;
    keep.erase(std::remove(keep.begin(), keep.end(), root.transform_), keep.end());
    // Last step: takes the whole tree over, with every descendant treated like the root.
    Walk::Go(root, impl);
}

// ---- copying ------------------------------------------------------------------------

namespace {
using ObjectMap = std::unordered_map<const Object*, Object*>;

// Redirects references inside a freshly copied value. A target within the copied tree is replaced
// by its counterpart, so a body that pointed to its own head points to the new head; a target not
// in the map stays as it was. Lists and records are searched to any depth.
void Remap(void* addr, const ValueCodec& codec, const ObjectMap& map)
{
    switch (codec.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        Object* t = codec.refGet(addr);
        if (!t) return;
        if (auto it = map.find(t); it != map.end()) codec.refSet(addr, it->second);
        return;
    }
    case FieldKind::List: {
        size_t n = codec.listSize(addr);
        for (size_t i = 0; i < n; ++i) Remap(codec.listAt(addr, i), *codec.element, map);
        return;
    }
    case FieldKind::Struct: {
        const TypeInfo* t = codec.structInfo();
        if (!t) return;
        for (const auto& f : t->fields) Remap(f.address(addr), *f.codec, map);
        return;
    }
    default: return;
    }
}
}  // namespace

GameObject* ObjectBuilder::Clone(const GameObject& original, Transform* parent)
{
    ObjectBuilder b(Target::Scene, original.name);
    ObjectMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    struct Copy {
        static GameObject* Go(ObjectBuilder& b, const GameObject& src, Transform* parent, ObjectMap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs)
        {
            // Uses the scene path of NewObject, so the copy is owned by the world and deferred
            // even when the source is a template.
            GameObject* dst = b.NewObject(src.name, parent);
            dst->tag = src.tag;
            dst->layer = src.layer;
            dst->activeSelf_ = src.activeSelf_;
            Transform& dt = *dst->transform_;
            const Transform& st = *src.transform_;
            dt.localPosition_ = st.localPosition_;
            dt.localEuler_ = st.localEuler_;
            dt.localScale_ = st.localScale_;
            dt.MarkDirty();
            bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
            // Worked out from the new parent, not copied, because the source may hang under a
            // parent with a different state.
            dst->activeInHierarchy_ = parentActive && dst->activeSelf_;
            map[&src] = dst;
            // The transform is entered by hand since the loop below skips it; references to it are
            // remapped like any other.
            map[src.transform_] = dst->transform_;
            for (const auto& sc : src.components_) {
                if (sc.get() == src.transform_ || sc->IsDestroying()) continue;
                const TypeInfo* info = sc->type();
                if (!info || !info->create) {
                    // The text contains the object's name and Once prints a text only once, so
                    // repeated copies of the same object do not fill the log.
                    Log::Once(LogLevel::Warning, "an unregistered component on \"" + src.name + "\" is not copied");
                    continue;
                }
                Component* dc = dst->AddComponent(info->name);
                dc->enabled_ = sc->enabled_;
                map[sc.get()] = dc;
                pairs.emplace_back(sc.get(), dc);
            }
            for (Transform* ch : src.transform_->children_) Go(b, ch->gameObject(), dst->transform_, map, pairs);
            return dst;
        }
    };
    GameObject* root = Copy::Go(b, original, parent, map, pairs);
    // Second pass, after the whole tree exists: a field may refer to an object that was copied
    // later than its own component, and the map is complete only now.
    for (auto& [src, dst] : pairs) {
        const TypeInfo* info = dst->type();
        for (const auto& f : info->fields) {
            void* d = f.address(dst);
            f.codec->copy(d, f.address(const_cast<Component*>(src)));
            // The plain copy still refers to the source tree, so it is remapped straight away.
            Remap(d, *f.codec, map);
        }
    }
    // The caller wakes the tree; keep it deferred until then.
    return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, float rotationDegrees, Transform* parent)
{
    if (!original || !World::Exists()) return nullptr;
    GameObject* go = ObjectBuilder::Clone(*original, parent);
    // Placed between copying and waking, so code that runs on waking already sees the final
    // position.
    go->transform().SetPositionAndRotation(position, rotationDegrees);
    CurrentImpl().Wake(*go);
    return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent)
{
    if (!original || !World::Exists()) return nullptr;
    // Keeps the original's local position, rotation and scale, which now count relative to the
    // given parent.
    GameObject* go = ObjectBuilder::Clone(*original, parent);
    CurrentImpl().Wake(*go);
    return go;
}

}  // namespace plinthar
