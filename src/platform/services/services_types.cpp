#include "platform/core/script_commands.h"
#include "platform/platform.h"
#include "platform/services/services_script.h"

namespace plinthar {

// Every component type of this layer, in one list (the services layer has
// none), and its script commands.
void RegisterServicesTypes()
{
    for (const char* name : {"pick", "ad"}) RegisterScriptCommand(name, RunServicesScriptCommand);
}

}  // namespace plinthar
