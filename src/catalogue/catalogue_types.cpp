#include "catalogue/catalogue_types.h"

#include "catalogue/item.h"
#include "platform/core/type_registry.h"

namespace plinthar {

// Every type of the catalogue and the spawner, in one list.
void RegisterGameCatalogueTypes()
{
    Registry::RegisterEnum<category>("category", std::vector<std::string>{"Props", "Entity", "Energy", "Weapon", "Food", "Fluid",
                                                                          "Pyrotechnics", "Medicine", "Vehicle", "Cloth"});
    Registry::Register<Item>("Item");
}

}  // namespace plinthar
