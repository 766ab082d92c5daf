#pragma once
// ItemLoader: the custom items of the data folder in a world's catalogue. It
// reads every ".item" file once the world starts, puts one cell per item into
// the panel of its category, decodes the pictures a few at a time so the
// catalogue stays responsive, and places a chosen custom item for the spawner.
// Files dropped on the window are imported into the custom items folder here.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/item.h"
#include "catalogue/spawner.h"
#include "core/world/published.h"
#include "creator/item_file.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Cell;
class Dropdown;
class Text;
class Transform;

/// One custom item as the loader holds it.
struct LoadedItem {
    ItemData data;
    std::string file;                     // its name without ".item"
    Ref<Cell> cell;                       // its catalogue cell
    std::shared_ptr<Sprite> icon, picture;  // decoded lazily
    bool decoded = false;
};

class ItemLoader final : public Component, public CustomItemHost {
public:
    /// One entry of the category list: the panel its custom cells go to and
    /// whether the creators offer it.
    struct ItemCategory {
        category itemCategory = category::Props;
        Ref<Transform> caterogyPanel;
        bool addEditor = true;   // offered in the creators' category dropdown
    };

    static inline Published<ItemLoader> Instance;
    /// The creators' category dropdown, filled when the loader starts; may be absent.
    Ref<Dropdown> categoriesDropdown;
    /// Where the loader reads from (the custom items folder unless a test says otherwise).
    std::string folder;
    /// Real seconds of picture decoding per frame while the catalogue fills.
    float decodeBudgetSeconds = 0.008f;

    /// Reads every item file again and rebuilds the cells.
    void ReInitializeItems();
    void ClearItems();
    /// Adds the cell of one record (file: its name without ".item").
    Cell* InitializeItem(const ItemData& data, const std::string& file);
    /// Shows or hides a listed cell.
    void ActiveCell(Cell& cell, bool value);
    /// Tap (0) or drag (1) placing for every custom cell.
    void ChangeMode(int num);
    /// Decodes every picture still waiting (tests and the bench; the game does it over frames).
    void DecodeAll();

    /// Sets the category dropdown to an entry of the category list.
    void SetCategoryValue(int value);
    /// The category of list entry `index`; false (and `Props`) when there is none.
    bool GetCategory(int index, category& out) const;
    /// The listed category named `name` ("Weapon"); `Props` (and false) when none is.
    bool GetCategory(const std::string& name, category& out) const;
    /// The index of the first list entry of `c`; 0 (and false) when none is.
    bool GetCategoryValue(category c, int& out) const;
    const std::vector<ItemCategory>& categoryList() const { return categories; }
    /// Replaces the category list (before the loader starts).
    void SetCategories(std::vector<ItemCategory> list) { categories = std::move(list); }

    const std::vector<LoadedItem>& items() const { return items_; }
    const LoadedItem* Find(const std::string& file) const;
    const LoadedItem* Find(const Cell& cell) const;
    /// Pictures still waiting to be decoded.
    int pendingDecodes() const;
    /// Files left out at the last load, with the reason ("Broken.item: ...").
    const std::vector<std::string>& skipped() const { return skipped_; }

    /// Copies item files (or every item file of a folder) into the custom items
    /// folder and lists them; returns how many came in. Each problem is told once.
    int Import(const std::string& path);

    // CustomItemHost
    bool SelectCustom(Cell& cell) override;
    bool HasSelection() const override { return selected_ >= 0; }
    GameObject* SpawnCustom(Vector3 position) override;
    GameObject* MakePreview(Cell& cell, Vector3 position) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<ItemLoader>& t);

    /// The panel a category's custom cells go to: the first six entries of the
    /// category list have their own, the rest share the general panel.
    Transform* PanelFor(category c) const;

private:
    void LoadItems();
    void FillDropdown();
    void Decode(LoadedItem& item);
    void MakePlacing(Cell& cell, int mode);
    void ShowProgress();
    std::vector<ItemCategory> categories;  // Props, Entity, Energy, Weapon, Pyrotechnics, Vehicle, then others
    Ref<Transform> itemsContent;           // the general panel
    std::vector<LoadedItem> items_;
    std::vector<std::string> skipped_;
    int selected_ = -1;
    int mode_ = -1;
    float decodingSince_ = -1;
    Ref<GameObject> progress_;
    Ref<Text> progressText_;
};

/// The records of every readable item file in a folder, sorted by file name;
/// files that cannot be read, and later files holding a name an earlier one
/// has, are left out and reported in `skipped`.
std::vector<LoadedItem> ReadItemFolder(const std::string& folder, std::vector<std::string>& skipped);

}  // namespace plinthar
