#pragma once

namespace plinthar {

/// Until the real main menu exists, the "MainMenu" scene offers the three
/// sandbox worlds and a quit button, so the game can be played from its start.
void RegisterMenuPlaceholder();

}  // namespace plinthar
