// Timed routines in game and real time, pause and slow motion, ownership.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace plinthar {
namespace {

// The routines append to events when a stretch of them runs, so a test reads from one list which
// stretches ran and in what order. They reach the list through this, which is why none may resume
// once its Timer is destroyed.
class Timer : public Component {
public:
    std::vector<std::string> events;
    // The parameter is taken by value, so the coroutine frame has its own copy and the wait does
    // not depend on the caller's argument.
    Routine Game(double s)
    {
        co_await WaitForSeconds(s);
        events.push_back("game");
    }
    Routine Real(double s)
    {
        co_await WaitForSecondsRealtime(s);
        events.push_back("real");
    }
    // Three stretches over two moments: "start" is added inside StartRoutine, then "next" and
    // "end" both in the following frame, because the end-of-frame wait is over in the same frame
    // in which it begins.
    Routine Frames()
    {
        events.push_back("start");
        co_await NextFrame();
        events.push_back("next");
        co_await WaitForEndOfFrame();
        events.push_back("end");
    }
    Routine Child()
    {
        co_await WaitForSeconds(0.1);
        events.push_back("child");
    }
    Routine Parent()
    {
        // Parent is held here until Child has run to its end, so "child" always comes before
        // "parent" in the list.
        co_await Child();
        events.push_back("parent");
    }
    // Stopping from inside must not tear down the frame that is executing: the push after the call
    // still uses it. The routine is given up at the next wait, so "never" is not reached.
    Routine StopsAllInside()
    {
        events.push_back("before");
        co_await NextFrame();
        StopAllRoutines();  // its own frame among them
        events.push_back("after stop");
        co_await NextFrame();
        events.push_back("never");
    }
    // Filled in by the test from what StartRoutine returns, which is after the first stretch has
    // already run.
    RoutineHandle self;
    Routine StopsItselfAtOnce()
    {
        StopRoutine(self);  // not yet known on the first stretch: nothing happens
        events.push_back("first");
        co_await NextFrame();
        StopRoutine(self);
        events.push_back("stopped");
        co_await NextFrame();
        events.push_back("never");
    }
    bool flag = false;
    Routine Until()
    {
        // The condition is evaluated again on later frames and reads flag through this, so setting
        // the flag from outside is enough to release the routine.
        co_await WaitUntil([this] { return flag; });
        events.push_back("until");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Timer& MakeTimer() { return *GameObject::Create("T")->AddComponent<Timer>(); }
    test::TestWorld world;
};

TEST_F(RoutineTest, GameSecondsStopWhilePausedAndStretchInSlowMotion)
{
    // The routine waits for 1 game second, and game time is the scale times the seconds stepped.
    // At 0.2, 4.9 s give 0.98, which is too short, and 5.04 s give 1.008, which is enough; at 0 no
    // length of time is enough.
    const struct { const char* name; float scale; float seconds; bool done; } kCases[] = {
        {"normal, just before", 1.f, 0.98f, false},
        {"normal, due", 1.f, 1.02f, true},
        {"paused", 0.f, 10.f, false},
        {"slow motion 0.2, short", 0.2f, 4.9f, false},
        {"slow motion 0.2, due", 0.2f, 5.04f, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Timer& t = MakeTimer();
        Time::SetTimeScale(c.scale);
        t.StartRoutine(t.Game(1.0));
        world.Step(c.seconds);
        EXPECT_EQ(!t.events.empty(), c.done);
        Destroy(&t.gameObject());
        // The cases share one world and the time scale is static, so it goes back to normal before
        // the next case begins.
        Time::SetTimeScale(1);
        world.Frames(1);
    }
}

TEST_F(RoutineTest, RealSecondsPassWhilePaused)
{
    Timer& t = MakeTimer();
    Time::SetTimeScale(0);
    t.StartRoutine(t.Real(0.5));
    t.StartRoutine(t.Game(0.5));
    float gameBefore = Time::time();
    // Both waits are 0.5 s and 0.6 real seconds go by, so only the real-time one can be due while
    // the scale is 0.
    world.Step(0.6f);
    EXPECT_EQ(t.events, std::vector<std::string>{"real"});
    EXPECT_EQ(Time::time(), gameBefore);
    EXPECT_GT(Time::unscaledTime(), 0.59f);
}

TEST_F(RoutineTest, FrameWaitsAndNesting)
{
    Timer& t = MakeTimer();
    t.StartRoutine(t.Frames());
    EXPECT_EQ(t.events, std::vector<std::string>{"start"}) << "a routine runs at once to its first wait";
    world.Frames(1);
    EXPECT_EQ(t.events, (std::vector<std::string>{"start", "next", "end"}));

    t.events.clear();
    t.StartRoutine(t.Parent());
    world.Step(0.2f);
    EXPECT_EQ(t.events, (std::vector<std::string>{"child", "parent"}));

    t.events.clear();
    t.StartRoutine(t.Until());
    // Several frames with the flag still false show that the wait holds; after it is set, one
    // frame must do.
    world.Frames(3);
    EXPECT_TRUE(t.events.empty());
    t.flag = true;
    world.Frames(1);
    EXPECT_EQ(t.events, std::vector<std::string>{"until"});
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwnerAndOnDeactivation)
{
    // The first three parts share this Timer and never clear its events. The single "game"
    // expected in the third part therefore also proves that the two stopped routines did not wake
    // up late.
    Timer& a = MakeTimer();
    RoutineHandle h = a.StartRoutine(a.Game(0.1));
    a.StopRoutine(h);
    world.Step(0.2f);
    EXPECT_TRUE(a.events.empty()) << "stopped by handle";

    a.StartRoutine(a.Game(0.1));
    a.gameObject().SetActive(false);
    // Switching the object on again straight away must not bring the routine back.
    a.gameObject().SetActive(true);
    world.Step(0.2f);
    EXPECT_TRUE(a.events.empty()) << "deactivating the object stops its routines";

    a.StartRoutine(a.Game(0.1));
    a.SetEnabled(false);
    world.Step(0.2f);
    EXPECT_EQ(a.events, std::vector<std::string>{"game"}) << "disabling only the component does not";

    Timer& b = MakeTimer();
    b.StartRoutine(b.Game(0.1));
    Destroy(&b.gameObject());
    world.Step(0.2f);  // must not touch the destroyed component
    // There is nothing left to compare, as b is gone with its events. Getting here without a crash
    // is the result.
    SUCCEED();
}

TEST_F(RoutineTest, ARoutineMayStopItselfWhileItRuns)
{
    Timer& t = MakeTimer();
    t.StartRoutine(t.StopsAllInside());
    // Started second, so it is among the routines stopped in the first frame. Without the stop,
    // its 0.05 s would run out within the five frames.
    t.StartRoutine(t.Game(0.05));
    world.Frames(5);
    EXPECT_EQ(t.events, (std::vector<std::string>{"before", "after stop"}))
        << "the stretch that stopped it finishes; nothing of it or the others runs after";

    t.events.clear();
    t.self = t.StartRoutine(t.StopsItselfAtOnce());
    world.Frames(4);
    EXPECT_EQ(t.events, (std::vector<std::string>{"first", "stopped"}));
}

TEST(TimeTest, FixedStepsFollowTheTimeScale)
{
    // A fixed step covers 0.02 s of game time, so one real second gives 1 / 0.02 = 50 steps at
    // normal speed, 0.2 / 0.02 = 10 in slow motion, 100 at double speed and none when paused.
    const struct { float scale; int steps; } kCases[] = {{1.f, 50}, {0.2f, 10}, {0.f, 0}, {2.f, 100}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scale);
        test::TestWorld world;
        struct Counter : Component {
            int n = 0;
            void FixedUpdate() override { ++n; }
        };
        auto* counter = GameObject::Create("C")->AddComponent<Counter>();
        world.Frames(1);  // Start
        // Steps taken during the warm-up frame are subtracted, so only those under the scale being
        // tested count.
        int before = counter->n;
        Time::SetTimeScale(c.scale);
        world.Step(1.f);
        EXPECT_EQ(counter->n - before, c.steps);
        // Real time ignores the scale: the warm-up frame of 0.02 s plus the second stepped give
        // 1.02 in every case. The world is new for each case, so the clock starts afresh.
        EXPECT_NEAR(Time::unscaledTime(), 1.02f, 1e-4f);
    }
}

TEST(RandomTest, WholeNumbersIncludeBothEnds)
{
    // With a fixed seed the draws are the same on each run, so the check that both ends turn up
    // cannot fail by chance.
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        // The argument types pick the overload: whole numbers here, floats further down. In the
        // integer form 3 itself can be drawn, whereas RangeExclusive(0, 2) stops at 1.
        int v = Random::Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLow |= v == 1;
        sawHigh |= v == 3;
        int e = Random::RangeExclusive(0, 2);
        ASSERT_TRUE(e == 0 || e == 1);
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a) << "the same seed gives the same numbers";
}

}  // namespace
}  // namespace plinthar
