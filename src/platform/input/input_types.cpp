#include "platform/core/script_commands.h"
#include "platform/input/input_script.h"
#include "platform/platform.h"

namespace plinthar {

// Every component type of this layer, in one list (the input layer has none),
// and its script commands.
void RegisterInputTypes()
{
    for (const char* name : {"pointer", "touch", "key", "text", "wheel"}) RegisterScriptCommand(name, RunInputScriptCommand);
}

}  // namespace plinthar
