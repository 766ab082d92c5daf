#pragma once

namespace plinthar {

/// Registers the types of living things (living state, ragdoll, poses).
void RegisterLivingTypes();
/// The people yard, a scene built by code.
void RegisterPeopleYardScene();

}  // namespace plinthar
