/*
 * Turns the item files of a folder into catalogue cells and keeps the records in items_, which the
 * other methods work from. Awake settles the folder, panels and category list; Start then runs
 * LoadItems, which reads the records and clones their cells through InitializeItem. Update spreads
 * the picture decoding over frames and hands dropped files to Import, which copies them and
 * reloads the list. Placing takes two calls: SelectCustom stores an index into items_, and
 * SpawnCustom uses it up. ClearItems drops that index together with the records it refers to.
 */
#include "creator/item_loader.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <set>

#include "catalogue/button_info.h"
#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "core/dialogs/notification.h"
#include "creator/creators.h"
#include "creator/item_build.h"
#include "creator/preview_people.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/services/json.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {
std::string Stem(const std::string& path)
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken
    // as the name. "a/Gun.item" becomes "Gun.item" here and "Gun" below; the ending is matched
    // case-sensitively.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string ext = ".item";
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) name.resize(name.size() - ext.size());
    return name;
}
bool EndsWithItem(const std::string& path)
{
    return path.size() >= 5 && path.compare(path.size() - 5, 5, ".item") == 0;
}
void Notify(const std::string& text, NotificationType type)
{
    // The log line is written in any case; the on-screen message needs a notification controller
    // to exist.
    Log::Info("Custom items: " + text);
    if (Notification* n = Notification::controller) n->CallNotification(text, type);
}
}  // namespace

std::vector<LoadedItem> ReadItemFolder(const std::string& folder, std::vector<std::string>& skipped)
{
    std::vector<LoadedItem> items;
    std::set<std::string> names;
    for (const std::string& file : ItemSaving::ListItemFiles(folder)) {
        LoadedItem item;
        std::string error;
        const std::string fileName = file.substr(file.find_last_of('/') + 1);
        if (!ItemSaving::ReadItemFile(file, item.data, error)) {
            skipped.push_back(fileName + ": " + error);
            Log::Warning("Custom item " + fileName + " is left out: " + error);
            continue;
        }
        // The default name is set before the duplicate test, so two files without a name clash as
        // "Untitled" and the second is left out.
        if (item.data.itemName.empty()) item.data.itemName = "Untitled";
        if (!names.insert(item.data.itemName).second) {
            skipped.push_back(fileName + ": another item is named \"" + item.data.itemName + "\"");
            Log::Warning("Custom item " + fileName + " is left out: another item is named \"" + item.data.itemName + "\"");
            continue;
        }
        // The stem is the key by which Find and InitializeItem recognise a record, so it has to be
        // set before cells are made.
        item.file = Stem(file);
        items.push_back(std::move(item));
    }
    return items;
}

Transform* ItemLoader::PanelFor(category c) const
{
    // Position in the list decides: entry 0 is the Props panel, entry 5 the Vehicle panel.
    static const category kOwnPanel[] = {category::Props, category::Entity, category::Energy, category::Weapon, category::Pyrotechnics, category::Vehicle};
    // The category stored in the list entry is not compared, so a replaced list must keep its
    // first six entries in this order. One of these six categories with no entry at its position
    // gives null rather than the general panel, and InitializeItem then makes no cell.
    for (size_t i = 0; i < std::size(kOwnPanel); ++i)
        if (kOwnPanel[i] == c) return i < categories.size() ? categories[i].caterogyPanel.Get() : nullptr;
    return itemsContent.Get();
}

bool ItemLoader::GetCategory(int index, category& out) const
{
    // Set first so that the caller gets a defined category even when the index is refused.
    out = category::Props;
    if (index < 0 || size_t(index) >= categories.size()) return false;
    out = categories[size_t(index)].itemCategory;
    return true;
}

bool ItemLoader::GetCategory(const std::string& name, category& out) const
{
    out = category::Props;
    for (const ItemCategory& entry : categories)
        if (name == CategoryName(entry.itemCategory)) {
            out = entry.itemCategory;
            return true;
        }
    return false;
}

bool ItemLoader::GetCategoryValue(category c, int& out) const
{
    out = 0;
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i].itemCategory == c) {
            out = int(i);
            return true;
        }
    return false;
}

void ItemLoader::SetCategoryValue(int value)
{
    // The value is an index into the category list, as GetCategoryValue returns it, handed to the
    // dropdown as an option index. FillDropdown explains when the two agree.
    if (Dropdown* d = categoriesDropdown.Get()) d->SetValue(value);
}

void ItemLoader::FillDropdown()
{
    Dropdown* d = categoriesDropdown.Get();
    if (!d) return;
    std::vector<std::string> names;
    // Entries without addEditor get no option, so an option index equals a list index only while
    // such entries stand at the end, as Fluid does. An entry skipped in the middle would shift the
    // options after it by one.
    for (const ItemCategory& entry : categories)
        if (entry.addEditor) names.push_back(CategoryName(entry.itemCategory));
    d->ClearOptions();
    d->AddOptions(names);
    d->SetValueWithoutNotify(0);
    d->RefreshShownValue();
}

void ItemLoader::Awake()
{
    Instance.Publish(this);
    CustomItemHost::s.Publish(static_cast<CustomItemHost*>(this), this);
    // A folder set before Awake is kept; only an empty one is replaced by the default.
    if (folder.empty()) folder = ItemSaving::path();
    if (Inventory* inv = Inventory::inventory) {
        // The creators offer every category but Fluid, which has no panel; it closes the list.
        for (category c : {category::Props, category::Entity, category::Energy, category::Weapon, category::Pyrotechnics, category::Vehicle,
                           category::Food, category::Medicine, category::Cloth, category::Fluid})
            categories.push_back({c, inv->PanelFor(c), c != category::Fluid});
        // The general panel is the Props panel, so categories past the first six show their custom
        // cells among the props.
        itemsContent = inv->PanelFor(category::Props);
    }
    // In the editor the item creator's dropdown is the one to fill.
    if (ItemCreator* creator = ItemCreator::Instance; creator && !categoriesDropdown) categoriesDropdown = creator->categoriesDropdown;
}

void ItemLoader::Start()
{
    // Both steps depend on Awake: the options come from the category list, and loading needs the
    // folder and the panels.
    FillDropdown();
    LoadItems();
}

void ItemLoader::OnDestroy()
{
    Instance.Withdraw(this);
    CustomItemHost::s.Withdraw(this);
}

void ItemLoader::LoadItems()
{
    skipped_.clear();
    // The records must be in items_ before cells are made. InitializeItem looks its file up there
    // and appends a record when it finds none, and an append during the loop below would
    // invalidate the loop's iterators.
    items_ = ReadItemFolder(folder, skipped_);
    // Cells go first in their panel: the newest file ends up at the front.
    for (LoadedItem& item : items_) item.cell = InitializeItem(item.data, item.file);
    if (!skipped_.empty())
        Notify(std::to_string(skipped_.size()) + (skipped_.size() == 1 ? " custom item file could not be read" : " custom item files could not be read"),
               NotificationType::Warning);
    // A time of zero or more tells Update that decoding is under way and lets ShowProgress measure
    // how long it has taken; -1 means there is nothing to do.
    decodingSince_ = pendingDecodes() > 0 ? Time::realtimeSinceStartup() : -1;
}

// Clones the inventory's cell prefab into the category's panel, fills in texts and state, and sets
// up placing for the current mode. The picture is not touched here; Decode adds it later.
Cell* ItemLoader::InitializeItem(const ItemData& data, const std::string& file)
{
    Inventory* inv = Inventory::inventory;
    Transform* panel = PanelFor(data.itemCategory);
    // Without an inventory, a cell prefab or a panel no cell is made. A record that LoadItems has
    // already listed stays in items_ with an empty cell, which is why the loops over items_ test
    // the cell first.
    if (!inv || !inv->cell || !panel) return nullptr;
    GameObject* go = Instantiate(inv->cell.Get(), panel);
    go->name = file + "CustomCell";
    Cell* c = go->GetComponent<Cell>();
    if (!c) c = go->AddComponent<Cell>();
    c->itemPrefab = nullptr;
    // The cell gets its own copy of the record, separate from the one in items_, so a later change
    // has to be written to both, as ActiveCell does.
    c->customData = std::make_shared<ItemData>(data);
    c->customEntity = data.isEntity();
    c->description = data.itemDescription;
    if (Text* t = c->titleTranslator.Get()) t->SetText(data.itemName);
    else if (Text* plain = c->title.Get()) plain->SetText(data.itemName);
    if (ButtonInfo* info = c->infoButton.Get()) {
        info->localizationTag.clear();
        info->itemName = data.itemName;
        info->itemDescription = data.itemDescription;
    }
    if (Image* icon = c->cellItem.Get()) icon->sprite.clear();
    go->transform().SetSiblingIndex(0);
    go->SetActive(data.activeSelf);
    // Without a spawner the cell is set up for dragging (1). Recording the mode keeps Update from
    // setting up the cells again when nothing has changed.
    const int mode = Spawner::Instance ? Spawner::Instance->currentMode : 1;
    MakePlacing(*c, mode);
    mode_ = mode;
    // A cell made for a record the loader does not list yet (tests, imports) joins the list.
    auto it = std::find_if(items_.begin(), items_.end(), [&](const LoadedItem& i) { return i.file == file; });
    // For a record already listed nothing is stored here; the caller takes the cell from the
    // return value, as LoadItems does.
    if (it == items_.end()) {
        LoadedItem item;
        item.data = data;
        item.file = file;
        item.cell = c;
        items_.push_back(std::move(item));
    }
    return c;
}

// Can be called repeatedly on the same cell, in either mode: SpawnCell is added only when it is
// absent, and old listeners go before a new one is added, so one tap never selects twice.
void ItemLoader::MakePlacing(Cell& c, int mode)
{
    Button* b = c.button.Get();
    if (mode == 1) {
        if (!c.GetComponent<SpawnCell>()) {
            auto* sc = c.gameObject().AddComponent<SpawnCell>();
            sc->isCustom = true;
            sc->cell = &c;
        }
        // In drag mode the tap handler has to go, or a tap on the cell would still select the
        // item.
        if (b) b->onClick.RemoveAllListeners();
    } else {
        if (auto* sc = c.GetComponent<SpawnCell>()) DestroyImmediate(sc);
        if (b) {
            b->onClick.RemoveAllListeners();
            // The handler holds a Ref instead of a plain pointer and tests it when tapped, because
            // ClearItems may have destroyed the cell by then.
            Ref<Cell> ref(&c);
            b->onClick.AddListener([ref] {
                if (Spawner::Instance && ref) Spawner::Instance->SelectCustom(*ref);
            });
        }
    }
}

void ItemLoader::ChangeMode(int num)
{
    // The mode goes to the spawner and to mode_ alike. If they differed, Update would take it for
    // a change made elsewhere and call this method again.
    if (Spawner::Instance) Spawner::Instance->currentMode = num;
    mode_ = num;
    for (LoadedItem& item : items_)
        if (Cell* c = item.cell.Get()) MakePlacing(*c, num);
}

void ItemLoader::ClearItems()
{
    for (LoadedItem& item : items_)
        if (Cell* c = item.cell.Get()) Destroy(&c->gameObject());
    items_.clear();
    // selected_ is an index into items_, so it means nothing once the list is emptied.
    selected_ = -1;
}

void ItemLoader::ReInitializeItems()
{
    ClearItems();
    LoadItems();
}

void ItemLoader::ActiveCell(Cell& cell, bool value)
{
    // A cell that is not listed is left alone. For a listed one the visible object, the record and
    // the cell's own copy change together; the item file is not written.
    for (LoadedItem& item : items_)
        if (item.cell.Get() == &cell) {
            cell.gameObject().SetActive(value);
            item.data.activeSelf = value;
            if (cell.customData) cell.customData->activeSelf = value;
        }
}

const LoadedItem* ItemLoader::Find(const std::string& file) const
{
    // The pointer leads into items_, so it must not be kept across a reload or an InitializeItem
    // call that appends a record.
    for (const LoadedItem& item : items_)
        if (item.file == file) return &item;
    return nullptr;
}

const LoadedItem* ItemLoader::Find(const Cell& cell) const
{
    for (const LoadedItem& item : items_)
        if (item.cell.Get() == &cell) return &item;
    return nullptr;
}

int ItemLoader::pendingDecodes() const
{
    int n = 0;
    for (const LoadedItem& item : items_) n += item.decoded ? 0 : 1;
    return n;
}

void ItemLoader::Decode(LoadedItem& item)
{
    if (item.decoded) return;
    // Marked before the attempt, so a picture that fails is not tried again each frame and the
    // pending count still reaches zero.
    item.decoded = true;
    std::string error;
    // A person is shown by its head picture, at its first pixels-per-unit value or 100 when the
    // list is empty; any other item uses its own texture and scale.
    item.picture = item.data.isEntity() ? DecodePicture(item.data.entityData.head, item.data.entityData.pixelPerUnit.empty() ? 100.f : float(item.data.entityData.pixelPerUnit[0]), &error)
                                        : DecodePicture(item.data.texture, float(item.data.pixelsPerUnit), &error);
    if (!item.picture && !item.data.texture.empty()) Log::Warning("Custom item " + item.file + ".item: its picture is not shown: " + error);
    // An item without an icon shares the decoded picture, and an icon that fails to decode falls
    // back to it on the next line. Both may still be null when nothing could be decoded.
    item.icon = item.data.icon.empty() ? item.picture : DecodePicture(item.data.icon, 100, &error);
    if (!item.icon) item.icon = item.picture;
    if (Cell* c = item.cell.Get()) {
        c->customSprite = item.icon;
        c->itemSprite = item.picture ? item.picture : item.icon;
        if (Image* img = c->cellItem.Get()) {
            img->runtimeSprite = item.icon;
            img->preserveAspect = true;
        }
    }
}

void ItemLoader::DecodeAll()
{
    // Ignores the frame budget. With nothing left pending, ShowProgress then ends the decoding
    // phase and hides the label.
    for (LoadedItem& item : items_) Decode(item);
    ShowProgress();
}

void ItemLoader::Update()
{
    // Catches a mode that was changed on the spawner directly and brings the existing cells in
    // line with it.
    if (Spawner* s = Spawner::Instance; s && s->currentMode != mode_ && !items_.empty()) ChangeMode(s->currentMode);
    // Pictures are decoded a few at a time so the catalogue answers while it fills.
    if (decodingSince_ >= 0) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        for (LoadedItem& item : items_) {
            if (item.decoded) continue;
            Decode(item);
            // The time is checked after a decode, so at least one picture is done per frame even
            // if it alone exceeds the budget. With a budget of 0.008 s and pictures of 3 ms each,
            // the frame stops after the third, at 9 ms.
            if (std::chrono::duration<float>(Clock::now() - start).count() > decodeBudgetSeconds) break;
        }
        ShowProgress();
    }
    // An import can rebuild items_, so it has to stay outside the decoding loop above.
    for (const std::string& dropped : FilePicker::TakeDroppedFiles()) Import(dropped);
}

void ItemLoader::ShowProgress()
{
    const int pending = pendingDecodes();
    if (pending == 0) {
        decodingSince_ = -1;
        if (GameObject* p = progress_.Get()) p->SetActive(false);
        return;
    }
    // Only a slow start is worth a line on the screen.
    if (decodingSince_ < 0 || Time::realtimeSinceStartup() - decodingSince_ < 0.3f) return;
    // The label is built on first need and reused for later loads.
    if (!progress_) {
        GameObject* canvas = UiFactory::Canvas("CustomItemsProgress", 40);
        GameObject* label = UiFactory::Label(canvas, "Text", "", {0.5f, 0}, {0, 40}, {520, 40});
        progress_ = canvas;
        progressText_ = label->GetComponent<Text>();
    }
    progress_->SetActive(true);
    const int total = int(items_.size());
    // With 12 items and 5 still pending this reads "Custom items: 7 / 12".
    if (Text* t = progressText_.Get()) t->SetText("Custom items: " + std::to_string(total - pending) + " / " + std::to_string(total));
}

bool ItemLoader::SelectCustom(Cell& cell)
{
    // The old selection goes first, so a refused cell leaves nothing selected instead of the
    // previous item.
    selected_ = -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].cell.Get() != &cell) continue;
        // The item may still be waiting for its turn in Update, and SpawnCustom passes the picture
        // on without decoding it.
        Decode(items_[i]);
        if (!SampleTemplate(items_[i].data.sampleName)) {
            Log::Once(LogLevel::Warning, "Custom item \"" + items_[i].data.itemName + "\": no sample item named \"" +
                                             items_[i].data.sampleName + "\"; it cannot be placed");
            return false;
        }
        selected_ = int(i);
        return true;
    }
    return false;
}

GameObject* ItemLoader::SpawnCustom(Vector3 position)
{
    if (selected_ < 0 || size_t(selected_) >= items_.size()) return nullptr;
    LoadedItem& item = items_[size_t(selected_)];
    // One selection gives one copy; SelectCustom has to be called again before the next. Only the
    // index is reset, so the reference to the record stays valid.
    selected_ = -1;
    return BuildCustomCopy(item.data, position, item.file, item.data.isEntity() ? nullptr : item.picture);
}

GameObject* ItemLoader::MakePreview(Cell& cell, Vector3 position)
{
    // A custom person is carried as a person in its own pictures; anything else as its picture.
    const LoadedItem* item = Find(cell);
    if (!item || !item->data.isEntity()) return nullptr;
    GameObject* preview = nullptr;
    // The inventory's preview prefab is preferred when it carries PreviewPeople; otherwise a
    // preview is built from the item's sample. With neither, the result is null.
    if (Inventory* inv = Inventory::inventory; inv && inv->peoplePreview && inv->peoplePreview->GetComponent<PreviewPeople>())
        preview = Instantiate(inv->peoplePreview.Get(), position, 0);
    else if (GameObject* sample = SampleTemplate(item->data.sampleName))
        preview = BuildPeoplePreview(*sample, position);
    PreviewPeople* people = preview ? preview->GetComponent<PreviewPeople>() : nullptr;
    if (!people) return preview;
    people->showBones = item->data.entityData.showBones;
    people->RebuildHuman(LoadSprites(item->data.entityData));
    return preview;
}

int ItemLoader::Import(const std::string& path)
{
    std::vector<std::string> files;
    if (Files::FolderExists(path)) files = ItemSaving::ListItemFiles(path);
    else if (EndsWithItem(path)) files.push_back(path);
    else {
        Notify("Not a custom item file: " + path.substr(path.find_last_of('/') + 1), NotificationType::Warning);
        return 0;
    }
    Files::CreateFolder(folder);
    int imported = 0, refused = 0;
    std::set<std::string> names;
    // Starts with the listed names and grows with each accepted file, so two files of one batch
    // that hold the same item name cannot both come in.
    for (const LoadedItem& item : items_) names.insert(item.data.itemName);
    for (const std::string& file : files) {
        ItemData data;
        std::string error;
        const std::string fileName = file.substr(file.find_last_of('/') + 1);
        // The record is read to check the file and learn its name. What gets copied further down
        // is the file's bytes, so the "Untitled" default is not written to the copy.
        if (!ItemSaving::ReadItemFile(file, data, error)) {
            Log::Warning("Import: " + fileName + " is not a custom item: " + error);
            ++refused;
            continue;
        }
        if (data.itemName.empty()) data.itemName = "Untitled";
        std::string stem = Stem(file);
        std::string target = ItemSaving::FileFor(folder, stem);
        if (target.empty()) {
            ++refused;
            continue;
        }
        // The name test mirrors ReadItemFolder, which would leave out one of two files with the
        // same item name at the next load.
        if (Files::FileExists(target) || names.count(data.itemName)) {
            // Nothing already there is replaced: a file or a name in use refuses the import.
            Log::Warning("Import: " + fileName + ": a custom item of that name is there already; it is left out");
            ++refused;
            continue;
        }
        Bytes bytes;
        if (!Files::ReadBytes(file, bytes) || !Files::WriteBytes(target, bytes)) {
            ++refused;
            continue;
        }
        names.insert(data.itemName);
        ++imported;
    }
    // One reload after the whole batch, and none when nothing came in. It rebuilds the cells,
    // drops the selection and starts decoding afresh.
    if (imported > 0) {
        ReInitializeItems();
        if (EditorMenu* menu = EditorMenu::Instance) menu->ListItems();
    }
    std::string text = "Imported " + std::to_string(imported) + (imported == 1 ? " custom item" : " custom items");
    // Two files taken and one refused give "Imported 2 custom items, 1 left out".
    if (refused > 0) text += ", " + std::to_string(refused) + " left out";
    Notify(text, imported > 0 ? NotificationType::Message : NotificationType::Warning);
    return imported;
}

void ItemLoader::Describe(TypeBuilder<ItemLoader>& t)
{
    t.Field("decodeBudgetSeconds", &ItemLoader::decodeBudgetSeconds);
    t.Operation("ReInitializeItems", &ItemLoader::ReInitializeItems);
    t.Operation("ClearItems", &ItemLoader::ClearItems);
    t.Operation("DecodeAll", &ItemLoader::DecodeAll);
}

}  // namespace plinthar
