#pragma once
// The list of every live physical object. Physical objects add themselves when
// first enabled and leave it when destroyed; area selection and the tools read it.
#include <vector>

#include "core/world/world_state.h"
#include "platform/core/object.h"

namespace plinthar {

class GameObject;
class PhysicalObject;

class Selecting {
public:
    static std::vector<PhysicalObject*> units;  // plain references, oldest first
    static void Remove(PhysicalObject* p);
    /// The items of the current area selection (empty when there is none).
    static inline WorldField<&WorldState::selectedObjects> selectedObjects;
    /// Area selection may start (cleared while a window is open or the menu is up).
    static inline WorldField<&WorldState::selectingCanWork> canWork;
};

}  // namespace plinthar
