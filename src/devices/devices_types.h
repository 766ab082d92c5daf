#pragma once

namespace plinthar {

/// Registers the devices' types (switching, switches, lamps, cables) and adds
/// the cable tool to every world scene's tools.
void RegisterDevicesTypes();

}  // namespace plinthar
