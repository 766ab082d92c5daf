#pragma once
// The main menu's mod list: one entry per mod folder, with its thumbnail,
// name, description and author.

namespace plinthar {

class GameObject;
class ModLoader;

/// Fills a main-menu panel with the mod list and its loader; the loader lists
/// the mods folder when it starts.
ModLoader* BuildModsPanel(GameObject* panel);

}  // namespace plinthar
