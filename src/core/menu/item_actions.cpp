// The Manager's object actions. Delete, freeze, activate, gravity and
// collision act on the area selection when there is one; the person and
// animal actions run the rows living/ put into the menu table.
#include "core/menu/item_actions.h"

#include <algorithm>

#include "catalogue/spawner.h"
#include "core/camera/camera_move.h"
#include "core/menu/device_fields.h"
#include "core/menu/manager.h"
#include "core/world/context_menu_hooks.h"
#include "core/world/menu_rows.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/selectable.h"
#include "tools/probes/item_links.h"
#include "tools/probes/pointer_effects.h"

namespace plinthar {

// The activation component is called through its registered operation name, so its concrete type
// is not needed here. False means that no component was found and nothing ran; true says only that
// the call was made.
bool SwitchActivation(GameObject& item)
{
    Component* activation = ActivationOf(item);
    if (!activation) return false;
    Registry::Invoke(activation, "Activate.CallActivate"_op);
    return true;
}

// The selection holds references that can outlive their items, so entries that are gone or already
// being destroyed are skipped. The fallback tests the filtered result: a selection of three dead
// entries plus a hit yields just the hit. The returned pointers are raw, so use them at once and
// do not store them.
std::vector<GameObject*> ActionGroup(GameObject* hit)
{
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& r : Selecting::selectedObjects)
        if (GameObject* go = r.Get(); go && !go->IsDestroying()) out.push_back(go);
    if (out.empty() && hit) out.push_back(hit);
    return out;
}

std::vector<GameObject*> Manager::Group() const { return ActionGroup(hitObject.Get()); }

void Manager::AllowSelectAndDrag()
{
    // ChangeSize clears this flag while the slider moves; the actions that call this method set it
    // again.
    PointerSelectBlock::canWork = true;
    AllowDragging();  // not while a window holds the permissions closed
}

void Manager::Delete()
{
    // Delete walks the selection itself instead of calling Group(), because the clean-up depends
    // on which source supplied the items. If the selection held only dead entries this stays false
    // and the held item is deleted instead.
    bool any = false;
    for (const Ref<GameObject>& r : Selecting::selectedObjects)
        if (GameObject* go = r.Get(); go && !go->IsDestroying()) {
            Destroy(go);
            any = true;
        }
    if (any) {
        // Cleared only after the loop, since erasing inside it would disturb the iteration.
        Selecting::selectedObjects->clear();
    } else if (GameObject* item = hitObject.Get()) {
        // The spawner's record is dropped before the item is destroyed, while the pointer can
        // still be compared. The manager's own spawner comes first, then the global one; with
        // neither, the item is still destroyed.
        if (Spawner* sp = spawner ? spawner.Get() : Spawner::Instance) {
            auto& list = sp->spawned;
            list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<GameObject>& r) { return r == item; }),
                       list.end());
        }
        Destroy(item);
    }
    hitObject.Reset();
    AllowSelectAndDrag();
}

// Each body is toggled by its own state, so a mixed selection swaps: static items become dynamic
// and dynamic ones static. Any type other than Static turns Static first and comes back as
// Dynamic. Items without a body are passed over.
void Manager::Freeze()
{
    for (GameObject* go : Group())
        if (auto* rb = go->GetComponent<Rigidbody2D>())
            rb->SetBodyType(rb->bodyType == RigidbodyType2D::Static ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
    hitObject.Reset();
    AllowSelectAndDrag();
}

// The result of SwitchActivation is ignored, so items without an activation component simply stay
// as they are.
void Manager::Activate()
{
    for (GameObject* go : Group())
        SwitchActivation(*go);
    hitObject.Reset();
    AllowSelectAndDrag();
}

void Manager::OffGravity()
{
    for (GameObject* go : Group()) {
        auto* rb = go->GetComponent<Rigidbody2D>();
        if (!rb) continue;
        auto* p = go->GetComponent<PhysicalObject>();
        // A scale of exactly 0 means gravity is off. An item with startGravity 0.5 goes 0.5, 0,
        // 0.5 on successive presses; a body without a PhysicalObject comes back at 1. An item
        // whose startGravity is 0 stays at 0.
        rb->SetGravityScale(rb->gravityScale == 0 ? (p ? p->startGravity : 1.f) : 0.f);
    }
    AllowSelectAndDrag();
}

void Manager::DisableCollision()
{
    // The held item must be a physical object even when the selection supplies the items to
    // change.
    if (!hitObject || !hitObject->GetComponent<PhysicalObject>()) return;
    for (GameObject* go : Group()) {
        auto* p = go->GetComponent<PhysicalObject>();
        // The layer itself is the on/off state. An item with startLayer 9 goes to 14 and then back
        // to 9; without a PhysicalObject it returns to layer 0.
        go->layer = go->layer == kNoCollisionLayer ? (p ? p->startLayer : 0) : kNoCollisionLayer;
    }
}

void Manager::Follow()
{
    // A follow started by the control host is ended first, so that two owners do not steer the
    // camera.
    if (ControlHost::Instance && ControlHost::Instance->isFollowing) ControlHost::Instance->StopFollow();
    CameraMove* move = CameraMove::instance.Get();
    FollowCamera* follow = move ? move->followCamera.Get() : nullptr;
    GameObject* item = hitObject.Get();
    if (move && follow && item) {
        // The same entry starts and stops: following is ended only when the camera already targets
        // this very item, while choosing another item moves the target to it. canMove is the
        // inverse of following, so both branches must set it.
        if (!(follow->target == &item->transform())) {
            move->canMove = false;
            follow->target = &item->transform();
            follow->SetEnabled(true);
            if (followButton) followButton->gameObject().SetActive(true);
        } else {
            move->canMove = true;
            follow->SetEnabled(false);
            follow->target.Reset();
            follow->isFollowing = false;
            move->isFollowing = false;
            HideFollowButton();
        }
    }
    hitObject.Reset();
    AllowSelectAndDrag();
}

// Needs no held item, since it drops whatever the camera targets. The button is hidden even when
// there is no camera to release.
void Manager::StopFollow()
{
    CameraMove* move = CameraMove::instance.Get();
    if (FollowCamera* follow = move ? move->followCamera.Get() : nullptr) {
        follow->target.Reset();
        follow->isFollowing = false;
    }
    if (move) {
        move->canMove = true;
        move->isFollowing = false;
    }
    HideFollowButton();
}

void Manager::SetPose(const std::string& pose) { MenuRows::Choose(kPoses, hitObject.Get(), pose); }

void Manager::Flip(GameObject* obj)
{
    if (obj) ItemMirrors::Flip(*obj);
}

void Manager::FlipObject() { Flip(hitObject.Get()); }

void Manager::Reverse()
{
    // The motors own the row (a wheel turns the other way, a conveyor runs back).
    MenuRows::Run(MenuSlot::kReverse, hitObject.Get());
}

void Manager::NextDisplayData() { MenuRows::Run(kNextDisplay, hitObject.Get()); }

void Manager::NextVariable()
{
    // Found by registered type name; any item without this component is left alone.
    if (Component* animal = ComponentNamed(hitObject.Get(), "ChickenBehaviour"_type)) Registry::Invoke(animal, "ChickenBehaviour.NextVariable"_op);
}

void Manager::ChangeMode() { MenuRows::Run(kComparatorMode, hitObject.Get()); }

void Manager::DisableScript()
{
    if (Component* c = toDisable.Get()) c->SetEnabled(!c->enabled());
}

void Manager::TurnBool() { MenuRows::Run(kWalk, hitObject.Get()); }

void Manager::ExportFluid(int value)
{
    Component* bag = ComponentNamed(hitObject.Get(), "BloodBagBehaviour"_type);
    bool* connected = FieldOf<bool>(bag, "BloodBagBehaviour.connected"_field);
    bool* pushing = FieldOf<bool>(bag, "BloodBagBehaviour.isPushing"_field);
    bool* pulling = FieldOf<bool>(bag, "BloodBagBehaviour.isPulling"_field);
    // FieldOf accepts a null component, so this one test covers a missing bag, a missing or
    // differently typed field, and a bag that is not connected.
    if (!connected || !*connected || !pushing || !pulling) return;
    // Pushing and pulling exclude each other, so every valid case writes both flags. A pushing bag
    // given 1 ends with isPulling true and isPushing false; 2 clears both.
    switch (value) {
    case 0: *pushing = true; *pulling = false; break;
    case 1: *pulling = true; *pushing = false; break;
    case 2: *pushing = *pulling = false; break;
    default: break;
    }
}

void Manager::Inspect() { MenuRows::Run(kInspect, hitObject.Get()); }

void Manager::ControlHuman() { MenuRows::Run(kControlHuman, hitObject.Get()); }

void Manager::ControlAnimal() { MenuRows::Run(kControlAnimal, hitObject.Get()); }

}  // namespace plinthar
