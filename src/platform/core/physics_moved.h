#pragma once
// Transforms placing a physics body or a static collider (see Transform::WatchForPhysics)
// that changed since the physics last caught up with game code: a query then moves only
// the bodies at or under them. Only the transform, its object and the physics layer use it.
#include <vector>

#include "platform/core/math.h"

namespace plinthar {
class Transform;
}

namespace plinthar::detail {

/// Each watched transform changed since the last ClearPhysicsMoved, once, oldest first.
const std::vector<Transform*>& PhysicsMoved();
/// The physics has caught up with every transform: the list starts again.
void ClearPhysicsMoved();
/// A transform going away leaves the list.
void ForgetPhysicsMoved(const Transform* t);
/// The physics shows a body at the pose it simulated, having caught up with the body
/// itself: the move joins the list only when the transform was listed already or places
/// other bodies or static colliders below it (they may be behind now).
void SetPoseForPhysics(Transform& t, Vector3 position, float degrees);

}  // namespace plinthar::detail
