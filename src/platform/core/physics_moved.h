#pragma once
// Transforms placing a physics body or a static collider (see Transform::WatchForPhysics)
// that changed since the physics last caught up with game code: a query then moves only
// the bodies at or under them. Only the transform, its object and the physics layer use it.
#include <vector>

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

}  // namespace plinthar::detail
