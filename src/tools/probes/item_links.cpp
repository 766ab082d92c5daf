/*
 * Connects the pointer probe and the drag tool to the item components: which item a hit belongs
 * to, its body, its home parent, the selection and its special parts. The functions keep no state
 * and report a missing part as null, false or an empty list.
 */
#include "tools/probes/item_links.h"

#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

// A collider on a plain child part leads to the item that owns the body.
GameObject* DraggableItemAt(const PointerHit& hit)
{
    if (!hit.collider) return nullptr;
    GameObject& own = hit.collider->gameObject();
    if (own.GetComponent<PhysicalObject>()) return &own;
    if (hit.rigidbody && hit.rigidbody->GetComponent<PhysicalObject>()) return &hit.rigidbody->gameObject();
    return nullptr;
}

// The body recorded by the item comes first; the component on the object is the fallback.
Rigidbody2D* RigidbodyOf(GameObject& item)
{
    auto* po = item.GetComponent<PhysicalObject>();
    if (po && po->rb) return po->rb.Get();
    return item.GetComponent<Rigidbody2D>();
}

// DragTool::FinishDrag puts a carried item back under this parent after a paused drag.
Transform* RecordedParent(GameObject& item)
{
    auto* po = item.GetComponent<PhysicalObject>();
    return po ? po->parent.Get() : nullptr;
}

std::vector<GameObject*> SelectedItems()
{
    std::vector<GameObject*> out;
    // Keeps the selection's order and drops items that are gone or going. On an empty result
    // StartPauseDrag carries just the grabbed item.
    for (const Ref<GameObject>& r : Selecting::selectedObjects)
        if (GameObject* go = r.Get(); go && !go->IsDestroying()) out.push_back(go);
    return out;
}

bool IsHand(GameObject& item)
{
    return item.GetComponent("HandBehaviour"_type) != nullptr;
}

Component* ActivationOf(GameObject& item)
{
    return item.GetComponent("Activate"_type);
}

}  // namespace plinthar
