/*
 * Looks up names held as strings and collects a line of text for each one that does not resolve,
 * rather than stopping at the first. Three passes append to one list: the registry's own entries,
 * the literals used in code, and the values stored in templates and scene files. The data pass
 * walks object trees, and for each component CheckRecord and CheckValue call each other down
 * through nested records and lists. Scene files are built into the current world for the purpose
 * and discarded again, so that part runs only when a world exists.
 */
#include "platform/core/name_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/code_names.h"
#include "platform/core/game_object.h"
#include "platform/core/object_builder.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace fs = std::filesystem;

namespace plinthar {

namespace {

const char* KindWord(CodeNameKind k)
{
    switch (k) {
    case CodeNameKind::Type: return "type";
    case CodeNameKind::Field: return "field";
    case CodeNameKind::Operation: return "operation";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return "name";
}

// ---- registered fields -------------------------------------------------------------

void CheckCodec(const std::string& where, const ValueCodec& codec, std::vector<std::string>& out)
{
    // An enumeration or record type is known to the codec before it is necessarily registered, so
    // the link is tested here rather than assumed.
    if (codec.kind == FieldKind::Enum && !Registry::FindEnum(codec.enumType))
        out.push_back(where + ": its enumeration is not registered");
    if (codec.kind == FieldKind::Struct && !codec.structInfo()) out.push_back(where + ": its record type is not registered");
    // A list is as good as its element type; each level of nesting adds "[]" to the name in the
    // message.
    if (codec.kind == FieldKind::List && codec.element) CheckCodec(where + "[]", *codec.element, out);
}

void CheckRegistry(std::vector<std::string>& out)
{
    for (const std::string& p : Registry::Problems()) out.push_back("registration: " + p);
    for (const TypeInfo* t : Registry::All())
        for (const FieldInfo& f : t->fields) CheckCodec("field " + t->name + "." + f.name, *f.codec, out);
}

// ---- names in code -------------------------------------------------------------------

void CheckCode(const std::vector<CodeName>& names, const std::vector<LaterType>& later, std::vector<std::string>& out)
{
    auto isLater = [&](std::string_view n) {
        return std::any_of(later.begin(), later.end(), [&](const LaterType& l) { return l.name == n; });
    };
    std::set<std::pair<std::string, std::string>> seen;
    for (const CodeName& n : names) {
        // The same literal may occur many times in code; a type and member pair is looked at on
        // its first appearance only, which keeps the report to one line per name.
        if (!seen.insert({std::string(n.type), std::string(n.member)}).second) continue;
        // A bare type name has an empty member, so the text is "X" for a type and "X.f" for a
        // field or operation.
        std::string text = n.member.empty() ? std::string(n.type) : std::string(n.type) + "." + std::string(n.member);
        const TypeInfo* t = Registry::Find(n.type);
        if (!t) {
            // A type on the later list is accepted without looking at its member, because there is
            // nothing registered to look it up in.
            if (!isLater(n.type))
                out.push_back("code names the " + std::string(KindWord(n.kind)) + " \"" + text + "\", but no type \"" +
                              std::string(n.type) + "\" is registered or listed as built later");
            continue;
        }
        if (n.kind == CodeNameKind::Field && !t->FindField(n.member))
            out.push_back("code names the field \"" + text + "\": " + t->name + " has no such field");
        if (n.kind == CodeNameKind::Operation && !t->FindOperation(n.member))
            out.push_back("code names the operation \"" + text + "\": " + t->name + " has no such operation");
    }
    // Runs the other way round: an entry whose type is registered by now would otherwise go on
    // excusing names that can be checked.
    for (const LaterType& l : later)
        if (Registry::Find(l.name))
            out.push_back("\"" + std::string(l.name) + "\" is listed as built later (by " + std::string(l.folder) +
                          ") but is registered now: take it off the list");
}

// ---- names in data -----------------------------------------------------------------

struct DataContext {
    std::string where;        // "template Human: Body/Head"
    Component* holder;        // the component the value sits in
};

// A null type counts as having no operations, so callers need not test for it first.
bool HasOperation(const TypeInfo* t, std::string_view op) { return t && t->FindOperation(op); }

bool ObjectHasOperation(const GameObject& go, std::string_view op)
{
    // One component with the operation is enough; which one it is does not matter here.
    for (const auto& c : go.components())
        if (HasOperation(c->type(), op)) return true;
    return false;
}

// Declared ahead because records contain values and values contain records.
void CheckValue(void* addr, const ValueCodec& codec, const std::string& path, const DataContext& ctx,
                std::vector<std::string>& out);

void CheckRecord(void* owner, const TypeInfo& type, const std::string& path, const DataContext& ctx,
                 std::vector<std::string>& out)
{
    // The record's own type field and target object say where its operation runs.
    const TypeInfo* namedType = nullptr;
    // These flags are kept apart from the pointers: a type that is named but unknown differs from
    // no type named, and a target field that is unset differs from having no target field.
    bool hasTypeField = false;
    const GameObject* target = nullptr;
    bool hasTarget = false;
    // First pass: settles what the record points at before any operation is judged, so the order
    // in which the fields are registered does not matter.
    for (const FieldInfo& f : type.fields) {
        void* a = f.address(owner);
        if (f.names == NameRole::TypeName) {
            const std::string& v = *static_cast<const std::string*>(a);
            // An empty name means unset and leaves the choice to the target object or the holder.
            if (v.empty()) continue;
            hasTypeField = true;
            namedType = Registry::Find(v);
            if (!namedType) out.push_back(ctx.where + ": " + path + f.name + ": no type \"" + v + "\" is registered");
        } else if (f.codec->kind == FieldKind::ObjectRef) {
            hasTarget = true;
            // Stays null for an unset reference; the operation is then not judged, as there is no
            // object to search.
            target = dynamic_cast<const GameObject*>(f.codec->refGet(a));
        }
    }
    for (const FieldInfo& f : type.fields) {
        void* a = f.address(owner);
        if (f.names == NameRole::Operation) {
            const std::string& op = *static_cast<const std::string*>(a);
            if (op.empty()) continue;
            std::string problem;
            // The named type takes precedence, then the target object, then the component holding
            // the value. An unknown type was reported in the first pass, so its operation adds no
            // second line.
            if (hasTypeField) {
                if (namedType && !HasOperation(namedType, op)) problem = namedType->name + " has no such operation";
            } else if (hasTarget) {
                if (target && !ObjectHasOperation(*target, op))
                    problem = "no component of \"" + target->name + "\" has such an operation";
            } else if (!HasOperation(ctx.holder->type(), op)) {
                problem = ctx.holder->type()->name + " has no such operation";
            }
            if (!problem.empty())
                out.push_back(ctx.where + ": " + path + f.name + ": operation \"" + op + "\": " + problem);
            continue;
        }
        // Already handled in the first pass.
        if (f.names == NameRole::TypeName) continue;
        CheckValue(a, *f.codec, path + f.name, ctx, out);
    }
}

void CheckValue(void* addr, const ValueCodec& codec, const std::string& path, const DataContext& ctx,
                std::vector<std::string>& out)
{
    // Only lists and records can hold further names; other kinds end the walk. The path grows on
    // the way down, for example "T.items" to "T.items[0]" to "T.items[0].op".
    if (codec.kind == FieldKind::List) {
        size_t n = codec.listSize(addr);
        for (size_t i = 0; i < n; ++i)
            CheckValue(codec.listAt(addr, i), *codec.element, path + "[" + std::to_string(i) + "]", ctx, out);
    } else if (codec.kind == FieldKind::Struct) {
        if (const TypeInfo* t = codec.structInfo()) CheckRecord(addr, *t, path + ".", ctx, out);
    }
}

void CheckTree(const GameObject& go, const std::string& label, std::vector<std::string>& out)
{
    for (const auto& c : go.components()) {
        const TypeInfo* t = c->type();
        if (!t) continue;
        // The holder is the component itself, however deep the value lies inside its records,
        // since that is where an operation without type or target is looked up.
        DataContext ctx{label + ": " + go.transform().GetPath(), c.get()};
        CheckRecord(c.get(), *t, t->name + ".", ctx, out);
    }
    for (Transform* ch : go.transform().children()) CheckTree(ch->gameObject(), label, out);
}

bool ReadText(const fs::path& p, std::string& out)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

void CheckSceneFile(const fs::path& file, std::vector<std::string>& out)
{
    std::string text;
    Json j;
    // Parsing is told not to throw, so broken text comes back as a discarded value and ends up in
    // the same message as an unreadable file.
    if (!ReadText(file, text) || (j = Json::parse(text, nullptr, false)).is_discarded() || !j.is_object()) {
        out.push_back(file.string() + ": not a valid scene (a JSON object with \"objects\")");
        return;
    }
    // A scene without "objects" counts as empty, not as a problem.
    const Json& objects = j.contains("objects") ? j["objects"] : Json::array();
    if (!objects.is_array()) {
        out.push_back(file.string() + ": \"objects\" must be an array");
        return;
    }
    // Built as the scene loader builds them, but never woken, then freed.
    std::vector<std::unique_ptr<ObjectBuilder>> parts;
    for (const Json& entry : objects) {
        // One builder per entry: an error in one entry leaves the others to be checked. A failed
        // builder is kept as well, because it may hold half-built objects that Discard has to
        // free.
        auto b = std::make_unique<ObjectBuilder>(ObjectBuilder::Target::Scene, file.string());
        if (!b->Build(entry, nullptr)) out.push_back(b->error());
        parts.push_back(std::move(b));
    }
    // Fields wait until every entry is built, since a reference may lead to an object of a later
    // entry. Builders that already failed are skipped, so their error is not reported twice.
    for (auto& b : parts)
        if (b->error().empty() && !b->ApplyFields()) out.push_back(b->error());
    for (auto& b : parts) {
        if (b->error().empty())
            for (GameObject* r : b->roots()) CheckTree(*r, file.filename().string(), out);
        // Runs for failed builders too, and only after the tree was checked, since it frees the
        // objects that roots() points to.
        b->Discard();
    }
}

void CheckData(std::vector<std::string>& out)
{
    for (const std::string& e : Templates::Errors()) out.push_back("template not loaded: " + e);
    for (const GameObject* t : Templates::All()) CheckTree(*t, "template " + t->name, out);
    // Building scene objects needs a world, so without one the check ends with the templates.
    if (!World::Exists()) return;
    for (const std::string& root : Resources::Roots()) {
        fs::path dir = fs::path(root) / "scenes";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        // The build order lies in the same folder as the scenes but is not one.
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json" && e.path().filename() != "build_order.json") files.push_back(e.path());
        // Directory order is unspecified; sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) CheckSceneFile(f, out);
    }
    for (const std::string& name : SceneManager::BuildOrder())
        if (!SceneManager::Exists(name)) out.push_back("build_order.json names the scene \"" + name + "\", which does not exist");
}

}  // namespace

std::vector<std::string> CheckCodeNames(const std::vector<CodeName>& names, const std::vector<LaterType>& later)
{
    std::vector<std::string> out;
    CheckCode(names, later, out);
    return out;
}

std::vector<std::string> CheckNames(const std::vector<LaterType>& later)
{
    std::vector<std::string> out;
    CheckRegistry(out);
    // The literals come from CodeNames() here, while CheckCodeNames lets the caller supply them.
    CheckCode(CodeNames(), later, out);
    CheckData(out);
    return out;
}

}  // namespace plinthar
