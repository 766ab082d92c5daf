// Fires on items, healing parts later, the camera switched back on, and items
// that leave the holder they were made in.
#include <gtest/gtest.h>

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "core/world/utility.h"
#include "support/player.h"
#include "support/sandbox.h"

namespace plinthar {
namespace {

GameObject* Find(const std::string& name) { return test::FindNamed(name); }

// Calls SpawnFire twice on one item, first without and then with a flame template. The flag set by
// the first call must not stop the second from lighting the flame.
TEST(Utility, SpawnFireLightsTheSharedFlameAtTheItem)
{
    test::TestWorld tw;
    auto s = test::MakeSandbox();
    auto box = tw.Spawn("TestBox", {2, 3});
    box.Get<PhysicalObject>().SpawnFire();  // no fire template: only the flag
    EXPECT_TRUE(box.Get<PhysicalObject>().fireSpawned);
    EXPECT_FALSE(Find("TestFlame"));

    s.vars->firePrefab = test::EnsureTemplate("TestFlame", R"({"name": "TestFlame"})");
    box.Get<PhysicalObject>().SpawnFire();
    GameObject* flame = Find("TestFlame");
    ASSERT_TRUE(flame);
    // Both positions are cut to two dimensions, so a difference in depth does not matter here.
    EXPECT_EQ(Vector2(flame->transform().position()), Vector2(box->transform().position()));
}

// A stand-in for a ragdoll part's component.
struct Part final : Component {};
// Runs the routines, so that they don't hang on the part the test disables.
struct Host final : Component {};

// Starts both waits while the game is paused, so the two clocks come apart.
TEST(Utility, HealPartWaitsGameTimeAndEnableCameraRealTime)
{
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Body");
    auto* part = go->AddComponent<Part>();
    auto* host = go->AddComponent<Host>();
    part->SetEnabled(false);
    struct Camera final : CameraHost {
        bool on = false;
        void SetMovementEnabled(bool m) override { on = m; }
    } camera;
    CameraHost::instance.Publish(&camera);

    Time::SetTimeScale(0);  // paused: game time stands still
    host->StartRoutine(Utility::HealPart(part, 0.5f));
    host->StartRoutine(Utility::EnableCamera(0.1f));
    // After 0.2 s of real time the camera's 0.1 s is over, while the part's 0.5 s of game time has
    // not moved.
    tw.Step(0.2f);
    EXPECT_TRUE(camera.on);
    EXPECT_FALSE(part->enabled());
    Time::SetTimeScale(1);
    // Game time reaches 0.4 s here, short of 0.5, and 0.6 s after the next step.
    tw.Step(0.4f);
    EXPECT_FALSE(part->enabled());
    tw.Step(0.2f);
    EXPECT_TRUE(part->enabled());
    // The published camera is a local of this test, so the pointer to it is withdrawn before it
    // goes out of scope.
    CameraHost::instance.Reset();
}

TEST(PhysicalObject, KickFromParentLeavesTheHolderWhereItIs)
{
    test::TestWorld tw;
    test::MakeSandbox();
    test::EnsureTemplate("TestHeldBox", R"({"name": "TestHeldBox", "children": [
        {"name": "Box", "position": [1, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
          {"type": "SpriteRenderer"}, {"type": "PhysicalObject", "kickFromParent": true}]}]})");
    auto holder = tw.Spawn("TestHeldBox", {3, 4});
    GameObject* box = Find("Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_FALSE(box->GetComponent<PhysicalObject>()->parent);
    // The holder at (3, 4) plus the box's local (1, 0) gives (4, 4): leaving the parent keeps the
    // place in the world.
    EXPECT_EQ(Vector2(box->transform().position()), Vector2(4, 4));
    // Losing its only child must not remove the holder.
    EXPECT_TRUE(holder.Alive());
}

}  // namespace
}  // namespace plinthar
