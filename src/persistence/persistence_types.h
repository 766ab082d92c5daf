#pragma once

namespace plinthar {

/// Registers the save manager and lets every world scene save and restore.
void RegisterPersistenceTypes();

}  // namespace plinthar
