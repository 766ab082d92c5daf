#include "persistence/persistence_types.h"

#include "persistence/save_manager.h"
#include "platform/core/type_registry.h"

namespace plinthar {

void RegisterPersistenceTypes()
{
    Registry::Register<SaveManager>("SaveManager");
    SaveManager::InstallInWorldScenes();
}

}  // namespace plinthar
