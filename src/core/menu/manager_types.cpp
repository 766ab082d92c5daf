#include "core/menu/manager.h"
#include "core/world/world_controller.h"
#include "platform/core/engine.h"
#include "tools/select_click_tool.h"
#include "tools/tools_modes.h"

namespace plinthar {

void RegisterMenuTypes()
{
    Registry::Register<Manager>("Manager");
    RegisterClickToolTypes();
    // Every world scene has the in-game manager and the tool modes: one that
    // lists none gets them, with the context menu built by code.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    SceneManager::OnSceneLoaded([](const std::string&) {
        WorldController* world = WorldController::Instance;
        if (!world || world->worldType == WorldType::MainMenu ) return;
        if (!FindObjectOfType<Manager>(true)) GameObject::Create("Game Manager")->AddComponent<Manager>();
        if (!FindObjectOfType<Tools>(true)) {
            // Beside the drag tool, where the tool bar looks for it.
            GameObject* tools = GameObject::Find("Tools");
            if (!tools) tools = GameObject::Create("Tools");
            tools->AddComponent<Tools>();
        }
    });
}

}  // namespace plinthar
