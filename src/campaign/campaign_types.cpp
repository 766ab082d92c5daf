/*
 * Registers the campaign's types group by group for lookup by name, and hooks scene loading so
 * that a mission manager can be added after each load.
 */
#include "campaign/campaign_types.h"

#include "campaign/campaign_level.h"
#include "campaign/level_props.h"
#include "campaign/missions.h"
#include "campaign/tutorials.h"
#include "platform/core/scene.h"

namespace plinthar {

void RegisterCampaignTypes()
{
    RegisterMissionTypes();
    RegisterCampaignLevelTypes();
    RegisterTutorialTypes();
    RegisterLevelPropTypes();
}

void InstallCampaignScenes()
{
    SceneManager::OnSceneLoaded([](const std::string&) { MissionManager::AddToWorldScene(); });
}

}  // namespace plinthar
