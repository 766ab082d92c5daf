#pragma once
// The automation-script commands of the catalogue (registered as "catalogue"):
//
//   catalogue tab TAB          open a tab: 0..8 or Props, Entity, Energy, Weapon, Food,
//                              Pyrotechnics, Medicine, Vehicle, Cloth
//   catalogue mode 0|1         tap mode or drag mode for every cell
//   catalogue pick NAME        open the item's tab, scroll its cell into view and tap it
//                              (tap mode: then press in the world to place it)
//   catalogue drag NAME X Y    open the item's tab, scroll its cell into view and drag it
//                              onto the world point X Y, releasing there (drag mode)
//   catalogue undo             the undo key
#include <string>
#include <vector>

namespace plinthar {

bool RunCatalogueScriptCommand(const std::vector<std::string>& words, std::string& error);
void RegisterCatalogueScriptCommands();

}  // namespace plinthar
