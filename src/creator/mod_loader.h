#pragma once
// The mod list: each folder of data folder + "/Mods" that holds a ".ModData"
// file (a small JSON description) gets one entry with its name, description,
// author and thumbnail. Mods describe themselves only: nothing of the game is
// loaded from them.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/item.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Image;
class Text;

class ModLoader final : public Component {
public:
    /// One mod's description. The file holds the first six members, compactly, in this order.
    struct ModData {
        std::string name;
        std::string description;
        float version = 0;
        std::string thumbnail;             // picture file, relative to the mod's folder
        std::vector<std::string> scripts;  // not used
        std::string author;
        // Never written to the file.
        std::vector<Item> addedItems;
        bool enabled = false;
        uint64_t publishedFileID = 0;
    };

    static inline Published<ModLoader> Instance;
    Ref<GameObject> modificationPrefab;  // one list entry (inactive); its parent is the list
    Ref<GameObject> noModsLabel;         // shown while the list is empty (may be absent)
    bool listWhenShown = true;           // list the mods folder each time the list is shown

    /// Writes data folder + "/Mods/EmptyMod/EmptyMod.ModData" with the default record.
    bool CreateEmptyMod();
    /// Adds one entry for the mod in folder `path`; the entry's object or nullptr.
    GameObject* AddModification(const ModData& data, const std::string& path);
    /// Lists every mod folder again: one entry per folder with a readable
    /// ".ModData" file; a damaged one is logged and left out.
    void LoadMods();
    /// The entries listed now, in list order.
    std::vector<GameObject*> entries() const;
    /// Folders left out at the last listing, with the reason.
    const std::vector<std::string>& skipped() const { return skipped_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<ModLoader>& t);

private:
    std::vector<Ref<GameObject>> entries_;
    std::vector<std::string> skipped_;
};

/// One entry of the mod list.
class ModBehaviour final : public Component {
public:
    ModLoader::ModData modData;
    Ref<Text> modName, description, author;
    Ref<Image> thumbnail;

    /// Shows the record; the thumbnail comes from `path` + "/" + thumbnail when
    /// that file is a picture, else the entry keeps its default picture.
    void LoadModification(const ModLoader::ModData& data, const std::string& path);
    static void Describe(TypeBuilder<ModBehaviour>& t);
};

/// The file's text: six keys in order, compact.
std::string ModDataToText(const ModLoader::ModData& data);
/// Reads a .ModData text; false with `error` when it is no mod record. Missing keys keep their defaults.
bool ModDataFromText(std::string_view text, ModLoader::ModData& out, std::string& error);

/// data folder + "/Mods".
std::string ModsFolder();
/// Prepares the mods folder: it is removed when it is empty.
void PrepareModsFolder();

}  // namespace plinthar
