/*
 * Turns a catalogue choice into an object in the world and keeps the history that lets it be taken
 * back. Select or SelectCustom stores the choice, then SpawnAt places it, reached from Update for
 * a press in the world and from SpawnCell for the release of a drag. Template placements go onto
 * spawned; Undo turns the newest into a recipe on redoList, and Redo runs that recipe. Choosing
 * also stops camera panning, which CameraBackOn or OnEndDrag switches on again. The tabs work
 * apart from this: OpenList hides the lists and shows one.
 */
#include "catalogue/spawner.h"

#include "platform/core/templates.h"

#include <algorithm>
#include <cmath>

#include "catalogue/cell.h"
#include "catalogue/description_manager.h"
#include "catalogue/inventory.h"
#include "core/world/world_state.h"
#include "core/world/audio_manager.h"
#include "core/world/game_hooks.h"
#include "core/world/world_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "tools/probes/graphic_raycaster_manager.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

// Static, so the handlers are shared by all spawners and are not tied to the life of one.
std::vector<Spawner::UndoHandler> Spawner::undoHandlers;
std::vector<Spawner::RedoMaker> Spawner::redoMakers;

namespace {

/// How to bring an entry back: a pin or rope handler's answer, else a copy of
/// its template where it stood, turned and sized as it was.
Spawner::Remake RemakeOf(GameObject& entry)
{
    // Makers are asked in order and the first non-empty Remake wins. An empty answer means the
    // entry is not of that maker's kind.
    for (const Spawner::RedoMaker& m : Spawner::redoMakers)
        if (m)
            if (Spawner::Remake r = m(entry)) return r;
    // Everything is copied out now because the entry is destroyed before the recipe runs. The
    // template is looked up by name at that later time, so an entry must carry its template's
    // name; SpawnAt sees to that.
    const std::string name = entry.name;
    const Vector3 at = entry.transform().position();
    const float turn = entry.transform().rotation();
    const Vector3 scale = entry.transform().localScale();
    return [name, at, turn, scale]() -> GameObject* {
        GameObject* original = Templates::Find(name);
        if (!original) return nullptr;
        GameObject* copy = Instantiate(original, at, turn);
        // The copy takes the name again so that a second undo and redo can find the template too.
        copy->name = name;
        copy->transform().SetLocalScale(scale);
        return copy;
    };
}

}  // namespace

void Spawner::Awake()
{
    // Published before the rest of the setup, and withdrawn in OnDestroy.
    SpawnerHost::Instance.Publish(this);
    canDelete = true;
    // Calls OpenList directly rather than OpenTab, so no click is played when the scene loads.
    OpenList(itemList.Get());
    if (!cam) cam = Camera::main();
}

void Spawner::Start()
{
    // The panel may have been built after this spawner woke.
    if (openTab() < 0) OpenList(itemList.Get());
    if (!cam) cam = Camera::main();
    // Decided once at start. SpawnAt still tests the host before each count, as it may have been
    // withdrawn since.
    countsPlacements_ = AdsHost::s != nullptr;
}

void Spawner::OnDestroy()
{
    SpawnerHost::Instance.Withdraw(this);
}

void Spawner::SetCameraMovement(bool on)
{
    // With no camera mover published the call does nothing, so callers need no check of their own.
    if (CameraHost::instance) CameraHost::instance->SetMovementEnabled(on);
}

Vector2 Spawner::PointerWorld() const { return Input::pointerWorldPosition(); }

void Spawner::Select(GameObject* item, const std::string& description)
{
    // Panning stops here so that the press or drag that places the item does not also move the
    // camera.
    SetCameraMovement(false);
    selectedObject = item;
    AudioManager::PlayOnManager(buttonClick);
    if (DescriptionManager::Instance) DescriptionManager::Instance->ShowDescription(description, true);
}

void Spawner::SelectCustom(Cell& cell)
{
    SetCameraMovement(false);
    // The flag is false here, while Select passes true along with a localisation key.
    if (DescriptionManager::Instance) DescriptionManager::Instance->ShowDescription(cell.description, false);
    if (CustomItemHost::s) CustomItemHost::s->SelectCustom(cell);
    AudioManager::PlayOnManager(buttonClick);
}

void Spawner::SelectCampaignObject(Component* entry) { campaignObject = entry; }

void Spawner::SetAbility(Component* ability) { currentAbility = ability; }

GameObject* Spawner::Spawn() { return SpawnAt(PointerWorld()); }

Routine Spawner::CameraBackOn()
{
    // The short wait keeps the placing press from starting a pan at once, and CameraMove::OnEnable
    // then takes a fresh start point. Real time is used so that the wait also ends while the game
    // is paused.
    co_await WaitForSecondsRealtime(0.1);
    if (CurrentGameType() != GameType::Campaign) SetCameraMovement(true);
}

GameObject* Spawner::SpawnAt(Vector2 point)
{
    const Vector3 position{point.x, point.y, 0};
    // A chosen template comes first; the custom item host is asked only when there is none.
    GameObject* item = selectedObject.Get();
    if (!item) {
        CustomItemHost* custom = CustomItemHost::s;
        if (!custom || !custom->HasSelection()) return nullptr;
        // Custom placements stay off the undo list and count for no mission.
        StartRoutine(CameraBackOn());
        if (countsPlacements_ && AdsHost::s) AdsHost::s->CountPlacement();
        return custom->SpawnCustom(position);
    }

    // Started before the campaign entry is asked, so a refused placement does not leave panning
    // switched off.
    StartRoutine(CameraBackOn());
    // A cast across from Component to the interface. An unset reference, or a component that is no
    // CampaignEntry, gives null and the placement goes on without a count.
    auto* entry = dynamic_cast<CampaignEntry*>(campaignObject.Get());
    // TakeOne lowers the count itself, so it must run once per placement and before the copy
    // exists. On refusal nothing is created and the selection stays.
    if (entry && !entry->TakeOne()) return nullptr;
    if (DescriptionManager::Instance) DescriptionManager::Instance->HideDescription();

    GameObject* copy = Instantiate(item, position, 0);
    // RemakeOf finds the template through this name, so the copy has to be named exactly like it.
    copy->name = item->name;
    AddPlaced(copy);
    if (countsPlacements_ && AdsHost::s) AdsHost::s->CountPlacement();
    if (entry) entry->MarkPlaced(*copy);

    ReportMission(MissionEvent::Spawned, item->name);
    selectedObject.Reset();  // every placement needs a new selection
    return copy;
}

namespace {
// UI under the pointer this frame: the scene's UI probe when there is one.
bool PointerOverUi()
{
    if (GraphicRaycasterManager* probe = GraphicRaycasterManager::Instance.Get()) {
        // The probe has to have run this frame before resultCount is read, or the count could
        // belong to an earlier frame.
        GraphicRaycasterManager::EnsureProbed();
        return probe->resultCount > 0;
    }
    return IsPointOverUi(Input::mousePosition());
}

// The object under the pointer, as the world probe sees it.
GameObject* ObjectUnderPointer()
{
    // Refreshes the shared hit, which is read on the next line; a hit on nothing leaves no
    // transform and gives nullptr.
    RaycastController::UseRaycast();
    Transform* t = RaycastController::hit.transform.Get();
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

void Spawner::Update()
{
    // One press does at most one thing. In the campaign a press on an object tagged "Ground" is
    // ignored, and so is a press over UI in every game type; after that an armed ability goes
    // before the chosen item.
    if (Input::GetMouseButtonDown(0)) {
        bool ignore = false;
        if (CurrentGameType() == GameType::Campaign)
            if (GameObject* under = ObjectUnderPointer(); under && under->CompareTag("Ground")) ignore = true;
        if (!ignore && !PointerOverUi()) {
            // The ability takes the press in either mode. Its reward is instantiated directly,
            // without AddPlaced, so it does not enter the undo list.
            if (auto* ability = dynamic_cast<RewardAbility*>(currentAbility.Get())) {
                if (GameObject* reward = ability->reward()) {
                    Vector2 p = PointerWorld();
                    GameObject* copy = Instantiate(reward, Vector3{p.x, p.y, 0}, 0);
                    copy->name = reward->name;
                }
                // Called even when the ability has no reward to place, so that it is spent and
                // disarmed either way.
                ability->Used();
                currentAbility.Reset();
            } else if (currentMode == 0) {
                Spawn();
            }
        }
    }
    const bool ctrl = Input::GetKey("Left Ctrl") || Input::GetKey("Right Ctrl");
    const bool shift = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    // Redo is tested first because Ctrl+Shift+Z also contains Z. With the order swapped, that
    // chord would undo. Z needs no Ctrl: Z alone and Ctrl+Z both reach Undo.
    if (ctrl && (Input::GetKeyDown("Y") || (shift && Input::GetKeyDown("Z")))) {
        if (canDelete) Redo();
    } else if (Input::GetKeyDown("Z") && canDelete) {
        Undo();
    }
}

void Spawner::AddPlaced(GameObject* go)
{
    if (!go) return;
    spawned.emplace_back(go);
    // A new placement starts a new history, so older recipes are dropped. Redo must therefore not
    // go through this method.
    redoList.clear();
}

void Spawner::Redo()
{
    while (!redoList.empty()) {
        // The recipe leaves the list before it runs, so one that fails is used up and not tried
        // again.
        Remake remake = std::move(redoList.back());
        redoList.pop_back();
        // An entry whose items are gone (the world was cleared) cannot come back: the next one is tried.
        if (GameObject* back = remake ? remake() : nullptr) {
            // Added directly, because AddPlaced would clear the recipes still waiting. After
            // undoing C and then B, the first redo brings B back and C must remain for the second.
            spawned.emplace_back(back);
            AudioManager::PlayOnManager(undoSound);
            return;
        }
    }
}

void Spawner::Undo()
{
    if (!spawned.empty()) {
        // A copy of the reference, not a reference into the vector, since the handlers below may
        // change spawned.
        Ref<GameObject> last = spawned.back();
        // The recipe is made before the handlers run, while a pin or rope still has the parts its
        // maker reads.
        if (GameObject* e = last.Get(); e && !e->IsDestroying()) redoList.push_back(RemakeOf(*e));
        if (GameObject* e = last.Get()) {
            // The drag ends before the object goes, so the drag tool is not left holding something
            // destroyed.
            if (DragHost* drag = DragHost::dragTool; drag && drag->draggedObject == e) drag->EndDrag();
            // Handlers are asked until one returns true, meaning it knew the entry and removed its
            // parts.
            for (const UndoHandler& h : undoHandlers)
                if (h && h(*e)) break;
        }
        // Read again because a handler may already have destroyed the entry or begun to.
        if (GameObject* e = last.Get(); e && !e->IsDestroying()) Destroy(e);
        // The entry may have left the list already (its destruction hooks run at the end of the frame).
        auto it = std::find(spawned.begin(), spawned.end(), last);
        if (it != spawned.end()) spawned.erase(it);
        else if (!spawned.empty()) spawned.pop_back();
        AudioManager::PlayOnManager(undoSound);
    }
    // Entries named "Empty" go without a recipe. With spawned holding Crate, Empty, Barrel, one
    // undo takes Barrel, this sweep takes Empty, and only Barrel can be redone. erase returns the
    // next valid position, so the loop steps forward only when nothing was removed.
    for (auto it = spawned.begin(); it != spawned.end();) {
        GameObject* e = it->Get();
        if (e && e->name == "Empty") {
            Destroy(e);
            it = spawned.erase(it);
        } else {
            ++it;
        }
    }
}

void Spawner::RemoveSpawned(GameObject* go)
{
    // Compares the live object and removes the first match. It returns at once because erase
    // invalidates the iterator.
    for (auto it = spawned.begin(); it != spawned.end(); ++it)
        if (it->Get() == go) {
            spawned.erase(it);
            return;
        }
}

// ---- category tabs ----------------------------------------------------------------

GameObject* Spawner::ListOfTab(int tab) const
{
    // Tab numbers are not category values. Fluid has no list, so the tabs after Food are one
    // lower: Pyrotechnics is category 6 but tab 5, Cloth is category 9 but tab 8, and tab 9 holds
    // the abilities.
    const Ref<GameObject>* lists[] = {&itemList,  &entityList,    &energeticList, &weaponList, &foodList,
                                      &pyrotechnicList, &medicineList, &vehicleList, &clothList, &abilityList};
    return tab >= 0 && tab < 10 ? lists[tab]->Get() : nullptr;
}

int Spawner::openTab() const
{
    // The open tab is read from the lists' own active flags and not stored, so it cannot drift
    // from what is shown. The lowest index wins.
    for (int i = 0; i < 10; ++i)
        if (GameObject* l = ListOfTab(i); l && l->activeSelf()) return i;
    return -1;
}

void Spawner::OpenList(GameObject* list)
{
    // All lists are closed first, so at most one is open afterwards. A null list leaves them all
    // closed, which openTab reports as -1 and Start uses to try again.
    for (int i = 0; i < 10; ++i)
        if (GameObject* l = ListOfTab(i)) l->SetActive(false);
    if (list) list->SetActive(true);
    // Back to the start of every grid.
    for (const Ref<ScrollRect>& s : scrollbar)
        if (ScrollRect* r = s.Get()) {
            // Movement stops first, or leftover scrolling speed would carry the grid away from its
            // start. Vertically 1 is the top; horizontally 0 is the left edge.
            r->StopMovement();
            if (r->vertical) r->SetVerticalNormalizedPosition(1);
            if (r->horizontal) r->SetHorizontalNormalizedPosition(0);
        }
}

void Spawner::OpenTab(int tab)
{
    GameObject* list = ListOfTab(tab);
    if (!list) return;  // the cloth and ability lists only when present
    OpenList(list);
    AudioManager::PlayOnManager(buttonClick);
}

// These wrappers give each tab a method without arguments, which Describe can register as an
// operation. The numbers must follow the order in ListOfTab.
void Spawner::OpenItemList() { OpenTab(0); }
void Spawner::OpenEntityList() { OpenTab(1); }
void Spawner::OpenEnergeticList() { OpenTab(2); }
void Spawner::OpenWeaponList() { OpenTab(3); }
void Spawner::OpenFoodList() { OpenTab(4); }
void Spawner::OpenPyrotechnicList() { OpenTab(5); }
void Spawner::OpenMedicineList() { OpenTab(6); }
void Spawner::OpenVehicleList() { OpenTab(7); }
void Spawner::OpenClothList() { OpenTab(8); }
void Spawner::OpenAbilityList() { OpenTab(9); }

void Spawner::Describe(TypeBuilder<Spawner>& t)
{
    t.Field("currentMode", &Spawner::currentMode);
    t.Field("selectedObject", &Spawner::selectedObject);
    t.Field("spawned", &Spawner::spawned);
    t.Field("cam", &Spawner::cam);
    t.Field("buttonClick", &Spawner::buttonClick);
    t.Field("undoSound", &Spawner::undoSound);
    t.Field("itemList", &Spawner::itemList);
    t.Field("entityList", &Spawner::entityList);
    t.Field("energeticList", &Spawner::energeticList);
    t.Field("weaponList", &Spawner::weaponList);
    t.Field("foodList", &Spawner::foodList);
    t.Field("pyrotechnicList", &Spawner::pyrotechnicList);
    t.Field("medicineList", &Spawner::medicineList);
    t.Field("vehicleList", &Spawner::vehicleList);
    t.Field("clothList", &Spawner::clothList);
    t.Field("abilityList", &Spawner::abilityList);
    t.Field("scrollbar", &Spawner::scrollbar);
    t.Field("infoCell", &Spawner::infoCell);
    t.Field("itemName", &Spawner::itemName);
    t.Field("itemDescription", &Spawner::itemDescription);
    t.Field("toolInfoCell", &Spawner::toolInfoCell);
    t.Field("toolName", &Spawner::toolName);
    t.Field("toolDescription", &Spawner::toolDescription);
    // Registered through the void wrapper, since Spawn itself returns the copy.
    t.Operation("Spawn", &Spawner::SpawnSelected);
    t.Operation("Undo", &Spawner::Undo);
    t.Operation("OpenItemList", &Spawner::OpenItemList);
    t.Operation("OpenEntityList", &Spawner::OpenEntityList);
    t.Operation("OpenEnergeticList", &Spawner::OpenEnergeticList);
    t.Operation("OpenWeaponList", &Spawner::OpenWeaponList);
    t.Operation("OpenFoodList", &Spawner::OpenFoodList);
    t.Operation("OpenPyrotechnicList", &Spawner::OpenPyrotechnicList);
    t.Operation("OpenMedicineList", &Spawner::OpenMedicineList);
    t.Operation("OpenVehicleList", &Spawner::OpenVehicleList);
    t.Operation("OpenClothList", &Spawner::OpenClothList);
    t.Operation("OpenAbilityList", &Spawner::OpenAbilityList);
}

// ---- drag mode ----------------------------------------------------------------------

namespace {
// Uses the event's own position, so with several fingers down each drag follows its own finger.
Vector2 EventWorld(const PointerEventData& e) { return Input::ScreenToWorld(e.position); }
}  // namespace

void SpawnCell::OnBeginDrag(const PointerEventData& e)
{
    // A finger dragging along the grid's scrolling direction scrolls the grid; any other drag
    // takes the item out. A mouse always takes the item (it scrolls with the wheel).
    if (ScrollRect* scroll = e.pointerId >= 0 ? gameObject().GetComponentInParent<ScrollRect>() : nullptr) {
        Vector2 d = e.position - e.pressPosition;
        // On a vertical grid a movement of (5, -20) scrolls, as 20 is more than 5, while (20, 5)
        // takes the item out. An exact diagonal takes the item.
        bool along = scroll->vertical ? std::fabs(d.y) > std::fabs(d.x) : std::fabs(d.x) > std::fabs(d.y);
        if (along) {
            // Remembered so that OnDrag and OnEndDrag pass the rest of this drag to the same
            // scroll view.
            scrolling_ = scroll;
            scroll->OnBeginDrag(e);
            return;
        }
    }
    Spawner* s = Spawner::Instance;
    Cell* c = cell.Get();
    if (!s || !c) return;
    if (isCustom) s->SelectCustom(*c);
    else s->Select(item.Get(), c->description);

    Vector2 p = EventWorld(e);
    GameObject* pv = nullptr;
    // The custom item host may build its own preview; when it returns nullptr the plain picture
    // below is used.
    if (isCustom && CustomItemHost::s) pv = CustomItemHost::s->MakePreview(*c, Vector3{p.x, p.y, 0});
    if (!pv) {
        pv = GameObject::Create("Preview");
        auto* r = pv->AddComponent<SpriteRenderer>();
        r->sprite = c->itemSprite;
        r->sortingOrder = 100;
        r->color = {1, 1, 1, 0.8f};
        // The picture takes the template's scale so that it matches the size of what will be
        // placed; a cell without a template uses 0.6.
        if (GameObject* tmpl = item.Get()) pv->transform().SetLocalScale(tmpl->transform().localScale());
        else pv->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
        pv->transform().SetPosition({p.x, p.y, 0});
    }
    preview_ = pv;
    Spawner::SetCameraMovement(false);
}

void SpawnCell::OnDrag(const PointerEventData& e)
{
    if (ScrollRect* scroll = scrolling_.Get()) {
        scroll->OnDrag(e);
        return;
    }
    if (GameObject* pv = preview_.Get()) {
        Vector2 p = EventWorld(e);
        pv->transform().SetPosition({p.x, p.y, 0});
    }
    // Attached during the drag so that SpawnAt finds the campaign entry when the pointer is
    // released.
    if (campaignObject && Spawner::Instance) Spawner::Instance->SelectCampaignObject(campaignObject.Get());
}

void SpawnCell::OnEndDrag(const PointerEventData& e)
{
    if (ScrollRect* scroll = scrolling_.Get()) {
        scroll->OnEndDrag(e);
        // Cleared so that the next drag on this cell decides anew between scrolling and taking the
        // item.
        scrolling_.Reset();
        return;
    }
    if (!preview_.WasSet()) return;  // this drag never picked the item up
    if (Spawner* s = Spawner::Instance) s->SpawnAt(EventWorld(e));
    if (GameObject* pv = preview_.Get()) Destroy(pv);
    preview_.Reset();
    // Panning comes back at once here, whatever SpawnAt returned.
    Spawner::SetCameraMovement(true);
    // SpawnAt hides the description only when it places a template, so it is hidden here for
    // custom and refused items too.
    if (DescriptionManager::Instance) DescriptionManager::Instance->HideDescription();
}

void SpawnCell::OnDestroy()
{
    // The preview is an object of its own, so a cell destroyed in the middle of a drag has to
    // remove it.
    if (GameObject* pv = preview_.Get()) Destroy(pv);
}

void SpawnCell::Describe(TypeBuilder<SpawnCell>& t)
{
    t.Field("item", &SpawnCell::item);
    t.Field("cell", &SpawnCell::cell);
    t.Field("campaignObject", &SpawnCell::campaignObject);
    t.Field("isCustom", &SpawnCell::isCustom);
}

}  // namespace plinthar
