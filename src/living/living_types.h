#pragma once

namespace plinthar {

/// Registers the types of living things (living state, ragdoll, poses) and the
/// people test yard scene.
void RegisterLivingTypes();

}  // namespace plinthar
