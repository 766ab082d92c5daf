/*
 * Makes the catalogue's record type, its components and the category enum known to the type
 * registry under text names, then adds the script commands, all from one call.
 */
#include "catalogue/catalogue_types.h"

#include "catalogue/button_info.h"
#include "catalogue/catalogue_panel.h"
#include "catalogue/catalogue_script.h"
#include "catalogue/cell.h"
#include "catalogue/description_manager.h"
#include "catalogue/inventory.h"
#include "catalogue/item.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/spawner.h"
#include "platform/core/type_registry.h"

namespace plinthar {

// Every type of the catalogue and the spawner, in one list.
void RegisterGameCatalogueTypes()
{
    // Each string is the registered name of one enumerator. Fluid is named here too, although
    // Inventory::PanelFor has no panel for it, so a Fluid record can be described but
    // Inventory::MakeCell logs it and makes no cell.
    Registry::RegisterEnum<category>("category", {
        {"Props", category::Props}, {"Entity", category::Entity}, {"Energy", category::Energy},
        {"Weapon", category::Weapon}, {"Food", category::Food}, {"Fluid", category::Fluid},
        {"Pyrotechnics", category::Pyrotechnics}, {"Medicine", category::Medicine},
        {"Vehicle", category::Vehicle}, {"Cloth", category::Cloth}});
    Registry::Register<Item>("Item");
    Registry::Register<Cell>("Cell");
    Registry::Register<NewItemUnlock>("NewItemUnlock");
    Registry::Register<ButtonInfo>("ButtonInfo");
    Registry::Register<DescriptionManager>("DescriptionManager");
    Registry::Register<Spawner>("Spawner");
    Registry::Register<SpawnCell>("SpawnCell");
    Registry::Register<Inventory>("Inventory");
    Registry::Register<CatalogueTab>("CatalogueTab");
    Registry::Register<CatalogueSearch>("CatalogueSearch");
    Registry::Register<FavouritePress>("FavouritePress");
    RegisterCatalogueScriptCommands();
}

}  // namespace plinthar
