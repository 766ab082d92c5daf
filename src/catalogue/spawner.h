#pragma once
// Spawner: places the chosen catalogue item into the world at the pointer,
// keeps the undo list of what the player placed and owns the category tabs.
// SpawnCell: the drag handlers of a catalogue cell in drag mode.
#include <functional>
#include <memory>
#include <vector>

#include "core/world/world_state.h"
#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_event.h"

namespace plinthar {

class AudioClip;
class Camera;
class Cell;
class ScrollRect;
class Text;

/// A campaign inventory entry being placed (the campaign provides it).
class CampaignEntry {
public:
    virtual ~CampaignEntry() = default;
    /// Takes one placement from the entry: false when none is left; else the
    /// count goes down, its display is refreshed and the entry is remembered as placed.
    virtual bool TakeOne() = 0;
    /// Marks a placed copy as this entry's (and keeps the player from activating it).
    virtual void MarkPlaced(GameObject& copy) = 0;
};

/// An armed rewarded ability (the advertising subsystem provides it).
class RewardAbility {
public:
    virtual ~RewardAbility() = default;
    virtual GameObject* reward() const = 0;  // the template placed
    /// The ability was used: its button is interactable again and it is no longer selected.
    virtual void Used() = 0;
};

/// Custom items (the item loader provides it): choosing and placing one.
class CustomItemHost {
public:
    static inline Published<CustomItemHost> s;
    virtual ~CustomItemHost() = default;
    /// Chooses the custom item of `cell`; false when it cannot be placed.
    virtual bool SelectCustom(Cell& cell) = 0;
    virtual bool HasSelection() const = 0;
    /// Places the chosen custom item at `position`, clears the choice; the copy or nullptr.
    virtual GameObject* SpawnCustom(Vector3 position) = 0;
    /// The drag preview of a custom cell, or nullptr for the plain picture preview.
    virtual GameObject* MakePreview(Cell& cell, Vector3 position) = 0;
};

class Spawner final : public Component, public SpawnerHost {
public:
    static inline PublishedAs<Spawner, &SpawnerHost::Instance> Instance;
    /// The undo key is allowed (dialogues close it).
    static inline WorldField<&WorldState::canDelete> canDelete;
    /// Undo of a pin or a cable: each handler returns true when the entry was
    /// one of its kind and has removed its parts (the entry itself is destroyed afterwards).
    using UndoHandler = std::function<bool(GameObject& entry)>;
    static std::vector<UndoHandler> undoHandlers;
    /// Brings back an entry the undo key took off; returns the new entry, or
    /// nullptr when it cannot come back (what it hung on is gone).
    using Remake = std::function<GameObject*()>;
    /// Says how to bring back a pin or a rope (an empty Remake: not its kind).
    /// Anything else comes back as a copy of the template it is named after.
    using RedoMaker = std::function<Remake(GameObject& entry)>;
    static std::vector<RedoMaker> redoMakers;

    int currentMode = 1;                 // 0 = tap a cell then press in the world, 1 = drag a cell into the world
    Ref<GameObject> selectedObject;      // the template chosen for placing
    std::vector<Ref<GameObject>> spawned;  // the undo list, oldest first
    std::vector<Remake> redoList;          // what the undo key took off, oldest first
    Ref<Camera> cam;
    Ref<GameObject> itemList, entityList, energeticList, weaponList, foodList, pyrotechnicList, medicineList,
        vehicleList, clothList, abilityList;  // the catalogue tabs' lists
    Ref<GameObject> favouritesList, searchList;  // tabs 10 and 11: the favourites and the search results
    std::vector<Ref<ScrollRect>> scrollbar;   // every scroll view of the catalogue
    Ref<GameObject> infoCell, toolInfoCell;   // hover information boxes
    Ref<Text> itemName, itemDescription, toolName, toolDescription;

    /// Chooses a catalogue item; `description` is its localisation key.
    void Select(GameObject* item, const std::string& description);
    void SelectCustom(Cell& cell);
    /// Attaches a campaign entry (a component implementing CampaignEntry) to the next placement.
    void SelectCampaignObject(Component* entry);
    /// Arms a rewarded ability (a component implementing RewardAbility); nullptr disarms.
    void SetAbility(Component* ability);
    /// Places the chosen item at the pointer / at a world point. Returns the copy, or nullptr.
    GameObject* Spawn();
    GameObject* SpawnAt(Vector2 worldPoint);
    void SpawnSelected() { Spawn(); }
    /// Removes the last entry of the undo list, then every entry named "Empty".
    void Undo();
    /// Brings back what the last undo took off (Ctrl+Y, Ctrl+Shift+Z).
    void Redo();
    /// A new placement (an item, a pin, a rope): onto the undo list; nothing is left to redo.
    void AddPlaced(GameObject* go);
    /// Takes an object off the undo list (it was deleted or destroyed).
    void RemoveSpawned(GameObject* go) override;

    void OpenItemList();
    void OpenEntityList();
    void OpenEnergeticList();
    void OpenWeaponList();
    void OpenFoodList();
    void OpenPyrotechnicList();
    void OpenMedicineList();
    void OpenVehicleList();
    void OpenClothList();
    void OpenAbilityList();
    static constexpr int kTabCount = 12;
    /// The list shown for a tab index (0 Props .. 9 abilities, 10 favourites,
    /// 11 search results), or nullptr.
    GameObject* ListOfTab(int tab) const;
    void OpenTab(int tab);
    /// The tab open now, -1 when none.
    int openTab() const;

    /// Switches camera panning off or on (does nothing without a camera mover).
    static void SetCameraMovement(bool on);
    /// The pointer in world coordinates (z = 0).
    Vector2 PointerWorld() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Spawner>& t);

private:
    Routine CameraBackOn();
    void OpenList(GameObject* list);
    std::shared_ptr<AudioClip> buttonClick, undoSound;
    Ref<Component> campaignObject;   // the campaign entry attached to the next placement
    Ref<Component> currentAbility;   // the armed rewarded ability
    bool countsPlacements_ = false;  // placements are counted for advertising
};

class SpawnCell final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<GameObject> item;            // the template (none for custom items)
    Ref<Cell> cell;
    Ref<Component> campaignObject;   // the campaign entry, if any
    bool isCustom = false;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<SpawnCell>& t);

    /// The preview while a drag is on, else nullptr.
    GameObject* preview() const { return preview_.Get(); }

private:
    Ref<GameObject> preview_;
    Ref<ScrollRect> scrolling_;      // a drag along the grid scrolls it instead
};

}  // namespace plinthar
