#include "game_types.h"

#include "core/camera_types.h"
#include "tools/tools_types.h"

namespace plinthar {

void RegisterGameTypes()
{
    // Each game subsystem's list is called here, in subsystem order.
    RegisterCameraTypes();
    RegisterToolsTypes();
}

}  // namespace plinthar
