#pragma once
// The custom items' types (item files, the loader, the creators, the collider
// editor) and what every world scene gets from them.

namespace plinthar {

/// Registers the types of this folder.
void RegisterCreatorTypes();
/// Every sandbox world with a catalogue gets the item loader; saved worlds
/// dress their custom items again; the mods folder is prepared.
void InstallCreatorScenes();

}  // namespace plinthar
