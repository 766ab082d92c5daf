#pragma once

namespace plinthar {

/// Registers the guns, bullets, ammunition and sharp things and their enumerations.
void RegisterWeaponsTypes();

}  // namespace plinthar
