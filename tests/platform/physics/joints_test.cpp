// Joints: holding and breaking, limits and motors, mirroring.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace plinthar::test {
namespace {

// Counts instead of setting a flag, so a break reported twice would also be noticed.
class BreakListener final : public Component {
public:
    int breaks = 0;
    void OnJointBreak2D(Joint2D&) override { ++breaks; }
};

// Selects the joint that `Hang` builds; a new kind needs a case there and a row in the table of
// the break test.
enum class Kind { Hinge, Fixed, Spring, Target, Slider, Wheel };

/// A 1 kg box hanging from the world by a joint of `kind` at its top.
Joint2D* Hang(GameObject* box, Kind kind)
{
    // Every case leaves `breakForce` alone; the caller sets it on the returned joint before the
    // first step.
    switch (kind) {
    case Kind::Hinge: {
        auto* j = box->AddComponent<HingeJoint2D>();
        j->anchor = {0, 0.5f};
        return j;
    }
    case Kind::Fixed: return box->AddComponent<FixedJoint2D>();
    case Kind::Spring: {
        auto* j = box->AddComponent<SpringJoint2D>();
        j->anchor = {0, 0.5f};
        // Switched off so that the connected anchor given next is kept. With no connected body it
        // is a point in the world: for a box at y = 10 it lies at 11.5, 1 m above the box's own
        // anchor at 10.5.
        j->autoConfigureConnectedAnchor = false;
        j->connectedAnchor = box->transform().position() + Vector3(0, 1.5f);  // a rod 1 m long
        // Zero frequency makes the distance rigid instead of springy.
        j->frequency = 0;
        return j;
    }
    case Kind::Target: {
        auto* j = box->AddComponent<TargetJoint2D>();
        // This kind holds softly, so the box may sag a little; the break test allows for that by
        // asking only for a height above 9.5.
        j->frequency = 5;
        return j;
    }
    case Kind::Slider: {
        auto* j = box->AddComponent<SliderJoint2D>();
        j->angle = 0;  // slides sideways, holds against gravity
        return j;
    }
    case Kind::Wheel: {
        auto* j = box->AddComponent<WheelJoint2D>();
        j->suspension.frequency = 0;  // rigid axle
        return j;
    }
    }
    // Reached only by a value outside the enumeration, since every kind returns from its case.
    return nullptr;
}

// Runs each kind against each force in a fresh world, so a broken joint or a fallen box cannot
// influence the next combination.
TEST(Joint, EveryKindHoldsBelowItsBreakForceAndBreaksAbove)
{
    const struct { const char* name; Kind kind; } kKinds[] = {
        {"hinge", Kind::Hinge}, {"fixed", Kind::Fixed}, {"spring", Kind::Spring},
        {"target", Kind::Target}, {"slider", Kind::Slider}, {"wheel", Kind::Wheel},
    };
    // The box weighs 9.81 N.
    const struct { float breakForce; bool breaks; } kForces[] = {{INFINITY, false}, {20, false}, {5, true}};
    for (const auto& k : kKinds)
        for (const auto& f : kForces) {
            SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(f.breakForce));
            TestWorld world;
            GameObject* box = MakeBox({0, 10});
            auto* listener = box->AddComponent<BreakListener>();
            // A plain pointer would dangle once the joint breaks and is destroyed; the `Ref` turns
            // false instead, which is what the test reads afterwards.
            Ref<Joint2D> joint = Hang(box, k.kind);
            joint->breakForce = f.breakForce;
            world.Step(1);
            EXPECT_EQ(listener->breaks, f.breaks ? 1 : 0);
            EXPECT_EQ(static_cast<bool>(joint), !f.breaks);  // a broken joint is gone for whoever holds it
            float y = box->transform().position().y;
            // Released early, the box falls almost 4.9 m in the second, to about 5.1.
            if (f.breaks) EXPECT_LT(y, 6);
            else EXPECT_GT(y, 9.5f);
        }
}

TEST(Joint, BreakTorque)
{
    // The bar's weight turns it with about 9.81 Nm, between the two values.
    const struct { float breakTorque; bool breaks; } kCases[] = {{20, false}, {5, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.breakTorque);
        TestWorld world;
        // A 2 m bar welded to the world at its left end: 9.81 N at 1 m.
        GameObject* bar = MakeBox({1, 10}, {2, 0.2f});
        auto* weld = bar->AddComponent<FixedJoint2D>();
        // In the bar's own space: its centre is at x = 1, so the weld sits at x = 0 in the world.
        weld->anchor = {-1, 0};
        weld->breakTorque = c.breakTorque;
        // Taken before the step, because the weld may be destroyed during it.
        Ref<Joint2D> ref(weld);
        world.Step(0.5f);
        EXPECT_EQ(!ref, c.breaks);
    }
}

TEST(Joint, HingeBetweenTwoBodiesKeepsTheAnchorsTogether)
{
    TestWorld world;
    GameObject* a = MakeBox({0, 10});
    GameObject* b = MakeBox({1, 10});
    Body(a).SetBodyType(RigidbodyType2D::Static);
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->connectedBody = &Body(a);
    // The left face of b, which coincides with the right face of a at x = 0.5. The connected
    // anchor is left unset and must come out as 0.5 in a's space.
    hinge->anchor = {-0.5f, 0};
    world.Step(0.45f);  // about a quarter swing
    // Each anchor is stored in its own body's space, so both are brought into the world before
    // they are compared.
    Vector3 pa = a->transform().TransformPoint(hinge->connectedAnchor);
    Vector3 pb = b->transform().TransformPoint(hinge->anchor);
    EXPECT_NEAR(pa.x, pb.x, 0.01f);
    EXPECT_NEAR(pa.y, pb.y, 0.01f);
    EXPECT_NEAR(hinge->connectedAnchor.x, 0.5f, 1e-4f);  // filled in from the anchor
    // The centre of b circles the hinge at a radius of 0.5, so a quarter swing takes it from 10 to
    // about 9.5.
    EXPECT_LT(b->transform().position().y, 9.6f);       // swung down
}

TEST(Joint, HingeMotorAndLimits)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* arm = MakeBox({0, 0}, {2, 0.2f});
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->anchor = {-1, 0};
    // The call is enough to start the motor; `useMotor` is not set here. At 90 degrees per second
    // the arm reaches 45 in half a second.
    hinge->SetMotor({90, 1000});
    world.Step(0.5f);
    EXPECT_NEAR(hinge->jointAngle(), 45, 2);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 1);
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::Inactive);
    // Limits stop it; they can be read and written while it runs.
    hinge->SetLimits({-10, 60});
    // The motor keeps running and would reach 135 degrees; the upper limit has to hold it at 60.
    world.Step(1);
    EXPECT_NEAR(hinge->jointAngle(), 60, 1.5f);
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::UpperLimit);
    // Written straight into the field, so the running joint must pick up the change without a
    // setter. From 60 to -10 is 70 degrees, about 0.8 s of the 1.5 s.
    hinge->motor.motorSpeed = -90;
    world.Step(1.5f);
    EXPECT_NEAR(hinge->jointAngle(), -10, 1.5f);
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::LowerLimit);
    // Equal limits lock the hinge at one angle. It has to come back up from -10 to 20 against a
    // motor that still pushes downwards, and the state is reported as its own value, not as the
    // lower limit.
    hinge->limits = {20, 20};
    world.Step(0.5f);
    EXPECT_EQ(hinge->limitState(), JointLimitState2D::EqualLimits);
    EXPECT_NEAR(hinge->jointAngle(), 20, 1.5f);
}

TEST(Joint, SliderRestsAtItsLowerOrUpperLimit)
{
    // At 1 m/s the block would cover a metre in the second, so each limit is reached with time to
    // spare. With speed 0 the motor holds it between the limits.
    const struct { float speed; float translation; JointLimitState2D state; } kCases[] = {
        {1, 0.5f, JointLimitState2D::UpperLimit},
        {-1, -0.25f, JointLimitState2D::LowerLimit},
        {0, 0, JointLimitState2D::Inactive},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.speed);
        TestWorld world;
        Physics2D::SetGravity({0, 0});
        GameObject* block = MakeBox({0, 0});
        auto* slider = block->AddComponent<SliderJoint2D>();
        slider->angle = 30;
        slider->useLimits = true;
        slider->limits = {-0.25f, 0.5f};
        slider->useMotor = true;
        slider->motor = {c.speed, 1000};
        world.Step(1);
        EXPECT_NEAR(slider->jointTranslation(), c.translation, 0.02f);
        EXPECT_EQ(slider->limitState(), c.state);
        // Along the 30° line.
        Vector3 p = block->transform().position();
        // Holds in either direction along the axis: a travel of 0.5 gives about x = 0.433 and y =
        // 0.25.
        EXPECT_NEAR(p.y, p.x * std::tan(30 * Mathf::Deg2Rad), 0.01f);
    }
}

TEST(Joint, WheelMotorAndSuspension)
{
    TestWorld world;
    GameObject* chassis = MakeBox({0, 5}, {2, 0.5f}, RigidbodyType2D::Static);
    GameObject* wheel = MakeCircle({0, 4}, 0.4f);
    auto* j = chassis->AddComponent<WheelJoint2D>();
    j->connectedBody = &Body(wheel);
    // One metre below the chassis centre at y = 5, which is exactly the centre of the wheel.
    j->anchor = {0, -1};
    j->suspension = {0.7f, 4, 90};
    j->useMotor = true;
    j->motor = {360, 1000};
    world.Step(2);
    EXPECT_NEAR(j->jointSpeed(), 360, 5);
    // The chassis is static, so the speed of the joint and the wheel's own angular velocity must
    // be the same.
    EXPECT_NEAR(Body(wheel).angularVelocity(), 360, 5);
    EXPECT_LT(j->jointTranslation(), -0.005f);  // the wheel's weight compresses the spring
    // The suspension gives only up and down, and the spinning wheel must not drift sideways.
    EXPECT_NEAR(wheel->transform().position().x, 0, 1e-3f);
}

TEST(Joint, TargetJointPullsItsAnchorToTheTarget)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 0});
    auto* t = box->AddComponent<TargetJoint2D>();
    // Set away from the centre on purpose: the joint must bring this point to the target, not the
    // middle of the box.
    t->anchor = {0.5f, 0};
    t->maxForce = 1000;
    t->frequency = 10;
    // Lets the joint start with its first target, so the new one is given to a joint that is
    // already running.
    world.Frames(1);
    t->target = {3, 2};
    world.Step(3);
    Vector3 a = box->transform().TransformPoint(t->anchor);
    EXPECT_NEAR(a.x, 3, 0.05f);
    EXPECT_NEAR(a.y, 2, 0.15f);  // gravity sags it a little
}

TEST(Joint, SpringFindsItsRestDistance)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* a = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Static);
    GameObject* b = MakeBox({3, 0});
    auto* s = b->AddComponent<SpringJoint2D>();
    s->connectedBody = &Body(a);
    // Without this the joint would measure the starting gap of 3 and stay there, instead of
    // pulling the box in to 2.
    s->autoConfigureDistance = false;
    s->distance = 2;
    s->frequency = 2;
    // Critical damping, so the box has come to rest by the time it is checked.
    s->dampingRatio = 1;
    world.Step(3);
    EXPECT_NEAR(b->transform().position().x, 2, 0.05f);
}

TEST(Joint, SpringMeasuresItsOwnDistanceAndAWeldCanGive)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* a = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Static);
    GameObject* b = MakeBox({2.5f, 0});
    auto* s = b->AddComponent<SpringJoint2D>();
    s->connectedBody = &Body(a);
    // The distance is measured when the joint is set up, so a frame has to pass before it can be
    // read.
    world.Frames(1);
    EXPECT_NEAR(s->distance, 2.5f, 1e-4f);  // from the connected object's origin to the anchor
    // Pushes the box away from the anchor body, so that the measured distance has to prove itself
    // as a rest length.
    Body(b).SetVelocity({3, 0});
    world.Step(3);
    EXPECT_NEAR(b->transform().position().x, 2.5f, 0.3f);  // pulled back towards its rest length

    // A bar welded at one end sags under its weight only when the weld is springy.
    Physics2D::SetGravity({0, -9.81f});
    // Degrees of sag, the rigid weld first and the springy one second.
    float sag[2];
    for (int springy = 0; springy < 2; ++springy) {
        // The second bar is placed 5 m higher, because the first one is still in the world while
        // it swings.
        GameObject* bar = MakeBox({11, 10 + 5.f * float(springy)}, {2, 0.2f});
        auto* weld = bar->AddComponent<FixedJoint2D>();
        weld->anchor = {-1, 0};
        weld->frequency = springy ? 1.f : 0.f;
        weld->dampingRatio = 1;
        world.Step(2);
        // A bar held at its left end turns clockwise, which is negative, hence the sign.
        // `DeltaAngle` wraps the rotation first: 350 becomes -10 and counts as a sag of 10.
        sag[springy] = -Mathf::DeltaAngle(0, bar->transform().rotation());
    }
    EXPECT_LT(sag[0], 1);
    EXPECT_GT(sag[1], 5);
}

TEST(Joint, MirroringACompoundBodyMirrorsItsJoints)
{
    // An arm: a root without a body holding an upper arm and a forearm joined at
    // the elbow. The motor bends it to its limit, then the arm turns round the way
    // a person does: its limits negated, the root's x scale negated.
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* root = GameObject::Create("Arm");
    root->transform().SetPosition({5, 0});
    GameObject* upper = MakeBox({0, 0}, {1, 0.2f}, RigidbodyType2D::Static, true, "Upper");
    // Passing false keeps the local position, so the upper arm moves along to the root at x = 5.
    // The forearm is then set 1 m further out, which puts the elbow at 5.5.
    upper->transform().SetParent(&root->transform(), false);
    GameObject* fore = MakeBox({0, 0}, {1, 0.2f}, RigidbodyType2D::Dynamic, true, "Fore");
    fore->transform().SetParent(&root->transform(), false);
    fore->transform().SetLocalPosition({1, 0});
    auto* elbow = fore->AddComponent<HingeJoint2D>();
    elbow->connectedBody = &Body(upper);
    elbow->anchor = {-0.5f, 0};
    elbow->useLimits = true;
    elbow->limits = {0, 45};
    // The motor goes on pressing the elbow against its limit of 45, so the pose stays put
    // throughout the mirroring below.
    elbow->SetMotor({90, 1000});
    world.Step(1.5f);
    EXPECT_NEAR(elbow->jointAngle(), 45, 1.5f);
    EXPECT_NEAR(fore->transform().rotation(), 45, 1.5f);

    for (float facing : {-1.f, 1.f}) {
        SCOPED_TRACE(facing);
        // The fields are negated, not swapped: 0 and 45 become 0 and -45, with the minimum above
        // the maximum. The joint must cope with that order and treat -45 as the lower limit.
        elbow->limits = {-elbow->limits.min, -elbow->limits.max};
        // Reversed along with the limits; otherwise the motor would drive the mirrored elbow back
        // towards 0.
        elbow->motor.motorSpeed = -elbow->motor.motorSpeed;
        root->transform().SetLocalScale({facing, 1, 1});
        world.Frames(1);
        // Mirrored in place: no jump, the joint angle just changes sign.
        EXPECT_NEAR(elbow->jointAngle(), 45 * facing, 2);
        world.Step(1);
        EXPECT_NEAR(elbow->jointAngle(), 45 * facing, 1.5f);
        EXPECT_EQ(elbow->limitState(), facing < 0 ? JointLimitState2D::LowerLimit : JointLimitState2D::UpperLimit);
        EXPECT_NEAR(Mathf::DeltaAngle(0, fore->transform().rotation()), 45 * facing, 1.5f);
        Vector3 elbowWorld = fore->transform().TransformPoint(elbow->anchor);
        // The elbow is half a metre from the root, so it goes from 5.5 to 4.5 and back.
        EXPECT_NEAR(elbowWorld.x, 5 + 0.5f * facing, 0.02f);
        EXPECT_NEAR(elbowWorld.y, 0, 0.02f);
        Vector3 hand = fore->transform().TransformPoint({0.5f, 0, 0});
        // From the elbow the hand is 1 m along the bent forearm: 0.5 + 0.707 from the root, so x
        // is about 3.793 when mirrored and 6.207 when not.
        EXPECT_NEAR(hand.x, 5 + facing * (0.5f + std::cos(45 * Mathf::Deg2Rad)), 0.05f);
    }
    // Turned round twice: the limits it started with.
    EXPECT_EQ(elbow->limits.min, 0);
    // Exact comparison is fine, because negating twice gives back the same value.
    EXPECT_EQ(elbow->limits.max, 45);
}

TEST(Joint, ConnectedBodyDisabledAndBackRebuildsTheJoint)
{
    TestWorld world;
    GameObject* anchor = MakeBox({0, 10}, {1, 1}, RigidbodyType2D::Static);
    GameObject* bob = MakeBox({0, 8});
    auto* j = bob->AddComponent<SpringJoint2D>();
    j->connectedBody = &Body(anchor);
    j->frequency = 0;
    world.Step(0.5f);
    EXPECT_TRUE(j->isActive());
    // Takes the connected body away but not the joint: unlike a broken one, the component stays on
    // the bob and can still be asked.
    anchor->SetActive(false);
    world.Step(0.5f);
    EXPECT_FALSE(j->isActive());
    // Free for half a second, the bob falls about 1.2 m from 8.
    EXPECT_LT(bob->transform().position().y, 7.5f);
    anchor->SetActive(true);
    // One frame must be enough to rebuild the joint, without anything being called on it.
    world.Frames(1);
    EXPECT_TRUE(j->isActive());
}

}  // namespace
}  // namespace plinthar::test
