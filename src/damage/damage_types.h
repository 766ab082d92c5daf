#pragma once

namespace plinthar {

/// Registers the damage and environment types: the zones.
void RegisterDamageTypes();

}  // namespace plinthar
