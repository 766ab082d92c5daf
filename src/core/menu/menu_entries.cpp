/*
 * Fills the menu table with the manager's own entries, each tying a slot and label key to optional
 * functions that decide whether it shows, what it says and what it does. The show and label
 * functions examine the item they are given. The actions ignore that argument and call the current
 * Manager, whose methods work on its held item or the selection, so the held item must be set
 * before an action runs. Devices are reached by registered type and field names, which keeps their
 * classes out of this code. A mirror for dummies is registered alongside the rows.
 */
#include "core/menu/menu_entries.h"

#include "core/camera/camera_move.h"
#include "core/menu/device_fields.h"
#include "core/menu/manager.h"
#include "core/world/menu_rows.h"
#include "core/world/physical_object.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

namespace {

using Action = void (Manager::*)();

/// A row whose entry runs one of the manager's actions.
MenuRow ManagerRow(int slot, const char* key, Action action)
{
    MenuRow row;
    row.slot = slot;
    row.key = key;
    // The manager is looked up on each run instead of being captured, because the row stays in the
    // table while the manager belongs to a scene. With no manager the action does nothing.
    row.action = [action](GameObject*) {
        if (Manager* m = Manager::s) (m->*action)();
    };
    return row;
}

// An item without a PhysicalObject counts as None, so the callers can compare types without a null
// test.
ObjectType TypeOf(GameObject& item)
{
    auto* p = item.GetComponent<PhysicalObject>();
    return p ? p->objectType : ObjectType::None;
}

// The type is captured by value, so the returned predicate stays valid after this call ends.
std::function<bool(GameObject&)> OfType(ObjectType type)
{
    return [type](GameObject& item) { return TypeOf(item) == type; };
}

// Null when the item has no blood bag or the field is not a bool. The pointer leads into the live
// component, so read it at once.
bool* BagFlag(GameObject& item, std::string_view name)
{
    return FieldOf<bool>(ComponentNamed(&item, "BloodBagBehaviour"_type), name);
}

}  // namespace

void AddMenuRows()
{
    using S = MenuSlot;
    MenuRows::Add(ManagerRow(S::kDelete, "Delete", &Manager::Delete));

    MenuRow freeze = ManagerRow(S::kFreeze, "Freeze", &Manager::Freeze);
    // The label names what the next press will do, using the same Static test as Freeze. It looks
    // at this item alone, although the action may toggle a whole selection; an item without a body
    // reads "Freeze".
    freeze.label = [](GameObject& item) {
        auto* rb = item.GetComponent<Rigidbody2D>();
        return std::string(rb && rb->bodyType == RigidbodyType2D::Static ? "Unfreeze" : "Freeze");
    };
    MenuRows::Add(std::move(freeze));

    MenuRows::Add(ManagerRow(S::kActivate, "Activate", &Manager::Activate));

    MenuRow follow = ManagerRow(S::kFollow, "Follow", &Manager::Follow);
    // Compares transforms just as Manager::Follow does, so the label and the toggle agree. Without
    // a follow camera it reads "Follow".
    follow.label = [](GameObject& item) {
        FollowCamera* f = CameraMove::instance ? CameraMove::instance->followCamera.Get() : nullptr;
        return std::string(f && f->target == &item.transform() ? "Stop Follow" : "Follow");
    };
    MenuRows::Add(std::move(follow));

    MenuRows::Add(ManagerRow(S::kGravity, "Gravity", &Manager::OffGravity));

    MenuRow resize;
    resize.slot = S::kResize;
    resize.key = "Resize";
    // Items without a PhysicalObject pass, because their type is None. OpenSliderChange repeats
    // this test before it opens the window.
    resize.shows = [](GameObject& item) { return TypeOf(item) != ObjectType::NonScalable; };
    resize.action = [](GameObject*) {
        if (Manager* m = Manager::s) m->OpenSliderChange("Resize");
    };
    MenuRows::Add(std::move(resize));

    MenuRows::Add(ManagerRow(S::kFlip, "Flip", &Manager::FlipObject));

    MenuRow angle(S::kSetAngle, "Set angle");
    angle.action = [](GameObject*) {
        if (Manager* m = Manager::s) m->UseDialogue(true);
    };
    MenuRows::Add(std::move(angle));

    MenuRows::Add(MenuRow(S::kClose, "Close"));  // the entry only closes the menu

    MenuRow collision = ManagerRow(S::kCollision, "Disable collision", &Manager::DisableCollision);
    // Reads the same layer that DisableCollision toggles, so the two must keep using one constant.
    collision.label = [](GameObject& item) {
        return std::string(item.layer == Manager::kNoCollisionLayer ? "Enable collision" : "Disable collision");
    };
    MenuRows::Add(std::move(collision));

    // Slot 10 is left free.

    MenuRow value(S::kValue, "Change value");
    value.shows = [](GameObject& item) {
        const ObjectType t = TypeOf(item);
        return t == ObjectType::ChangeValue || t == ObjectType::ChangeForce || t == ObjectType::ChangeText;
    };
    // The last branch catches everything else, which is right only while the show test above
    // admits just these three types. Extend both together.
    value.label = [](GameObject& item) {
        const ObjectType t = TypeOf(item);
        return std::string(t == ObjectType::ChangeValue ? "Change value"
                           : t == ObjectType::ChangeForce ? "Change force"
                                                           : "Change text");
    };
    value.action = [](GameObject*) {
        if (Manager* m = Manager::s) m->UseDialogue(false);
    };
    MenuRows::Add(std::move(value));

    // The display's page and the comparator's mode are rows of the devices (slots 13 and 15).

    MenuRow variant = ManagerRow(S::kNextVariant, "Next variant", &Manager::NextVariable);
    // At least one element is required, which rules out both an empty list (0) and a missing field
    // (-1).
    variant.shows = [](GameObject& item) { return ListSize(ComponentNamed(&item, "ChickenBehaviour"_type), "ChickenBehaviour.variables"_field) >= 1; };
    MenuRows::Add(std::move(variant));

    // The number is the command ExportFluid switches on, and busy names the flag that hides the
    // row while it is set. Stop has no such flag.
    struct Blood { int slot; const char* key; int value; std::string_view busy; };
    for (const Blood& b : {Blood{S::kBloodPush, "Push blood", 0, "BloodBagBehaviour.isPushing"_field},
                           Blood{S::kBloodPull, "Pull blood", 1, "BloodBagBehaviour.isPulling"_field},
                           Blood{S::kBloodStop, "Stop blood", 2, {}}}) {
        MenuRow row(b.slot, b.key);
        // Copied out of the loop element, which is gone when the menu later calls the lambda.
        const std::string_view busy = b.busy;
        // A bag with isPushing set hides "Push blood" but still offers pull and stop. A flag that
        // cannot be read counts as not set, so the row stays visible. The connection is not tested
        // here; ExportFluid does that.
        row.shows = [busy](GameObject& item) {
            if (!ComponentNamed(&item, "BloodBagBehaviour"_type)) return false;
            bool* flag = busy.empty() ? nullptr : BagFlag(item, busy);
            return !(flag && *flag);
        };
        const int v = b.value;
        row.action = [v](GameObject*) {
            if (Manager* m = Manager::s) m->ExportFluid(v);
        };
        MenuRows::Add(std::move(row));
    }

    MenuRow timer(S::kGraphicTimer, "Change time");
    timer.shows = OfType(ObjectType::GraphicTimer);
    timer.action = [](GameObject*) {
        // "Value" must match the string OpenSliderChange compares with; an unknown string opens
        // nothing.
        if (Manager* m = Manager::s) m->OpenSliderChange("Value");
    };
    MenuRows::Add(std::move(timer));

    // A dummy mirrors its own joints.
    ItemMirrors::Add("dummy", [](GameObject& item) {
        // True is returned only once the joints have been reversed; false tells that the item is
        // not a dummy and was left untouched.
        Component* dummy = ComponentNamed(&item, "Dummy"_type);
        if (!dummy) return false;
        Registry::Invoke(dummy, "Dummy.ReverseJoints"_op);
        return true;
    });
}

}  // namespace plinthar
