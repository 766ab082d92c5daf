/*
 * Runs interstitial and rewarded ads through load, show and close, with callbacks adding words to
 * one list whose final contents prove which events fired and in what order. Loading and showing
 * take time on the test world's clock, so results arrive only as Frames or Step moves it on. The
 * fixture shortens those times and pretends there is a network; single tests then take the network
 * away, close an ad early or destroy it while loading.
 */
#include <gtest/gtest.h>

#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

class AdsTest : public ::testing::Test {
protected:
    test::TestWorld world;  // headless: the offline mode
    std::vector<std::string> events;
    void SetUp() override
    {
        Application::OverrideReachability(int(NetworkReachability::ReachableViaLocalAreaNetwork));
        // Starts from the current settings so that the other fields keep their values. The steps
        // in the tests are chosen around these two times: 0.2 outlasts a load, 0.3 outlasts a
        // showing.
        AdsSettings s = MobileAds::settings();
        s.loadSeconds = 0.1f;
        s.showSeconds = 0.2f;
        MobileAds::Configure(s);
    }
    void TearDown() override { Application::OverrideReachability(-1); }
};

TEST_F(AdsTest, InterstitialEventsComeInOrder)
{
    EXPECT_EQ(MobileAds::settings().mode, AdsMode::Offline);
    MobileAds::Initialize([&] { events.push_back("initialised"); });
    InterstitialAd ad("unit-1");
    ad.OnAdLoaded = [&] { events.push_back("loaded"); };
    ad.OnAdOpening = [&] { events.push_back("opening"); };
    ad.OnAdClosed = [&] { events.push_back("closed"); };
    ad.Show();  // not loaded: nothing
    ad.LoadAd();
    // Three frames are shorter than the 0.1 second load, so the ad is not ready until the step
    // after them.
    world.Frames(3);
    EXPECT_FALSE(ad.IsLoaded());
    world.Step(0.1f);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_TRUE(MobileAds::adShowing());
    EXPECT_FALSE(ad.IsLoaded());  // used up by showing
    world.Step(0.3f);
    EXPECT_FALSE(MobileAds::adShowing());
    // A single "opening" also proves that the Show before loading did nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded", "opening", "closed"}));
}

TEST_F(AdsTest, RewardedInterstitialGivesTheRewardBeforeDismissal)
{
    std::shared_ptr<RewardedInterstitialAd> ad;
    RewardedInterstitialAd::Load("unit-r", [&](std::shared_ptr<RewardedInterstitialAd> a, const std::string& error) {
        // The callback gets either an ad or null with an error text. The pointer is tested here,
        // before the next line moves it away.
        events.push_back(a ? "loaded" : "failed " + error);
        ad = std::move(a);
    });
    world.Step(0.2f);
    ASSERT_TRUE(ad);
    ad->OnAdDidPresentFullScreenContent = [&] { events.push_back("presented"); };
    ad->OnAdDidDismissFullScreenContent = [&] { events.push_back("dismissed"); };
    ad->OnAdFailedToPresentFullScreenContent = [&](const std::string&) { events.push_back("failed to present"); };
    ad->Show([&](const AdReward& r) { events.push_back("reward " + std::to_string(int(r.amount))); });
    world.Frames(1);
    // One frame is well short of the 0.2 second showing, yet the reward is still paid, and before
    // the dismissal.
    ASSERT_TRUE(MobileAds::CloseShownAd());  // the player closes it early
    world.Frames(1);
    // An ad can be shown once. The second Show reports a failure to present and pays no second
    // reward.
    ad->Show([&](const AdReward&) { events.push_back("second reward"); });
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "presented", "reward 1", "dismissed", "failed to present"}));
}

TEST_F(AdsTest, OfflineNothingLoads)
{
    Application::OverrideReachability(int(NetworkReachability::NotReachable));
    InterstitialAd ad("unit-1");
    ad.OnAdFailedToLoad = [&](const std::string& e) { events.push_back("failed: " + e); };
    ad.LoadAd();
    // The two kinds report the same failure differently: the interstitial through its own event
    // with a text, the rewarded ad through a null pointer.
    RewardedInterstitialAd::Load("unit-r", [&](std::shared_ptr<RewardedInterstitialAd> a, const std::string&) {
        events.push_back(a ? "rewarded loaded" : "rewarded failed");
    });
    world.Step(0.3f);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"failed: No network connection", "rewarded failed"}));
}

TEST_F(AdsTest, ThePlaceholderPanelIsOpenedAndItsCloseButtonEndsTheAd)
{
    AdsSettings s = MobileAds::settings();
    // In this mode the presenter shows the ad. The show time is still 0.2 seconds, so the
    // one-second step below proves that time alone does not close it.
    s.mode = AdsMode::Desktop;
    MobileAds::Configure(s);
    std::function<void()> closeButton;
    MobileAds::SetPresenter({[&](const std::string& unit, std::function<void()> close) {
                                 events.push_back("panel " + unit);
                                 closeButton = std::move(close);
                             },
                             [&] { events.push_back("panel hidden"); }});
    InterstitialAd ad("unit-2");
    ad.OnAdClosed = [&] { events.push_back("closed"); };
    ad.LoadAd();
    world.Step(0.2f);
    ad.Show();
    world.Step(1.0f);
    EXPECT_TRUE(MobileAds::adShowing());  // stays until the player closes it
    ASSERT_TRUE(closeButton);
    closeButton();
    world.Frames(1);
    // The presenter's functions refer to this test's locals, so it must be removed before they go
    // out of scope.
    MobileAds::SetPresenter({});
    EXPECT_EQ(events, (std::vector<std::string>{"panel unit-2", "panel hidden", "closed"}));
}

TEST_F(AdsTest, DestroyingAnAdSilencesIt)
{
    auto ad = std::make_unique<InterstitialAd>("unit-1");
    ad->OnAdLoaded = [&] { events.push_back("loaded"); };
    ad->LoadAd();
    // The load is still pending here. The step runs past its 0.1 seconds, when a load that was not
    // cancelled would call back.
    ad.reset();
    world.Step(0.3f);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace plinthar
