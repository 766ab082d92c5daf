#include "core/core_types.h"

#include "core/world_controller.h"
#include "platform/core/type_registry.h"

namespace plinthar {

// Every type of the sandbox core, in one list.
void RegisterGameCoreTypes()
{
    Registry::RegisterEnum<WorldType>("WorldType", std::vector<std::string>{"Ground", "Space", "Sea", "MainMenu"});
    Registry::RegisterEnum<GameType>("GameType", std::vector<std::string>{"Sandbox", "Campaign"});
    Registry::Register<WorldController>("WorldController");
}

}  // namespace plinthar
