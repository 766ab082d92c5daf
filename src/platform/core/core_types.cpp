#include "platform/core/engine.h"
#include "platform/platform.h"

namespace plinthar {

// Every component type of the engine core, in one list.
void RegisterCoreTypes()
{
    Registry::Register<UpdateManager>("UpdateManager");
}

}  // namespace plinthar
