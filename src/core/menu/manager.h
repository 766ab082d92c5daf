#pragma once
// Manager: the in-game manager of a world scene. It owns the context menu that
// opens beside the pointer when an item is held for 0.75 s or pressed twice
// within 0.25 s, decides which entries the menu shows for that item and carries
// out every object action: delete, freeze, activate, follow, gravity,
// collision, flip, resize, the value, text and angle dialogues, reversing,
// display pages, animal variants, blood bags, inspecting, walking, poses and
// taking control. Delete, freeze, activate, gravity and collision act on the
// whole area selection when there is one. It also holds the permission flags
// that stop player input while a dialogue or the slider window is open, the
// "F" activation key, the frame cap and the delayed start of sounds.
#include <string>
#include <vector>

#include "core/world/world_state.h"
#include "core/world/game_hooks.h"
#include "core/world/menu_rows.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class Button;
class Camera;
class ScrollRect;
class Scrollbar;
class Slider;
class Spawner;
class Text;
template <class T> class TypeBuilder;

class Manager final : public Component, public ContextMenuHost, public MenuSlot {
public:
    /// The scene's manager, published when it wakes (null outside a world scene).
    static inline PublishedAs<Manager, &ContextMenuHost::s> s;
    /// The context menu panel is open.
    static inline WorldField<&WorldState::contextMenuOpened> contextMenuOpened;

    static constexpr int kEntryCount = MenuSlot::kCount;  // slots of `buttons`
    static constexpr float kHoldSeconds = 0.75f;    // real seconds a press is held to open the menu
    static constexpr float kHoldSlack = 0.09f;      // metres the item may move during the hold
    static constexpr int kFrameCap = 61;            // frames per second
    static constexpr float kSoundDelaySeconds = 1.75f;  // game seconds before sound effects start
    static constexpr int kNoCollisionLayer = 14;    // items whose collision was switched off

    // Entry positions in `buttons` are the menu's slots (MenuSlot::kDelete ...).

    Ref<GameObject> advancedPanel;          // the context menu panel (built by code when the scene has none)
    std::vector<Ref<GameObject>> buttons;   // the 25 entries in slot order; an empty slot is none
    std::vector<Ref<Text>> translator;      // label of each entry (none for an empty slot)
    std::vector<Ref<GameObject>> cashButtons;  // shown for a moment at start-up so their first draw is done early
    Ref<Button> followButton;               // stops the camera following; shown while it follows an item
    Ref<GameObject> sliderChangePanel;      // the slider window: resizing and a graphic timer's value
    Ref<Slider> sizeSlider;
    bool sliderChange = false;              // the slider edits a graphic timer (true) or the size (false)
    Vector3 startSize{1, 1, 1};             // (s, s, s), s = the item's start size, when the resize window opened
    Ref<Spawner> spawner;
    Ref<Camera> cam;

    // Entry actions: all act on hitObject (or the selection) and do nothing without one.
    void Delete();
    void Freeze();
    void SetPose(const std::string& pose);
    void Activate();
    void Follow();
    void OffGravity();
    void DisableCollision();
    /// Opens the angle dialogue (`setAngle`) or the value/text dialogue the item asks for.
    void UseDialogue(bool setAngle);
    /// The apply handler of that dialogue.
    void ApplyDialogue(const std::string& type, bool setAngle);
    /// Opens the slider window: "Resize" or "Value" (a graphic timer's time).
    void OpenSliderChange(const std::string& value);
    /// The slider's value-changed handler.
    void ChangeSize();
    void CloseWindow(GameObject* window);
    void SliderChangeDone();
    void ResizeCancel();
    void Reverse();
    void NextDisplayData();
    void NextVariable();
    void FlipObject();
    void ChangeMode();
    void DisableScript();
    void TurnBool();
    /// Blood bag: 0 push, 1 pull, 2 stop; other values do nothing.
    void ExportFluid(int value);
    void Inspect();
    void ControlHuman();
    void ControlAnimal();
    void StopFollow();

    // Menu control.
    Routine ContextMenu(Transform& item, Vector3 pressPosition) override;
    void ShowContextMenu() override;
    void HideContextMenu();
    void HideFollowButton() override;
    /// Escape on the slider window: cancels it as its Cancel button does.
    bool CancelSliderWindow() override;
    bool CloseContextMenu() override;

    /// Mirrors an item: a person mirrors its whole body, a dummy itself, anything
    /// else its local scale x (the mirrors of core/world/menu_rows.h).
    static void Flip(GameObject* obj);
    /// Stops player input while a window is open; OpenPermissions lets it in again.
    static void ClosePermissions();
    static void OpenPermissions();

    /// The label key an entry shows now ("" for an empty slot).
    std::string LabelOf(int entry) const;
    /// Whether an entry is shown now.
    bool EntryShown(int entry) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Manager>& t);

private:
    void BuildMenu();
    void BuildSliderWindow();
    void BindSliderWindow();
    void BuildFollowButton();
    void ConfigureEntries(GameObject& item);
    void SetLabel(int entry, const std::string& key);
    void ShowEntry(int entry, bool on);
    void AllowSelectAndDrag();
    std::vector<GameObject*> Group() const;
    Routine ShowCashButtons();
    Routine StartSounds();

    Ref<Component> toDisable;               // the component DisableScript switches
    Ref<ScrollRect> contextScrollRect;
    Ref<Scrollbar> contextScrollbar;
    Ref<GameObject> dialogueTarget;         // the item the open dialogue or slider window edits
    Vector3 menuCameraAt;                   // camera position when the menu opened
    Ref<GameObject> menuItem;               // the item the open menu is for
    bool menuHasItem = false;               // the open menu was opened for an item
};

/// Registers the in-game manager's types.
void RegisterMenuTypes();
/// Scene set-up (run after each scene load, see InstallSceneSetup): a world
/// scene that lists no manager gets one.
void AddManagerToWorldScene();

}  // namespace plinthar
