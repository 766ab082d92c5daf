#pragma once
// Small helpers shared across the game.
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace plinthar {

class Component;
class GameObject;
class Transform;

class Utility {
public:
    /// After `time` game seconds switches the ragdoll part's component on again.
    /// Run it with StartRoutine on a component that outlives the wait.
    static Routine HealPart(Ref<Component> part, float time);
    /// A copy of the shared fire template at the target, following it. nullptr
    /// when the scene has no fire template.
    static GameObject* CreateFire(Transform& target);
    /// After `time` real seconds switches camera movement on again.
    static Routine EnableCamera(float time);
};

}  // namespace plinthar
