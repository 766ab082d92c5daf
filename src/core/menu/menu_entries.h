#pragma once
// Which entries the menu shows for an item and what they say: the rows the
// menu itself fills (the general actions and the devices it reaches by type
// name). People and animals add theirs from living/.
namespace plinthar {

/// Adds the menu's own rows to the menu table (safe to call again).
void AddMenuRows();

}  // namespace plinthar
