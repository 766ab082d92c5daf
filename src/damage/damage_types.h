#pragma once

namespace plinthar {

/// Registers the damage and environment types: the zones, destruction and fire.
void RegisterDamageTypes();

}  // namespace plinthar
