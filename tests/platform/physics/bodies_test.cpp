// Rigid bodies: types, damping, gravity, forces, interpolation, moves, mass.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace plinthar::test {
namespace {

TEST(Rigidbody, BoxFallsAndRestsOnTheGround)
{
    for (auto mode : {CollisionDetectionMode2D::Discrete, CollisionDetectionMode2D::Continuous}) {
        SCOPED_TRACE(int(mode));
        TestWorld world;
        GameObject* ground = MakeGround(0);
        GameObject* box = MakeBox({0, 3});
        Body(box).SetCollisionDetectionMode(mode);
        EXPECT_FALSE(box->GetComponent<Collider2D>()->IsTouching(*ground->GetComponent<Collider2D>()));
        world.Step(3);
        EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
        EXPECT_NEAR(Body(box).velocity().magnitude(), 0, 0.05f);
        EXPECT_TRUE(box->GetComponent<Collider2D>()->IsTouching(*ground->GetComponent<Collider2D>()));
        EXPECT_TRUE(Body(box).IsTouching(*ground->GetComponent<Collider2D>()));
    }
}

TEST(Rigidbody, TouchingPairsCountEachColliderPairOnceAndLeaveTriggersOut)
{
    TestWorld world;
    GameObject* ground = MakeGround(0);
    GameObject* box = MakeBox({0, 3});
    EXPECT_EQ(Body(box).TouchingPairCount(), 0) << "in the air";
    world.Step(2);
    EXPECT_EQ(Body(box).TouchingPairCount(), 1);
    // A second collider of its own (a ball inside the box, just clear of the
    // ground), a zone it sits in, and a concave neighbour made of several shapes
    // that both its colliders touch along one side.
    box->AddComponent<CircleCollider2D>()->radius = 0.5f;
    GameObject* zone = MakeBox({0, 0.5f}, {4, 4}, RigidbodyType2D::Static, false, "Zone");
    zone->GetComponent<Collider2D>()->isTrigger = true;
    GameObject* u = GameObject::Create("U");
    u->AddComponent<PolygonCollider2D>()->points = {{0.45f, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 1}, {1, 1}, {1, 2}, {0.45f, 2}};
    Body(box).WakeUp();  // it fell asleep on the ground
    world.Frames(2);
    EXPECT_EQ(Body(box).TouchingPairCount(), 3) << "box and ground, box and neighbour, ball and neighbour";
    Destroy(ground);
    world.Frames(1);
    EXPECT_EQ(Body(box).TouchingPairCount(), 2) << "the ground's pair is gone";
}

TEST(Rigidbody, BodyTypeSwitching)
{
    const struct { const char* name; RigidbodyType2D type; bool falls; bool movesWithVelocity; } kCases[] = {
        {"dynamic falls and moves", RigidbodyType2D::Dynamic, true, true},
        {"kinematic ignores gravity but moves", RigidbodyType2D::Kinematic, false, true},
        {"static stays put", RigidbodyType2D::Static, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        GameObject* box = MakeBox({0, 10});
        world.Step(0.1f);
        // Switch a live body and set it moving sideways.
        Body(box).SetBodyType(c.type);
        Body(box).SetVelocity({2, 0});
        float y0 = box->transform().position().y;
        world.Step(0.5f);
        Vector3 p = box->transform().position();
        EXPECT_EQ(p.y < y0 - 0.1f, c.falls);
        EXPECT_EQ(p.x > 0.5f, c.movesWithVelocity);
    }
}

TEST(Rigidbody, SwitchingBackToDynamicFallsAgainWithItsMass)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 10});
    Body(box).SetMass(5);
    Body(box).SetBodyType(RigidbodyType2D::Static);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(box->transform().position().y, 10);
    Body(box).bodyType = RigidbodyType2D::Dynamic;  // written as a field, picked up before the step
    world.Step(0.5f);
    EXPECT_LT(box->transform().position().y, 9);
    // The explicit mass survives the switch: an impulse of 5 N·s gives 1 m/s.
    Body(box).SetVelocity({0, 0});
    Physics2D::SetGravity({0, 0});
    Body(box).AddForce({5, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(Body(box).velocity().x, 1, 1e-4f);
}

TEST(Rigidbody, DragDampsVelocity)
{
    // Box2D damping: v' = v / (1 + dt * drag) per step.
    const struct { float drag; float after1s; } kCases[] = {{0, 10}, {1, float(10 / std::pow(1.02f, 50))}, {5, float(10 / std::pow(1.1f, 50))}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.drag);
        TestWorld world;
        Physics2D::SetGravity({0, 0});
        GameObject* box = MakeBox({0, 0});
        Body(box).SetDrag(c.drag);
        Body(box).SetVelocity({10, 0});
        world.Step(1);
        EXPECT_NEAR(Body(box).velocity().x, c.after1s, 0.02f);
    }
}

TEST(Rigidbody, GravityScale)
{
    const struct { float scale; float expectedDrop; } kCases[] = {{1, 4.905f}, {0, 0}, {2, 9.81f}, {-1, -4.905f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scale);
        TestWorld world;
        GameObject* box = MakeBox({0, 100});
        Body(box).SetGravityScale(c.scale);
        world.Step(1);
        // Semi-implicit Euler over 50 steps drops a little more than g t² / 2.
        EXPECT_NEAR(100 - box->transform().position().y, c.expectedDrop * 1.02f, 0.06f);
    }
}

TEST(Rigidbody, ForceActsDuringTheNextStepImpulseAtOnce)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* a = MakeBox({0, 0});
    GameObject* b = MakeBox({0, 5});
    Body(a).SetMass(2);
    Body(b).SetMass(2);
    Body(a).AddForce({100, 0});                       // 100 N for one step of 0.02 s: 1 m/s
    Body(b).AddForce({2, 0}, ForceMode2D::Impulse);   // 2 N·s: 1 m/s now
    EXPECT_FLOAT_EQ(Body(a).velocity().x, 0);
    EXPECT_NEAR(Body(b).velocity().x, 1, 1e-5f);
    world.Frames(1);
    EXPECT_NEAR(Body(a).velocity().x, 1, 1e-4f);
    world.Frames(1);
    EXPECT_NEAR(Body(a).velocity().x, 1, 1e-4f);      // the force does not linger
}

TEST(Rigidbody, RelativeForceTorqueAndRotationLock)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBox({0, 0});
    box->transform().SetRotation(90);
    Body(box).AddRelativeForce({1, 0}, ForceMode2D::Impulse);  // along the body's x axis: world up
    EXPECT_NEAR(Body(box).velocity().x, 0, 1e-4f);
    world.Frames(1);
    EXPECT_NEAR(Body(box).velocity().y, 1, 1e-4f);
    Body(box).AddTorque(1, ForceMode2D::Impulse);
    EXPECT_GT(Body(box).angularVelocity(), 0);
    Body(box).SetAngularVelocity(0);
    Body(box).SetFreezeRotation(true);
    Body(box).AddTorque(1, ForceMode2D::Impulse);
    world.Step(0.2f);
    EXPECT_NEAR(box->transform().rotation(), 90, 1e-3f);
}

TEST(Rigidbody, InterpolationShowsPosesBetweenSteps)
{
    // Frames of half a step: without interpolation the object stands still every other frame.
    for (auto mode : {RigidbodyInterpolation2D::None, RigidbodyInterpolation2D::Interpolate}) {
        SCOPED_TRACE(int(mode));
        TestWorld world;
        Physics2D::SetGravity({0, 0});
        GameObject* box = MakeBox({0, 0});
        Body(box).interpolation = mode;
        Body(box).SetVelocity({10, 0});
        world.world().StepFrames(2, 0.01);
        int stills = 0;
        float last = box->transform().position().x;
        for (int i = 0; i < 10; ++i) {
            world.world().StepFrames(1, 0.01);
            float x = box->transform().position().x;
            if (x <= last + 1e-5f) ++stills;
            else EXPECT_NEAR(x - last, mode == RigidbodyInterpolation2D::None ? 0.2f : 0.1f, 1e-3f);
            last = x;
        }
        EXPECT_EQ(stills, mode == RigidbodyInterpolation2D::None ? 5 : 0);
        // The body itself is where the last step put it.
        EXPECT_NEAR(Body(box).position().x, 0.2f * 6, 1e-3f);
    }
}

TEST(Rigidbody, MovePositionAndRotationArriveInOneStep)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Body(box).MovePosition({1, 2});
    Body(box).MoveRotation(30);
    world.Frames(1);
    EXPECT_NEAR(box->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 2, 1e-4f);
    EXPECT_NEAR(box->transform().rotation(), 30, 1e-3f);
    world.Frames(1);  // and stays: the move leaves no velocity behind
    EXPECT_NEAR(box->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(Body(box).velocity().magnitude(), 0, 1e-5f);
}

TEST(Rigidbody, TransformMovedByGameCodeTeleportsTheBody)
{
    TestWorld world;
    MakeGround(0);
    GameObject* box = MakeBox({0, 0.5f});
    world.Step(0.5f);
    box->transform().SetPosition({5, 4});
    world.Frames(1);
    EXPECT_NEAR(Body(box).position().x, 5, 1e-4f);
    EXPECT_LT(box->transform().position().y, 4);  // awake again and falling
}

TEST(Rigidbody, MassExplicitOrFromDensity)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 0}, {2, 1});
    EXPECT_FLOAT_EQ(Body(box).mass, 1);
    Body(box).useAutoMass = true;
    box->GetComponent<BoxCollider2D>()->density = 3;
    world.Frames(1);
    EXPECT_NEAR(Body(box).mass, 6, 1e-3f);  // 2 m² × 3 kg/m²
    Body(box).SetMass(0.5f);
    EXPECT_NEAR(Body(box).inertia(), 0.5f * (4 + 1) / 12, 1e-3f);
    // The centre of mass follows an offset collider.
    box->GetComponent<BoxCollider2D>()->offset = {1, 0};
    world.Frames(1);
    EXPECT_NEAR(Body(box).worldCenterOfMass().x, 1, 1e-3f);
}

TEST(Rigidbody, SimulatedOffFreezesAndLeavesQueries)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 5});
    Body(box).SetSimulated(false);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(box->transform().position().y, 5);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    Body(box).SetSimulated(true);
    world.Step(0.5f);
    EXPECT_LT(box->transform().position().y, 5);
    EXPECT_NE(Physics2D::OverlapPoint(box->transform().position()), nullptr);
}

TEST(Rigidbody, SleepModes)
{
    TestWorld world;
    MakeGround(0);
    GameObject* sleeper = MakeBox({0, 0.5f});
    GameObject* insomniac = MakeBox({3, 0.5f});
    Body(insomniac).sleepMode = RigidbodySleepMode2D::NeverSleep;
    world.Step(3);
    EXPECT_FALSE(Body(sleeper).IsAwake());
    EXPECT_TRUE(Body(insomniac).IsAwake());
}

class ImpactListener final : public Component {
public:
    int enters = 0;
    float speed = 0;
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        ++enters;
        speed = std::max(speed, c.relativeVelocity.magnitude());
    }
};

TEST(Rigidbody, ContinuousDetectionStopsAFastBulletAtAThinWall)
{
    // Discrete bodies tunnel at this speed; a continuous one hits, and its object
    // hears the impact at full speed (bullets deal their damage from it).
    const struct { const char* name; CollisionDetectionMode2D mode; RigidbodyType2D wall; bool hits; } kCases[] = {
        {"discrete, static wall", CollisionDetectionMode2D::Discrete, RigidbodyType2D::Static, false},
        {"continuous, static wall", CollisionDetectionMode2D::Continuous, RigidbodyType2D::Static, true},
        {"continuous, loose plank", CollisionDetectionMode2D::Continuous, RigidbodyType2D::Dynamic, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Physics2D::SetGravity({0, 0});
        GameObject* wall = MakeBox({5.5f, 0}, {0.1f, 4}, c.wall, true, "Wall");
        GameObject* bullet = MakeCircle({0, 0}, 0.05f);
        auto* ears = bullet->AddComponent<ImpactListener>();
        Body(bullet).SetCollisionDetectionMode(c.mode);
        Body(bullet).SetMass(0.01f);
        Body(bullet).SetVelocity({400, 0});
        world.Step(0.2f);
        EXPECT_EQ(bullet->transform().position().x < wall->transform().position().x, c.hits);  // not through it
        EXPECT_EQ(ears->enters, c.hits ? 1 : 0);
        if (c.hits) {
            EXPECT_GT(ears->speed, 390);  // it keeps its speed up to the wall
        }
        if (c.wall == RigidbodyType2D::Dynamic) {
            EXPECT_GT(Body(wall).velocity().x, 0.01f);  // pushed
        }
    }
}

TEST(Rigidbody, AContinuousBodyFliesFasterThanTheStepLimit)
{
    // Nothing moves farther than 1 m a step (50 m/s at 50 Hz) in the simulation itself;
    // a continuous body in free flight is carried on at its own speed, under gravity.
    const struct { const char* name; CollisionDetectionMode2D mode; float distance, speed; } kCases[] = {
        {"discrete: held to the limit", CollisionDetectionMode2D::Discrete, 5, 50},
        {"continuous: its own speed", CollisionDetectionMode2D::Continuous, 20, 200},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        GameObject* bullet = MakeCircle({0, 10}, 0.05f);
        Body(bullet).SetCollisionDetectionMode(c.mode);
        Body(bullet).SetVelocity({200, 0});
        world.Step(0.1f);
        EXPECT_NEAR(bullet->transform().position().x, c.distance, 0.3f);
        EXPECT_NEAR(Body(bullet).velocity().x, c.speed, 1);
        if (c.mode == CollisionDetectionMode2D::Continuous) {
            EXPECT_NEAR(Body(bullet).velocity().y, -9.81f * 0.1f, 0.05f);  // falling all the same
        }
    }
    // Fired at a wall 15 m off, it stops there and hits it at full speed.
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    MakeBox({15, 0}, {0.1f, 4}, RigidbodyType2D::Static, true, "Wall");
    GameObject* bullet = MakeCircle({0, 0}, 0.05f);
    auto* ears = bullet->AddComponent<ImpactListener>();
    Body(bullet).SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    Body(bullet).SetVelocity({200, 0});
    world.Step(0.2f);
    EXPECT_LT(bullet->transform().position().x, 15);
    EXPECT_EQ(ears->enters, 1);
    EXPECT_GT(ears->speed, 190);
}

TEST(Rigidbody, TemplateFieldsBuildTheBodyAndVelocityIsStored)
{
    TestWorld world;
    GameObject* t = Templates::LoadFromText(R"({"name": "Thrown", "components": [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "angularDrag": 0, "velocity": [3, 0], "angularVelocity": 90},
        {"type": "CircleCollider2D", "radius": 0.25, "sharedMaterial": null}]})", "test");
    ASSERT_NE(t, nullptr);
    GameObject* go = Instantiate(t, {0, 0, 0}, 0);
    world.Step(1);
    EXPECT_NEAR(go->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(go->transform().rotation(), 90, 0.1f);
    // What a save or a dump reads back.
    const FieldInfo* v = go->GetComponent<Rigidbody2D>()->type()->FindField("velocity");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(static_cast<Vector2*>(v->address(go->GetComponent<Rigidbody2D>()))->x, 3, 1e-4f);
}

TEST(Rigidbody, InvalidNumbersAreIgnored)
{
    TestWorld world;
    MakeGround(0);
    GameObject* box = MakeBox({0, 2});
    Body(box).SetVelocity({NAN, 0});
    Body(box).AddForce({INFINITY, 0});
    Body(box).AddTorque(NAN);
    world.Frames(1);
    box->transform().SetPosition({NAN, 1});
    world.Step(2);
    EXPECT_TRUE(std::isfinite(Body(box).position().x));  // it stayed where it was and landed
    EXPECT_NEAR(Body(box).position().y, 0.5f, 0.05f);
    GameObject* bad = MakeCircle({INFINITY, 0});
    world.Frames(2);
    EXPECT_EQ(bad->GetComponent<Collider2D>()->shapeCount(), 0);
}

}  // namespace
}  // namespace plinthar::test
