#pragma once

namespace plinthar {

/// Registers the component and record types of the sandbox core, and its enumerations.
void RegisterGameCoreTypes();

}  // namespace plinthar
