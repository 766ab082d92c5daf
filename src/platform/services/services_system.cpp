#include "platform/services/services_system.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/services/ads.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "platform/services/service_panels.h"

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
    if (options.video == VideoMode::Headless) {
        MobileAds::SetPresenter({});
        FilePicker::SetBrowser({});
    } else {
        InstallAdPlaceholderPanel();
        InstallFileBrowserPanel();
    }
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

void ServicesSystem::EndFrame()
{
    // A flushed write costs milliseconds; a dragged volume slider changes a
    // preference every frame. Write at most once a second (and at the end).
    double now = Time::unscaledTimeAsDouble();
    if (!PlayerPrefs::HasUnsavedChanges() || now - lastPrefsSave_ < kPrefsSaveInterval) return;
    lastPrefsSave_ = now;  // a failed write is not retried every frame either
    PlayerPrefs::Save();
}

void ServicesSystem::SceneUnloaded()
{
    // The panels went with the scene: nothing can answer or close them now.
    FilePicker::Abandon();
    MobileAds::CloseShownAd();
}

}  // namespace plinthar
