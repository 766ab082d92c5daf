#include "platform/services/services_system.h"

#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/services/ads.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"

namespace plinthar {

ServicesSystem::ServicesSystem(const PlatformOptions& options)
{
    SetDataFolder(options.dataDir);
    PlayerPrefs::Reload();
    FilePicker::Reset();
    MobileAds::Reset();
    AdsSettings ads;
    ads.mode = options.video == VideoMode::Headless ? AdsMode::Offline : AdsMode::Desktop;
    MobileAds::Configure(ads);
    dropListener_ = Input::AddDropListener([](const std::string& path) { FilePicker::OnFileDropped(path); });
}

ServicesSystem::~ServicesSystem()
{
    Input::RemoveDropListener(dropListener_);
    PlayerPrefs::Save();
}

void ServicesSystem::BeginFrame()
{
    FilePicker::Update();
    MobileAds::Update();
}

void ServicesSystem::EndFrame() { PlayerPrefs::Save(); }

}  // namespace plinthar
