// Motors, vehicles and the other gadgets on the game's own templates, in the
// ground world: what each does when switched, how they behave mirrored,
// dragged or out of water, and that bad set-ups (a piston against a wall, a
// car on its roof, a balloon tied to a frozen crate) never blow up the physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/world/game_hooks.h"
#include "core/world/menu_rows.h"
#include "core/world/physical_object.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/machines/gadgets.h"
#include "devices/machines/motors.h"
#include "devices/switches.h"
#include "living/animals.h"
#include "living/living_behaviour.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

/// Stands in for the drag tool: the tests say what is being dragged.
class FakeDrag final : public Component, public DragHost {
public:
    // The cast selects the DragHost base, since the hook deals in that interface and a component
    // with two bases has a different address for each.
    void Awake() override { DragHost::dragTool.Publish(static_cast<DragHost*>(this), this); }
    // Without this the hook would go on pointing at a destroyed component once the scene or the
    // world goes.
    void OnDestroy() override { DragHost::dragTool.Withdraw(this); }
    // Dropping the reference is what lets the door test see that an activation has ended the drag.
    void EndDrag() override { draggedObject.Reset(); ++ends; }
    int ends = 0;
    static void Describe(TypeBuilder<FakeDrag>& t) { (void)t; }
};

// Gives every test a world of its own with the ground scene loaded at normal time scale, plus
// shorthands for spawning, switching, mirroring and measuring. Tests read a position or speed, let
// the world run for a while and compare.
class MachinesTest : public ::testing::Test {
protected:
    MachinesTest()
    {
        // The registry is static and the fixture is built anew for each test, so the type is
        // registered only if an earlier test has not done it already.
        if (!Registry::Find("FakeDrag")) Registry::Register<FakeDrag>("FakeDrag");
        world.world().LoadSceneNow("Ground");
        Time::SetTimeScale(1);
        world.Frames(1);
    }
    // The time scale is static too and would otherwise leak into whichever test runs next.
    ~MachinesTest() override { Time::SetTimeScale(1); }

    // A failed spawn is recorded with EXPECT, which does not end the test, and null comes back.
    GameObject* Place(const std::string& name, Vector2 at, float rotation = 0)
    {
        Spawned s = world.Spawn(name, at, rotation);
        EXPECT_TRUE(s.Alive()) << name;
        return s.Alive() ? &s.object() : nullptr;
    }
    // Each call toggles the machine, so a second one turns it off. The frames afterwards give the
    // machine time to react; pass 0 to switch several machines before any frame runs.
    void Switch(GameObject* go, int frames = 2)
    {
        go->GetComponent<Activate>()->CallActivate();
        world.Frames(frames);
    }
    // Flips only the sign of the x scale, so the size is kept and a second call would undo the
    // first.
    static void Mirror(GameObject* go)
    {
        Vector3 s = go->transform().localScale();
        go->transform().SetLocalScale({-s.x, s.y, s.z});
    }
    // Created on first use, so tests without dragging run with no drag tool published by this
    // fixture. The cached pointer does not follow scene loads: a test that loads another scene
    // must set drag_ to null first, or it gets an object that went with the old one.
    FakeDrag& Drag()
    {
        if (!drag_) drag_ = GameObject::Create("Drag")->AddComponent<FakeDrag>();
        return *drag_;
    }
    /// Every body of the world is finite and slower than anything the game makes on purpose.
    static void ExpectSanePhysics(float maxSpeed = 60)
    {
        for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) {
            const Vector2 p = rb->position(), v = rb->velocity();
            // ASSERT leaves this helper at the first bad body but not the test that called it. The
            // check comes first so that the speed limits below are only applied to real numbers.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y))
                << rb->gameObject().name;
            EXPECT_LT(v.magnitude(), maxSpeed) << rb->gameObject().name;
            // The limit on spin is far looser than the one on speed, because motor-driven wheels
            // turn fast in normal use.
            EXPECT_LT(std::fabs(rb->angularVelocity()), 20000) << rb->gameObject().name;
        }
    }
    static float X(GameObject* go) { return go->transform().position().x; }
    static float Y(GameObject* go) { return go->transform().position().y; }

    TestWorld world;
    FakeDrag* drag_ = nullptr;
};

// ---- motor wheel and car ------------------------------------------------------------

TEST_F(MachinesTest, AMotorWheelRampsToItsSpeedRunsBackwardsReversedAndCoastsDownAtFortyASecond)
{
    GameObject* go = Place("MotorWheel", {0, 0});
    auto& wheel = *go->GetComponent<WheelBehaviour>();
    auto& speed = *go->GetComponent<Speed>();
    HingeJoint2D& joint = *wheel.wheelJoint;
    Switch(go);
    world.Step(0.5f);
    // Half a second of ramping gives half the acceleration value. The tolerance is worth 0.06
    // seconds of ramp, which leaves room for the frames Switch has already run.
    EXPECT_NEAR(joint.motor.motorSpeed, wheel.acceleration * 0.5f, wheel.acceleration * 0.06f);  // still ramping
    world.Step(2);
    EXPECT_FLOAT_EQ(joint.motor.motorSpeed, speed.speed);
    const float startX = X(go);
    world.Step(1);
    EXPECT_GT(std::fabs(X(go) - startX), 0.5f);  // it rolls
    speed.speed += 250;  // as a generator wired to it does
    world.Step(1);
    // The motor follows the Speed component while running, not a value copied at switch-on: 250
    // added there shows up in the joint within a second.
    EXPECT_FLOAT_EQ(joint.motor.motorSpeed, speed.startSpeed + 250);

    Switch(go);  // off: coasts down
    const float was = joint.motor.motorSpeed;
    world.Step(1);
    // The motor loses a fixed amount per second instead of stopping dead, so one second costs one
    // kCoastDown.
    EXPECT_NEAR(joint.motor.motorSpeed, was - WheelBehaviour::kCoastDown, 2);

    // Reversed from the menu, a running wheel heads for the negative speed; a
    // positive speed left over once it is off stops at once.
    MenuRows::Run(MenuSlot::kReverse, go);
    EXPECT_TRUE(wheel.isReversed);
    world.Frames(1);
    EXPECT_FLOAT_EQ(joint.motor.motorSpeed, 0);
    Switch(go);
    world.Step(4);
    // The 250 added earlier is still in speed.speed, so the target here is the raised speed with
    // its sign turned. Four seconds leave time for the ramp from zero.
    EXPECT_FLOAT_EQ(joint.motor.motorSpeed, -speed.speed);
}

TEST_F(MachinesTest, ACarDrivesAcrossTheGroundAndPushesACrateAndAMirroredOneDrivesTheOtherWay)
{
    GameObject* right = Place("Car", {-6, 0.2f});
    GameObject* left = Place("Car", {6, 0.2f});
    // Facing alone decides the direction: both cars get the same activation, and only the sign of
    // the scale differs.
    Mirror(left);
    GameObject* crate = Place("Crate", {-2, 0});
    // The vehicles and the crate drop onto the ground first, so that the falling does not count as
    // driving.
    world.Step(1);
    const float crateX = X(crate), rightX = X(right), leftX = X(left);
    Switch(right);
    Switch(left);
    world.Step(4);
    auto& a = *right->GetComponent<CarBehaviour>();
    auto& b = *left->GetComponent<CarBehaviour>();
    const float top = right->GetComponent<Speed>()->speed;
    // At least, not exactly, the top speed: ramping in steps may end slightly past it. The
    // mirrored car is held to the same rule below zero.
    EXPECT_GE(a.currentSpeed, top);
    EXPECT_LE(b.currentSpeed, -top);
    // The two may differ by 0.05 seconds' worth of acceleration, which covers one car having been
    // switched on two frames before the other.
    EXPECT_NEAR(a.currentSpeed, -b.currentSpeed, a.acceleration * 0.05f);  // same top speed, other way
    EXPECT_GT(X(right) - rightX, 2);
    EXPECT_LT(X(left) - leftX, -2);
    EXPECT_GT(X(crate) - crateX, 0.5f);  // pushed along
    // Switching off and on starts again from rest.
    Switch(right);
    // Unlike the motor wheel, which coasts down, a car's speed is zero within the two frames that
    // Switch runs.
    EXPECT_FLOAT_EQ(a.currentSpeed, 0);
}

TEST_F(MachinesTest, TheCartAndTheSkateboardDriveWhenSwitchedOn)
{
    for (const char* name : {"Cart", "Skateboard"}) {
        SCOPED_TRACE(name);
        GameObject* go = Place(name, {0, 0.5f});
        world.Step(1);
        const float x = X(go);
        Switch(go);
        world.Step(3);
        EXPECT_GT(X(go) - x, 1);
        // Destruction takes effect with a later frame, so one is run before the next vehicle
        // spawns in the same place.
        Destroy(go);
        world.Frames(1);
    }
}

TEST_F(MachinesTest, ACarOnItsRoofSpinsItsWheelsWithoutTearingThePhysicsApart)
{
    GameObject* car = Place("Car", {0, 1.2f}, 180);
    Switch(car);
    // Checking every half second over five seconds catches a short burst of speed that a single
    // check at the end could miss.
    for (int i = 0; i < 10; ++i) {
        world.Step(0.5f);
        ExpectSanePhysics();
    }
    EXPECT_LT(std::fabs(X(car)), 5);  // wheels in the air do not move it far
}

// ---- boat, thruster, propeller -----------------------------------------------------

TEST_F(MachinesTest, ABoatGivesNoThrustOutOfWaterOrWhileDraggedAndDrivesWhenAfloat)
{
    GameObject* boat = Place("Boat", {0, 0.3f});
    world.Step(0.5f);
    Switch(boat);
    world.Step(2);
    // The boat is switched on and still has exactly zero speed, so it is the missing water that
    // stops it and not the switch.
    EXPECT_FLOAT_EQ(boat->GetComponent<BoatBehaviour>()->currentSpeed, 0);  // on dry land

    world.world().LoadSceneNow("Sea");
    drag_ = nullptr;  // went with the ground world
    world.Frames(1);
    boat = Place("Boat", {0, 6.6f});  // just above the surface
    auto& b = *boat->GetComponent<BoatBehaviour>();
    world.Step(2);
    // The drag is set before the switch, so there is no frame in which the running boat is free
    // and could pick up speed.
    Drag().draggedObject = boat;
    Switch(boat);
    world.Step(1);
    EXPECT_FLOAT_EQ(b.currentSpeed, 0);  // held by the player
    Drag().draggedObject.Reset();
    // Measured only after the release, so any drift while held does not count towards the distance
    // driven.
    const float x = X(boat);
    world.Step(3);
    EXPECT_GT(b.currentSpeed, 0);
    EXPECT_GT(X(boat), x + 2);
    // It started at 6.6, so a boat that sank while driving would fall below this height and fail.
    EXPECT_GT(Y(boat), 5);  // still afloat
}

TEST_F(MachinesTest, AThrusterLiftsItselfWhileOnButNotWhileDraggedAndShowsItsFlameOnlyWhileRunning)
{
    GameObject* go = Place("Thruster", {0, 0});
    auto& t = *go->GetComponent<ThrusterBehaviour>();
    world.Step(1);
    EXPECT_FALSE(t.particles->activeSelf());
    // Held before it is switched on, for the same reason as the boat: no step may run with thrust
    // and without the drag.
    Drag().draggedObject = go;
    const float y0 = Y(go);
    Switch(go);
    // The flame shows although the thruster is held. Dragging suppresses the force, not the
    // running state.
    EXPECT_TRUE(t.particles->activeSelf());
    world.Step(0.5f);
    EXPECT_NEAR(Y(go), y0, 0.05f);  // held: no thrust
    Drag().draggedObject.Reset();
    world.Step(1);
    EXPECT_GT(Y(go), y0 + 1);
    Switch(go);
    EXPECT_FALSE(t.particles->activeSelf());
    // Destroying it takes the flame along.
    Ref<GameObject> flame = t.particles.Get();
    Destroy(go);
    world.Frames(2);
    EXPECT_FALSE(flame);
}

TEST_F(MachinesTest, AnAirPropellerLiftsWhileOnAndSpinsDownSmoothlyWhenOff)
{
    GameObject* go = Place("AirPropeller", {0, 0});
    auto& p = *go->GetComponent<AirPropellerBehaviour>();
    world.Step(0.5f);
    const float y0 = Y(go);
    Switch(go);
    world.Step(1);
    EXPECT_GT(Y(go), y0 + 0.5f);
    // After a second the rotor has reached its full speed exactly, so the ramp ends on the target
    // and does not hover around it.
    EXPECT_FLOAT_EQ(p.currentSpeed, p.rotateSpeed);
    EXPECT_EQ(p.indicator->color, p.workingIndicator);
    Switch(go);
    world.Step(0.5f);
    // These two bounds together rule out both a dead stop and a rotor that keeps its speed: half a
    // second after switch-off it is still turning, but at less than 70 percent.
    EXPECT_GT(p.currentSpeed, 0);
    EXPECT_LT(p.currentSpeed, p.rotateSpeed * 0.7f);
    // The indicator changes back with the switch, while the rotor is still slowing down.
    EXPECT_EQ(p.indicator->color, p.startIndicatorColor);
    world.Step(8);
    // Exactly zero: the slowdown must finish, not just get ever closer to zero.
    EXPECT_FLOAT_EQ(p.currentSpeed, 0);
}

// ---- conveyor, piston ---------------------------------------------------------------

TEST_F(MachinesTest, AConveyorCarriesItemsWhileOnStopsItsRollersWhenOffAndRunsBackReversed)
{
    GameObject* belt = Place("Conveyor", {0, 0});
    // A static belt can't be shoved away by the box it carries, so the box's movement is measured
    // against fixed ground.
    belt->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* box = Place("SmallCrate", {-1, 1});
    world.Step(1);
    const float x0 = X(box);
    Switch(belt);
    world.Step(0.7f);
    EXPECT_GT(X(box), x0 + 0.5f);
    Switch(belt);
    // The roller motors must be off as soon as the belt is, or the rollers would go on driving the
    // box.
    for (const Ref<GameObject>& roller : belt->GetComponent<ConveyorBehaviour>()->conveyorElements)
        EXPECT_FALSE(roller->GetComponent<WheelJoint2D>()->useMotor);
    world.Step(0.5f);
    const float x1 = X(box);
    // Reversing is done while the belt stands still, and the new direction applies from the next
    // switch-on.
    MenuRows::Run(MenuSlot::kReverse, belt);
    Switch(belt);
    world.Step(1.5f);
    // The velocity shows the direction now. The position alone could mislead, as the box may have
    // slid further right after x1 was read, hence the loose limit of one unit below.
    EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().x, -0.3f);
    EXPECT_LT(X(box), x1 + 1);
}

TEST_F(MachinesTest, APistonExtendsAndRetractsOnTwoActivationsAndAMirroredOneExtendsToTheLeft)
{
    // dir turns the head's offset into an extension that grows in both cases: a head 0.5 to the
    // left of a mirrored piston gives -0.5 times -1, which is 0.5.
    struct Case { bool mirrored; float dir; };
    for (Case c : {Case{false, 1}, Case{true, -1}}) {
        SCOPED_TRACE(c.mirrored ? "mirrored" : "facing right");
        GameObject* go = Place("Piston", {0, 0.5f});
        if (c.mirrored) Mirror(go);
        // With a static base the motor can only move the head. A free base would be pushed back
        // and share the movement.
        go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        auto& piston = *go->GetComponent<PistonBehaviour>();
        world.Step(1);
        // The resting offset need not be zero, so the stroke is taken as a difference from it.
        const float rest = (piston.PistonHead->position().x - X(go)) * c.dir;
        Switch(go);
        world.Step(2);
        const float out = (piston.PistonHead->position().x - X(go)) * c.dir;
        EXPECT_TRUE(piston.isEnabled);
        // The full stroke is the distance between the two limits, whichever way the piston faces.
        EXPECT_NEAR(out - rest, piston.max - piston.min, 0.1f);
        Switch(go);
        world.Step(2);
        // The second activation must bring the head back to where it rested before the first.
        EXPECT_NEAR((piston.PistonHead->position().x - X(go)) * c.dir, rest, 0.1f);
        Destroy(go);
        world.Frames(1);
    }
}

TEST_F(MachinesTest, APistonPushingIntoAStaticWallHoldsWithoutBlowingUp)
{
    GameObject* go = Place("Piston", {0, 0.5f});
    // Placed in the path of the head and made static, so it can't give way and the motor stays
    // blocked.
    GameObject* wall = Place("Crate", {1.2f, 0.5f});
    wall->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    go->GetComponent<PistonBehaviour>()->MotorSpeedMutliplier = 50;  // as hard as it goes
    world.Step(0.5f);
    Switch(go);
    for (int i = 0; i < 6; ++i) {
        world.Step(0.5f);
        // Checked every half second, because a motor straining against a fixed body can build up
        // speed at any moment of the three seconds.
        ExpectSanePhysics();
    }
}

// ---- fan, magnet, stabiliser --------------------------------------------------------

TEST_F(MachinesTest, AFanBlowsABallAwayAndAMagnetPullsOneUpUntilItHoldsIt)
{
    GameObject* fan = Place("Fan", {-4, 0});
    // Static, so that the fan stays put and keeps the ball in its stream.
    fan->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* ball = Place("Ball", {-2.5f, 0});
    world.Step(0.5f);
    const float x0 = X(ball);
    Switch(fan);
    EXPECT_TRUE(fan->GetComponent<WindGeneratorBehaviour>()->particles->activeSelf());
    world.Step(1.5f);
    EXPECT_GT(X(ball), x0 + 1);

    GameObject* magnet = Place("Magnet", {4, 2});
    // Static, or the magnet would fall from its height instead of pulling the brick up to it.
    magnet->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* pulled = Place("Brick", {4, 0.1f});
    world.Step(0.5f);
    Switch(magnet);
    world.Step(2);
    EXPECT_GT(Y(pulled), 1.3f);  // up against the magnet
    // The magnet runs on the same WindGeneratorBehaviour as the fan. The part that acts on bodies
    // is its pusher object, and that is also what knows which of them it holds.
    auto* area = magnet->GetComponent<WindGeneratorBehaviour>()->pusher->GetComponent<PusherBehaviour>();
    EXPECT_TRUE(area->Holds(*pulled));
    ExpectSanePhysics();
}

TEST_F(MachinesTest, AStabilizerLocksItsRotationWhileOnAndShowsItsArrows)
{
    GameObject* go = Place("Stabilizer", {0, 1});
    auto& s = *go->GetComponent<StabilizerBehaviour>();
    Switch(go);
    // Rotation is locked only while the device is on, and the second switch must give it back, or
    // the object could never turn again.
    EXPECT_TRUE(go->GetComponent<Rigidbody2D>()->freezeRotation);
    EXPECT_TRUE(s.arrows[0]->activeSelf() && s.arrows[1]->activeSelf());
    Switch(go);
    EXPECT_FALSE(go->GetComponent<Rigidbody2D>()->freezeRotation);
    EXPECT_FALSE(s.arrows[0]->activeSelf());
}

// ---- the other gadgets --------------------------------------------------------------

TEST_F(MachinesTest, TogglesShowWhatTheyLightAndTheRadioPlaysItsTune)
{
    GameObject* stove = Place("Stove", {-2, 0});
    GameObject* torch = Place("Flashlight", {0, 0});
    GameObject* laser = Place("LaserPointer", {2, 0});
    GameObject* radio = Place("Radio", {4, 0});
    world.Frames(2);
    auto& s = *stove->GetComponent<StoveBehaviour>();
    EXPECT_FALSE(s.particles->activeSelf());
    // With zero frames per switch all four are toggled before the world moves on, and the two
    // frames after the loop serve them all. The same is done to switch them off.
    for (GameObject* go : {stove, torch, laser, radio}) Switch(go, 0);
    world.Frames(2);
    EXPECT_TRUE(s.particles->activeSelf());
    EXPECT_TRUE(torch->GetComponent<FlashlightBehaviour>()->lightObj->activeSelf());
    EXPECT_TRUE(laser->GetComponent<LaserPointerBehaviour>()->laser->gameObject().activeSelf());
    // The beam's DataBehaviour carries the word itself and has string checking turned on, so both
    // fields must be set.
    EXPECT_EQ(laser->GetComponent<DataBehaviour>()->stringValue, "laser");
    EXPECT_TRUE(laser->GetComponent<DataBehaviour>()->checkString);
    auto& r = *radio->GetComponent<RadioBehaviour>();
    EXPECT_TRUE(r.playing());
    EXPECT_TRUE(r.indicator->activeSelf());
    std::vector<AudioSource*> sources = radio->GetComponents<AudioSource>();
    // ASSERT, because the lines below index the second source and must not run when there is none.
    ASSERT_EQ(sources.size(), 2u);  // the switch sound's and the tune's
    ASSERT_TRUE(sources[1]->outputAudioMixerGroup);
    EXPECT_EQ(sources[1]->outputAudioMixerGroup->name, "Music");
    EXPECT_TRUE(sources[1]->loop);
    for (GameObject* go : {stove, torch, laser, radio}) Switch(go, 0);
    world.Frames(2);
    EXPECT_FALSE(s.particles->activeSelf());
    EXPECT_FALSE(torch->GetComponent<FlashlightBehaviour>()->lightObj->activeSelf());
    EXPECT_FALSE(r.playing());
    EXPECT_FALSE(r.indicator->activeSelf());
    Switch(radio);  // plays again after a switch-off cleared the switch sound's source
    EXPECT_TRUE(r.playing());
}

TEST_F(MachinesTest, ADoorSwingsToItsAnglesAndAHatchReturnsExactlyToItsSize)
{
    GameObject* door = Place("Door", {-3, 1.05f});
    auto& d = *door->GetComponent<JointDoor>();
    Drag().draggedObject = door;
    Switch(door);
    // Equal lower and upper limits leave the hinge a single angle, so the door is held there
    // instead of swinging freely.
    EXPECT_FLOAT_EQ(d.joint->limits.min, d.openAngle);
    EXPECT_FLOAT_EQ(d.joint->limits.max, d.openAngle);
    EXPECT_FALSE(Drag().draggedObject);  // the drag ends
    Mirror(door);
    Switch(door);
    // Mirroring turns the sign of the angle. The door was open, so this activation closes it to
    // -closeAngle, and the next one opens it to -openAngle.
    EXPECT_FLOAT_EQ(d.joint->limits.min, -d.closeAngle);
    Switch(door);
    EXPECT_FLOAT_EQ(d.joint->limits.min, -d.openAngle);

    GameObject* hatch = Place("Hatch", {3, 0.5f});
    auto& h = *hatch->GetComponent<MechanicalHatchBehaviour>();
    // Read before the first activation, because the doors shrink to nothing and the original width
    // could not be read afterwards.
    const float full = h.doors[0]->localScale().x;
    Switch(hatch);
    EXPECT_EQ(h.indicator[0]->color, Color::red());
    world.Step(1.5f);
    EXPECT_FLOAT_EQ(h.doors[0]->localScale().x, 0);
    EXPECT_FLOAT_EQ(h.doors[1]->localScale().x, 0);
    Switch(hatch);
    EXPECT_EQ(h.indicator[1]->color, Color::green());
    world.Step(1.5f);
    // Compared for equality, so the doors must end on the stored width. A growth that only came
    // near it would drift a little with every use.
    EXPECT_FLOAT_EQ(h.doors[0]->localScale().x, full);
    EXPECT_FLOAT_EQ(h.doors[1]->localScale().x, full);
}

TEST_F(MachinesTest, ASprayRunsWhileASecondFingerRestsOrUntilTheNextActivation)
{
    GameObject* go = Place("Flamethrower", {0, 0});
    auto& f = *go->GetComponent<FlamethrowerBehaviour>();
    world.Frames(2);
    Switch(go);
    // isEnabled says that it sprays, toggled that an activation started it. Spraying by second
    // finger sets only the first, so the two are checked separately from here on.
    EXPECT_TRUE(f.isEnabled && f.toggled());
    world.Step(1);
    EXPECT_TRUE(f.isEnabled);  // no finger needed after an activation
    Switch(go);
    EXPECT_FALSE(f.isEnabled);
    // Held with one finger, it sprays while a second finger rests on the screen.
    Drag().draggedObject = go;
    // Touch 0 plays the finger that holds the object. On its own it must not start the spray,
    // which is why the check comes before touch 1 is added.
    Input::InjectTouch(0, TouchPhase::Began, {400, 300});
    world.Frames(2);
    EXPECT_FALSE(f.isEnabled);
    Input::InjectTouch(1, TouchPhase::Began, {800, 300});
    world.Frames(2);
    EXPECT_TRUE(f.isEnabled);
    // Because it was not toggled on, lifting the second finger is enough to stop it.
    EXPECT_FALSE(f.toggled());
    world.Step(0.5f);
    EXPECT_TRUE(f.isEnabled);
    Input::InjectTouch(1, TouchPhase::Ended, {800, 300});
    world.Frames(2);
    EXPECT_FALSE(f.isEnabled);
    Input::InjectTouch(0, TouchPhase::Ended, {400, 300});
    world.Frames(2);
    // The drag is cleared so that the flame part below runs from an activation alone.
    Drag().draggedObject.Reset();

    // Its flame sets alight what it reaches.
    go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* crate = Place("Crate", {2.2f, 0.5f});
    Switch(go);
    world.Step(1);
    EXPECT_TRUE(crate->GetComponent<PhysicalObject>()->fireSpawned);
    // The flame starts at the device's own nozzle and must leave the device itself unburnt.
    EXPECT_FALSE(go->GetComponent<PhysicalObject>()->fireSpawned);
    Switch(go);

    GameObject* ext = Place("Extinguisher", {-3, 0});
    auto& e = *ext->GetComponent<ExtinguisherBehaviour>();
    world.Frames(2);
    // The extinguisher works through a trigger object that is active only while it sprays, so its
    // active state shows whether it runs.
    EXPECT_FALSE(e.trigger->activeSelf());
    Switch(ext);
    EXPECT_TRUE(e.trigger->activeSelf());
    Switch(ext);
    EXPECT_FALSE(e.trigger->activeSelf());
}

TEST_F(MachinesTest, AWaterPistolFiresAboutTwentyDropsFromAFullTankAndRefillsFromItsOwnWater)
{
    GameObject* go = Place("LiquidGun", {0, 3});
    // The gun stays at its height, so that the drop placed just above it later is sure to land on
    // it.
    go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto& gun = *go->GetComponent<LiquidGunBehaviour>();
    world.Frames(2);
    int shots = 0;
    // Forty attempts are about twice what the tank holds. Only those that shorten the water line
    // count as shots, so attempts on an empty tank add nothing.
    for (int i = 0; i < 40; ++i) {
        const float before = gun.lineScale.x;
        gun.Shoot();
        if (gun.lineScale.x < before) ++shots;
    }
    // About twenty shots means each takes roughly a twentieth of the full line. One either way is
    // allowed for rounding.
    EXPECT_GE(shots, 19);
    EXPECT_LE(shots, 21);
    // The line drawn on the gun must match the stored level, and the level must not go below
    // empty.
    EXPECT_FLOAT_EQ(gun.waterLine->transform().localScale().x, gun.lineScale.x);
    EXPECT_GE(gun.lineScale.x, 0);
    // A drop that lands on it tops it up and goes.
    Ref<GameObject> drop(Place("WaterShot", {0, 3.2f}));
    world.Step(0.5f);
    EXPECT_GT(gun.lineScale.x, 0.f);
    EXPECT_FALSE(drop);
}

TEST_F(MachinesTest, TheScannerTellsHealthySickAndDeadAndClearsWhenTheCreatureLeaves)
{
    GameObject* scanner = Place("MedicalScanner", {0, 0});
    scanner->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    // Searched with the children included, as the scanning component need not sit on the root
    // object.
    auto& s = *scanner->GetComponentInChildren<MedicalScannerBehaviour>();
    GameObject* pig = Place("Pig", {0, 0.8f});
    auto& living = *pig->GetComponent<LivingBehaviour>();
    // Keeps the pig from walking out of the scanner on its own, which would clear the status
    // early.
    living.move = false;
    world.Step(0.5f);
    EXPECT_EQ(s.status, "Healthy");
    living.sicknessType = SicknessType::Flu;
    world.Step(0.2f);
    EXPECT_EQ(s.status, "Flu");
    living.health = 0;
    world.Step(0.2f);
    // The flu is still set at this point, so death has to win over sickness in what is shown.
    EXPECT_EQ(s.status, "Died");
    // Moved well out of reach in one go, and the text must then be empty again instead of keeping
    // the last reading.
    pig->transform().SetPosition({8, 1, 0});
    world.Step(0.3f);
    EXPECT_EQ(s.status, "");
}

TEST_F(MachinesTest, ADragoliteCrystalTurnsAChickenIntoAPortalThatReleasesStillCreaturesThenCloses)
{
    GameObject* hen = Place("Hen", {0, 0.3f});
    GameObject* crystal = Place("Dragolite", {0, 2});
    // Both objects are used up by the reaction, so the raw pointers must not be read after the
    // step. The Refs can still be asked whether their targets exist.
    Ref<GameObject> henRef(hen), crystalRef(crystal);
    world.Step(1.5f);
    EXPECT_FALSE(henRef);
    EXPECT_FALSE(crystalRef);
    std::vector<PurplePortalBehaviour*> portals = FindObjectsOfType<PurplePortalBehaviour>();
    ASSERT_EQ(portals.size(), 1u);
    // Held through a Ref as well, because the portal destroys itself before the test ends.
    Ref<GameObject> portal(&portals[0]->gameObject());
    world.Step(7);
    int released = 0;
    for (LivingBehaviour* l : FindObjectsOfType<LivingBehaviour>()) {
        // The hen is already gone, so every living thing counted here came out of the portal.
        ++released;
        // Chickens are judged by a different flag from the rest: others must have canMove off,
        // chickens changeVariables.
        if (!l->GetComponent<ChickenBehaviour>()) EXPECT_FALSE(l->canMove) << l->gameObject().name;  // a released pig may still flee a wolf
        else EXPECT_FALSE(l->GetComponent<ChickenBehaviour>()->changeVariables);
    }
    EXPECT_GE(released, 6);
    world.Step(3);
    EXPECT_FALSE(portal);  // closed, shrunk away
    // One more than before is accepted for a release just after the count. Any further creature
    // would mean the portal did not stop.
    EXPECT_LE(int(FindObjectsOfType<LivingBehaviour>().size()), released + 1);
    ExpectSanePhysics();
}

TEST_F(MachinesTest, ABalloonTakesOneOfSixColoursAndLiftsACrateButHoldsOnAFrozenOne)
{
    GameObject* balloon = Place("Balloon", {0, 1});
    world.Frames(2);
    const Color c = balloon->GetComponent<SpriteRenderer>()->color;
    // PhysicalObject keeps a starting colour of its own, which must follow the chosen one instead
    // of staying at the template's.
    EXPECT_EQ(balloon->GetComponent<PhysicalObject>()->startColor, c);
    const Color six[] = {Color(0, 1, 1, 1), Color::green(), Color(1, 0, 1, 1), Color::red(), Color::white(), Color(1, 0.92f, 0.016f, 1)};
    EXPECT_TRUE(std::any_of(std::begin(six), std::end(six), [&](Color k) { return k == c; }));

    // Ties two objects at a fixed distance of 1. Automatic distance is off, as it would take the
    // length from wherever the two happen to stand.
    auto tie = [&](GameObject* a, GameObject* b) {
        auto* j = a->AddComponent<SpringJoint2D>();
        j->connectedBody = b->GetComponent<Rigidbody2D>();
        j->autoConfigureDistance = false;
        j->distance = 1;
        j->frequency = 0;
    };
    GameObject* crate = Place("SmallCrate", {0, 0.3f});
    tie(balloon, crate);
    // The crate is tied to two balloons, and it is their combined lift that must raise it.
    GameObject* second = Place("Balloon", {0.3f, 1});
    tie(second, crate);
    const float y0 = Y(crate);
    world.Step(3);
    EXPECT_GT(Y(crate), y0 + 1);

    GameObject* frozen = Place("SmallCrate", {5, 0.3f});
    frozen->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* held = Place("Balloon", {5, 1.5f});
    tie(held, frozen);
    world.Step(3);
    // The crate sits at 0.3 and the tie is 1 long, so the balloon should hover near 1.3. Three
    // leaves room for swinging and still catches one that broke free and rose.
    EXPECT_LT(Y(held), 3);
    ExpectSanePhysics();
}

TEST_F(MachinesTest, ABottleSpillsOnlyWhenTippedAndAPaintBallLeavesItsMark)
{
    GameObject* bottle = Place("Bottle", {0, 3});
    // A static body keeps the angles set below instead of tumbling or falling.
    bottle->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* spill = &bottle->transform().GetChild(0)->gameObject();
    world.Frames(2);
    EXPECT_FALSE(spill->activeSelf());
    // Being tipped past the horizontal is not enough: at 100 degrees nothing runs out, at 145 it
    // does.
    bottle->transform().SetRotation(100);
    world.Frames(2);
    EXPECT_FALSE(spill->activeSelf());
    bottle->transform().SetRotation(145);
    world.Frames(2);
    EXPECT_TRUE(spill->activeSelf());

    GameObject* ball = Place("PaintBall", {3, 1});
    Ref<GameObject> ref(ball);
    world.Step(1.5f);
    EXPECT_FALSE(ref);
    int marks = 0;
    // Adds the comparison as 0 or 1. Exactly one mark is expected, even if the ball touches the
    // ground at more than one point.
    for (Transform* t : FindObjectsOfType<Transform>()) marks += t->gameObject().name == "PaintSplat";
    EXPECT_EQ(marks, 1);
}

}  // namespace
}  // namespace plinthar::test
