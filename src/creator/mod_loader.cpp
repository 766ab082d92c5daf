/*
 * Lists the mods found in the data folder and converts their description records to and from JSON
 * text. LoadMods takes a description file from each mod folder, checks its size, parses it with
 * ModDataFromText and passes it to AddModification, which clones the list entry; the ModBehaviour
 * on the clone fills in the texts and the thumbnail. Script names are read and kept as data, and
 * nothing here runs them. A mod that cannot be read is logged and noted in skipped_ while the rest
 * still load, and a bad thumbnail costs just the picture.
 */
#include "creator/mod_loader.h"

#include <cmath>

#include "creator/item_build.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/services/files.h"
#include "platform/services/json.h"
#include "platform/ui/graphic.h"

namespace plinthar {

namespace {
// Description files and thumbnails larger than this are not read.
constexpr int64_t kMaxModDataBytes = int64_t(1) << 20;
// The shifts give 1,048,576 bytes (1 MB) and 16,777,216 bytes (16 MB). A file of exactly the limit
// is still read.
constexpr int64_t kMaxThumbnailBytes = int64_t(16) << 20;

/// A thumbnail name stays inside its mod's folder: relative, without "..".
bool InsideFolder(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Runs up to and including the end of the name, so a trailing slash yields one last empty part
    // and is refused. "pics/a.png" gives "pics" and "a.png" and passes; "pics/" gives "pics" and
    // "" and fails, as does "pics//a.png".
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool ReadString(const Json& j, const char* key, std::string& out, std::string& error)
{
    auto it = j.find(key);
    // A missing key is no error and leaves the default in place. A key with another type, null
    // included, fails and is named in the message.
    if (it == j.end()) return true;
    if (!it->is_string()) {
        error = std::string(key) + ": expected a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::string ModsFolder() { return DataFolder() + "/Mods"; }

void PrepareModsFolder()
{
    const std::string mods = ModsFolder();
    // The folder is deleted only when it holds neither files nor subfolders. CreateEmptyMod
    // creates its path again when it is needed.
    if (Files::FolderExists(mods) && Files::ListFiles(mods).empty() && Files::ListFolders(mods).empty()) Files::DeleteFolder(mods);
}

std::string ModDataToText(const ModLoader::ModData& data)
{
    Json mod = Json::object();
    mod["name"] = data.name;
    mod["description"] = data.description;
    // A whole version number is written as one ("version":2).
    if (std::isfinite(data.version) && data.version == std::trunc(data.version) && std::fabs(data.version) < 1e9f) mod["version"] = int64_t(data.version);
    else mod["version"] = FloatToJson(data.version);
    mod["thumbnail"] = data.thumbnail;
    mod["scripts"] = data.scripts;
    mod["author"] = data.author;
    return DumpJson(mod);
}

bool ModDataFromText(std::string_view text, ModLoader::ModData& out, std::string& error)
{
    out = ModLoader::ModData{};
    Json j;
    if (!ParseJson(text, j, error)) return false;
    if (!j.is_object()) {
        error = "not a mod record";
        return false;
    }
    // Values are collected in a local record and moved to out at the very end, so a failure
    // halfway leaves out at its defaults, not partly filled.
    ModLoader::ModData d;
    if (!ReadString(j, "name", d.name, error) || !ReadString(j, "description", d.description, error) ||
        !ReadString(j, "thumbnail", d.thumbnail, error) || !ReadString(j, "author", d.author, error))
        return false;
    if (auto it = j.find("version"); it != j.end()) {
        const double v = it->is_number() ? it->get<double>() : 0;
        // The check is made on the float, because that is what gets stored: 1e39 is finite as a
        // double but too large for a float, and is refused.
        if (!it->is_number() || !std::isfinite(float(v))) {
            error = "version: expected a number";
            return false;
        }
        d.version = float(v);
    }
    if (auto it = j.find("scripts"); it != j.end()) {
        if (!it->is_array()) {
            error = "scripts: expected a list of strings";
            return false;
        }
        for (const Json& s : *it) {
            if (!s.is_string()) {
                error = "scripts: expected a list of strings";
                return false;
            }
            d.scripts.push_back(s.get<std::string>());
        }
    }
    out = std::move(d);
    return true;
}

void ModLoader::Awake()
{
    Instance.Publish(this);
    PrepareModsFolder();
}

void ModLoader::OnEnable()
{
    // Mods put into the folder while the game runs show up when the list opens again.
    if (listWhenShown) LoadMods();
}

void ModLoader::OnDestroy() { Instance.Withdraw(this); }

bool ModLoader::CreateEmptyMod()
{
    // The file goes into a subfolder of its own because LoadMods looks for descriptions one level
    // below the mods folder.
    const std::string folder = ModsFolder() + "/EmptyMod/";
    if (!Files::CreateFolder(folder)) return false;
    return Files::WriteText(folder + "EmptyMod.ModData", ModDataToText(ModData{}));
}

GameObject* ModLoader::AddModification(const ModData& data, const std::string& path)
{
    Log::Info("Mod \"" + data.name + "\" (" + path + "): " + ModDataToText(data));
    GameObject* prefab = modificationPrefab.Get();
    // Without a prefab the mod is logged but gets no entry.
    if (!prefab) return nullptr;
    // The clone is placed beside the prefab, under the same parent, and activated below so that it
    // shows even if the prefab itself is kept inactive.
    GameObject* entry = Instantiate(prefab, prefab->transform().parent());
    // Numbered by the entries so far, starting at "Mod0"; LoadMods clears the list first, so
    // numbering restarts with each load.
    entry->name = "Mod" + std::to_string(entries_.size());
    entry->SetActive(true);
    if (GameObject* none = noModsLabel.Get()) none->SetActive(false);
    if (ModBehaviour* mod = entry->GetComponent<ModBehaviour>()) mod->LoadModification(data, path);
    entries_.emplace_back(entry);
    return entry;
}

void ModLoader::LoadMods()
{
    for (Ref<GameObject>& e : entries_)
        if (GameObject* go = e.Get()) Destroy(go);
    entries_.clear();
    skipped_.clear();
    const std::string mods = ModsFolder();
    for (const std::string& folder : Files::ListFolders(mods)) {
        const std::string path = mods + "/" + folder;
        const std::vector<std::string> files = Files::ListFiles(path, ".ModData");
        // A folder without a description file is passed over silently and does not appear in
        // skipped_. Where there are several, the first one listed counts.
        if (files.empty()) continue;
        const std::string file = path + "/" + files.front();
        std::string text, error;
        ModData data;
        // The size is tested before the text is read, so an oversized file is never loaded. The
        // message states the limit in words and has to change along with kMaxModDataBytes.
        if (Files::FileSize(file) > kMaxModDataBytes) error = "larger than 1 MB";
        else if (!Files::ReadText(file, text)) error = "it cannot be read";
        else ModDataFromText(text, data, error);
        if (!error.empty()) {
            Log::Warning("Mod " + folder + "/" + files.front() + " is left out: " + error);
            skipped_.push_back(folder + ": " + error);
            continue;
        }
        AddModification(data, path);
    }
    if (GameObject* none = noModsLabel.Get()) none->SetActive(entries_.empty());
}

std::vector<GameObject*> ModLoader::entries() const
{
    std::vector<GameObject*> out;
    // Entries that are gone or already being destroyed are left out, so a caller sees just the
    // live ones.
    for (const Ref<GameObject>& e : entries_)
        if (GameObject* go = e.Get(); go && !go->IsDestroying()) out.push_back(go);
    return out;
}

void ModLoader::Describe(TypeBuilder<ModLoader>& t)
{
    t.Field("modificationPrefab", &ModLoader::modificationPrefab);
    t.Field("noModsLabel", &ModLoader::noModsLabel);
    t.Field("listWhenShown", &ModLoader::listWhenShown);
    t.Operation("LoadMods", &ModLoader::LoadMods);
}

void ModBehaviour::LoadModification(const ModLoader::ModData& data, const std::string& path)
{
    modData = data;
    if (Text* t = modName.Get()) t->SetText(data.name);
    if (Text* t = description.Get()) t->SetText(data.description);
    if (Text* t = author.Get()) t->SetText(data.author.empty() ? std::string() : Text::Translate("Author") + ": " + data.author);
    // The texts are set by now, so the returns from here on leave a complete entry with its
    // default picture.
    if (data.thumbnail.empty()) return;
    const std::string file = path + "/" + data.thumbnail;
    // Tested before the path is used for any file access. A missing file is then passed over
    // silently, while one that is too large, unreadable or not a picture is logged.
    if (!InsideFolder(data.thumbnail)) {
        Log::Warning("Mod \"" + data.name + "\": thumbnail \"" + data.thumbnail + "\" is outside its folder; the default picture stays");
        return;
    }
    if (!Files::FileExists(file)) return;  // the default picture stays
    Bytes bytes;
    std::string error;
    if (Files::FileSize(file) > kMaxThumbnailBytes || !Files::ReadBytes(file, bytes)) {
        Log::Warning("Mod \"" + data.name + "\": thumbnail " + data.thumbnail + " cannot be read; the default picture stays");
        return;
    }
    std::shared_ptr<Sprite> picture = DecodePicture(bytes, 100, &error);
    if (!picture) {
        Log::Warning("Mod \"" + data.name + "\": thumbnail " + data.thumbnail + " is not a picture (" + error + "); the default picture stays");
        return;
    }
    if (Image* img = thumbnail.Get()) {
        img->runtimeSprite = picture;
        img->color = Color::white();  // the frame's tint was the default picture
        img->preserveAspect = true;
    }
}

void ModBehaviour::Describe(TypeBuilder<ModBehaviour>& t)
{
    t.Field("modName", &ModBehaviour::modName);
    t.Field("description", &ModBehaviour::description);
    t.Field("author", &ModBehaviour::author);
    t.Field("thumbnail", &ModBehaviour::thumbnail);
}

}  // namespace plinthar
