#pragma once
// The flags of one world: what the player may do at this moment, what the
// tools and dialogues are doing. They live exactly as long as the engine's
// world (a test's world, or the game's), so nothing leaks from one world into
// the next. Managers keep their documented names as accessors:
// `DragTool::canDrag = false` and `if (Selecting::canWork)` read and write the
// field here.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace plinthar {

class GameObject;

/// Which placement tool the HUD has chosen.
enum class PlacementMode : int32_t { None, Move, Pin, FixedPin, Rope, DataCable, FixedCable, BloodCable };

class WorldState final : public WorldAttachment {
public:
    /// The state of the world that exists now, made on first use.
    static WorldState& Current();

    // The permission switches: cleared while a dialogue or slider window is open.
    bool canDelete = true;     // the undo key and delete tool may remove items
    bool canDrag = true;       // a drag may start
    bool useTools = true;      // the HUD's click tools work
    bool selectingCanWork = true;  // area selection may start
    bool permissionsClosed = false;  // a window holds the switches above closed

    bool cameraBlocked = false;      // the press began over UI: the camera does not pan
    bool cameraZooming = false;      // a pinch is in progress
    bool paused = false;             // the pause menu is open
    bool contextMenuOpened = false;  // the context menu is shown
    bool dialogueActive = false;     // the input or confirmation dialogue is open
    bool dialogueSaved = false;      // the save dialogue has just saved
    bool statsShown = false;         // the stats panel shows a living thing
    bool pointerActivateCanWork = true;     // hover panels may show
    bool pointerSelectBlockCanWork = true;  // hovering a blocking element stops drags
    bool robotLimit = true;          // blood and wound marks are limited in number
    bool hinted = false;             // a hint is shown now
    std::string currentHint;         // the id of the hint shown now ("" = none)
    std::set<std::string> createdHints;  // hint ids already shown in this world
    PlacementMode placement = PlacementMode::Move;
    std::string pinType = "default";
    // Placement tools: at most one is set.
    bool moveTool = true, pinTool = false, fixedPinTool = false, ropeTool = false, dataCableTool = false,
         fixedCableTool = false, bloodCableTool = false;  // the kind of the next pin: "default" or "fixed"
    std::vector<Ref<GameObject>> selectedObjects;  // the items of the current area selection

    /// State that a higher folder keeps for this world, made on first use (the
    /// save handler's record to restore, for one).
    template <class T>
    T& Part()
    {
        std::shared_ptr<void>& slot = parts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> parts_;
};

/// A static accessor for one field of the current world's state, so a manager
/// keeps its documented name (`DragTool::canDrag`) without a static of its own.
template <auto Member>
class WorldField {
public:
    using Value = std::remove_reference_t<decltype(std::declval<WorldState&>().*Member)>;
    Value& get() const { return WorldState::Current().*Member; }
    operator Value&() const { return get(); }  // NOLINT: reads like the field it stands for
    Value* operator->() const { return &get(); }
    template <class V = Value>
        requires requires(V& v) { v.begin(); }
    auto begin() const
    {
        return get().begin();
    }
    template <class V = Value>
        requires requires(V& v) { v.end(); }
    auto end() const
    {
        return get().end();
    }
    template <class U>
    bool operator==(const U& v) const
    {
        return get() == v;
    }
    template <class U>
    const WorldField& operator=(U&& v) const
    {
        get() = std::forward<U>(v);
        return *this;
    }
};

/// Clears the permission switches while a dialogue or slider window is open.
void ClosePermissions();
/// Sets them again.
void OpenPermissions();
/// Lets drags start again after something (the pointer over UI, the context
/// menu) held them back, unless a window (dialogue, slider window, pause menu)
/// is open with the permissions closed.
void AllowDragging();

}  // namespace plinthar
