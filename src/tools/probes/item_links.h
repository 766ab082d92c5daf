#pragma once
// What the tools need to know about a placed item: whether it can be dragged,
// its body, the parent it was created under, whether it is a hand or can be
// switched on, and which items are selected.
#include <functional>
#include <vector>

namespace plinthar {

class Component;
class GameObject;
class Rigidbody2D;
class Transform;
struct PointerHit;

/// The placed item the probe found (the collider's object, or its body's), or
/// nullptr when what lies under the pointer is not a placed item.
GameObject* DraggableItemAt(const PointerHit& hit);
/// The item's own rigid body, or nullptr.
Rigidbody2D* RigidbodyOf(GameObject& item);
/// The parent the item was created under (nullptr: the scene root).
Transform* RecordedParent(GameObject& item);
/// The items of the current area selection that still exist (Selecting::selectedObjects).
std::vector<GameObject*> SelectedItems();
bool IsHand(GameObject& item);
/// The item's activation component, or nullptr.
Component* ActivationOf(GameObject& item);

}  // namespace plinthar
