// Devices in a saved world: a lamp that was on comes back on, a button is not
// pressed again, a blood bag keeps its content.
#include <gtest/gtest.h>

#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/logic/logic_devices.h"
#include "devices/logic/sensors.h"
#include "devices/switches.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Walks every Transform and returns the T of the first object that has this exact name and no
// parent, so a child sharing the name is passed over. The search stops at that root: the result is
// null when no root has the name, and also when the one found carries no T. That is why the tests
// assert on the pointers before reading through them.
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
    // CallActivate only leaves a request behind; frames have to run before the lamp and the button
    // have really switched.
    world.Frames(2);
    // Both devices must be on at the moment of capture. Otherwise the button found off after the
    // load would prove nothing about presses being dropped.
    ASSERT_TRUE(lamp.Get<FlashlightBehaviour>().isEnabled);
    ASSERT_TRUE(button.Get<Activate>().isEnabled);

    SaveData captured;
    SaveHandler::GetValues(captured, "Circuit", {"Save"}, false);
    test::RebuildFrom(world, captured);
    world.Frames(2);

    // The devices are looked up again by name, because the handles from Spawn were taken before
    // the world was rebuilt.
    auto* lampBack = FirstOf<FlashlightBehaviour>("Lamp");
    auto* buttonBack = FirstOf<Activate>("PushButton");
    auto* bagBack = FirstOf<BloodBagBehaviour>("BloodBag");
    ASSERT_TRUE(lampBack && buttonBack && bagBack);
    EXPECT_TRUE(lampBack->isEnabled);
    EXPECT_TRUE(lampBack->GetComponent<Activate>()->isEnabled);
    EXPECT_FALSE(buttonBack->isEnabled);  // a button's press is never replayed
    // 30 was written by hand before the capture, so finding it here shows that the content came
    // through the save.
    EXPECT_FLOAT_EQ(bagBack->blood, 30);
    // The time scale is shared by the whole process, so it is put back to 1 for the tests that
    // follow.
    Time::SetTimeScale(1);
}

TEST(DevicesSave, CircuitDevicesComeBackWithTheirValuesModesAndOnOffState)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto countdown = world.Spawn("Timer", {-4, 1});
    auto pulse = world.Spawn("PulseTimer", {-3, 1});
    auto comparator = world.Spawn("Comparator", {-2, 1});
    auto number = world.Spawn("ValueContainer", {-1, 1});
    auto words = world.Spawn("TextContainer", {0, 1});
    auto generator = world.Spawn("Generator", {1.5f, 1});
    auto display = world.Spawn("Display", {3, 1});
    auto sensor = world.Spawn("MotionSensor", {4.5f, 1});
    world.Frames(2);
    // The timer gets a value but no request, so it has to come back set to 5 and still off.
    countdown.Get<TimerBehaviour>().time = 5;
    pulse.Get<TimerBehaviour>().graphicTime = 1.2f;
    // Two mode changes, to be found again as currentMode 2 after the load.
    comparator.Get<ComparatorBehaviour>().ChangeMode();
    comparator.Get<ComparatorBehaviour>().ChangeMode();
    number.Get<ValueContainerBehaviour>().value = 42;
    words.Get<TextContainerBehaviour>().text = "hello there";
    generator.Get<GeneratorBehaviour>().force = 100;
    // Each of the five gets a single request. It leaves the pulse timer on but the display off, so
    // the save has to carry both states.
    for (auto* s : {&pulse, &comparator, &generator, &display, &sensor}) s->Get<Activate>().CallActivate();
    world.Frames(3);
    ASSERT_TRUE(pulse.Get<TimerBehaviour>().isEnabled);
    ASSERT_FALSE(display.Get<Display>().isEnabled);

    SaveData captured;
    SaveHandler::GetValues(captured, "Circuit", {"Save"}, false);
    test::RebuildFrom(world, captured);
    world.Frames(3);

    auto* countdownBack = FirstOf<TimerBehaviour>("Timer");
    auto* pulseBack = FirstOf<TimerBehaviour>("PulseTimer");
    auto* comparatorBack = FirstOf<ComparatorBehaviour>("Comparator");
    auto* numberBack = FirstOf<ValueContainerBehaviour>("ValueContainer");
    auto* wordsBack = FirstOf<TextContainerBehaviour>("TextContainer");
    auto* generatorBack = FirstOf<GeneratorBehaviour>("Generator");
    auto* displayBack = FirstOf<Display>("Display");
    auto* sensorBack = FirstOf<MotionSensorBehaviour>("MotionSensor");
    ASSERT_TRUE(countdownBack && pulseBack && comparatorBack && numberBack && wordsBack && generatorBack && displayBack && sensorBack);
    EXPECT_EQ(countdownBack->time, 5);
    // Restoring the time must not start a timer that was never switched on.
    EXPECT_FALSE(countdownBack->isEnabled);
    EXPECT_FLOAT_EQ(pulseBack->graphicTime, 1.2f);
    EXPECT_TRUE(pulseBack->isEnabled);
    EXPECT_EQ(comparatorBack->currentMode, 2);
    EXPECT_TRUE(comparatorBack->isEnabled);
    EXPECT_FLOAT_EQ(numberBack->value, 42);
    EXPECT_EQ(wordsBack->text, "hello there");
    EXPECT_FLOAT_EQ(generatorBack->force, 100);
    EXPECT_TRUE(generatorBack->isEnabled);
    // A load that simply switched on whatever it restored would fail here.
    EXPECT_FALSE(displayBack->isEnabled);
    EXPECT_TRUE(sensorBack->isEnabled);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace plinthar
