/*
 * Turns catalogue records into cells and keeps those cells wired for the current placement mode.
 * Awake loads the records and settles the spawner and the panels, which Start then needs to make
 * the cells. A record is known by its index in items; spawnedCells and cellRecord_ run in
 * parallel, because records left out make cell positions differ from record indices. extraCells_
 * holds the further cells of other lists, and ChangeMode rewires both sets between tap listeners
 * and SpawnCell components.
 */
#include "catalogue/inventory.h"

#include <fstream>
#include <sstream>

#include "catalogue/button_info.h"
#include "catalogue/catalogue_panel.h"
#include "catalogue/cell.h"
#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/record_text.h"
#include "platform/render/texture.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plinthar {

int Inventory::NumberOf(const std::string& prefabName) const
{
    // Searches from the end, so the last of several equal names wins, while IndexOf gives the
    // first: for A, B, A the results for A are 2 here and 0 there. The test comes before the
    // decrement, so the unsigned index stops at 0 and an empty list is never read.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].prefabName == prefabName) return int(i);
    return -1;
}


void Inventory::Awake()
{
    InventoryHost::inventory.Publish(this);
    // Records already present take precedence; the file is read only when there are none.
    if (items.empty() && !catalogueFile.empty()) LoadRecords();
    if (!spawner) spawner = GetComponent<Spawner>();
    if (!spawner) spawner = FindObjectOfType<Spawner>();
    // propsPanel alone stands for the whole set: once it is given, no panel is built, even if
    // other categories lack theirs.
    if (buildPanel && !propsPanel) BuildCataloguePanel(*this, spawner.Get());
}

void Inventory::OnDestroy()
{
    InventoryHost::inventory.Withdraw(this);
}

// Needs a non-empty catalogueFile, because front() on an empty string is undefined; Awake checks
// this before the call. A file that is not found or cannot be opened leaves items empty, and the
// game goes on without cells.
void Inventory::LoadRecords()
{
    // A path inside the assets, or a file of its own (mods, tests).
    std::string file = catalogueFile.front() == '/' ? catalogueFile : Resources::FindFile(catalogueFile);
    if (file.empty()) {
        Log::Once(LogLevel::Error, "catalogue: \"" + catalogueFile + "\" not found; the catalogue is empty");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Once(LogLevel::Error, "catalogue: \"" + catalogueFile + "\" cannot be read; the catalogue is empty");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    ReadRecordArray(text.str(), catalogueFile, items, errors);
    for (const std::string& e : errors) Log::Once(LogLevel::Error, e + "; left out of the catalogue");
}

Transform* Inventory::PanelFor(category c) const
{
    // Fluid and a value outside the enum both end at the nullptr below, which MakeCell reports as
    // a missing tab.
    switch (c) {
    case category::Props: return propsPanel.Get();
    case category::Entity: return entityPanel.Get();
    case category::Energy: return energeticPanel.Get();
    case category::Weapon: return weaponsPanel.Get();
    case category::Food: return foodPanel.Get();
    case category::Pyrotechnics: return pyrotechnicPanel.Get();
    case category::Medicine: return medicinePanel.Get();
    case category::Vehicle: return vehiclePanel.Get();
    case category::Cloth: return clothPanel.Get();
    case category::Fluid: break;
    }
    return nullptr;
}

// Building the catalogue: one cell per record, before the catalogue's first frame.
void Inventory::Start()
{
    // The sandbox's catalogue places items the way the player chose in the settings.
    if (buildPanel && spawner && PlayerPrefs::HasKey(kSpawnModeKey))
        spawner->currentMode = PlayerPrefs::GetInt(kSpawnModeKey) == 0 ? 0 : 1;
    // The stored mode has to be applied before this loop, since BuildCell picks tap or drag wiring
    // from currentMode. Any stored value other than 0 counts as drag mode.
    for (size_t i = 0; i < items.size(); ++i) MakeCell(i);
    StartRoutine(PlaceFillers());
}

void Inventory::MakeCell(size_t i)
{
    Item& rec = items[i];
    const std::string where = (catalogueFile.empty() ? std::string("catalogue") : catalogueFile) + ": [" + std::to_string(i) + "] \"" + rec.prefabName + "\": ";
    // The template found is kept in the record, so BuildCell can use it now and again for further
    // cells.
    if (!rec.itemPrefab && !rec.prefabName.empty()) rec.itemPrefab = Templates::Find(rec.prefabName);
    if (!rec.itemPrefab) {
        // A record with neither template nor name is skipped without a message.
        if (!rec.prefabName.empty())
            Log::Once(LogLevel::Error, where + "no template named \"" + rec.prefabName + "\"; left out of the catalogue");
        return;
    }
    Transform* panel = PanelFor(rec.itemCategory);
    if (!panel) {
        Log::Once(LogLevel::Error, where + "category " + CategoryName(rec.itemCategory) + " has no tab; left out of the catalogue");
        return;
    }
    Cell* c = BuildCell(i, *panel);
    if (!c) return;
    // Both lists grow together and only for a cell really made. If record 1 of three is left out,
    // cellRecord_ holds 0, 2 and spawnedCells[1] belongs to record 2.
    spawnedCells.emplace_back(c);
    cellRecord_.push_back(i);
}

void Inventory::MakeSpawnCell(Cell& c, size_t i)
{
    const Item& rec = items[i];
    auto* sc = c.gameObject().AddComponent<SpawnCell>();
    sc->item = rec.itemPrefab;
    sc->cell = &c;
    c.itemSprite = rec.dragIco ? rec.dragIco : rec.itemIco;
    // Without this a click on the cell would still run the tap handler's Select while the cell is
    // in drag mode.
    if (Button* b = c.button.Get()) b->onClick.RemoveAllListeners();
}

void Inventory::MakeTapHandler(Cell& c, Ref<GameObject> item)
{
    Button* b = c.button.Get();
    if (!b) return;
    // Held as a Ref and tested at the tap, because the cell may be gone by then. The description
    // is read from the cell at that moment, not copied here.
    Ref<Cell> cellRef(&c);
    b->onClick.AddListener([item, cellRef] {
        if (Spawner::Instance && cellRef) Spawner::Instance->Select(item.Get(), cellRef->description);
    });
}

Cell* Inventory::BuildCell(size_t i, Transform& panel)
{
    Item& rec = items[i];
    if (!cell) {
        Log::Once(LogLevel::Error, "catalogue: no cell template; the catalogue is empty");
        return nullptr;
    }
    GameObject* go = Instantiate(cell.Get(), &panel);
    go->name = rec.prefabName + "Cell";
    go->SetActive(true);
    Cell* c = go->GetComponent<Cell>();
    // A cell component added here has no icon, title or button set, which is why each of them is
    // tested before use below.
    if (!c) c = go->AddComponent<Cell>();
    if (Image* icon = c->cellItem.Get()) icon->sprite = rec.itemIco ? rec.itemIco->path : "";
    c->itemPrefab = rec.itemPrefab;
    c->description = rec.localizationTag;
    if (Text* t = c->titleTranslator.Get()) {
        // While a key has no translation the plain name reads better than the key.
        if (!rec.localizationTag.empty() && Text::Translate(rec.localizationTag) != rec.localizationTag) t->SetKey(rec.localizationTag);
        else t->SetText(rec.itemName.empty() ? rec.prefabName : rec.itemName);
    } else if (Text* plain = c->title.Get()) {
        plain->SetText(rec.itemName.empty() ? rec.prefabName : rec.itemName);
    }
    if (ButtonInfo* info = c->infoButton.Get()) {
        info->localizationTag = rec.localizationTag;
        info->itemName = rec.itemName;
        info->itemDescription = rec.itemDescription;
    }
    if (rec.isNew) {
        auto* mark = go->AddComponent<NewItemUnlock>();
        // The index must be set before the mark's Start runs, as its default of -1 finds no
        // record.
        mark->item = int(i);
    }
    // Without a spawner the cell is wired for tapping. A mode other than 0 or 1 gives it neither
    // kind of handler.
    if (spawner && spawner->currentMode == 1) MakeSpawnCell(*c, i);
    else if (!spawner || spawner->currentMode == 0) MakeTapHandler(*c, rec.itemPrefab);
    return c;
}

Cell* Inventory::MakeCellIn(size_t index, Transform* panel)
{
    // Asking for the record's own cell also covers the template and panel checks, since MakeCell
    // makes none for a record that fails them.
    if (!panel || index >= items.size() || !CellOf(index)) return nullptr;
    Cell* c = BuildCell(index, *panel);
    if (!c) return nullptr;
    extraCells_.push_back({c, index});
    return c;
}

void Inventory::ClearExtraCells(Transform* panel)
{
    for (auto it = extraCells_.begin(); it != extraCells_.end();) {
        Cell* c = it->cell.Get();
        // Entries whose cell no longer exists are dropped as well, whichever panel they were in.
        // Otherwise only direct children of the panel match.
        if (!c || &c->transform().parent()->gameObject() == &panel->gameObject()) {
            if (c) {
                c->gameObject().SetActive(false);
                Destroy(&c->gameObject());
            }
            // erase gives the next entry, so the iterator moves on by itself only when nothing was
            // removed.
            it = extraCells_.erase(it);
        } else {
            ++it;
        }
    }
}

Routine Inventory::PlaceFillers()
{
    for (size_t i = 0; i < emptyCells.size(); ++i) {
        if (GameObject* filler = emptyCells[i].Get()) {
            // Each filler in turn becomes the last child, so they end up behind the cells made in
            // Start and keep their own order.
            filler->transform().SetAsLastSibling();
            filler->SetActive(true);
        }
        co_await WaitForSecondsRealtime(0.001);
    }
}

// The presence of a SpawnCell tells that a cell is in drag mode, so cells already in the wanted
// mode are passed over. A number other than 0 or 1 is stored in the spawner but changes no cell.
void Inventory::ChangeMode(int num)
{
    if (Spawner::Instance) Spawner::Instance->currentMode = num;
    if (num == 0) {
        for (const Ref<Cell>& ref : spawnedCells) {
            Cell* c = ref.Get();
            if (!c) continue;
            SpawnCell* sc = c->GetComponent<SpawnCell>();
            if (!sc) continue;
            // The item is taken from the SpawnCell, so this must come before that component is
            // destroyed.
            MakeTapHandler(*c, sc->item);
            Destroy(sc);
        }
        for (const ExtraCell& e : extraCells_)
            if (Cell* c = e.cell.Get())
                if (SpawnCell* sc = c->GetComponent<SpawnCell>()) {
                    MakeTapHandler(*c, sc->item);
                    Destroy(sc);
                }
    } else if (num == 1) {
        // Counts by position, because cellRecord_[k] gives the record that the cell at k was made
        // from.
        for (size_t k = 0; k < spawnedCells.size(); ++k) {
            Cell* c = spawnedCells[k].Get();
            if (!c || c->GetComponent<SpawnCell>()) continue;
            MakeSpawnCell(*c, cellRecord_[k]);
        }
        for (const ExtraCell& e : extraCells_)
            if (Cell* c = e.cell.Get(); c && !c->GetComponent<SpawnCell>()) MakeSpawnCell(*c, e.record);
    }
}

Cell* Inventory::CellOf(size_t index) const
{
    // A search is needed because position and record index can differ: with cellRecord_ holding 0,
    // 2, index 2 gives the cell at position 1 and index 1 gives nullptr.
    for (size_t k = 0; k < cellRecord_.size(); ++k)
        if (cellRecord_[k] == index) return spawnedCells[k].Get();
    return nullptr;
}

int Inventory::IndexOf(const std::string& prefabName) const
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].prefabName == prefabName) return int(i);
    return -1;
}

std::vector<Cell*> Inventory::cells() const
{
    std::vector<Cell*> out;
    // Cells that no longer exist are left out, so a position in the result need not match one in
    // cellRecord_.
    for (const Ref<Cell>& c : spawnedCells)
        if (c) out.push_back(c.Get());
    return out;
}

std::string Inventory::TextFor(const std::string& key, bool description) const
{
    std::string t = description ? Text::TranslateDescription(key) : Text::Translate(key);
    // A result equal to the key means that there is no translation. The records are then tried in
    // order, passing over those with an empty plain text, and the key itself is the last resort.
    if (t != key) return t;
    for (const Item& rec : items)
        if (rec.localizationTag == key) {
            const std::string& plain = description ? rec.itemDescription : rec.itemName;
            if (!plain.empty()) return plain;
        }
    return key;
}

// The lists of made cells are not described here: MakeCell and MakeCellIn fill them at run time.
void Inventory::Describe(TypeBuilder<Inventory>& t)
{
    t.Field("catalogueFile", &Inventory::catalogueFile);
    t.Field("buildPanel", &Inventory::buildPanel);
    t.Field("items", &Inventory::items);
    t.Field("cell", &Inventory::cell);
    t.Field("propsPanel", &Inventory::propsPanel);
    t.Field("entityPanel", &Inventory::entityPanel);
    t.Field("energeticPanel", &Inventory::energeticPanel);
    t.Field("weaponsPanel", &Inventory::weaponsPanel);
    t.Field("foodPanel", &Inventory::foodPanel);
    t.Field("pyrotechnicPanel", &Inventory::pyrotechnicPanel);
    t.Field("medicinePanel", &Inventory::medicinePanel);
    t.Field("vehiclePanel", &Inventory::vehiclePanel);
    t.Field("clothPanel", &Inventory::clothPanel);
    t.Field("emptyCells", &Inventory::emptyCells);
    t.Field("spawner", &Inventory::spawner);
    t.Field("peoplePreview", &Inventory::peoplePreview);
    t.Operation("ChangeToTapMode", &Inventory::ChangeToTapMode);
    t.Operation("ChangeToDragMode", &Inventory::ChangeToDragMode);
}

}  // namespace plinthar
