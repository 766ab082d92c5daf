#pragma once
// What the sandbox core asks of managers that other subsystems provide: the
// in-game manager's context menu, the camera mover, the drag tool, the tool
// modes, hints, the stats panel, the water zone, the current mission and the
// advertising placement counter. Each manager implements its interface and
// publishes itself in the static pointer while it exists; callers do nothing
// while a pointer is null.
#include <cmath>
#include <string>

#include "core/world/published.h"
#include "core/world/world_state.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace plinthar {

class Component;
class GameObject;
class LivingBehaviour;
class Transform;

/// The in-game manager: press-and-hold and double press open its context menu.
class ContextMenuHost {
public:
    static inline Published<ContextMenuHost> s;
    virtual ~ContextMenuHost() = default;
    int contextClicks = 0;       // presses within the double-press window
    Ref<GameObject> hitObject;   // the item pressed last
    /// The press-and-hold routine: after the hold time it opens the menu if the
    /// item stayed near `pressPosition`. It runs on the pressed item (which stops
    /// it on release), so after its wait it must reach the manager through `s`
    /// again and the item through a Ref: either may be gone by then.
    virtual Routine ContextMenu(Transform& item, Vector3 pressPosition) = 0;
    /// Opens the menu at once (only while the pointer is over hitObject).
    virtual void ShowContextMenu() = 0;
    /// Hides the follow-camera button.
    virtual void HideFollowButton() = 0;
    /// Cancels the open slider window (resize or timer) as its Cancel button
    /// does; false when none is open.
    virtual bool CancelSliderWindow() { return false; }
    /// Closes the open item menu; false when none is open.
    virtual bool CloseContextMenu() { return false; }
};

/// The camera mover: panning can be switched off while an item is placed.
class CameraHost {
public:
    static inline Published<CameraHost> instance;
    virtual ~CameraHost() = default;
    virtual void SetMovementEnabled(bool on) = 0;
    bool isFollowing = false;      // the follow camera is on
    Ref<Transform> followTarget;   // what it follows
};

/// The drag tool.
class DragHost {
public:
    static inline Published<DragHost> dragTool;
    /// A drag may start (cleared over UI, while a window is open, by some game states).
    static inline WorldField<&WorldState::canDrag> canDrag;
    virtual ~DragHost() = default;
    /// The item being dragged; other subsystems compare with it and end the drag when it goes away.
    Ref<GameObject> draggedObject;
    bool isDrag = false;  // a drag is in progress
    bool grid = false;    // positions snap to whole world units, angles to 15 degrees
    /// An angle the player sets (two-finger turning, the angle dialogue), snapped while the grid is on.
    float SnapAngle(float degrees) const { return grid ? std::round(degrees / 15.f) * 15.f : degrees; }
    /// Ends a drag started while time runs.
    virtual void EndDrag() = 0;
    /// Ends a drag started while time was paused: the carried items get their parents back.
    virtual void EndPauseDrag() {}
};

/// The tool-mode controller.
class ToolsHost {
public:
    static inline Published<ToolsHost> instance;
    virtual ~ToolsHost() = default;
    bool isRopeLike = false;  // the active tool joins items (no context menu by holding)
};

/// Hints shown over the world.
class HintHost {
public:
    static inline Published<HintHost> s;
    virtual ~HintHost() = default;
    virtual void CloseHint() = 0;
};

/// The stats panel of a living item.
class StatsHost {
public:
    static inline Published<StatsHost> controller;
    virtual ~StatsHost() = default;
    Ref<Component> living;  // the living state shown
    /// Inspects `living`, replacing any earlier one.
    virtual void ShowStats(LivingBehaviour* living) = 0;
    virtual void HideStats() = 0;
};

/// The HUD: its element groups and its placement tools.
class HudHost {
public:
    static inline Published<HudHost> Instance;
    virtual ~HudHost() = default;
    /// Shows or hides an element group (0 the tool bar and catalogue, 1 everything).
    virtual void SetActiveUI(bool value, int variable) = 0;
    /// Removes the cable cutters shown over every cable.
    virtual void DestroyCutters() = 0;
    /// Switches to the move tool (its icon and sound), which tells the tool modes.
    virtual void moveTool() = 0;
    /// Hides every placement pointer and switches every placement tool off.
    virtual void DisableAllPointers() = 0;
    virtual void DisableAll() = 0;
};

/// The catalogue of the scene.
class InventoryHost {
public:
    static inline Published<InventoryHost> inventory;
    virtual ~InventoryHost() = default;
    /// The catalogue number of the item named `prefabName` (the last record of that name), or -1.
    virtual int NumberOf(const std::string& prefabName) const = 0;
};

/// The spawner's undo list.
class SpawnerHost {
public:
    static inline Published<SpawnerHost> Instance;
    virtual ~SpawnerHost() = default;
    /// Forgets a placed item that is going away.
    virtual void RemoveSpawned(GameObject* go) = 0;
};

/// The water zone of a sea world.
class WaterZone {
public:
    static inline Published<WaterZone> Instance;
    virtual ~WaterZone() = default;
    float waterLevel = 0;            // world y of the surface
    float depthBeforeSubmerged = 1;  // metres below the surface at which buoyancy is full
    float displacementAmount = 1;    // buoyancy factor
    float drag = 1;                  // slowing of a moving item in the water
};

/// What happened in the world, as the current mission hears it. Each
/// subsystem reports its own events with ReportMission; the mission decides
/// whether it counts (its kind, its item) and by how much.
enum class MissionEvent {
    PhysicalDamage,  // a living thing took damage: name = its item, amount = the damage
    FireDamage,      // a burning object took fire damage: name, amount
    Height,          // an object's height this frame: name, amount = its y
    Spawned,         // an item was placed from the catalogue: name = its template
    Destroyed,       // a breakable object broke or burnt down: name
    Saved,           // a world was saved
    FireOut,         // a fire was put out: name = the burning object
    Tapped,          // a tap activation of a device: name
    ButtonPressed,   // a pressure button was pressed: name
    TimerFinished,   // a countdown timer ran out: name
    PulseFired,      // a pulse timer fired: name
    Exploded,        // a bomb went off (and once more for each bomb it set off): name
    Dressed,         // a piece of clothing was put on: name = the cloth, other = the wearer
    Value,           // a named event ("Pin", "Plate break", "Blood push" ...): name, amount where it has one
};

/// The current mission.
class MissionHost {
public:
    /// The one current mission, or nullptr.
    static inline Published<MissionHost> currentMission;
    virtual ~MissionHost() = default;
    virtual void Report(MissionEvent event, const std::string& name, float amount, const std::string& other) = 0;
    /// False when a report of `event` could not count now: a reporter that would
    /// report every frame (heights) asks first.
    virtual bool Hears(MissionEvent) { return true; }
};

/// Tells the current mission, if any, of an event.
inline void ReportMission(MissionEvent event, const std::string& name = {}, float amount = 0, const std::string& other = {})
{
    if (MissionHost* m = MissionHost::currentMission) m->Report(event, name, amount, other);
}

/// The advertising manager's placement counter.
class AdsHost {
public:
    static inline Published<AdsHost> s;
    virtual ~AdsHost() = default;
    /// One more item placed; checks the target for an interstitial.
    virtual void CountPlacement() = 0;
};

}  // namespace plinthar
