#pragma once

namespace plinthar {

/// Registers the main menu, its save list and settings, and builds "MainMenu".
void RegisterFrontendTypes();

}  // namespace plinthar
