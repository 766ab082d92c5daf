// Machines in a saved world: what was running runs again after a load, a
// mirrored car still faces left, an extended piston is extended, a balloon
// keeps its colour.
#include <gtest/gtest.h>

#include "devices/activate.h"
#include "devices/machines/gadgets.h"
#include "devices/machines/motors.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Returns the first top-level object of that name, or null when there is none. Children are
// skipped because a part may share the name, and so are objects already marked for destruction, so
// a leftover from before the load can't be taken for the restored one.
GameObject* Root(const std::string& name)
{
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent() && !t->gameObject().IsDestroying()) return &t->gameObject();
    return nullptr;
}

TEST(MachinesSave, RunningMachinesComeBackRunningWithTheirFacingPistonAndColour)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    Time::SetTimeScale(1);
    auto car = world.Spawn("Car", {-6, 0.5f});
    // A negative x scale is the whole of the mirroring, so the sign of that one number must
    // survive the save.
    car->transform().SetLocalScale({-1, 1, 1});
    auto belt = world.Spawn("Conveyor", {0, 0.3f});
    auto piston = world.Spawn("Piston", {5, 0.5f});
    auto wheel = world.Spawn("MotorWheel", {8, 0.5f});
    auto stove = world.Spawn("Stove", {-10, 0.5f});
    auto fan = world.Spawn("Fan", {11, 0.5f});
    world.Spawn("Thruster", {-12, 0.5f});
    auto balloon = world.Spawn("Balloon", {2, 3});
    // A static base keeps the head's world position a function of the extension alone, which is
    // what gets compared after the load.
    piston->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    world.Frames(2);
    // The thruster is left out on purpose of this list: it is the control that must come back
    // switched off.
    for (const test::Spawned* s : {&car, &belt, &piston, &wheel, &stove, &fan}) s->Get<Activate>().CallActivate();
    world.Step(2);
    // Colour and head position are copied out as plain values, as the rebuild replaces the objects
    // they are read from.
    const Color colour = balloon.Get<SpriteRenderer>().color;
    const Vector3 head = piston.Get<PistonBehaviour>().PistonHead->position();

    SaveData captured;
    SaveHandler::GetValues(captured, "Machines", {"Save"}, false);
    test::RebuildFrom(world, captured);
    Time::SetTimeScale(1);
    world.Frames(3);

    GameObject* carBack = Root("Car");
    ASSERT_TRUE(carBack);
    EXPECT_TRUE(carBack->GetComponent<CarBehaviour>()->isEnabled);
    EXPECT_LT(carBack->transform().localScale().x, 0);
    EXPECT_TRUE(Root("Conveyor")->GetComponent<ConveyorBehaviour>()->isEnabled);
    EXPECT_TRUE(Root("MotorWheel")->GetComponent<WheelBehaviour>()->isEnabled);
    EXPECT_TRUE(Root("Stove")->GetComponent<StoveBehaviour>()->isEnabled);
    EXPECT_TRUE(Root("Fan")->GetComponent<WindGeneratorBehaviour>()->isEnabled);
    EXPECT_FALSE(Root("Thruster")->GetComponent<ThrusterBehaviour>()->isEnabled);
    auto* pistonBack = Root("Piston")->GetComponent<PistonBehaviour>();
    EXPECT_TRUE(pistonBack->isEnabled);
    // A piston restored as running but still retracted would pass the flag check above and fail
    // here.
    EXPECT_NEAR(pistonBack->PistonHead->position().x, head.x, 0.05f);
    EXPECT_EQ(Root("Balloon")->GetComponent<SpriteRenderer>()->color, colour);
    // And they carry on: the car drives off to the left again.
    const float x = carBack->transform().position().x;
    world.Step(2);
    EXPECT_LT(carBack->transform().position().x, x - 1);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace plinthar
