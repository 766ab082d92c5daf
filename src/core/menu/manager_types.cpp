#include "core/menu/manager.h"
#include "core/menu/menu_entries.h"
#include "core/world/world_controller.h"
#include "platform/core/engine.h"

namespace plinthar {

void RegisterMenuTypes()
{
    Registry::Register<Manager>("Manager");
    AddMenuRows();
}

void AddManagerToWorldScene()
{
    // Every world scene has the in-game manager: one that lists none gets it,
    // with the context menu built by code.
    WorldController* world = WorldController::Instance;
    if (!world || world->worldType == WorldType::MainMenu) return;
    if (!FindObjectOfType<Manager>(true)) GameObject::Create("Game Manager")->AddComponent<Manager>();
}

}  // namespace plinthar
