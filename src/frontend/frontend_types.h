#pragma once

namespace plinthar {

/// Registers the main menu's, the save list's and the settings' types.
void RegisterFrontendTypes();
/// Builds "MainMenu" by code and applies the stored settings whenever a scene loads.
void InstallFrontendScenes();

}  // namespace plinthar
