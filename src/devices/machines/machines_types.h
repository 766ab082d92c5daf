#pragma once

namespace plinthar {

/// Registers the motors, vehicles and the other gadgets, and their menu rows.
void RegisterMachinesTypes();

}  // namespace plinthar
