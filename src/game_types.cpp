#include "game_types.h"

#include "catalogue/catalogue_types.h"
#include "core/core_types.h"

namespace plinthar {

void RegisterGameTypes()
{
    // Each game subsystem's list is called here, in subsystem order.
    RegisterGameCoreTypes();
    RegisterGameCatalogueTypes();
}

}  // namespace plinthar
