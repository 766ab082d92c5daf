#pragma once

namespace plinthar {

/// The advertising types, in one list.
void RegisterAdsTypes();
/// Every scene gets the run's advertisement managers; a world with a catalogue
/// gets the meteorite ability's tab, its countdown panel and the warning label.
void InstallAdsScenes();

}  // namespace plinthar
