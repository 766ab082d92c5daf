#pragma once

namespace plinthar {

/// Registers the tools' components: pointer probes, hover effects, the drag tool.
void RegisterToolsTypes();

}  // namespace plinthar
