#pragma once

namespace plinthar {

/// Registers the campaign's types: missions, campaign levels, tutorials and level props.
void RegisterCampaignTypes();
/// Scene set-up: the mission manager of every sandbox world scene.
void InstallCampaignScenes();

}  // namespace plinthar
