#pragma once
// Inventory: the sandbox's item catalogue. It reads the catalogue records,
// makes one cell per record under the panel of the record's category, keeps
// the filler cells at the end of every grid and switches all cells between
// tap mode and drag mode.
#include <string>
#include <vector>

#include "catalogue/item.h"
#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Cell;
class Spawner;
class Transform;

class Inventory final : public Component, public InventoryHost {
public:
    /// The current scene's catalogue, or nullptr.
    static inline PublishedAs<Inventory, &InventoryHost::inventory> inventory;
    /// The player's choice of tap mode (0) or drag mode (1), kept by the settings.
    static constexpr const char* kSpawnModeKey = "SpawnMode";
    int NumberOf(const std::string& prefabName) const override;

    std::string catalogueFile = "data/catalogue.json";  // read at creation when `items` is empty; relative to the assets
    bool buildPanel = true;          // build the catalogue panel by code when the scene gives no panels
    std::vector<Item> items;         // the records; index = catalogue number
    Ref<GameObject> cell;            // the cell template
    Ref<Transform> propsPanel, entityPanel, energeticPanel, weaponsPanel, foodPanel, pyrotechnicPanel, medicinePanel,
        vehiclePanel, clothPanel;    // where each category's cells go
    std::vector<Ref<GameObject>> emptyCells;  // filler cells, moved after the real cells
    Ref<Spawner> spawner;
    Ref<GameObject> peoplePreview;   // drag preview of a custom person

    /// 0 = tap a cell then press in the world, 1 = drag a cell into the world.
    void ChangeMode(int num);
    void ChangeToTapMode() { ChangeMode(0); }
    void ChangeToDragMode() { ChangeMode(1); }

    /// The panel of a category, or nullptr (Fluid has none).
    Transform* PanelFor(category c) const;
    /// The cell made for record `index`, or nullptr when the record has none.
    Cell* CellOf(size_t index) const;
    /// The index of the first record with that prefabName, or -1.
    int IndexOf(const std::string& prefabName) const;
    /// The cells made, in record order.
    std::vector<Cell*> cells() const;
    /// A further cell of record `index` in `panel` (the search and favourites
    /// lists); it places the item as the record's own cell does and follows
    /// mode changes. nullptr when the record has no cell.
    Cell* MakeCellIn(size_t index, Transform* panel);
    /// Removes the further cells of `panel`.
    void ClearExtraCells(Transform* panel);
    /// Text for a localisation key: its translation, or while the key has none,
    /// the plain name (or description) of the record that uses the key.
    std::string TextFor(const std::string& key, bool description) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Inventory>& t);

private:
    void LoadRecords();
    void MakeCell(size_t index);
    Cell* BuildCell(size_t index, Transform& panel);
    void MakeSpawnCell(Cell& c, size_t index);
    void MakeTapHandler(Cell& c, Ref<GameObject> item);
    Routine PlaceFillers();
    std::vector<Ref<Cell>> spawnedCells;  // created cells, in the order of items
    std::vector<size_t> cellRecord_;      // record index of each created cell
    struct ExtraCell { Ref<Cell> cell; size_t record; };
    std::vector<ExtraCell> extraCells_;   // the search and favourites lists' cells
};

}  // namespace plinthar
