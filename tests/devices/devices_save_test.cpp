// Devices in a saved world: a lamp that was on comes back on, a button is not
// pressed again, a blood bag keeps its content.
#include <gtest/gtest.h>

#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/switches.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

template <class T> T* FirstOf(const std::string& name)
{
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent()) return t->gameObject().GetComponent<T>();
    return nullptr;
}

TEST(DevicesSave, ALampThatWasOnComesBackOnAndAButtonIsNotPressedAgain)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto lamp = world.Spawn("Lamp", {0, 1});
    auto button = world.Spawn("PushButton", {-2, 1});
    auto bag = world.Spawn("BloodBag", {2, 1});
    world.Frames(2);
    lamp.Get<Activate>().CallActivate();
    button.Get<Activate>().CallActivate();
    bag.Get<BloodBagBehaviour>().blood = 30;
    world.Frames(2);
    ASSERT_TRUE(lamp.Get<FlashlightBehaviour>().isEnabled);
    ASSERT_TRUE(button.Get<Activate>().isEnabled);

    SaveData captured;
    SaveHandler::GetValues(captured, "Circuit", {"Save"}, false);
    test::RebuildFrom(world, captured);
    world.Frames(2);

    auto* lampBack = FirstOf<FlashlightBehaviour>("Lamp");
    auto* buttonBack = FirstOf<Activate>("PushButton");
    auto* bagBack = FirstOf<BloodBagBehaviour>("BloodBag");
    ASSERT_TRUE(lampBack && buttonBack && bagBack);
    EXPECT_TRUE(lampBack->isEnabled);
    EXPECT_TRUE(lampBack->GetComponent<Activate>()->isEnabled);
    EXPECT_FALSE(buttonBack->isEnabled);  // a button's press is never replayed
    EXPECT_FLOAT_EQ(bagBack->blood, 30);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace plinthar
