#include "game_types.h"

#include "platform/platform.h"

#include "catalogue/catalogue_types.h"
#include "core/camera/camera_types.h"
#include "core/world/core_types.h"
#include "core/hud/hud_types.h"
#include "core/menu/manager.h"
#include "frontend/frontend_types.h"
#include "living/living_types.h"
#include "persistence/persistence_types.h"
#include "tools/tools_modes.h"
#include "tools/tools_types.h"

namespace plinthar {

void RegisterGameTypes()
{
    // Each game subsystem's list is called here, in subsystem order.
    RegisterGameCoreTypes();
    RegisterCameraTypes();
    RegisterHudTypes();
    RegisterGameCatalogueTypes();
    RegisterToolsTypes();
    RegisterLivingTypes();
    RegisterMenuTypes();
    RegisterClickToolTypes();
    RegisterPersistenceTypes();
    RegisterFrontendTypes();
}

bool RegisterAllTypesOnce()
{
    static bool done = false;
    if (done) return false;
    done = true;
    RegisterPlatformTypes();
    RegisterGameTypes();
    return true;
}

}  // namespace plinthar
