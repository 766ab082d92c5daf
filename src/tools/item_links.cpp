/*
 * Answers questions about an item by asking its components, reaching the item component and its
 * parent field by registered name instead of by C++ type. PhysicalObjectOn is the lookup shared by
 * the hit test and the recorded parent.
 */
#include "tools/item_links.h"

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tools/raycast_controller.h"

namespace plinthar {

namespace {
// The sandbox core's item component, looked up by its registered name.
Component* PhysicalObjectOn(GameObject& go)
{
    return go.GetComponent("PhysicalObject");
}
}  // namespace

// The collider's own object wins over its body's object, so an item nested under another body is
// picked itself.
GameObject* DraggableItemAt(const PointerHit& hit)
{
    if (!hit.collider) return nullptr;
    GameObject& own = hit.collider->gameObject();
    if (PhysicalObjectOn(own)) return &own;
    if (hit.rigidbody && PhysicalObjectOn(hit.rigidbody->gameObject())) return &hit.rigidbody->gameObject();
    return nullptr;
}

Rigidbody2D* RigidbodyOf(GameObject& item)
{
    return item.GetComponent<Rigidbody2D>();
}

Transform* RecordedParent(GameObject& item)
{
    Component* po = PhysicalObjectOn(item);
    const TypeInfo* info = po ? po->type() : nullptr;
    const FieldInfo* f = info ? info->FindField("parent") : nullptr;
    // Null when the item component, the field or a codec that can read references is absent.
    if (!f || !f->codec->refGet) return nullptr;
    return dynamic_cast<Transform*>(f->codec->refGet(f->address(po)));
}

std::vector<GameObject*> SelectedItems()
{
    return {};
}

bool IsHand(GameObject& item)
{
    return item.GetComponent("HandBehaviour") != nullptr;
}

Component* ActivationOf(GameObject& item)
{
    return item.GetComponent("Activate");
}

}  // namespace plinthar
