#pragma once
// The menu's object actions: delete, freeze, activate, gravity, collision,
// follow, flip and the device actions. The Manager's action methods live in
// item_actions.cpp; the group actions act on the area selection when there is
// one, else on the menu's item.
#include <vector>

namespace plinthar {

class GameObject;

/// Switches the item's activation component; false when it has none.
bool SwitchActivation(GameObject& item);

/// The items a group action works on: the live items of the area selection,
/// or `hit` alone without a selection (nothing without either).
std::vector<GameObject*> ActionGroup(GameObject* hit);

}  // namespace plinthar
