#pragma once

namespace plinthar {

/// Registers the catalogue's and the spawner's types and their script commands.
void RegisterGameCatalogueTypes();

}  // namespace plinthar
