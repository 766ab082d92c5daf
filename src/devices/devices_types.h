#pragma once

namespace plinthar {

/// Registers the devices' types (switching, switches, lamps, cables) and their menu rows.
void RegisterDevicesTypes();
/// Undoing a cable removes it whole (with its joint, ends and handle).
void InstallCableUndo();
/// Gives a world scene's tool modes the cable tool (after the tool modes are added).
void AddCableToolToWorldScene();

}  // namespace plinthar
