/*
 * Runs a campaign level: the player builds from a limited stock of items, starts a run, and wins
 * when the target enters the goal trigger. Inventory cells and placed copies share one component
 * type, told apart by layer 5; a copy links to its cell and raises the cell's count again when
 * destroyed. The manager switches between building, with time stopped, and a run, which writes an
 * autosave as it begins. Stopping reloads the scene from that autosave, so state crosses the
 * reload through SaveHandler, Pause and `restoring`. Progress is one number in PlayerPrefs, from
 * which the level list derives what is complete and open.
 */
#include "campaign/campaign_level.h"

#include <algorithm>
#include <cmath>

#include "campaign/tutorials.h"
#include "catalogue/inventory.h"
#include "core/camera/camera_move.h"
#include "core/hud/hud_canvas.h"
#include "core/hud/pause.h"
#include "core/hud/ui_manager.h"
#include "core/menu/manager.h"
#include "core/world/physical_object.h"
#include "core/world/world_state.h"
#include "devices/activate.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "persistence/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/record_text.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/texture.h"
#include "platform/render/camera.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// CampaignCanvas both searches for and creates the canvas under this name, so the inventory and
// the manager share one canvas whichever of them asks first.
constexpr const char* kCanvasName = "CampaignUI";
constexpr const char* kLevelsFile = "data/campaign_levels.json";
constexpr const char* kMenuScene = "MainMenu";

// The campaign's canvas of this scene: found, or made once.
GameObject* CampaignCanvas()
{
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->gameObject().name == kCanvasName && !c->gameObject().IsDestroying()) return &c->gameObject();
    return UiFactory::Canvas(kCanvasName, 4);
}

// The catalogue record of an item (its icon and title), read once from the
// game's catalogue: a level's own catalogue lists nothing.
const Item* RecordOf(const std::string& templateName)
{
    // The pointers handed out point into this vector. They stay valid because it is filled once
    // and not changed afterwards.
    static std::vector<Item> records;
    static bool loaded = false;
    if (!loaded) {
        // Set before the read, so a missing or unreadable catalogue is not tried again for each
        // cell. Lookups then return null, and ReloadItems leaves out the icon and titles the cell
        // with the template name.
        loaded = true;
        std::string text;
        const std::string path = Resources::FindFile("data/catalogue.json");
        std::vector<std::string> errors;
        if (!path.empty() && Files::ReadText(path, text)) ReadRecordArray(text, "data/catalogue.json", records, errors);
    }
    for (const Item& item : records)
        if (item.prefabName == templateName) return &item;
    return nullptr;
}

// The order of this list is the order of progress: CampaignLevels and CampaignLevelIndex use a
// level's position as its number, so moving an entry changes which levels a stored count opens. If
// the file cannot be read the list stays empty for the rest of the program, since the load is
// tried once.
std::vector<CampaignLevel>& LevelStore()
{
    static std::vector<CampaignLevel> levels;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        std::string text;
        const std::string path = Resources::FindFile(kLevelsFile);
        if (path.empty() || !Files::ReadText(path, text)) {
            Log::Once(LogLevel::Error, std::string("campaign: \"") + kLevelsFile + "\" cannot be read; there are no levels");
        } else {
            std::vector<std::string> errors;
            ReadRecordArray(text, kLevelsFile, levels, errors);
            for (const std::string& e : errors) Log::Once(LogLevel::Error, e);
        }
    }
    return levels;
}

// Does nothing for a null reference, so optional windows and colliders can be passed unchecked.
// The object is touched only when its own flag differs, which keeps repeated calls cheap, such as
// those LateUpdate makes through SetTarget during the opening flight.
void SetActive(const Ref<GameObject>& go, bool on)
{
    if (GameObject* g = go.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Accepts a null parent and returns null for it, so a lookup like "Buttons/NextLevelButton" can
// start from a window that may not exist.
GameObject* ChildNamed(GameObject* parent, const std::string& path)
{
    if (!parent) return nullptr;
    Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Shows or hides one entry of the context menu (its slot).
void ShowMenuEntry(int slot, bool on)
{
    // Callers pass fixed slot numbers such as 3 without checking them; a scene with no context
    // menu, or with fewer entries, is simply left as it is.
    Manager* m = Manager::s;
    if (!m || slot < 0 || size_t(slot) >= m->buttons.size()) return;
    if (GameObject* b = m->buttons[size_t(slot)].Get(); b && b->activeSelf() != on) b->SetActive(on);
}

void SetHudToolBar(bool on)
{
    // Index 1 is the tool bar, which OnCampaignStarted also reaches as `elements[1]`; the two must
    // stay in step.
    if (UIManager* ui = UIManager::Instance.Get()) ui->EnableElement(1, on);
}

}  // namespace

void ShowKeyOrText(Text& text, const std::string& key, const std::string& plain)
{
    // Translate handing back the key itself is taken to mean that there is no translation. An
    // untranslated key "x" with the plain text "Ball" shows "Ball", and with an empty plain text
    // it shows "x".
    if (!key.empty() && Text::Translate(key) != key) {
        text.SetKey(key);
        return;
    }
    // The key goes first, since one left over from an earlier use would no longer match the text
    // shown.
    text.localizationKey.clear();
    text.SetText(plain.empty() ? key : plain);
}

// ---- the level list --------------------------------------------------------------------

void CampaignLevel::Describe(TypeBuilder<CampaignLevel>& t)
{
    t.Field("mapName", &CampaignLevel::mapName);
    t.Field("mapDescription", &CampaignLevel::mapDescription);
    t.Field("mapPreview", &CampaignLevel::mapPreview);
    t.Field("mapSceneName", &CampaignLevel::mapSceneName);
    // Values read for these two flags do not reach the callers of CampaignLevels, which overwrites
    // both from the stored progress.
    t.Field("isComplete", &CampaignLevel::isComplete);
    t.Field("isOpen", &CampaignLevel::isOpen);
}

// Works on a copy, so the flags are computed afresh on each call and the shared list keeps its
// loaded values. With a stored count of 2 and four levels, indices 0 and 1 are complete, 0 to 2
// are open and 3 is closed.
std::vector<CampaignLevel> CampaignLevels()
{
    std::vector<CampaignLevel> levels = LevelStore();
    // A negative stored number counts as 0, which keeps the first level open.
    const int done = std::max(0, PlayerPrefs::GetInt(kLevelsCompletedKey, 0));
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i].isComplete = int(i) < done;
        levels[i].isOpen = int(i) <= done;
    }
    return levels;
}

// Returns the position that Complete turns into a progress count, or -1 for a scene that is not
// listed. If two entries name the same scene, the first one counts.
int CampaignLevelIndex(const std::string& scene)
{
    const std::vector<CampaignLevel>& levels = LevelStore();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].mapSceneName == scene) return int(i);
    return -1;
}

void CampaignItem::Describe(TypeBuilder<CampaignItem>& t)
{
    t.Field("item", &CampaignItem::item);
    t.Field("count", &CampaignItem::count);
    t.Field("isTarget", &CampaignItem::isTarget);
}

// ---- CampaignObject --------------------------------------------------------------------

bool CampaignObject::IsCell() const { return gameObject().layer == 5; }

// Only a cell is given a label by this code: MarkPlaced sets no countText on a copy, so for copies
// made here this does nothing.
void CampaignObject::ShowCount()
{
    if (countText) countText->SetText(std::to_string(count));
}

// Takes one item from the stock, and refuses at zero so that the count cannot go negative. With a
// count of 2, two calls succeed and the third returns false; OnDestroy of a linked copy adds one
// back.
bool CampaignObject::TakeOne()
{
    if (count <= 0) return false;
    --count;
    ShowCount();
    return true;
}

// Call this on the cell: `this` becomes the copy's link, through which OnDestroy later gives the
// item back. It does not lower the stock, which is TakeOne's job, and the copied count is a
// snapshot that does not follow the cell afterwards. A template that already carries the component
// has it reused, so a copy never ends up with two.
void CampaignObject::MarkPlaced(GameObject& copy)
{
    auto* placed = copy.GetComponent<CampaignObject>();
    if (!placed) placed = copy.AddComponent<CampaignObject>();
    placed->cObject = cObject;
    placed->count = count;
    placed->isTarget = isTarget;
    placed->campaignObject = this;
    // No device works while the level is being built.
    if (auto* a = copy.GetComponent<Activate>()) a->SetEnabled(false);
}

// Finishes the setup of a placed object. A copy that went through MarkPlaced already has its link
// and skips the lookup; any other object looks for its cell by name, so an item in the level must
// bear the template's name to take part.
void CampaignObject::Start()
{
    if (IsCell()) return;
    if (!campaignObject) {
        // Pre-placed in the level (or brought back by a stopped run): the cell of the same name.
        if (CampaignInventory* inv = CampaignInventory::Instance)
            if (CampaignObject* cell = inv->CellOf(gameObject().name)) {
                // The target flag has to be taken from the cell before it is tested at the end, or
                // a target placed by the level itself would not bring up the start button.
                campaignObject = cell;
                isTarget = cell->isTarget;
                cObject = cell->cObject;
            }
    }
    CampaignManager* manager = CampaignManager::Instance;
    // A device without a cell is left as it is; one that belongs to a cell stays off until
    // OnCampaignStarted enables it.
    if (manager && manager->stopped)
        if (auto* a = GetComponent<Activate>(); a && campaignObject) a->SetEnabled(false);
    if (isTarget && manager) manager->SetTarget(true);
}

// Gives the item back to its cell when a copy is deleted, and tells the manager if the target is
// gone.
void CampaignObject::OnDestroy()
{
    // While a save is being loaded, objects go because the level is being replaced, not because
    // the player removed them. The new cells take their counts from the save, so adding to a count
    // or reporting a lost target here would be wrong.
    if (IsCell() || SaveHandler::load()) return;
    CampaignObject* cell = campaignObject.Get();
    // When a scene closes, the cell may be on its way out as well, so it is checked together with
    // its game object before it is touched.
    if (cell && !cell->IsDestroying() && !cell->gameObject().IsDestroying()) {
        ++cell->count;
        cell->ShowCount();
    }
    if (!isTarget) return;
    CampaignManager* manager = CampaignManager::Instance;
    if (!manager || manager->IsDestroying()) return;
    // During a run a lost target brings up the "Try again" window. While building, the loss merely
    // hides the start button through the call below.
    if (!manager->stopped) manager->Restart();
    manager->SetTarget(false);
}

void CampaignObject::Describe(TypeBuilder<CampaignObject>& t)
{
    t.Field("cObject", &CampaignObject::cObject);
    t.Field("count", &CampaignObject::count);
    t.Field("isTarget", &CampaignObject::isTarget);
    t.Field("countText", &CampaignObject::countText);
    t.Field("campaignObject", &CampaignObject::campaignObject);
}

// ---- CampaignInventory -----------------------------------------------------------------

void CampaignInventory::Awake()
{
    Instance.Publish(this);
    // The cells exist before any object's first frame: pre-placed objects link to them then.
    ReloadItems();
}

void CampaignInventory::Start()
{
    // Objects the level places itself that belong to an inventory entry (the
    // target, a device) take part in the level as the cell's.
    for (Transform* t : FindObjectsOfType<Transform>()) {
        GameObject& go = t->gameObject();
        // Takes root objects only, so the parts of an item are not entered on their own. Interface
        // objects, objects already linked and names without a cell are passed over.
        if (t->parent() || go.layer == 5 || go.GetComponent<CampaignObject>() || !CellOf(go.name)) continue;
        // The link itself is made in the new component's Start, which looks up the cell by this
        // object's name.
        go.AddComponent<CampaignObject>();
    }
}

void CampaignInventory::OnDestroy() { Instance.Withdraw(this); }

// Compares against the template name each cell was made from. Cells being destroyed are skipped,
// and with duplicate entries the first cell wins, so copies found by name all link to that one.
CampaignObject* CampaignInventory::CellOf(const std::string& templateName) const
{
    for (const Ref<GameObject>& c : spawnedCells)
        if (GameObject* go = c.Get(); go && !go->IsDestroying())
            if (auto* o = go->GetComponent<CampaignObject>(); o && o->cObject == templateName) return o;
    return nullptr;
}

// Builds one cell per item whose template exists. It can be called again: the old cells go, while
// the panel is made only if `content` is not set yet. Unless a save is being restored, a rebuild
// puts the counts back to the authored ones.
void CampaignInventory::ReloadItems()
{
    using UiFactory::KeyedButton;
    using UiFactory::KeyedLabel;
    using UiFactory::Label;
    using UiFactory::Panel;
    // Destroying a cell changes no count, because CampaignObject::OnDestroy returns at once for a
    // cell. The list must be empty before the loop below, which uses its size as the next slot.
    for (const Ref<GameObject>& c : spawnedCells)
        if (c) Destroy(c.Get());
    spawnedCells.clear();
    if (!content) {
        GameObject* canvas = CampaignCanvas();
        // The top-left corner, beside the goal text: the goal and the flag are on the
        // right of every level and must stay in sight.
        GameObject* panel = Panel(canvas, "Inventory", {0, 1}, {8, -8}, {128, 128});
        GameObject* box = GameObject::Create("Content", &panel->transform());
        box->layer = 5;
        EnsureRect(*box).Stretch(0, 0, 0, 0);
        content = &box->transform();
    }
    // A stopped run hands back the counts it started with.
    // A level loaded from its autosave (the stop button, the pause menu's restart)
    // takes the counts the run started with, cell by cell.
    size_t cells = 0;
    // Counts just the entries that will get a cell, as the loop below skips those without a
    // template. Four items with one template missing give 3, and the saved list must then hold 3
    // counts.
    for (const CampaignItem& entry : items) cells += Templates::Find(entry.item) != nullptr;
    const std::vector<int32_t>& saved = SaveHandler::data().savedCampaignObjects;
    // Saved counts are matched by position. A list of another length belongs to a different set of
    // cells and would give counts to the wrong items, so the authored counts are used instead.
    const bool restore = SaveHandler::load() && saved.size() == cells;
    const float cellSize = 112, gap = 4;
    constexpr size_t kPerRow = 3;
    for (size_t i = 0; i < items.size(); ++i) {
        const CampaignItem& entry = items[i];
        GameObject* templ = Templates::Find(entry.item);
        if (!templ) {
            Log::Once(LogLevel::Error, "campaign inventory: no template \"" + entry.item + "\"; its cell is left out");
            continue;
        }
        const Item* record = RecordOf(entry.item);
        // Cells run left to right, kPerRow a row, then on in the next row down.
        const size_t slot = spawnedCells.size();
        // The position is that of the cell's middle. Slot 4 is column 1 of row 1: x = 8 + 56 + 116
        // = 180 and y = -(8 + 56) - 116 = -180. The slot, rather than `i`, is used so that a
        // skipped entry leaves no gap.
        GameObject* cell = UiFactory::Button(&content->gameObject(), entry.item + "Cell", "", {0, 1},
                                             {2 * gap + cellSize / 2 + float(slot % kPerRow) * (cellSize + gap),
                                              -(2 * gap + cellSize / 2) - float(slot / kPerRow) * (cellSize + gap)},
                                             {cellSize, cellSize});
        // The offsets above include half a cell, so the pivot has to be the middle. The scale
        // below then shrinks the cell around that point without moving it in the grid.
        EnsureRect(*cell).pivot = {0.5f, 0.5f};
        // Layer 5 is what makes IsCell true. It is set before the CampaignObject is added, so the
        // component is a cell from its first call on; otherwise it would be treated as a placed
        // copy.
        cell->layer = 5;
        cell->transform().SetLocalScale({0.9f, 0.85f, 0.9f});
        if (record && record->itemIco) {
            GameObject* icon = GameObject::Create("Icon", &cell->transform());
            icon->layer = 5;
            RectTransform& rect = EnsureRect(*icon);
            rect.sizeDelta = {cellSize * 0.55f, cellSize * 0.55f};
            rect.anchoredPosition = {0, 6};
            auto* img = icon->AddComponent<Image>();
            img->sprite = record->itemIco->path;
            // The icon lets the pointer through, as the title does, so a press on it reaches the
            // cell's button.
            img->raycastTarget = false;
        }
        Text* title = KeyedLabel(cell, "Title", "", {0.5f, 0}, {0, 14}, {cellSize, 22}, 16);
        ShowKeyOrText(*title, record ? record->localizationTag : std::string(), record ? record->itemName : entry.item);
        title->raycastTarget = false;
        GameObject* countLabel = Label(cell, "Count", "", {1, 1}, {-6, -4}, {30, 26}, 22);
        auto* co = cell->AddComponent<CampaignObject>();
        co->cObject = entry.item;
        // The cell joins the list only at the end of this pass, so the size is still this cell's
        // own index, the same position its count has in the saved list.
        co->count = restore ? saved[spawnedCells.size()] : entry.count;
        co->isTarget = entry.isTarget;
        co->countText = countLabel->GetComponent<Text>();
        co->ShowCount();
        if (entry.isTarget) KeyedLabel(cell, "Target", "Target", {0, 1}, {6, -6}, {64, 20}, 14)->raycastTarget = false;
        // Tap mode: the cell selects its item; drag mode: it is dragged into the world.
        Ref<CampaignObject> source = co;
        Ref<GameObject> item = templ;
        const std::string description = record ? record->localizationTag : std::string();
        if (auto* b = cell->GetComponent<plinthar::Button>())
            b->onClick.AddListener([source, item, description] {
                // The listener runs long after this function has returned, so it holds references
                // it can test instead of bare pointers. A press does nothing if the spawner, the
                // cell or the template is gone.
                Spawner* s = Spawner::Instance;
                if (!s || !source || !item) return;
                s->Select(item.Get(), description);
                s->SelectCampaignObject(source.Get());
            });
        // The mode is read while the cell is being built, so a change made later reaches the cells
        // through another ReloadItems.
        if (Spawner* s = Spawner::Instance; s && s->currentMode == 1) {
            auto* drag = cell->AddComponent<SpawnCell>();
            drag->item = templ;
            drag->campaignObject = co;
        }
        spawnedCells.push_back(cell);
    }
    // The panel this builds fits its cells.
    if (GameObject* panel = content->parent() ? &content->parent()->gameObject() : nullptr; panel && panel->name == "Inventory") {
        // Five cells give 3 columns and (5 + 2) / 3 = 2 rows, so the panel is 12 + 3 * 116 = 360
        // wide and 12 + 2 * 116 = 244 high. An empty inventory counts as one cell and keeps the
        // 128 by 128 it was created with. Panels of another name keep their own size.
        const size_t n = std::max<size_t>(1, spawnedCells.size());
        const size_t columns = std::min(n, kPerRow), rows = (n + kPerRow - 1) / kPerRow;
        EnsureRect(*panel).sizeDelta = {3 * gap + float(columns) * (cellSize + gap), 3 * gap + float(rows) * (cellSize + gap)};
    }
}

void CampaignInventory::Describe(TypeBuilder<CampaignInventory>& t)
{
    t.Field("content", &CampaignInventory::content);
    t.Field("targetPanel", &CampaignInventory::targetPanel);
    t.Field("items", &CampaignInventory::items);
    t.Operation("ReloadItems", &CampaignInventory::ReloadItems);
}

// ---- CampaignTrigger -------------------------------------------------------------------

void CampaignTrigger::OnTriggerEnter2D(Collider2D& other)
{
    // The collider may sit on a part of an item, while the name to compare belongs to the object
    // that carries the body. A collider without a body is judged by its own object.
    Rigidbody2D* body = other.attachedRigidbody();
    GameObject& go = body ? body->gameObject() : other.gameObject();
    if (go.name != item) return;
    // Only a run wins: a target carried into the goal while building does not.
    CampaignManager* manager = CampaignManager::Instance;
    if (manager && !manager->stopped) manager->Complete();
}

void CampaignTrigger::Describe(TypeBuilder<CampaignTrigger>& t) { t.Field("item", &CampaignTrigger::item); }

// ---- CampaignManager -------------------------------------------------------------------

void CampaignManager::Awake()
{
    CampaignHost::Instance.Publish(this);
    // Set here as well as in Start, because CampaignObject::Start reads it and may run before the
    // manager's Start.
    stopped = true;
    // A level that brings its own winner window is taken to bring the rest too: the goal text, the
    // buttons and the restart window are made only along with it.
    if (!winnerWindow) BuildInterface();
    // Loaded from the autosave (the stop button, the pause menu's restart): the
    // save brings back every item of the level, the level's own ones included,
    // so the copies the scene file made go.
    if (SaveHandler::load())
        for (PhysicalObject* po : FindObjectsOfType<PhysicalObject>(true)) {
            GameObject& go = po->gameObject();
            if (!go.transform().parent() && go.layer != 5) Destroy(&go);
        }
}

void CampaignManager::OnDestroy() { CampaignHost::Instance.Withdraw(this); }

void CampaignManager::BuildInterface()
{
    using UiFactory::KeyedButton;
    using UiFactory::KeyedLabel;
    using UiFactory::Label;
    using UiFactory::Panel;
    GameObject* canvas = CampaignCanvas();
    Ref<CampaignManager> self = this;
    // Ties a button to one of the manager's methods. The click goes through a reference, so a
    // button that outlives the manager does nothing, and a null button is ignored.
    auto on = [self](plinthar::Button* b, void (CampaignManager::*f)()) {
        if (b)
            b->onClick.AddListener([self, f] {
                if (self) (self.Get()->*f)();
            });
    };

    goalText = KeyedLabel(canvas, "Goal", goalKey, {0, 1}, {390, -14}, {560, 64}, 20);
    plinthar::Button* start = KeyedButton(canvas, "Start", "Start", {1, 0}, {-90, 110}, {150, 56});
    // Stop lies exactly over Start, so the two must not be shown together; OnCampaignStarted and
    // OnCampaignEnded swap them.
    plinthar::Button* stop = KeyedButton(canvas, "Stop", "Stop", {1, 0}, {-90, 110}, {150, 56});
    on(start, &CampaignManager::OnCampaignStarted);
    on(stop, &CampaignManager::OnCampaignEnded);
    // The order is a rule for the whole class: index 0 is the start button and index 1 the stop
    // button.
    buttons = {&start->gameObject(), &stop->gameObject()};
    start->gameObject().SetActive(false);
    stop->gameObject().SetActive(false);

    GameObject* winner = Panel(canvas, "Winner", {0.5f, 1}, {0, -110}, {520, 200});
    Text* winTitle = KeyedLabel(winner, "Title", "Level complete!", {0.5f, 1}, {0, -40}, {480, 50}, UiStyle::titleSize);
    winTitle->bold = true;
    winTitle->alignment = TextAnchor::MiddleCenter;  // titles sit over the middle of their window
    GameObject* winButtons = GameObject::Create("Buttons", &winner->transform());
    winButtons->layer = 5;
    EnsureRect(*winButtons);
    on(KeyedButton(winButtons, "MenuButton", "Main menu", {0.5f, 0.5f}, {-170, -30}, {160, 52}), &CampaignManager::ToMenu);
    // Playing again takes the same path as the stop button, so the level returns from the autosave
    // with the player's contraption instead of empty.
    on(KeyedButton(winButtons, "ReplayButton", "Play again", {0.5f, 0.5f}, {0, -30}, {160, 52}), &CampaignManager::OnCampaignEnded);
    // Start finds this button by the path "Buttons/NextLevelButton", so its name and its parent's
    // name must stay as they are.
    on(KeyedButton(winButtons, "NextLevelButton", "Next level", {0.5f, 0.5f}, {170, -30}, {160, 52}), &CampaignManager::NextLevel);
    winner->SetActive(false);
    winnerWindow = winner;

    GameObject* restart = Panel(canvas, "Restart", {0.5f, 1}, {0, -110}, {520, 200});
    KeyedLabel(restart, "Title", "The target is lost. Try again!", {0.5f, 1}, {0, -60}, {480, 60}, UiStyle::titleSize)->alignment =
        TextAnchor::MiddleCenter;
    GameObject* restartButtons = GameObject::Create("Buttons", &restart->transform());
    restartButtons->layer = 5;
    EnsureRect(*restartButtons);
    on(KeyedButton(restartButtons, "RestartButton", "Try again", {0.5f, 0.5f}, {-90, -30}, {160, 52}), &CampaignManager::OnCampaignEnded);
    on(KeyedButton(restartButtons, "MenuButton", "Main menu", {0.5f, 0.5f}, {90, -30}, {160, 52}), &CampaignManager::ToMenu);
    restart->SetActive(false);
    restartWindow = restart;
}

void CampaignManager::Start()
{
    savePath = CampaignSavePath();
    // Complete looks this name up in the level list, where levels are known by their scene, so the
    // active scene's name is the right fallback.
    if (thisLevel.empty()) thisLevel = SceneManager::GetActiveSceneName();
    if (goalText && !goalKey.empty()) goalText->SetKey(goalKey);
    SetActive(winnerWindow, false);
    if (CameraMove* cam = CameraMove::instance) cam->SetMovementEnabled(false);
    stopped = true;
    isCampaignStarted = false;
    ShowMenuEntry(3, false);
    if (GameObject* next = ChildNamed(winnerWindow.Get(), "Buttons/NextLevelButton")) next->SetActive(!nextLevel.empty());
    SetActive(restartWindow, false);
    // OnCampaignEnded sets this just before it loads the scene. It is cleared on use, so a level
    // opened later in the ordinary way is not taken for a stopped run.
    if (restoring) {
        // Back from a stopped run: the contraption waits, paused, for the next start.
        restoring = false;
        Time::SetTimeScale(0);
    }
    StartRoutine(PauseForBuilding());
}

Routine CampaignManager::PauseForBuilding()
{
    // While the player builds, the contraption stands still as built: time waits
    // (after the opening flight, which runs in game time) until the start.
    co_await NextFrame();
    while (true) {
        // Looked up again each frame, since the camera's component may go while this waits. The
        // frame waited before the loop gives its Start time to set `flying`.
        CampaignCameraToTarget* flight = FindObjectOfType<CampaignCameraToTarget>();
        if (!flight || !flight->flying) break;
        co_await NextFrame();
    }
    // The player may have started a run during the wait; stopping time then would freeze that run.
    if (stopped) Time::SetTimeScale(0);
}

void CampaignManager::SetTarget(bool value)
{
    // The start waits for the opening flight to come back.
    const CampaignCameraToTarget* flight = FindObjectOfType<CampaignCameraToTarget>();
    // On the way out means flying with isActive still false. Return sets isActive before it calls
    // SetTarget(true), so the button can appear while the camera is still travelling home.
    const bool away = flight && flight->flying && !flight->isActive;
    if (!buttons.empty()) SetActive(buttons[0], value && stopped && !away);
}

// Switches the ways of changing the contraption together: dragging, deleting, the spawn menu, the
// inventory panel and the frame collider. Several of these live outside the manager, so a run that
// turned them off has to be followed by a call that turns them on, as OnCampaignEnded does.
void CampaignManager::AllowBuilding(bool on)
{
    DragHost::canDrag = on;
    WorldState::Current().canDelete = on;
    if (UIManager* ui = UIManager::Instance.Get()) ui->canSpawnMenu = on;
    if (CampaignInventory* inv = CampaignInventory::Instance)
        if (inv->content) {
            // The panel around the content is hidden, not just the cells. The layer test below
            // keeps a parent that is not part of the interface from being switched off.
            GameObject* panel = inv->content->parent() ? &inv->content->parent()->gameObject() : &inv->content->gameObject();
            if (panel->layer == 5 && panel->activeSelf() != on) panel->SetActive(on);
        }
    SetActive(frameCollider, on);
    // An item chosen before the run must not stay selected, or it could still be placed during it.
    if (!on)
        if (Spawner* s = Spawner::Instance) s->selectedObject.Reset();
}

void CampaignManager::OnCampaignStarted()
{
    // A second press during a run is ignored; otherwise the devices would be activated twice and
    // the autosave overwritten with a contraption already in motion.
    if (!stopped) return;
    stopped = false;
    // Building leaves the time scale at 0, so the run would not move without this.
    Time::SetTimeScale(1);
    if (HudHost* hud = HudHost::Instance) hud->moveTool();

    // Every placed device switches on once; the camera follows the target.
    for (CampaignObject* o : FindObjectsOfType<CampaignObject>()) {
        if (o->IsCell()) continue;
        if (auto* a = o->GetComponent<Activate>()) {
            a->SetEnabled(true);
            a->CallActivate();
        }
        if (o->isTarget) {
            // With more than one target, the camera ends up following the last one found. Its own
            // movement is turned off so that the two do not pull against each other.
            if (CameraMove* cam = CameraMove::instance) {
                cam->canMove = false;
                if (FollowCamera* follow = cam->followCamera.Get()) {
                    follow->target = &o->transform();
                    follow->isFollowing = true;
                }
            }
        }
    }

    // The contraption as built, for the stop button.
    SaveData data;
    // The snapshot is taken in the same call that starts time, with no frame in between. A failed
    // write does not stop the run; it is only logged.
    SaveHandler::GetValues(data, kSaveName, {kSaveTag}, true);
    if (savePath.empty() || !WriteSaveFile(savePath, data)) Log::Warning("The campaign autosave could not be written to " + savePath);
    else Log::Info("Campaign autosave: " + savePath);

    // The slots listed here are the ones left as they are; the others are hidden. Slot 3 is shown
    // again further down whatever the list says, so that call has to come after this loop.
    for (int slot = 0; slot < Manager::kEntryCount; ++slot)
        if (std::find(contextButtonsToDisable.begin(), contextButtonsToDisable.end(), slot) == contextButtonsToDisable.end())
            ShowMenuEntry(slot, false);
    // A run keeps only the tools the level allows (or leaves alone); a bar left
    // with none of them goes whole rather than as an empty strip.
    if (UIManager* ui = UIManager::Instance.Get())
        if (GameObject* bar = ui->elements.size() > 1 ? ui->elements[1].Get() : nullptr) {
            std::vector<std::string> kept;
            for (Transform* t : bar->transform().children()) {
                const GameObject& tool = t->gameObject();
                // Tools already hidden are left out even if they are on a list, so a run does not
                // bring back what the level had switched off.
                if (tool.activeSelf() &&
                    (std::find(allowedGameTools.begin(), allowedGameTools.end(), tool.name) != allowedGameTools.end() ||
                     std::find(ignoredGameTools.begin(), ignoredGameTools.end(), tool.name) != ignoredGameTools.end()))
                    kept.push_back(tool.name);
            }
            // Without a HudCanvas, single tools cannot be picked out here: the bar is hidden when
            // nothing is kept and otherwise stays unchanged.
            if (HudCanvas* hud = FindObjectOfType<HudCanvas>()) hud->ShowOnlyTools(kept);
            else if (kept.empty()) SetHudToolBar(false);
        }
    AllowBuilding(false);
    if (!buttons.empty()) SetActive(buttons[0], false);
    if (buttons.size() > 1) SetActive(buttons[1], true);
    ShowMenuEntry(3, true);
    if (CameraMove* cam = CameraMove::instance) cam->SetMovementEnabled(true);
    if (plinthar::Button* b = inspectionButton.Get()) b->Press();
    isCampaignStarted = true;
}

// Ends a run by loading the scene again; the stop, "Play again" and "Try again" buttons all lead
// here. Nothing is moved back by hand, since the new scene rebuilds the level from the autosave.
void CampaignManager::OnCampaignEnded()
{
    if (GameObject* t = transition.Get()) t->SetActive(true);
    if (HudHost* hud = HudHost::Instance) hud->moveTool();
    Time::SetTimeScale(0);
    AllowBuilding(true);
    if (!buttons.empty()) SetActive(buttons[0], true);
    if (buttons.size() > 1) SetActive(buttons[1], false);
    if (CameraMove* cam = CameraMove::instance) cam->SetMovementEnabled(false);
    isCampaignStarted = false;
    SetActive(restartWindow, false);

    std::string scene = SceneManager::GetActiveSceneName();
    auto record = std::make_shared<SaveData>();
    std::string error;
    // The file must be readable and name a scene that exists before any shared state is changed,
    // so a bad autosave leaves SaveHandler and Pause as they were.
    if (!savePath.empty() && ReadSaveFile(savePath, *record, error) && SceneManager::Exists(record->mapName)) {
        // Must be in place before LoadScene: in the new scene the manager's Awake uses the load
        // flag to drop the scene's own items, and the inventory takes its counts from this data.
        SaveHandler::data() = *record;
        SaveHandler::load() = true;
        // Pause shares ownership of the record, which therefore lives on after this function and
        // the old scene.
        Pause::saveData = record;
        Pause::saveMapName = record->mapName;
        scene = record->mapName;
    } else {
        // Without its autosave the level starts again as authored.
        Log::Warning("The campaign autosave cannot be read (" + (error.empty() ? savePath : error) + "); the level starts again");
    }
    restoring = true;
    SceneManager::LoadScene(scene);
}

// Only shows the window for a lost target; nothing is reloaded until the player presses one of its
// buttons.
void CampaignManager::Restart()
{
    if (buttons.size() > 1) SetActive(buttons[1], false);
    SetActive(restartWindow, true);
}

void CampaignManager::NextLevel()
{
    // Start hides the button when there is no next level; the test here also covers a call through
    // the registered operation.
    if (!nextLevel.empty()) SceneManager::LoadScene(nextLevel);
}

void CampaignManager::ToMenu()
{
    // The scale may still be 0 from building, and the menu would then open with time standing
    // still.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(kMenuScene);
}

void CampaignManager::Complete()
{
    SetActive(winnerWindow, true);
    if (buttons.size() > 1) SetActive(buttons[1], false);
    // The target can enter the goal more than once in a run. The window may be shown again, but
    // progress is counted once; otherwise an unlisted level would add one at each entry.
    if (completed_) return;
    completed_ = true;
    // Opening the next level: the stored count never goes down, and replaying
    // an earlier level opens nothing beyond the one after it.
    const int index = CampaignLevelIndex(thisLevel);
    // With 3 stored, winning index 0 again gives max(3, 1) = 3 and changes nothing, while winning
    // index 3 gives 4 and opens index 4. A level missing from the list has no position and adds
    // one to the stored count.
    const int stored = PlayerPrefs::GetInt(kLevelsCompletedKey, 0);
    PlayerPrefs::SetInt(kLevelsCompletedKey, std::max(stored, index >= 0 ? index + 1 : stored + 1));
    Log::Info("Level Completed");
}

// The save path, the button list and the goal text are not described here, because Start and
// BuildInterface fill them at run time.
void CampaignManager::Describe(TypeBuilder<CampaignManager>& t)
{
    t.Field("thisLevel", &CampaignManager::thisLevel);
    t.Field("nextLevel", &CampaignManager::nextLevel);
    t.Field("goalKey", &CampaignManager::goalKey);
    t.Field("allowedGameTools", &CampaignManager::allowedGameTools);
    t.Field("ignoredGameTools", &CampaignManager::ignoredGameTools);
    t.Field("contextButtonsToDisable", &CampaignManager::contextButtonsToDisable);
    t.Field("restartWindow", &CampaignManager::restartWindow);
    t.Field("winnerWindow", &CampaignManager::winnerWindow);
    t.Field("frameCollider", &CampaignManager::frameCollider);
    t.Field("transition", &CampaignManager::transition);
    t.Field("inspectionButton", &CampaignManager::inspectionButton);
    t.Field("stopped", &CampaignManager::stopped);
    t.Operation("OnCampaignStarted", &CampaignManager::OnCampaignStarted);
    t.Operation("OnCampaignEnded", &CampaignManager::OnCampaignEnded);
    t.Operation("Restart", &CampaignManager::Restart);
    t.Operation("NextLevel", &CampaignManager::NextLevel);
    t.Operation("Complete", &CampaignManager::Complete);
    t.Operation("ToMenu", &CampaignManager::ToMenu);
}

// ---- CampaignCameraToTarget ------------------------------------------------------------

void CampaignCameraToTarget::ResetCameraEnable() { PlayerPrefs::DeleteKey(kShownKey); }

// Plays the opening flight once: the key is stored before the flight begins, so leaving halfway
// still counts as shown. Later starts switch the component off until ResetCameraEnable deletes the
// key.
void CampaignCameraToTarget::Start()
{
    if (justFollowTarget) return;
    if (PlayerPrefs::HasKey(kShownKey)) {
        SetEnabled(false);
        return;
    }
    PlayerPrefs::SetInt(kShownKey, 1);
    if (CampaignManager* m = CampaignManager::Instance) SetActive(m->frameCollider, false);
    SetUp();
}

void CampaignCameraToTarget::SetUp()
{
    // The wait is lengthened by the smoothing time to allow for the journey: 2 seconds with a
    // damping of 1 become 3. The sum is stored back, so a second SetUp would add the damping
    // again.
    secondsOnTarget += damping;
    startDamping = damping;
    startPos = transform().position();
    // A goal trigger in the scene takes the place of the authored position; without one, targetPos
    // is used as it stands.
    if (findPos)
        if (CampaignTrigger* goal = FindObjectOfType<CampaignTrigger>()) targetPos = goal->transform().position();
    if (!target) {
        GameObject* go = GameObject::Create("CameraTarget");
        // Remembered separately so that Return destroys only a target made here and not one
        // supplied by the level.
        ownTarget_ = &go->transform();
        target = &go->transform();
    }
    target->SetPosition({targetPos.x, targetPos.y, 0});
    // The target lies at z = 0, so the offset is the camera's own depth. A camera at z = -10 gets
    // -10, and LateUpdate aims for 0 + -10, which keeps the depth constant.
    m_OffsetZ = startPos.z - target->position().z;
    // Taken off its parent so that the parent's movement does not add to the flight.
    transform().SetParent(nullptr, true);
    isActive = false;
    flying = true;
    StartRoutine(Return());
}

// Times the flight while LateUpdate does the moving. The waits run in game time, so
// PauseForBuilding must not stop time before `flying` is cleared.
Routine CampaignCameraToTarget::Return()
{
    co_await WaitForSeconds(secondsOnTarget);
    if (target) target->SetPosition({startPos.x, startPos.y, 0});
    damping = 0.3f;
    // Has to come before SetTarget(true) below, which would otherwise still see the camera as away
    // and keep the start button hidden.
    isActive = true;
    // Back: the building tools and the start button come back (unless a run has
    // begun meanwhile), and the level's tutorial opens a second later.
    if (CampaignManager* m = CampaignManager::Instance; !m || m->stopped) {
        SetHudToolBar(true);
        if (CampaignInventory* inv = CampaignInventory::Instance)
            if (inv->content && inv->content->parent()) inv->content->parent()->gameObject().SetActive(true);
        if (UIManager* ui = UIManager::Instance.Get()) ui->canSpawnMenu = true;
        if (m)
            for (CampaignObject* o : FindObjectsOfType<CampaignObject>())
                if (!o->IsCell() && o->isTarget) m->SetTarget(true);
    }
    // Splits the wait without changing its length: 3 seconds become 1 and 2, while 0.5 becomes 0.5
    // and 0, so the tutorial never opens later than the end of the flight back.
    const float beforeTutorial = std::min(1.f, secondsOnBack);
    co_await WaitForSeconds(beforeTutorial);
    if (openTutorial)
        if (TutorialWindow* w = TutorialWindow::Instance) w->OpenTutorial();
    co_await WaitForSeconds(secondsOnBack - beforeTutorial);
    damping = startDamping;
    // Damping only comes closer and closer to its goal, so the camera is put exactly on its
    // starting point at the end.
    transform().SetPosition(startPos);
    // Lets PauseForBuilding go on and stop time, and makes LateUpdate return before it would touch
    // the target destroyed below.
    flying = false;
    if (CampaignManager* m = CampaignManager::Instance) SetActive(m->frameCollider, true);
    if (ownTarget_) Destroy(&ownTarget_->gameObject());
    SetEnabled(false);
}

void CampaignCameraToTarget::LateUpdate()
{
    if (!flying || !target) return;
    // Must not run on the way home, where Return has already given these things back.
    if (!isActive) {
        // Going out: the inventory, the tool bar and the start button wait, nothing is placed.
        SetHudToolBar(false);
        if (CampaignManager* m = CampaignManager::Instance) m->SetTarget(false);
        if (CampaignInventory* inv = CampaignInventory::Instance)
            if (inv->content && inv->content->parent()) inv->content->parent()->gameObject().SetActive(false);
        if (UIManager* ui = UIManager::Instance.Get()) ui->canSpawnMenu = false;
        if (Spawner* s = Spawner::Instance) s->selectedObject.Reset();
    }
    // Smooth damping toward the target, kept at the camera's depth.
    const Vector3 goal{target->position().x, target->position().y, target->position().z + m_OffsetZ};
    const float dt = Time::deltaTime();
    // The lower bound keeps the division below valid when a level sets the damping to 0; the
    // camera then practically jumps to its goal.
    const float smooth = std::max(0.0001f, damping);
    const float omega = 2 / smooth;
    const float x = omega * dt;
    // Approximates exp(-x), the fading of a critically damped spring. With a damping of 0.3 and a
    // frame of 0.02 s, x is 0.133 and decay about 0.875. From rest 10 units away, temp is 1.333
    // and the remaining distance (10 + 1.333) * 0.875, about 9.92: a gentle start without
    // overshooting. A frame time of 0 gives decay 1 and moves nothing.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 p = transform().position();
    Vector3 change{p.x - goal.x, p.y - goal.y, p.z - goal.z};
    Vector3 temp{(m_CurrentVelocity.x + omega * change.x) * dt, (m_CurrentVelocity.y + omega * change.y) * dt,
                 (m_CurrentVelocity.z + omega * change.z) * dt};
    // The velocity is carried from frame to frame, also across the turn for home, so the camera
    // swings round smoothly instead of stopping dead.
    m_CurrentVelocity = {(m_CurrentVelocity.x - omega * temp.x) * decay, (m_CurrentVelocity.y - omega * temp.y) * decay,
                         (m_CurrentVelocity.z - omega * temp.z) * decay};
    transform().SetPosition({goal.x + (change.x + temp.x) * decay, goal.y + (change.y + temp.y) * decay,
                             goal.z + (change.z + temp.z) * decay});
}

void CampaignCameraToTarget::Describe(TypeBuilder<CampaignCameraToTarget>& t)
{
    t.Field("secondsOnTarget", &CampaignCameraToTarget::secondsOnTarget);
    t.Field("secondsOnBack", &CampaignCameraToTarget::secondsOnBack);
    t.Field("target", &CampaignCameraToTarget::target);
    t.Field("justFollowTarget", &CampaignCameraToTarget::justFollowTarget);
    t.Field("openTutorial", &CampaignCameraToTarget::openTutorial);
    t.Field("startPos", &CampaignCameraToTarget::startPos);
    t.Field("targetPos", &CampaignCameraToTarget::targetPos);
    t.Field("damping", &CampaignCameraToTarget::damping);
    t.Field("isActive", &CampaignCameraToTarget::isActive);
    t.Field("findPos", &CampaignCameraToTarget::findPos);
    t.Field("flying", &CampaignCameraToTarget::flying);
    t.Operation("ResetCameraEnable", &CampaignCameraToTarget::ResetCameraEnable);
}

void RegisterCampaignLevelTypes()
{
    // CampaignLevel is known to the registry as "Map", unlike the types below, which go by their
    // class names. Data that refers to a type by its registered name depends on these strings.
    Registry::Register<CampaignLevel>("Map");
    Registry::Register<CampaignItem>("CampaignItem");
    Registry::Register<CampaignObject>("CampaignObject");
    Registry::Register<CampaignInventory>("CampaignInventory");
    Registry::Register<CampaignTrigger>("CampaignTrigger");
    Registry::Register<CampaignManager>("CampaignManager");
    Registry::Register<CampaignCameraToTarget>("CampaignCameraToTarget");
}

}  // namespace plinthar
