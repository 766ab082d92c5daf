#pragma once
// The in-game panels of the desktop services, built on the UI toolkit:
// the advertisement placeholder (a full-screen panel with a close button) and
// the file browser that answers file-picker requests. The services system
// installs both when the game has a window or an off-screen surface.
#include <string>

namespace plinthar {

/// Shows shown advertisements as a placeholder canvas named "AdPlaceholder"
/// (its button: "AdPlaceholder/Panel/Close").
void InstallAdPlaceholderPanel();
/// Answers file-picker requests with a browser canvas named "FileBrowser":
/// rows under "FileBrowser/Panel/List/Viewport/Content" (a row per sub-folder,
/// then per matching file; ".." goes up), and "FileBrowser/Panel/Cancel".
void InstallFileBrowserPanel();
/// The folder the browser opens in first (the player's pictures or home folder).
void SetFileBrowserFolder(const std::string& folder);

/// The "ServicePanels" sample scene: a canvas "Demo" whose buttons
/// "Demo/Panel/ShowAd" and "Demo/Panel/Pick" open the two panels, and whose
/// label "Demo/Panel/Result" tells what came back.
void BuildServicePanelsDemo();

}  // namespace plinthar
