// Timers, the generator, the comparator, displays, containers and sensors, on
// the game's own device templates wired as a player wires them.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/game_hooks.h"
#include "core/world/menu_rows.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/logic/logic_devices.h"
#include "devices/logic/sensors.h"
#include "devices/switches.h"
#include "living/living_behaviour.h"
#include "core/menu/device_fields.h"
#include "platform/core/code_names.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/templates.h"
#include "platform/render/line_renderer.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/world_text.h"
#include "support/manager_scene.h"

namespace plinthar::test {
namespace {

/// A motor's working speed, as the motor devices keep it.
class TestSpeed final : public Component {
public:
    // Both fields are reached by name in the generator test, as "Speed.speed" and
    // "Speed.startSpeed". A rename here or in Describe has to be matched there.
    float speed = 3;
    float startSpeed = 3;
    // The described names are what FieldOf looks up, so a field left out here could not be found
    // by the generator test, which asserts that both pointers exist.
    static void Describe(TypeBuilder<TestSpeed>& t)
    {
        t.Field("speed", &TestSpeed::speed);
        t.Field("startSpeed", &TestSpeed::startSpeed);
    }
};

/// A laser pointer: its beam is a long thin box that can serve as a detection area.
class TestLaserPointer final : public Component {
public:
    // Holds the beam as an object. The laser test also accepts a component that keeps a sprite in
    // the same field, because another class may already be registered under this name.
    Ref<GameObject> laser;
    static void Describe(TypeBuilder<TestLaserPointer>& t) { t.Field("laser", &TestLaserPointer::laser); }
};

/// The current mission, as it hears the circuit devices.
class HeardEvents final : public MissionHost {
public:
    // Publishing hands out a raw pointer to this object, so the destructor has to reset it. As a
    // local of the test body it is gone before the fixture's world is torn down.
    HeardEvents() { currentMission.Publish(this); }
    ~HeardEvents() override { currentMission.Reset(); }
    // Finished timers and fired pulses are appended in order of arrival, so a test can check
    // sequence as well as names. Of the value reports only the Speedometer's is kept, and each new
    // one overwrites the last. Everything else is dropped.
    void Report(MissionEvent event, const std::string& name, float amount, const std::string&) override
    {
        if (event == MissionEvent::TimerFinished || event == MissionEvent::PulseFired) heard.push_back(name);
        if (event == MissionEvent::Value && name == "Speedometer") lastSpeed = amount;
    }
    std::vector<std::string> heard;
    // Starts at -1 so that "no report yet" cannot be mistaken for a reported speed of 0.
    float lastSpeed = -1;
};

// Fixture for the device tests. Place spawns a template, Wire links two of them, Switch activates
// one and Toggles counts lamp flips, so a device's signals can be read as changes of a lamp wired
// to it.
class LogicTest : public ManagerScene {
protected:
    LogicTest()
    {
        // The registry outlives a single test while this constructor runs for each one, so a name
        // is registered only if it is still free. A component already registered under that name
        // is kept, which is why tests reach these types by name and not by class.
        if (!Registry::Find("Speed")) Registry::Register<TestSpeed>("Speed");
        if (!Registry::Find("LaserPointerBehaviour")) Registry::Register<TestLaserPointer>("LaserPointerBehaviour");
        world.Frames(1);
    }

    // Spawns template `name` at `at`, or returns null if nothing was spawned. By default the root
    // body is made static so the device stays where it was put. Pass false for whatever must fall,
    // roll or be given a velocity.
    GameObject* Place(const std::string& name, Vector2 at, bool frozen = true)
    {
        Spawned s = world.Spawn(name, at);
        if (!s.Alive()) return nullptr;
        if (frozen)
            if (auto* rb = s->GetComponent<Rigidbody2D>()) rb->SetBodyType(RigidbodyType2D::Static);
        return &s.object();
    }
    /// A cable of `kind` from `a` to `b`, made as the tool makes it.
    CableEnds* Wire(const char* kind, Transform& a, Transform& b)
    {
        // The copy is made at the origin, so both line points are moved to the two objects before
        // the ends attach. End 0 belongs to `a` and end 1 to `b`; in these tests a signal cable's
        // sender is passed as `a`.
        GameObject* copy = Instantiate(Templates::Find(kind), Vector3{0, 0, 0}, 0);
        CableEnds* cable = CableEnds::Of(*copy);
        cable->lr->SetPosition(0, a.position());
        cable->lr->SetPosition(1, b.position());
        cable->AttachEnd(0, a);
        cable->AttachEnd(1, b);
        return cable;
    }
    // The result of Find is dereferenced unchecked, so `name` must be a direct match for a child
    // of the template, such as "First Value" or "Output" on the comparator.
    static Transform& Child(GameObject* go, const char* name) { return *go->transform().Find(name); }
    static bool LampOn(GameObject* lamp) { return lamp->GetComponent<FlashlightBehaviour>()->isEnabled; }
    // The same call turns a device on and off again, so a test has to know which state the device
    // is in before it calls this.
    static void Switch(GameObject* device) { device->GetComponent<Activate>()->CallActivate(); }
    /// Runs `seconds` frame by frame; returns how often the lamp changed.
    int Toggles(GameObject* lamp, float seconds)
    {
        int n = 0;
        bool on = LampOn(lamp);
        // Counts one frame per fixed step and rounds to the nearest whole frame. With a step of
        // 0.02 s, 2.9 s gives 145 frames even when the float division lands just below 145, where
        // truncation would lose one.
        const int frames = int(std::lround(seconds / Time::fixedDeltaTime()));
        for (int i = 0; i < frames; ++i) {
            world.Frames(1);
            // The lamp is sampled once per frame, so two flips inside one frame cancel out and
            // count as none.
            if (LampOn(lamp) != on) ++n;
            on = LampOn(lamp);
        }
        return n;
    }
};

// ---- timers ----------------------------------------------------------------------

TEST_F(LogicTest, ACountdownSendsOnceAtZeroThenRestoresItsStartValueAndStaysStopped)
{
    GameObject* timer = Place("Timer", {0, 0});
    GameObject* lamp = Place("Lamp", {2, 0});
    Wire("SignalCable", timer->transform(), lamp->transform());
    auto& t = *timer->GetComponent<TimerBehaviour>();
    // Lets the new cable settle before the timer is set and started.
    world.Frames(2);
    t.time = 3;
    Switch(timer);
    world.Frames(2);
    ASSERT_TRUE(t.isEnabled);
    // The two frames above plus 2.9 s still fall short of the 3 s countdown, and the next 0.2 s
    // carries it past zero. Together the two checks pin the signal to the end of the count.
    EXPECT_EQ(Toggles(lamp, 2.9f), 0);
    EXPECT_EQ(Toggles(lamp, 0.2f), 1);
    EXPECT_TRUE(LampOn(lamp));
    EXPECT_EQ(t.time, 0);
    EXPECT_FALSE(t.isEnabled);
    world.Frames(2);
    // The finished timer shows 0 for a while before its start value comes back. The text is read
    // inside that pause, and the 1 s step below outlasts it.
    EXPECT_EQ(timer->transform().Find("Timer Text")->gameObject().GetComponent<WorldText>()->text, "0");
    world.Step(1);
    EXPECT_EQ(t.time, 3);
    EXPECT_EQ(Toggles(lamp, 5), 0);  // stopped: nothing more
    EXPECT_FALSE(t.isEnabled);
}

TEST_F(LogicTest, ARunningTimersNewValueIsTheStartValueRestoredNotTheRunningCount)
{
    GameObject* timer = Place("Timer", {0, 0});
    auto& t = *timer->GetComponent<TimerBehaviour>();
    t.time = 5;
    world.Frames(1);
    Switch(timer);
    world.Step(1.1f);
    const ValueEdit* edit = ItemEdits::ValueFor(*timer);
    ASSERT_TRUE(edit && edit->number);
    EXPECT_EQ(edit->limit, 3);
    edit->number(*timer, 8);
    // After 1.1 s the count has gone from 5 to 4. An edit made while running leaves that count
    // alone and writes only savedTime, so the present run still has its four seconds to go.
    EXPECT_EQ(t.time, 4);
    EXPECT_EQ(t.savedTime, 8);
    // Five seconds cover the remaining count of 4 and the pause before the restore. What comes
    // back is the edited 8, not the 5 the run began with.
    world.Step(5);
    EXPECT_EQ(t.time, 8);
    edit->number(*timer, 2);  // stopped: the count itself
    EXPECT_EQ(t.time, 2);
}

TEST_F(LogicTest, BadTimesNeitherHangNorRunOnAndTextIsNotANumber)
{
    // 0 or less finishes at once; a huge count just counts; a text leaves the time alone.
    const struct { const char* name; int time; int togglesIn2s; int timeAfter; } kCases[] = {
        {"zero", 0, 1, 0}, {"negative", -7, 1, -7}, {"huge", 2000000000, 0, 1999999998},
    };
    // In 2.2 s the huge count loses two: 2000000000 becomes 1999999998, which still fits an int.
    // The zero and negative timers send exactly once, then hold the value they started with, so -7
    // comes back as -7.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* timer = Place("Timer", {0, 0});
        GameObject* lamp = Place("Lamp", {2, 0});
        Wire("SignalCable", timer->transform(), lamp->transform());
        auto& t = *timer->GetComponent<TimerBehaviour>();
        t.time = c.time;
        world.Frames(1);
        Switch(timer);
        EXPECT_EQ(Toggles(lamp, 2.2f), c.togglesIn2s);
        EXPECT_EQ(t.time, c.timeAfter);
        // Both devices go before the next case, which places new ones at the same spots. The two
        // frames let the removal take effect.
        Destroy(timer);
        Destroy(lamp);
        world.Frames(2);
    }
    GameObject* timer = Place("Timer", {0, 0});
    GameObject* words = Place("TextContainer", {-2, 0});
    GameObject* number = Place("ValueContainer", {-2, 2});
    words->GetComponent<TextContainerBehaviour>()->text = "soon";
    number->GetComponent<ValueContainerBehaviour>()->value = 7;
    Wire("DataCable", words->transform(), timer->transform());
    world.Frames(3);
    auto& t = *timer->GetComponent<TimerBehaviour>();
    // The text does reach the timer's data, but the time keeps the value the template came with,
    // since this test has not set it.
    EXPECT_EQ(t.data, "soon");
    EXPECT_EQ(t.time, 10);
    // The text source is removed first, so that the number is the only data arriving at the timer.
    Destroy(words);
    Wire("DataCable", number->transform(), timer->transform());
    world.Frames(3);
    EXPECT_EQ(t.time, 7);
}

TEST_F(LogicTest, ACountdownWiredToItselfRepeatsFromItsStartValue)
{
    GameObject* timer = Place("Timer", {0, 0});
    GameObject* lamp = Place("Lamp", {2, 0});
    Wire("SignalCable", timer->transform(), lamp->transform());
    // The timer's own finish signal comes back to it as a switch-on, which starts the next run.
    Wire("SignalCable", timer->transform(), timer->transform());
    auto& t = *timer->GetComponent<TimerBehaviour>();
    t.time = 2;
    world.Frames(1);
    Switch(timer);
    EXPECT_EQ(Toggles(lamp, 2.2f), 1);
    // Runs end a little after 2, 4 and 6 s. The first 2.2 s hold one end and the following 4.3 s,
    // up to 6.5 s, hold two more.
    EXPECT_EQ(Toggles(lamp, 4.3f), 2);  // once every two seconds and a frame or two
    EXPECT_TRUE(t.isEnabled);
    EXPECT_GT(t.time, 0);
    // Each restart counts down from savedTime, so it must survive the repeats unchanged. Were it
    // overwritten by the running count, the period would shrink.
    EXPECT_EQ(t.savedTime, 2);
}

TEST_F(LogicTest, APulseTimerSendsEveryBarFillAndItsSliderSetsTheRate)
{
    GameObject* timer = Place("PulseTimer", {0, 0});
    GameObject* lamp = Place("Lamp", {2, 0});
    Wire("SignalCable", timer->transform(), lamp->transform());
    world.Frames(1);
    Switch(timer);
    world.Frames(1);
    // At rate 0.5 the bar fills every 3.24 s. The windows end at about 3.1, 3.4 and 10 s, so they
    // hold no pulse, then the first, then those at 6.48 and 9.72 s.
    EXPECT_EQ(Toggles(lamp, 3.1f), 0);
    EXPECT_EQ(Toggles(lamp, 0.3f), 1);  // 1.62 / 0.5 = 3.24 s
    EXPECT_EQ(Toggles(lamp, 6.6f), 2);
    const SliderEdit* slider = ItemEdits::SliderFor(*timer);
    ASSERT_TRUE(slider);
    EXPECT_FLOAT_EQ(slider->get(*timer), 0.5f);
    slider->set(*timer, 1.62f);
    // Child 0 is set back to zero width so the new rate starts from an empty bar. At 1.62 per
    // second a fill takes one second, and 4.1 s holds four.
    timer->transform().GetChild(0)->SetLocalScale({0, 1, 1});
    EXPECT_EQ(Toggles(lamp, 4.1f), 4);  // one a second
    Switch(timer);
    EXPECT_EQ(Toggles(lamp, 3), 0);
    EXPECT_EQ(ItemEdits::SliderFor(*Place("Timer", {4, 0})), nullptr);  // a countdown has no slider
}

// ---- comparator ------------------------------------------------------------------

class ComparatorTest : public LogicTest {
protected:
    // Each test starts with the comparator switched off, 5 at the first input, 3 at the second and
    // the lamp on the output. The containers are wired to the named input children, not to the
    // comparator itself.
    ComparatorTest()
    {
        comparator = Place("Comparator", {0, 0});
        first = Place("ValueContainer", {-2, 1});
        second = Place("ValueContainer", {-2, -0.2f});
        lamp = Place("Lamp", {2, 0});
        first->GetComponent<ValueContainerBehaviour>()->value = 5;
        second->GetComponent<ValueContainerBehaviour>()->value = 3;
        Wire("DataCable", first->transform(), Child(comparator, "First Value"));
        Wire("DataCable", second->transform(), Child(comparator, "Second Value"));
        Wire("SignalCable", Child(comparator, "Output"), lamp->transform());
        c = comparator->GetComponent<ComparatorBehaviour>();
        world.Frames(2);
    }
    // Changes only the container. The comparator learns of it through the data cable on later
    // frames, so run some before checking the verdict.
    void SetFirst(float v) { first->GetComponent<ValueContainerBehaviour>()->value = v; }
    GameObject *comparator, *first, *second, *lamp;
    // Points into the comparator object, so it is valid only while that object lives.
    ComparatorBehaviour* c;
};

TEST_F(ComparatorTest, ALampOnTheOutputIsLitExactlyWhileTheComparisonHolds)
{
    EXPECT_EQ(Toggles(lamp, 0.5f), 0);  // stopped: no verdict
    Switch(comparator);
    // 5 > 3 holds, so one signal goes out. A signal flips the lamp, so it can follow the
    // comparison only if the comparator sends once when the verdict turns true and once when it
    // turns false.
    EXPECT_EQ(Toggles(lamp, 0.5f), 1);
    EXPECT_TRUE(LampOn(lamp));
    EXPECT_EQ(comparator->transform().Find("Mode Text")->gameObject().GetComponent<WorldText>()->text, ">");
    SetFirst(4);
    EXPECT_EQ(Toggles(lamp, 0.5f), 0);  // still true: no second send
    SetFirst(2);
    // 2 > 3 fails, so the closing signal puts the lamp out. The 9 that follows opens a new true
    // phase, which leaves the lamp lit for the switch-off check.
    EXPECT_EQ(Toggles(lamp, 0.5f), 1);
    EXPECT_FALSE(LampOn(lamp));
    SetFirst(9);
    EXPECT_EQ(Toggles(lamp, 0.5f), 1);
    Switch(comparator);  // switching off closes the true phase
    EXPECT_EQ(Toggles(lamp, 0.5f), 1);
    EXPECT_FALSE(LampOn(lamp));
    EXPECT_FALSE(c->isEnabled);
}

TEST_F(ComparatorTest, ModesCycleAndTextAtAnInputStopsTheVerdict)
{
    // The mode is changed through the menu row, as a player would, so the test also covers the
    // rule that the row appears for a comparator and not for a lamp.
    const MenuRow* row = MenuRows::At(MenuSlot::kComparatorMode);
    ASSERT_TRUE(row && row->shows && row->action);
    EXPECT_TRUE(row->shows(*comparator));
    EXPECT_FALSE(row->shows(*lamp));
    // The second value stays 3 throughout, so the rows with 3 test equality at the boundary. The
    // last row must be one that holds: the text check after the loop expects the output to be
    // still true.
    const struct { const char* mode; float firstValue; bool holds; } kModes[] = {
        {"<", 2, true}, {"<", 3, false}, {"=", 3, true}, {"=", 3.5f, false}, {">", 3.5f, true},
    };
    Switch(comparator);
    world.Frames(2);
    // The row's action is repeated until the mode text matches, so every string in the table must
    // be one the comparator really cycles through, or the loop would not end.
    for (const auto& m : kModes) {
        SCOPED_TRACE(std::string(m.mode) + " " + std::to_string(m.firstValue));
        while (c->mode[size_t(c->currentMode)] != m.mode) row->action(comparator);
        SetFirst(m.firstValue);
        world.Step(0.2f);
        EXPECT_EQ(c->output, m.holds);
        EXPECT_EQ(LampOn(lamp), m.holds);
    }
    // A text where a number belongs: the last verdict stays.
    GameObject* words = Place("TextContainer", {-4, 1});
    words->GetComponent<TextContainerBehaviour>()->text = "five";
    // Removing the container frees the first input, so that the text is the only data reaching it.
    Destroy(first);
    world.Frames(2);
    Wire("DataCable", words->transform(), Child(comparator, "First Value"));
    world.Frames(3);
    EXPECT_EQ(c->firstData, "five");
    EXPECT_TRUE(c->output);
    EXPECT_TRUE(LampOn(lamp));
}

TEST_F(ComparatorTest, AComparatorWiredToItselfSettlesWithinAStep)
{
    // The output feeds the comparator's own switch. On start 5 > 3 holds, the signal goes out, and
    // that same signal switches the comparator off.
    Wire("SignalCable", Child(comparator, "Output"), comparator->transform());
    Wire("DataCable", comparator->transform(), Child(comparator, "Second Value"));  // carries nothing
    Switch(comparator);
    world.Step(2);
    // It switched itself off with its own signal the first time the comparison held, and stays off.
    EXPECT_FALSE(c->isEnabled);
    // Switching off also clears the output. The lamp is then watched for two more seconds, because
    // a loop that kept restarting itself would show up as further flips.
    EXPECT_FALSE(c->output);
    EXPECT_EQ(Toggles(lamp, 2), 0);
}

// ---- displays and containers -----------------------------------------------------

TEST_F(LogicTest, ADisplayListsEachCablesValueStepsThroughThemAndLosesACutOne)
{
    GameObject* display = Place("Display", {0, 1});
    GameObject* number = Place("ValueContainer", {-2, 0});
    GameObject* words = Place("TextContainer", {2, 0});
    number->GetComponent<ValueContainerBehaviour>()->value = 12.5f;
    words->GetComponent<TextContainerBehaviour>()->text = "hello";
    auto& d = *display->GetComponent<Display>();
    // Looks the text up afresh on each call, so it gives what the screen shows at that moment.
    auto shown = [&] { return display->transform().Find("Screen Text")->gameObject().GetComponent<WorldText>()->text; };
    const MenuRow* page = MenuRows::At(MenuSlot::kNextDisplay);
    ASSERT_TRUE(page && page->shows);
    world.Frames(3);
    EXPECT_EQ(shown(), "");  // nothing wired: a blank screen
    d.NextData();
    // With an empty list there is no page to step to, and the index has to stay at 0.
    EXPECT_EQ(d.currentData, 0);
    Wire("DataCable", number->transform(), display->transform());
    world.Frames(3);
    EXPECT_EQ(shown(), "12.5");
    // One value needs no paging, so the row is hidden until a second cable brings another.
    EXPECT_FALSE(page->shows(*display));
    // Drawn from the display to the container the number comes rounded.
    CableEnds* back = Wire("DataCable", display->transform(), words->transform());
    world.Frames(3);
    // The display collects the text although it sits at the cable's start, so data is taken from
    // whichever end has it. Entries follow the order of wiring: the number is 0, the text 1.
    ASSERT_EQ(d.datas.size(), 2u);
    EXPECT_EQ(d.datas[1], "hello");
    EXPECT_TRUE(page->shows(*display));
    page->action(display);
    world.Frames(3);
    EXPECT_EQ(shown(), "hello");
    // From the last of two pages the step wraps round to the first.
    page->action(display);
    world.Frames(3);
    EXPECT_EQ(shown(), "12.5");
    number->GetComponent<ValueContainerBehaviour>()->value = 13;
    world.Frames(3);
    EXPECT_EQ(shown(), "13");
    // A remote controller switched on beside it turns the page too.
    GameObject* remote = Place("RemoteController", {0, 2}, false);
    world.Frames(1);
    Switch(remote);
    world.Frames(4);
    EXPECT_EQ(d.currentData, 1);
    // The remote is removed so that only the menu row turns pages from here on.
    Destroy(remote);
    // Goes from page 1 back to page 0, so cutting the text's cable removes an entry that is not on
    // screen.
    page->action(display);
    Destroy(&back->gameObject());
    world.Frames(3);
    EXPECT_EQ(d.datas.size(), 1u);
    EXPECT_EQ(d.currentData, 0);
    EXPECT_EQ(shown(), "13");
    Switch(display);  // off: the off mark instead of the text
    world.Frames(2);
    EXPECT_FALSE(display->transform().Find("Screen Text")->gameObject().activeSelf());
    EXPECT_TRUE(display->transform().Find("Off Mark")->gameObject().activeSelf());
}

TEST_F(LogicTest, TheMenuEditsContainersAndTheGeneratorThroughTheirOwnDialogues)
{
    const struct { const char* item; const char* title; const char* type; int limit; } kEdits[] = {
        {"Timer", "Enter value", "value", 3}, {"Generator", "Enter value", "value", 5},
        {"TextContainer", "Enter text", "text", 80}, {"ValueContainer", "Enter value", "value", 7},
    };
    // The timer and the two containers share their editor with other tests through ItemEdits. Each
    // item is looked up on its own object, and the type tells whether the dialogue takes a number
    // or a text.
    for (const auto& e : kEdits) {
        SCOPED_TRACE(e.item);
        GameObject* item = Place(e.item, {0, 0});
        const ValueEdit* edit = ItemEdits::ValueFor(*item);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->title, e.title);
        EXPECT_EQ(edit->type, e.type);
        EXPECT_EQ(edit->limit, e.limit);
        Destroy(item);
    }
    // Null is the answer for an item with no value to edit.
    EXPECT_EQ(ItemEdits::ValueFor(*Place("Lamp", {0, 0})), nullptr);
}

// ---- generator -------------------------------------------------------------------

TEST_F(LogicTest, AGeneratorBoostsAPoweredMotorOnceRestoresItAndRestartsForANewForce)
{
    GameObject* generator = Place("Generator", {0, 0});
    GameObject* motor = Box("Motor", {3, 0}, {0.5f, 0.5f}, 0);
    // Added by its registered name, so it may be TestSpeed or another class registered as "Speed".
    // Its fields are therefore fetched by name too, and asserted before use.
    Component* motorSpeed = motor->AddComponent("Speed");
    ASSERT_TRUE(motorSpeed);
    float* speedField = FieldOf<float>(motorSpeed, "Speed.speed"_field);
    float* startField = FieldOf<float>(motorSpeed, "Speed.startSpeed"_field);
    ASSERT_TRUE(speedField && startField);
    *speedField = *startField = 3;
    // A reference into the component, not a copy, so each check below reads the motor's present
    // speed.
    const float& speed = *speedField;
    motor->AddComponent<Activate>();
    Wire("SignalCable", generator->transform(), motor->transform());
    auto& g = *generator->GetComponent<GeneratorBehaviour>();
    world.Frames(2);
    EXPECT_FLOAT_EQ(speed, 3);
    Switch(generator);
    world.Frames(2);
    EXPECT_TRUE(g.isEnabled);
    // The start speed of 3 plus the 250 of the generator as placed.
    EXPECT_FLOAT_EQ(speed, 253);
    world.Step(1);
    EXPECT_FLOAT_EQ(speed, 253);  // once, not every frame
    const ValueEdit* edit = ItemEdits::ValueFor(*generator);
    ASSERT_TRUE(edit);
    // Editing the force of a running generator turns it off, which gives the motor its 3 back, and
    // turns it on again shortly after. The result is 3 + 100 = 103; boosting without the restore
    // would give 353.
    edit->number(*generator, 100);
    world.Frames(2);
    EXPECT_FLOAT_EQ(speed, 3);  // off for the restart
    world.Step(0.12f);
    EXPECT_TRUE(g.isEnabled);
    EXPECT_FLOAT_EQ(speed, 103);
    Switch(generator);
    world.Frames(2);
    EXPECT_FLOAT_EQ(speed, 3);
    g.force = -50;  // never below 0
    world.Frames(1);
    // The negative force is raised to 0 within one frame, even though the generator is switched
    // off.
    EXPECT_FLOAT_EQ(g.force, 0);
}

TEST_F(LogicTest, ARunningGeneratorShocksAndThrowsWhoeverFallsOnItAndAStoppedOneDoesNot)
{
    const struct { const char* name; bool running; } kCases[] = {{"stopped", false}, {"running", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* generator = Place("Generator", {0, -0.2f});
        world.Frames(1);
        if (c.running) Switch(generator);
        world.Frames(2);
        Spawned person = world.Spawn("Human", {0.2f, 1.6f});
        world.Step(1.5f);
        // Starts at full health, so the minimum taken over all parts is that of the worst-hurt
        // one.
        float lowest = 100;
        // Every part of the person lives on its own: the one that touched takes the shock.
        for (auto* living : FindObjectsOfType<LivingBehaviour>()) lowest = std::min(lowest, living->health);
        // The limit of 50 separates the two cases: a shock of 60 leaves at most 40, while the fall
        // alone leaves well above 50.
        EXPECT_EQ(lowest < 50, c.running);  // a shock takes 60 or more; the fall a few
        // And it is thrown off sideways.
        EXPECT_EQ(std::fabs(person->transform().position().x) > 1.5f, c.running);
        Destroy(generator);
        // Each living part is destroyed by itself. One left over from the stopped case would be
        // counted in the running case's minimum.
        for (auto* living : FindObjectsOfType<LivingBehaviour>()) Destroy(&living->gameObject());
        world.Frames(2);
    }
}

// ---- sensors ---------------------------------------------------------------------

TEST_F(LogicTest, AMotionSensorFiresOnceForARollingBallAndNotForOneAtRest)
{
    GameObject* sensor = Place("MotionSensor", {0, -0.28f});
    GameObject* lamp = Place("Lamp", {-2, 0});
    Wire("SignalCable", sensor->transform(), lamp->transform());
    // A ball at rest in the area before the sensor is switched on.
    GameObject* resting = Place("Ball", {0.8f, -0.27f}, false);
    // The ball gets three seconds to come to rest, since a ball still moving when the sensor is
    // switched on would count as motion.
    world.Step(3);
    Switch(sensor);
    world.Frames(2);
    EXPECT_EQ(Toggles(lamp, 3), 0);
    Destroy(resting);
    world.Frames(2);
    GameObject* ball = Place("Ball", {2.5f, -0.27f}, false);
    // At 3 units a second the ball needs about 0.83 s to cover the 2.5 to the sensor's position,
    // so the 1.5 s window leaves room for it to slow down.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({-3, 0});
    EXPECT_EQ(Toggles(lamp, 1.5f), 1);
    EXPECT_TRUE(LampOn(lamp));
    Destroy(ball);
    // Switched off, the area sees nothing.
    Switch(sensor);
    world.Frames(2);
    GameObject* another = Place("Ball", {2.5f, -0.2f}, false);
    another->GetComponent<Rigidbody2D>()->SetVelocity({-3, 0});
    EXPECT_EQ(Toggles(lamp, 1.5f), 0);
}

TEST_F(LogicTest, ALifeSensorSeesAPersonAndNotACrate)
{
    GameObject* sensor = Place("LifeSensor", {0, -0.28f});
    GameObject* lamp = Place("Lamp", {-2, 0});
    Wire("SignalCable", sensor->transform(), lamp->transform());
    world.Frames(1);
    Switch(sensor);
    world.Frames(2);
    GameObject* crate = Place("Crate", {0.7f, 0}, false);
    // The crate is given a speed so that it does move within the sensor's reach. What keeps the
    // lamp still is that it is not alive, not that it is at rest.
    crate->GetComponent<Rigidbody2D>()->SetVelocity({0, -1});
    EXPECT_EQ(Toggles(lamp, 1.5f), 0);
    Destroy(crate);
    world.Frames(2);
    Place("Human", {0.7f, 0.5f}, false);
    // Only a lower bound is checked, because a person is several living parts and more than one of
    // them could be sensed.
    EXPECT_GE(Toggles(lamp, 1.5f), 1);
}

TEST_F(LogicTest, AMotionSensorWiredToALaserPointerWatchesTheBeamWhereverItPoints)
{
    // A frozen laser pointer far from the sensor, its beam pointing left a metre above the floor.
    GameObject* pointer = Box("LaserPointer", {6, 0.5f}, {0.3f, 0.1f}, 0);
    auto* data = pointer->AddComponent<DataBehaviour>();
    data->stringValue = "laser";
    data->checkString = true;
    GameObject* beam = GameObject::Create("Beam", &pointer->transform());
    // The pointer stands at x 6, so the beam's centre is at 4.8, right below where the ball is
    // dropped later. Two units long, it reaches from 3.8 to 5.8.
    beam->transform().SetLocalPosition({-1.2f, 0, 0});
    auto* beamBox = beam->AddComponent<BoxCollider2D>();
    beamBox->size = {2, 0.3f};
    // A trigger lets the ball fall through the beam instead of landing on it.
    beamBox->isTrigger = true;
    auto* beamSprite = beam->AddComponent<SpriteRenderer>();
    Component* laser = pointer->AddComponent("LaserPointerBehaviour");
    ASSERT_TRUE(laser);
    // The beam is kept as its object or as its sprite; a pointer that shows it only while on is on.
    if (auto* asObject = FieldOf<Ref<GameObject>>(laser, "LaserPointerBehaviour.laser"_field)) *asObject = beam;
    else if (auto* asSprite = FieldOf<Ref<SpriteRenderer>>(laser, "LaserPointerBehaviour.laser"_field)) *asSprite = beamSprite;
    else FAIL() << "a laser pointer keeps its beam in `laser`";
    // These two fields are optional. TestLaserPointer describes neither, so for it both lookups
    // find nothing and are skipped.
    if (bool* on = FieldOf<bool>(laser, "LaserPointerBehaviour.isEnabled"_field)) *on = true;
    if (bool* send = FieldOf<bool>(laser, "LaserPointerBehaviour.sendData"_field)) *send = true;

    GameObject* sensor = Place("MotionSensor", {0, 2});
    GameObject* lamp = Place("Lamp", {-2, 2});
    Wire("SignalCable", sensor->transform(), lamp->transform());
    CableEnds* link = Wire("DataCable", pointer->transform(), sensor->transform());
    world.Frames(1);
    Switch(sensor);
    world.Frames(3);
    auto& s = *sensor->GetComponent<MotionSensorBehaviour>();
    ASSERT_TRUE(s.connectedLaser);
    // While linked, the sensor watches the beam's own collider and not a copy of it, so the
    // watched area follows the beam. The beam's colour turns blue for as long as the link holds.
    EXPECT_EQ(s.trigger.Get(), beamBox);
    EXPECT_EQ(beamSprite->color, Color::blue());
    GameObject* ball = Place("Ball", {4.8f, 1.5f}, false);  // drops through the beam to the floor
    EXPECT_EQ(Toggles(lamp, 1.2f), 1);  // metres from the sensor
    Destroy(ball);
    // Cut: the sensor watches its own area again.
    Destroy(&link->gameObject());
    world.Frames(3);
    EXPECT_FALSE(s.connectedLaser);
    // The sensor's own area is the box on its first child. It must be enabled as well as selected,
    // or the sensor would see nothing after the cable is cut.
    EXPECT_EQ(s.trigger.Get(), sensor->transform().GetChild(0)->gameObject().GetComponent<BoxCollider2D>());
    EXPECT_TRUE(s.trigger->enabled());
    // Linked again and the sensor deleted: the beam is a plain beam again.
    Wire("DataCable", pointer->transform(), sensor->transform());
    world.Frames(3);
    ASSERT_TRUE(s.connectedLaser);
    // `s` refers to a component of this sensor, so it must not be read after this point.
    Destroy(sensor);
    world.Frames(2);
    // Linking puts a SensorTrigger on the beam, an object the sensor does not own. Deleting the
    // sensor has to take it off again and turn the beam back to red.
    EXPECT_EQ(beam->GetComponent<SensorTrigger>(), nullptr);
    EXPECT_EQ(beamSprite->color, Color::red());
    EXPECT_NE(pointer->GetComponent("LaserPointerBehaviour"), nullptr);  // the pointer still switches
}

TEST_F(LogicTest, TimersAndTheSpeedometerTellTheCurrentMission)
{
    // Created before the devices run, so that no report is missed.
    HeardEvents mission;
    GameObject* countdown = Place("Timer", {0, 0});
    GameObject* pulse = Place("PulseTimer", {2, 0});
    GameObject* meter = Place("Speedometer", {4, 3}, false);
    countdown->GetComponent<TimerBehaviour>()->time = 1;
    // The pulse timer's bar starts full, so it fires almost at once, ahead of the countdown's one
    // second. Its next pulse would come 3.24 s later, beyond the 1.5 s run, so each name is heard
    // exactly once and in that order.
    pulse->GetComponent<TimerBehaviour>()->graphicTime = 1.62f;
    // Without gravity the meter keeps the speed it is given, so the last report is 5 m/s × 3.6 =
    // 18 km/h.
    meter->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    world.Frames(1);
    Switch(countdown);
    Switch(pulse);
    meter->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
    world.Step(1.5f);
    EXPECT_EQ(mission.heard, (std::vector<std::string>{"PulseTimer", "Timer"}));
    EXPECT_FLOAT_EQ(mission.lastSpeed, 18);
}

TEST_F(LogicTest, MetersPublishWholeNumbersThatADisplayShows)
{
    GameObject* meter = Place("Speedometer", {0, 3}, false);
    GameObject* height = Place("HeightMeter", {3, 2.5f});
    GameObject* display = Place("Display", {-3, 1});
    auto* rb = meter->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    Wire("DataCable", meter->transform(), display->transform());
    world.Frames(1);
    rb->SetVelocity({10, 0});
    world.Frames(3);
    // 10 m/s × 3.6 = 36 km/h. The display then shows it as "36", with no decimals.
    EXPECT_FLOAT_EQ(meter->GetComponent<SpeedometerBehaviour>()->speed, 36);
    EXPECT_EQ(display->GetComponent<Display>()->text, "36");
    EXPECT_FLOAT_EQ(height->GetComponent<HeightMeterBehaviour>()->height, 2);  // 2.5 rounds to even
}

}  // namespace
}  // namespace plinthar::test
