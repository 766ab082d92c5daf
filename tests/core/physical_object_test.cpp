// The physical object on every placed item: start state, the context menu by
// holding or double press, contact sounds, floating in a sea world, the height
// mission and clean-up on destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "catalogue/spawner.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "support/sandbox.h"

namespace plinthar {
namespace {

// A context menu that opens after a hold of 0.75 s real time when the item stayed put.
struct MenuProbe final : ContextMenuHost {
    // Each counter stands for one way in: the hold routine running to its end, a direct
    // ShowContextMenu call, and the follow button being hidden.
    int openedByHold = 0, shownAtOnce = 0, followHidden = 0;
    // Publishing in the constructor and resetting in the destructor ties the static host to the
    // probe's lifetime, so no later test calls a dead probe.
    MenuProbe() { s.Publish(this); }
    ~MenuProbe() override { s.Reset(); }
    Routine ContextMenu(Transform& item, Vector3 at) override
    {
        // The item may be destroyed during the wait. The Ref then tests false and nothing is
        // counted, where a plain reference would dangle.
        Ref<Transform> t(&item);
        co_await WaitForSecondsRealtime(0.75);
        // The item may have moved by up to 0.09 since the press: 0.08 still counts as held in
        // place, 0.1 does not.
        if (t && Vector3::Distance(t->position(), at) <= 0.09f) ++openedByHold;
    }
    void ShowContextMenu() override { ++shownAtOnce; }
    void HideFollowButton() override { ++followHidden; }
};

// Builds a clip with a length but no samples, which is enough for tests that only ask whether a
// sound is playing.
std::shared_ptr<AudioClip> Clip(float seconds = 1)
{
    auto c = std::make_shared<AudioClip>();
    c->length = seconds;
    c->frequency = 44100;
    c->channels = 1;
    return c;
}

TEST(PhysicalObject, RecordsItsStartStateWhenCreated)
{
    test::TestWorld tw;
    test::MakeSandbox();
    // The numbers differ from one another, so a start value copied from the wrong property would
    // show. The template's scale of 2 and setStartScale of 1.5 by 0.5 also reveal the order in
    // which size is recorded and scale replaced.
    test::EnsureTemplate("TestTinted", R"({"name": "TestTinted", "layer": 7, "scale": [2, 2, 1], "components": [
        {"type": "Rigidbody2D", "mass": 3, "gravityScale": 0.5, "drag": 0.2, "angularDrag": 0.3, "freezeRotation": true},
        {"type": "BoxCollider2D"}, {"type": "SpriteRenderer"},
        {"type": "PhysicalObject", "startColor": [1, 0, 0, 1], "setStartScale": [1.5, 0.5], "startPosZ": 4}]})");
    auto item = tw.Spawn("TestTinted", {1, 2});
    auto& p = item.Get<PhysicalObject>();
    EXPECT_FLOAT_EQ(p.startMass, 3);
    EXPECT_FLOAT_EQ(p.startGravity, 0.5f);
    EXPECT_FLOAT_EQ(p.startDrag, 0.2f);
    EXPECT_FLOAT_EQ(p.startAngularDrag, 0.3f);
    EXPECT_TRUE(p.startFreezedRotation);
    EXPECT_EQ(p.startLayer, 7);
    EXPECT_FLOAT_EQ(p.startSize, 2);  // recorded before setStartScale replaced the scale
    // setStartScale has two parts only, so z becomes 0.
    EXPECT_EQ(item->transform().localScale(), Vector3(1.5f, 0.5f, 0));
    EXPECT_FLOAT_EQ(item->transform().position().z, 4);
    EXPECT_EQ(item.Get<SpriteRenderer>().color, Color(1, 0, 0, 1));
    EXPECT_EQ(item.Get<Rigidbody2D>().interpolation, RigidbodyInterpolation2D::Interpolate);
    ASSERT_TRUE(p.aud);
    EXPECT_FLOAT_EQ(p.aud->spatialBlend, 1);
    EXPECT_FLOAT_EQ(p.aud->dopplerLevel, 0);
    ASSERT_EQ(Selecting::units.size(), 1u);
    EXPECT_EQ(Selecting::units[0], &p);
}

TEST(PhysicalObject, AFullyDisabledItemOnlyLeavesTheListsWhenDestroyed)
{
    test::TestWorld tw;
    test::MakeSandbox(WorldType::Sea);
    MenuProbe menu;
    // A minimal camera host, needed to see that a destroyed item is dropped as the follow target.
    struct Follow final : CameraHost {
        void SetMovementEnabled(bool) override {}
    } follow;
    CameraHost::instance.Publish(&follow);
    test::EnsureTemplate("TestInert", R"({"name": "TestInert", "components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "SpriteRenderer"},
        {"type": "PhysicalObject", "isFullyDisabled": true, "isFloating": true}]})");
    auto item = tw.Spawn("TestInert", {0, 0});
    auto& p = item.Get<PhysicalObject>();
    // With a clip set, the silence checked below can only come from the item being disabled.
    p.kickSound = Clip();
    EXPECT_TRUE(Selecting::units.empty());
    EXPECT_FALSE(p.aud);

    p.OnMouseDown();
    // One second is longer than the 0.75 s hold, so a menu routine started by the press would have
    // counted by now.
    tw.Step(1);
    EXPECT_EQ(menu.contextClicks, 0);
    EXPECT_EQ(menu.openedByHold, 0);

    Collision2D hit;
    // A speed of 30 is well above the limit of 10 at which an enabled item sounds.
    hit.relativeVelocity = {30, 0};
    p.OnCollisionEnter2D(hit);
    EXPECT_FALSE(p.isPlayingSound());

    p.sumberged = true;
    p.FixedRun();
    EXPECT_FLOAT_EQ(p.floatage, 1);

    follow.isFollowing = true;
    follow.followTarget = &item->transform();
    Selecting::units.push_back(&p);  // as if it had been listed
    // The frame after Destroy lets the clean-up run. It must still clear the unit list, the follow
    // target and the follow button, although the item is fully disabled.
    Destroy(&item.object());
    tw.Frames(1);
    EXPECT_TRUE(Selecting::units.empty());
    EXPECT_FALSE(follow.followTarget);
    EXPECT_EQ(menu.followHidden, 1);
    CameraHost::instance.Reset();
}

TEST(PhysicalObject, HoldingOpensTheMenuAfterThreeQuartersOfASecondAndADoublePressAtOnce)
{
    test::TestWorld tw;
    test::MakeSandbox();
    MenuProbe menu;
    auto item = tw.Spawn("TestBox", {0, 20});
    item.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);  // stays where it was pressed
    auto& p = item.Get<PhysicalObject>();

    // Held for 0.8 s: opens by holding.
    p.OnMouseDown();
    // A single press already records the item and counts one click; the menu itself waits for the
    // hold or for a second press.
    EXPECT_EQ(menu.hitObject.Get(), &item.object());
    EXPECT_EQ(menu.contextClicks, 1);
    tw.Step(0.8f);
    EXPECT_EQ(menu.openedByHold, 1);
    EXPECT_EQ(menu.contextClicks, 0);  // the double-press window closed
    p.OnMouseUp();

    // Released after 0.5 s: nothing.
    p.OnMouseDown();
    // Released at 0.5 s, short of the 0.75 s hold. The further second runs past that mark, so a
    // routine that the release had not stopped would be counted.
    tw.Step(0.5f);
    p.OnMouseUp();
    tw.Step(1);
    EXPECT_EQ(menu.openedByHold, 1);
    EXPECT_EQ(menu.shownAtOnce, 0);

    // Two presses 0.1 s apart: the second opens the menu at once.
    p.OnMouseDown();
    p.OnMouseUp();
    tw.Step(0.1f);
    p.OnMouseDown();
    // The second press goes through ShowContextMenu and does not wait for the hold routine.
    EXPECT_EQ(menu.shownAtOnce, 1);
    p.OnMouseUp();
    // Lets the double-press time run out, so the next press starts a new pair.
    tw.Step(0.5f);

    // 0.3 s apart is two single presses.
    p.OnMouseDown();
    p.OnMouseUp();
    tw.Step(0.3f);
    p.OnMouseDown();
    p.OnMouseUp();
    // The count is still the 1 from the pair before, so presses 0.3 s apart added nothing.
    EXPECT_EQ(menu.shownAtOnce, 1);
}

TEST(PhysicalObject, AHeldItemThatMovedAwayOpensNoMenu)
{
    test::TestWorld tw;
    test::MakeSandbox();
    MenuProbe menu;
    auto item = tw.Spawn("TestBox", {0, 20});  // falls freely while held
    // In 0.75 s of free fall at 9.81 m/s² the box drops about 2.8 m, far beyond the 0.09 that the
    // probe allows.
    item.Get<PhysicalObject>().OnMouseDown();
    tw.Step(0.8f);
    EXPECT_EQ(menu.openedByHold, 0);
}

TEST(PhysicalObject, ContactSoundsAboveTenMetresASecondAtMostOncePerThreeTenthsOfASecond)
{
    test::TestWorld tw;
    test::MakeSandbox();
    auto item = tw.Spawn("TestBox", {0, 20});
    item.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& p = item.Get<PhysicalObject>();
    // The clip lasts 2 s, much longer than the 0.3 s limit, so the two times cannot be confused.
    p.kickSound = Clip(2);

    const struct { const char* name; float speed; bool sounds; } kCases[] = {
        {"slow", 3, false}, {"exactly ten", 10, false}, {"just above", 10.01f, true}, {"fast", 40, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Waits out the 0.3 s after any sound of the case before, so each case is judged by its
        // speed alone.
        tw.Step(0.4f);
        Collision2D hit;
        // The direction (0.6, 0.8) has length 1, so the speed is the length of the whole vector:
        // 10 gives (6, 8). Neither part reaches 10, so a check on a single axis would fail the
        // 10.01 case.
        hit.relativeVelocity = Vector2(0.6f, 0.8f) * c.speed;
        p.OnCollisionEnter2D(hit);
        EXPECT_EQ(p.isPlayingSound(), c.sounds);
    }

    // A second hit within 0.3 s makes no new sound; after it one may start again.
    tw.Step(0.4f);
    Collision2D hard;
    hard.relativeVelocity = {0, 20};
    p.OnCollisionEnter2D(hard);
    ASSERT_TRUE(p.isPlayingSound());
    tw.Step(0.2f);
    EXPECT_TRUE(p.isPlayingSound());
    tw.Step(0.12f);
    // After 0.32 s in all the flag is clear although the clip runs for 2 s: isPlayingSound marks
    // the pause between sounds, not the length of the clip.
    EXPECT_FALSE(p.isPlayingSound());

    // Without a clip nothing plays.
    p.kickSound = nullptr;
    // The 0.3 s have passed and the hit is hard enough, so the missing clip is the only reason for
    // silence.
    p.OnCollisionEnter2D(hard);
    EXPECT_FALSE(p.isPlayingSound());
}

TEST(PhysicalObject, AFastLandingOnTheFloorSoundsOnce)
{
    test::TestWorld tw;
    test::MakeSandbox();
    tw.Spawn("TestFloor", {0, -0.5f});
    auto item = tw.Spawn("TestBox", {0, 2});
    auto& p = item.Get<PhysicalObject>();
    p.kickSound = Clip(2);
    item.Get<Rigidbody2D>().SetVelocity({0, -15});
    bool heard = false;
    // Looks after every frame and stops at the first sound, because the flag clears itself after
    // 0.3 s and a single look at the end could miss it.
    for (int i = 0; i < 20 && !heard; ++i) {
        tw.Frames(1);
        heard = p.isPlayingSound();
    }
    EXPECT_TRUE(heard);
    // The source is still playing the 2 s clip, so the flag stands for a sound that really
    // started.
    EXPECT_TRUE(p.aud->isPlaying());
}

// The water zone of a sea world, with its surface at y = 10.
struct Water final : WaterZone {
    Water()
    {
        // The level and the other values are set before Publish, so an item that finds the zone
        // sees it complete.
        waterLevel = 10;
        // Lift grows with depth up to this value: 1 m under the surface gives half the lift, 2 m
        // or more gives all of it.
        depthBeforeSubmerged = 2;
        displacementAmount = 1;
        drag = 1;
        Instance.Publish(this);
    }
    ~Water() override { Instance.Reset(); }
};

TEST(PhysicalObject, FloatingInASeaWorldByDepth)
{
    // Thresholds for a surface at 10: sinks below 6.67, doubled drag below 0.625, floatage 0.1 below 0.488.
    const struct {
        const char* name;
        bool isFloating;
        float y;
        // A floater loses its lift below the sinking line, and below 0.488 both kinds get 0.1.
        // That is why the floater at 0.3 expects 0.1 and not 0.
        float floatage;   // after one physics step
        // The base is 3.5, or 7 for a floater that has sunk, and it doubles below 0.625. The
        // floater at 0.3 therefore gets 14, the sinker at 0.6 gets 7.
        float drag;
        // Rotation is locked only for a floater that is still above the sinking line.
        bool rotationLocked;
    } kDepths[] = {
        {"floater near the surface", true, 9, 1, 3.5f, true},
        {"floater just above the sinking line", true, 6.7f, 1, 3.5f, true},
        {"floater below the sinking line sinks", true, 6.6f, 0, 7, false},
        {"floater deep down", true, 0.3f, 0.1f, 14, false},
        {"sinker near the surface", false, 9, 1, 3.5f, false},
        {"sinker below a sixteenth of the level", false, 0.6f, 1, 7, false},
        {"sinker just above level / 20.5", false, 0.49f, 1, 7, false},
        {"sinker below level / 20.5", false, 0.48f, 0.1f, 7, false},
    };
    for (const auto& c : kDepths) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, so drag, floatage and the rotation lock from one depth do
        // not carry over to the next.
        test::TestWorld tw;
        test::MakeSandbox(WorldType::Sea);
        Water water;
        auto item = tw.Spawn("TestBox", {0, c.y});
        auto& p = item.Get<PhysicalObject>();
        p.isFloating = c.isFloating;
        p.sumberged = true;
        tw.Frames(1);  // the body enters the simulation
        // The frame may have moved the item, and the rows at 6.7 and 6.6 lie close around 6.67.
        // Both the body and the transform are put back to the exact depth.
        item.Get<Rigidbody2D>().SetPosition({0, c.y});
        item->transform().SetPosition({0, c.y, 0});
        p.floatage = 1;
        // Called by hand, so that exactly one step of the water logic is measured.
        p.FixedRun();
        EXPECT_FLOAT_EQ(p.floatage, c.floatage);
        EXPECT_FLOAT_EQ(item.Get<Rigidbody2D>().drag, c.drag);
        EXPECT_FLOAT_EQ(item.Get<Rigidbody2D>().angularDrag, c.drag);
        EXPECT_EQ(item.Get<Rigidbody2D>().freezeRotation, c.rotationLocked);
    }
}

TEST(PhysicalObject, BuoyancyAndWaterDragAreImpulses)
{
    test::TestWorld tw;
    test::MakeSandbox(WorldType::Sea);
    Water water;
    auto item = tw.Spawn("TestBox", {0, 9});  // 1 m under a 2 m submersion depth: half buoyancy
    auto& p = item.Get<PhysicalObject>();
    auto& rb = item.Get<Rigidbody2D>();
    p.sumberged = true;
    tw.Frames(1);
    rb.SetVelocity({0, 0});
    item->transform().SetPosition({0, 9, 0});
    rb.SetPosition({0, 9});
    p.FixedRun();
    const float s = 0.5f, lift = s * 9.81f;
    // On one kilogram an impulse is a change of speed. Lift adds 0.5 * 9.81 = 4.905, then water
    // drag takes 0.5 * 4.905 * 1 * 0.02 = 0.049, which leaves about 4.856. A plain force would add
    // only a fiftieth of that lift.
    EXPECT_NEAR(rb.velocity().y, lift - s * lift * 1 * 0.02f, 1e-3f);
}

TEST(PhysicalObject, ALightBodyLetGoDeepRisesNoFasterThanASwimmer)
{
    test::TestWorld tw;
    test::MakeSandbox(WorldType::Sea);
    Water water;
    auto item = tw.Spawn("TestBox", {0, 3});  // 7 m under the surface: full lift on one kilogram
    auto& p = item.Get<PhysicalObject>();
    auto& rb = item.Get<Rigidbody2D>();
    p.sumberged = true;
    float fastest = 0, highest = 0;
    for (int i = 0; i < 200; ++i) {
        tw.Frames(1);
        fastest = std::max(fastest, rb.velocity().y);
        highest = std::max(highest, rb.position().y);
    }
    // One step of gravity is 9.81 * 0.02, about 0.196, hence the allowance of 0.2.
    EXPECT_LE(fastest, PhysicalObject::kMaxRiseSpeed + 0.2f);  // plus one step of gravity at most
    // Shows that the body does rise; one that stayed down would pass the upper limit without
    // testing it.
    EXPECT_GT(fastest, 4);
    EXPECT_LT(highest, 10 + 2);  // it comes out of the water, it does not fly off
}

TEST(PhysicalObject, ASunkItemOnTheSeaFloorFallsAsleep)
{
    test::TestWorld tw;
    test::MakeSandbox(WorldType::Sea);
    Water water;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f});
    floor->transform().SetLocalScale({20, 1, 1});
    floor->AddComponent<BoxCollider2D>();
    // At y = 1 the item is under the sinking line of 6.67 but above 0.488, so its floatage is 0
    // and not the 0.1 of the deepest zone, which would go on pushing it.
    auto item = tw.Spawn("TestBox", {0, 1});  // a floater far below the sinking line: it sinks for good
    auto& p = item.Get<PhysicalObject>();
    p.isFloating = true;
    p.sumberged = true;
    // Leaves time to settle on the floor and then to lie still long enough to fall asleep.
    tw.Step(4);
    EXPECT_FLOAT_EQ(p.floatage, 0);
    EXPECT_TRUE(item.Get<Rigidbody2D>().IsSleeping()) << "no lift is left to push it, nor to keep it awake";
}

TEST(PhysicalObject, ALightBodyInWaterWeighsOneKilogram)
{
    test::TestWorld tw;
    test::MakeSandbox(WorldType::Sea);
    Water water;
    auto item = tw.Spawn("TestBox", {0, 5});
    item.Get<Rigidbody2D>().SetMass(0.1f);
    auto& p = item.Get<PhysicalObject>();
    // Runs once with sumberged still false, to show that being in the water, not the sea world
    // alone, raises the mass.
    p.FixedRun();
    EXPECT_FLOAT_EQ(item.Get<Rigidbody2D>().mass, 0.1f);  // not in the water yet
    p.sumberged = true;
    p.FixedRun();
    EXPECT_FLOAT_EQ(item.Get<Rigidbody2D>().mass, 1);
}

TEST(PhysicalObject, OutsideASeaWorldWaterDoesNothing)
{
    test::TestWorld tw;
    test::MakeSandbox(WorldType::Ground);
    Water water;
    // In a sea world this depth would give a floatage of 0.1 and more drag. The zone is published
    // and sumberged is set, so only the world type holds the water back.
    auto item = tw.Spawn("TestBox", {0, 0.3f});
    auto& p = item.Get<PhysicalObject>();
    p.sumberged = true;
    p.FixedRun();
    EXPECT_FLOAT_EQ(p.floatage, 1);
    EXPECT_FLOAT_EQ(item.Get<Rigidbody2D>().drag, 0);
}

// The heights the items report, by item name (the last one reported).
struct HeightMission final : MissionHost {
    std::map<std::string, float> heights;
    HeightMission() { currentMission.Publish(this); }
    ~HeightMission() override { currentMission.Reset(); }
    void Report(MissionEvent e, const std::string& name, float y, const std::string&) override
    {
        // Other events are ignored. Items with the same name share one entry, so tests that need
        // two heights spawn two different templates.
        if (e == MissionEvent::Height) heights[name] = y;
    }
};

TEST(PhysicalObject, EveryItemReportsItsHeightToTheMissionEachFrame)
{
    test::TestWorld tw;
    test::MakeSandbox();
    HeightMission mission;
    auto low = tw.Spawn("TestBox", {0, 4.9f});
    low.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto high = tw.Spawn("TestBall", {3, 5});
    high.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    tw.Frames(1);
    EXPECT_NEAR(mission.heights["TestBox"], 4.9f, 1e-4);
    EXPECT_NEAR(mission.heights["TestBall"], 5, 1e-4);
    low->transform().SetPosition({0, 6, 0});
    // The body is moved along with the transform, so the two agree on the height when the next
    // frame runs.
    low.Get<Rigidbody2D>().SetPosition({0, 6});
    tw.Frames(1);
    EXPECT_NEAR(mission.heights["TestBox"], 6, 1e-4);
    // A fully disabled item reports nothing.
    mission.heights.clear();
    high.Get<PhysicalObject>().isFullyDisabled = true;
    tw.Frames(1);
    // Uses count because operator[] would itself add the missing entry with a height of 0.
    EXPECT_EQ(mission.heights.count("TestBall"), 0u);
}

// Heights only while the mission waits for them: before and after, the items sit
// out of the Run list; the frame it starts waiting, every item reports again.
struct WaitingMission final : MissionHost {
    bool waiting = false;
    std::map<std::string, float> heights;
    WaitingMission() { currentMission.Publish(this); }
    ~WaitingMission() override { currentMission.Reset(); }
    // Refuses Height alone, and only while not waiting; other events are heard at all times.
    bool Hears(MissionEvent e) override { return e != MissionEvent::Height || waiting; }
    void Report(MissionEvent e, const std::string& name, float y, const std::string&) override
    {
        if (e == MissionEvent::Height) heights[name] = y;
    }
};

TEST(PhysicalObject, ItemsReportHeightsAgainTheFrameAMissionStartsWaitingForThem)
{
    test::TestWorld tw;
    test::MakeSandbox();
    auto box = tw.Spawn("TestBox", {0, 4.9f});
    box.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    // Taken right after the spawn, while the box is still in the list, so the smaller size two
    // frames later shows that it left.
    const size_t idle = UpdateManager::ListSize(UpdateManager::kRun);
    tw.Frames(2);
    EXPECT_FALSE(box.Get<PhysicalObject>().inRunList());
    EXPECT_LT(UpdateManager::ListSize(UpdateManager::kRun), idle);

    WaitingMission mission;  // published after the items left
    tw.Frames(1);
    // The mission is published but not yet waiting, so publishing alone does not bring reports.
    EXPECT_TRUE(mission.heights.empty());
    mission.waiting = true;
    tw.Frames(1);
    EXPECT_NEAR(mission.heights["TestBox"], 4.9f, 1e-4);
    // An item placed while the mission waits reports from its first frame.
    auto ball = tw.Spawn("TestBall", {3, 5});
    ball.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    tw.Frames(1);
    EXPECT_NEAR(mission.heights["TestBall"], 5, 1e-4);

    // It stops waiting and starts again: the items come back all the same.
    mission.waiting = false;
    tw.Frames(1);
    EXPECT_FALSE(box.Get<PhysicalObject>().inRunList());
    // Drops the old heights, so the two entries counted below must come from new reports by the
    // box and the ball.
    mission.heights.clear();
    mission.waiting = true;
    tw.Frames(1);
    EXPECT_EQ(mission.heights.size(), 2u);
    EXPECT_TRUE(box.Get<PhysicalObject>().inRunList());
}

TEST(PhysicalObject, FindNumberTakesTheLastMatchingRecord)
{
    test::TestWorld tw;
    std::vector<Item> records = {test::Record("TestBox"), test::Record("TestBall"), test::Record("TestBox")};
    test::MakeSandbox(WorldType::Ground, &records);
    auto box = tw.Spawn("TestBox", {0, 0});
    box.Get<PhysicalObject>().FindNumber();
    // The matches are at 0 and 2, and the later one wins.
    EXPECT_EQ(box.Get<PhysicalObject>().number, 2);
    EXPECT_TRUE(box.Get<PhysicalObject>().numberFinded);

    test::EnsureTemplate("TestStray", R"({"name": "TestStray", "components": [{"type": "PhysicalObject"}]})");
    auto stray = tw.Spawn("TestStray", {0, 0});
    stray.Get<PhysicalObject>().FindNumber();
    // An item with no matching record keeps 0, which is also a valid index. numberFinded says that
    // the search has run, not that it found a record.
    EXPECT_EQ(stray.Get<PhysicalObject>().number, 0);
    EXPECT_TRUE(stray.Get<PhysicalObject>().numberFinded);
}

TEST(PhysicalObject, DestructionEndsItsDragAndLeavesTheUndoList)
{
    test::TestWorld tw;
    std::vector<Item> records = {test::Record("TestBox")};
    auto s = test::MakeSandbox(WorldType::Ground, &records);
    struct Drag final : DragHost {
        int ended = 0;
        // Clears the dragged object as it counts, so the drag is over once EndDrag returns.
        void EndDrag() override { ++ended; draggedObject.Reset(); }
    } drag;
    DragHost::dragTool.Publish(&drag);
    // Places the item through the spawner, since that is what enters it in the spawned list whose
    // clean-up is checked.
    s.spawner->Select(Templates::Find("TestBox"), "");
    GameObject* placed = s.spawner->SpawnAt({0, 0});
    ASSERT_TRUE(placed);
    ASSERT_EQ(s.spawner->spawned.size(), 1u);
    drag.draggedObject = placed;
    Destroy(placed);
    tw.Frames(1);
    // Exactly one call: the drag ends because its item went away, and it is not ended twice.
    EXPECT_EQ(drag.ended, 1);
    EXPECT_TRUE(s.spawner->spawned.empty());
    EXPECT_TRUE(Selecting::units.empty());
    // The drag host is a local object, so the static reference is cleared before it goes out of
    // scope.
    DragHost::dragTool.Reset();
}

}  // namespace
}  // namespace plinthar
