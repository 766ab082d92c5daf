#pragma once

namespace plinthar {

/// Registers the tools' components: pointer probes, hover effects, the drag tool.
void RegisterToolsTypes();
/// Registers the scenes built by code: "ToolsYard", a ground world to try the tools in.
void RegisterToolsScenes();

}  // namespace plinthar
