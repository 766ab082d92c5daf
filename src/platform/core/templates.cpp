/*
 * Turns JSON files or text into a global list of template objects that Spawn copies from. LoadAll
 * and LoadFolder gather paths, LoadFiles parses them, and LoadCandidates, which LoadFromText also
 * uses, builds the objects and then fills in their fields. Problems go through Report, which logs
 * them and adds them to the error list. The list owns its templates: Remove and Clear free them,
 * so pointers got from Find or All must not be used afterwards.
 */
#include "platform/core/templates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_builder.h"
#include "platform/core/resources.h"
#include "platform/core/world_impl.h"

namespace fs = std::filesystem;

namespace plinthar {

namespace {
struct Store {
    std::vector<GameObject*> all;
    std::vector<std::string> errors;
};
Store& store()
{
    static Store s;
    return s;
}

void Report(const std::string& message)
{
    store().errors.push_back(message);
    Log::Error("template left out: " + message);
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

struct Candidate {
    std::string source;
    Json json;
    GameObject* root = nullptr;
    std::unique_ptr<ObjectBuilder> builder;
};

// Builds every candidate; those that fail are reported and left out. References
// between templates resolve by name among the ones that survive, so a template
// pointing at a broken one is left out too.
int LoadCandidates(std::vector<Candidate>& cands)
{
    Store& s = store();
    std::set<std::string> names;
    // Templates from earlier loads count too, so a new file cannot take over a name in use.
    for (const GameObject* t : s.all) names.insert(t->name);
    std::vector<Candidate*> alive;
    for (Candidate& c : cands) {
        c.builder = std::make_unique<ObjectBuilder>(ObjectBuilder::Target::Template, c.source);
        if (!c.json.is_object()) {
            Report(c.source + ": (root): a template file holds one JSON object");
            continue;
        }
        // Without a name the file's stem serves: goblin.json becomes "goblin".
        if (!c.json.contains("name")) c.json["name"] = fs::path(c.source).stem().string();
        if (!c.json["name"].is_string() || c.json["name"].get<std::string>().empty()) {
            Report(c.source + ": (root): field \"name\": expected a non-empty string");
            continue;
        }
        std::string name = c.json["name"].get<std::string>();
        if (names.count(name)) {
            Report(c.source + ": (root): a template named \"" + name + "\" already exists");
            continue;
        }
        c.root = c.builder->Build(c.json, nullptr);
        if (!c.root) {
            Report(c.builder->error());
            c.builder->Discard();
            continue;
        }
        // The name is taken only once the build succeeds, so a broken file does not block a later
        // one of the same name.
        names.insert(name);
        // Listed before its fields are applied, so that others can find it by name in the loop
        // below.
        s.all.push_back(c.root);
        alive.push_back(&c);
    }
    // Repeats until a full round passes without a failure. Say A refers to B, and B to a missing
    // template: round one accepts A, drops B and starts over; round two drops A, whose target is
    // gone; round three finds nothing left. Templates ahead of the failing one get ApplyFields
    // again, so it must bear repetition.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < alive.size(); ++i) {
            Candidate* c = alive[i];
            if (c->builder->ApplyFields()) continue;
            // The message is read and the list entry erased before Discard, so the list does not
            // hold a discarded object.
            Report(c->builder->error());
            s.all.erase(std::remove(s.all.begin(), s.all.end(), c->root), s.all.end());
            c->builder->Discard();
            alive.erase(alive.begin() + long(i));
            changed = true;
            break;  // start over: others may have pointed at it
        }
    }
    return int(alive.size());
}

void Collect(const fs::path& folder, std::map<std::string, fs::path>& files)
{
    // The error_code overloads do not throw: a missing folder adds nothing, and an error while
    // stepping ends the walk with the files found so far.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // The key is relative to the folder, so files of different roots can match; the sorted map
        // also fixes the load order, whatever order the disk gives.
        std::string rel = fs::relative(it->path(), folder, ec).generic_string();
        files.emplace(rel, it->path());  // the first root that has a file wins
    }
}

int LoadFiles(const std::map<std::string, fs::path>& files)
{
    std::vector<Candidate> cands;
    for (const auto& [rel, path] : files) {
        std::string text;
        std::string source = path.generic_string();
        if (!ReadText(path, text)) {
            Report(source + ": (root): the file cannot be read");
            continue;
        }
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            Report(source + ": (root): not valid JSON");
            continue;
        }
        cands.push_back({source, std::move(j), nullptr, nullptr});
    }
    return LoadCandidates(cands);
}
}  // namespace

int Templates::LoadAll()
{
    std::map<std::string, fs::path> files;
    for (const auto& root : Resources::Roots()) Collect(fs::path(root) / "templates", files);
    return LoadFiles(files);
}

int Templates::LoadFolder(const std::string& folder)
{
    std::map<std::string, fs::path> files;
    Collect(folder, files);
    return LoadFiles(files);
}

GameObject* Templates::LoadFromText(const std::string& text, const std::string& source)
{
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Report(source + ": (root): not valid JSON");
        return nullptr;
    }
    std::vector<Candidate> cands;
    cands.push_back({source, std::move(j), nullptr, nullptr});
    // The count decides, since root keeps its old address when the fields fail and the object is
    // discarded.
    return LoadCandidates(cands) == 1 ? cands[0].root : nullptr;
}

void Templates::Add(GameObject* root)
{
    if (!root) return;
    auto& all = store().all;
    // A template that is listed already (LoadFromText lists what it builds) stays listed once:
    // a second entry would free it twice.
    if (std::find(all.begin(), all.end(), root) != all.end()) return;
    if (!root->IsTemplate()) ObjectBuilder::MakeTemplate(*root);
    all.push_back(root);
}

GameObject* Templates::Find(std::string_view name)
{
    // Add does not compare names, so two entries may share one; the earlier listed wins.
    for (GameObject* t : store().all)
        if (t->name == name) return t;
    return nullptr;
}

const std::vector<GameObject*>& Templates::All() { return store().all; }
const std::vector<std::string>& Templates::Errors() { return store().errors; }
void Templates::ClearErrors() { store().errors.clear(); }

void Templates::Remove(GameObject* root)
{
    auto& all = store().all;
    auto it = std::find(all.begin(), all.end(), root);
    // A tree that is not listed is left alone, not freed.
    if (it == all.end()) return;
    all.erase(it);
    ObjectBuilder::FreeTemplate(root);
}

void Templates::Clear()
{
    for (GameObject* t : store().all) ObjectBuilder::FreeTemplate(t);
    store().all.clear();
    store().errors.clear();
}

GameObject* Templates::Spawn(std::string_view name, Vector3 position, float rotationDegrees, Transform* parent)
{
    GameObject* t = Find(name);
    if (!t) return nullptr;
    GameObject* go = Instantiate(t, position, rotationDegrees, parent);
    go->name = t->name;
    return go;
}

}  // namespace plinthar
