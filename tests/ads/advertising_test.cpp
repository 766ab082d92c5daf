// Advertising in a sandbox world: the placement schedule and its cooldown, the
// warning label, the meteorite ability with its countdown refill, and offline
// play, where nothing is requested and the game goes on.
#include <gtest/gtest.h>

#include "ads/advertising.h"
#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "support/player.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Each test gets a fresh world that counts as online. The reachability override is static and
// would outlive the test, so TearDown ends it with -1, also after a test that went offline.
class Advertising : public ::testing::Test {
protected:
    test::TestWorld world;
    void SetUp() override { Online(true); }
    void TearDown() override { Application::OverrideReachability(-1); }

    static void Online(bool on)
    {
        Application::OverrideReachability(int(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : NetworkReachability::NotReachable));
    }
    void Enter()
    {
        world.world().LoadSceneNow("Ground");
        world.Frames(3);
        // Copies the current settings and changes just the two times, so the rest stay as
        // configured. The steps in the tests rely on these values: 0.3 s covers the load of 0.1 s,
        // and 1 s covers the show time of 0.2 s.
        AdsSettings s = MobileAds::settings();
        s.loadSeconds = 0.1f;
        s.showSeconds = 0.2f;
        MobileAds::Configure(s);
        ASSERT_TRUE(AdvertisementManager::Instance);
        ASSERT_TRUE(Spawner::Instance);
    }
    // The player places a crate from the catalogue, as a tap on its cell and one in the world.
    void Place(int n = 1)
    {
        // Selects anew before every spawn. The x position runs from -5 to 4 and then repeats: for
        // i = 12 it is 12 % 10 - 5 = -3, the same spot as for i = 2.
        for (int i = 0; i < n; ++i) {
            Spawner::Instance->Select(Templates::Find("Crate"), "");
            Spawner::Instance->SpawnAt({float(i % 10) - 5, 4});
        }
    }
    AdvertisementManager& manager() { return *AdvertisementManager::Instance; }
};

TEST_F(Advertising, PlacementsRequestThenShowAndTheCooldownHoldsTheNext)
{
    Enter();
    EXPECT_EQ(manager().spawnedTarget, 15);
    Place(14);
    EXPECT_EQ(manager().spawnedObjects, 14);
    Place();  // the 15th only requests one
    EXPECT_FALSE(MobileAds::adShowing());
    EXPECT_EQ(manager().spawnedObjects, 0);
    // Read before the next placements, since reaching the target draws a new one.
    const int next = manager().spawnedTarget;
    EXPECT_GE(next, 5);
    EXPECT_LE(next, 9);
    world.Step(0.3f);  // loaded by now
    Place(next);
    world.Frames(1);
    EXPECT_TRUE(MobileAds::adShowing()) << "the trigger after the request shows it";
    EXPECT_TRUE(manager().cooldown);

    // Within 60 s nothing is requested or shown, and placements are not counted against it.
    world.Step(1);
    ASSERT_FALSE(MobileAds::adShowing()) << "the stand-in closes itself headless";
    // Twenty placements are more than the highest later target of 9, so an ad would be due here if
    // the cooldown did not hold it back.
    Place(20);
    world.Frames(2);
    EXPECT_FALSE(MobileAds::adShowing());
    world.Step(60);
    EXPECT_FALSE(manager().cooldown);
}

TEST_F(Advertising, TheWarningCountsDownTheLastPlacements)
{
    Enter();
    TextWarningAD* label = FindObjectOfType<TextWarningAD>(true);
    ASSERT_NE(label, nullptr);
    struct Case { int placed; std::string shown; };
    // The counts are measured against the first target of 15: 10 leaves five to go and shows
    // nothing, 13 leaves "2", and 14 leaves only the last one, shown as "AD".
    const Case cases[] = {{10, ""}, {13, "2"}, {14, "AD"}};
    for (const Case& c : cases) {
        // Places only the difference, here 10, then 3, then 1, because all cases share one world.
        // The rows must therefore stay in rising order and below 15, where the counter starts
        // again at 0.
        Place(c.placed - manager().spawnedObjects);
        world.Step(0.15f);
        EXPECT_EQ(label->_Count_Text->text, c.shown) << c.placed << " placed";
    }
    // The count still stands at 14, which showed "AD" a moment ago, so the empty text can only
    // come from the lost connection.
    Online(false);
    world.Step(0.15f);
    EXPECT_EQ(label->_Count_Text->text, "") << "offline the label stays empty";
}

TEST_F(Advertising, TheMeteoriteRefillsAfterTheCountdownAndFallsWhereThePlayerPresses)
{
    Enter();
    RewardAdButton* ability = FindObjectOfType<RewardAdButton>(true);
    ASSERT_NE(ability, nullptr);
    ASSERT_NE(ability->reward(), nullptr) << "the meteorite template";
    Spawner::Instance->OpenTab(9);
    world.Frames(2);
    EXPECT_EQ(ability->TryCount(), 0);
    EXPECT_EQ(ability->_tryText->text, "AD");
    ability->_adButton->Press();
    ASSERT_TRUE(ability->_adPanel->activeSelf()) << "no tries: the countdown opens";
    // After 2.5 s the panel is still counting, and after 6 s in all it has closed and the tries
    // have gone from 0 to 5. The text is searched for the digit, so other words may stand around
    // it.
    world.Step(2.5f);
    EXPECT_NE(ability->_adPanel->GetComponent<ADPanel>()->_timerText->text.find("2"), std::string::npos);
    world.Step(3.5f);
    EXPECT_FALSE(ability->_adPanel->activeSelf());
    EXPECT_EQ(ability->TryCount(), 5);
    EXPECT_TRUE(ability->_coolDownFlag);

    // Armed, the next press in the world drops a meteorite there and takes a try.
    ability->_adButton->Press();
    // The try is spent when the button arms the ability, 5 to 4, before anything falls. The button
    // then stays locked until the drop, so a second press cannot spend another try on the same
    // meteorite.
    EXPECT_EQ(ability->TryCount(), 4);
    EXPECT_TRUE(ability->selected);
    EXPECT_FALSE(ability->_adButton->IsInteractable());
    test::Tap(world, {2, 3});
    world.Frames(2);
    EXPECT_EQ(test::CountNamed("Meteorite"), 1);
    EXPECT_FALSE(ability->selected);
    EXPECT_TRUE(ability->_adButton->IsInteractable());

    // The cooldown runs out over 60 s.
    world.Step(62);
    EXPECT_FALSE(ability->_coolDownFlag);
}

TEST_F(Advertising, OfflineNothingIsRequestedAndTheAbilitySaysSo)
{
    // Goes offline before the scene loads, so the managers and the ability never see a connection
    // in this test.
    Online(false);
    Enter();
    RewardAdButton* ability = FindObjectOfType<RewardAdButton>(true);
    ASSERT_NE(ability, nullptr);
    Spawner::Instance->OpenTab(9);
    world.Step(1.5f);
    EXPECT_EQ(ability->_nameText->text, "No Internet");
    EXPECT_FALSE(ability->_adButton->IsInteractable());
    // Online, 40 placements would pass the first target of 15 and several later ones of at most 9.
    Place(40);
    world.Step(1);
    EXPECT_FALSE(MobileAds::adShowing());
    EXPECT_FALSE(manager().cooldown);
    EXPECT_EQ(test::CountNamed("Crate"), 40) << "every placement went through";
}

TEST_F(Advertising, TheManagersLiveForTheRunAndStayOne)
{
    Enter();
    AdvertisementManager* first = AdvertisementManager::Instance;
    // Three placements stay well below the target of 15, so the counter is not set back and its
    // value can be compared after the scene change.
    Place(3);
    world.world().LoadSceneNow("Sea");
    world.Frames(3);
    EXPECT_EQ(AdvertisementManager::Instance.Get(), first);
    EXPECT_EQ(manager().spawnedObjects, 3) << "counters are kept across scenes";
    // The second scene must not add its own copies beside the managers that came along from the
    // first.
    EXPECT_EQ(FindObjectsOfType<AdvertisementManager>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<AdmobManager>(true).size(), 1u);
}

}  // namespace
}  // namespace plinthar
