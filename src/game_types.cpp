#include "game_types.h"

#include "platform/core/scene.h"
#include "platform/platform.h"

#include "ads/ads_types.h"
#include "campaign/campaign_types.h"
#include "catalogue/catalogue_types.h"
#include "core/camera/camera_types.h"
#include "core/world/core_types.h"
#include "core/hud/hud_types.h"
#include "core/menu/manager.h"
#include "creator/creator_types.h"
#include "damage/damage_types.h"
#include "devices/devices_types.h"
#include "devices/machines/machines_types.h"
#include "devices/weapons/weapons_types.h"
#include "frontend/frontend_types.h"
#include "living/living_types.h"
#include "persistence/clipboard.h"
#include "persistence/persistence_types.h"
#include "persistence/save_manager.h"
#include "tools/drag_tool.h"
#include "tools/tools_modes.h"
#include "tools/tools_types.h"

namespace plinthar {

void RegisterGameTypes()
{
    // Each folder's list, in stack order (bottom first): a type may name a base
    // or a record type of its own folder or of one below.
    RegisterGameCoreTypes();       // core/world (with the dialogues)
    RegisterCameraTypes();         // core/camera
    RegisterGameCatalogueTypes();  // catalogue
    RegisterLivingTypes();         // living
    RegisterMenuTypes();           // core/menu
    RegisterToolsTypes();          // tools (with the pointer probes of tools/probes)
    RegisterClickToolTypes();      // tools: tool modes and click tools
    RegisterHudTypes();            // core/hud
    RegisterDamageTypes();         // damage
    RegisterDevicesTypes();        // devices
    RegisterMachinesTypes();       // devices: motors, vehicles and gadgets
    RegisterWeaponsTypes();        // devices/weapons
    RegisterPersistenceTypes();    // persistence
    RegisterCreatorTypes();        // creator
    RegisterCampaignTypes();       // campaign
    RegisterFrontendTypes();       // frontend
    RegisterAdsTypes();            // ads
}

void InstallSceneSetup()
{
    static bool installed = false;
    if (installed) return;
    installed = true;

    // Scenes built by code, engine first, then each folder in stack order.
    InstallPlatformScenes();
    RegisterPeopleYardScene();  // living
    RegisterToolsScenes();      // tools

    // What every world scene gets after it loads when its file lists none, in
    // this order: the player's hands (the "Tools" object), the in-game manager,
    // the tool modes on the hands' object, then the save manager.
    SceneManager::OnSceneLoaded([](const std::string&) { DragTool::AddToWorldScene(); });
    SceneManager::OnSceneLoaded([](const std::string&) { AddManagerToWorldScene(); });
    SceneManager::OnSceneLoaded([](const std::string&) { AddToolModesToWorldScene(); });
    SceneManager::OnSceneLoaded([](const std::string&) { AddCableToolToWorldScene(); });  // devices, beside the tool modes
    SceneManager::OnSceneLoaded([](const std::string&) { SaveManager::AddToWorldScene(); });
    SceneManager::OnSceneLoaded([](const std::string&) { Clipboard::AddToWorldScene(); });
    InstallCreatorScenes();           // creator: the item loader in every sandbox world
    InstallCampaignScenes();          // campaign: the missions of every sandbox world
    SaveManager::ConnectPauseMenu();  // the pause menu saves and restarts through it
    InstallCableUndo();               // devices: undoing a cable removes it whole
    InstallFrontendScenes();          // the main menu, and the stored settings applied in every scene
    InstallAdsScenes();               // the advertisement managers, and the ability tab of a world's catalogue
}

bool RegisterAllTypesOnce()
{
    static bool done = false;
    if (done) return false;
    done = true;
    RegisterPlatformTypes();
    RegisterGameTypes();
    InstallSceneSetup();
    return true;
}

}  // namespace plinthar
