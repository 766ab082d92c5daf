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
/// The items of the current area selection (none when no selection is kept).
std::vector<GameObject*> SelectedItems();
/// The area selection tells the tools where its selected items are read from.
using SelectionSource = std::function<std::vector<GameObject*>()>;
void SetSelectionSource(SelectionSource source);
bool IsHand(GameObject& item);
/// The item's activation component, or nullptr.
Component* ActivationOf(GameObject& item);

}  // namespace plinthar
