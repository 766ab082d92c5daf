// Quantities the physics reports and takes are in metres, kilograms and seconds,
// whatever units the simulation runs in underneath: each case checks a relation
// from the textbook that a wrong length scale (once or squared) would break.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace plinthar;
using namespace plinthar::test;

namespace {

class ContactRecorder final : public Component {
public:
    float normalImpulse = 0, separation = 1, pointY = 0;
    void OnCollisionStay2D(const Collision2D& c) override
    {
        normalImpulse = 0;
        for (const auto& p : c.contacts) {
            normalImpulse += p.normalImpulse;
            separation = p.separation;
            pointY = p.point.y;
        }
    }
};

}  // namespace

TEST(Units, MassInertiaAndAngularImpulse)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBox({0, 0}, {2, 1});
    Body(box).SetMass(3);
    // A 2 × 1 plate of 3 kg: I = m (w² + h²) / 12.
    EXPECT_NEAR(Body(box).mass, 3, 1e-4f);
    EXPECT_NEAR(Body(box).inertia(), 3 * (4 + 1) / 12.f, 1e-3f);
    // An angular impulse of I · 1 rad/s turns it at 1 rad/s.
    Body(box).AddTorque(Body(box).inertia(), ForceMode2D::Impulse);
    EXPECT_NEAR(Body(box).angularVelocity(), Mathf::Rad2Deg, 0.5f);
    // From density: 1 × 0.5 m at 4 kg/m² weighs 2 kg.
    GameObject* light = MakeBox({5, 0}, {1, 0.5f});
    light->GetComponent<BoxCollider2D>()->density = 4;
    Body(light).useAutoMass = true;
    Body(light).ApplySettings();
    world.Step(0.02f);
    EXPECT_NEAR(Body(light).mass, 2, 0.02f);
}

TEST(Units, RestingContactCarriesTheWeightAndSitsOnTheSurface)
{
    TestWorld world;
    MakeGround(0);
    GameObject* box = MakeBox({0, 0.55f}, {1, 1});
    Body(box).SetMass(5);
    auto* rec = box->AddComponent<ContactRecorder>();
    world.Step(2);
    // Each step the ground pushes back the weight: m g dt.
    EXPECT_NEAR(rec->normalImpulse, 5 * 9.81f * 0.02f, 0.05f);
    EXPECT_NEAR(rec->pointY, 0, 0.02f);
    EXPECT_LT(std::fabs(rec->separation), 0.02f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST(Units, JointsMeasureInMetresAndNewtons)
{
    TestWorld world;
    // A 2 kg ball hangs from a hinge at the world: the hinge carries m g.
    GameObject* ball = MakeCircle({0, 5}, 0.2f);
    Body(ball).SetMass(2);
    auto* hinge = ball->AddComponent<HingeJoint2D>();
    hinge->anchor = {0, 1};
    // A slider at the world, vertical, with its lower limit 0.75 m down: it rests there.
    GameObject* block = MakeBox({3, 5}, {0.5f, 0.5f});
    auto* slider = block->AddComponent<SliderJoint2D>();
    slider->angle = 90;
    slider->useLimits = true;
    slider->limits = {-0.75f, 0};
    // A spring made between two objects 1.5 m apart keeps that length.
    GameObject* top = MakeBox({6, 5}, {0.2f, 0.2f}, RigidbodyType2D::Static);
    GameObject* bob = MakeBox({6, 3.5f}, {0.2f, 0.2f});
    auto* spring = bob->AddComponent<SpringJoint2D>();
    spring->connectedBody = &Body(top);
    world.Step(3);
    EXPECT_NEAR(hinge->reactionForce().magnitude(), 2 * 9.81f, 0.2f);
    EXPECT_NEAR(slider->jointTranslation(), -0.75f, 0.02f);
    EXPECT_NEAR(block->transform().position().y, 4.25f, 0.02f);
    EXPECT_NEAR(spring->distance, 1.5f, 1e-3f);
    // Driven up at 0.5 m/s, it climbs at that speed.
    slider->useMotor = true;
    slider->motor = {0.5f, 1000};
    world.Step(0.5f);
    EXPECT_NEAR(slider->jointSpeed(), 0.5f, 0.02f);
}

TEST(Units, QueriesAndEffectorsInMetres)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    MakeBox({1.9f, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static, false, "Near");  // nearest edge 1.8 m away
    MakeBox({2.3f, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static, false, "Far");   // 2.2 m away
    auto found = Physics2D::OverlapCircleAll({0, 0}, 2);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "Near");
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

    // An effector of 10 N (constant) on a 2 kg body: 5 m/s² away from the centre.
    GameObject* field = GameObject::Create("Field");
    field->transform().SetPosition({0, 10});
    auto* trigger = field->AddComponent<CircleCollider2D>();
    trigger->radius = 3;
    trigger->isTrigger = true;
    trigger->usedByEffector = true;
    auto* eff = field->AddComponent<PointEffector2D>();
    eff->forceMagnitude = 10;
    eff->forceMode = EffectorForceMode2D::Constant;
    GameObject* pushed = MakeCircle({1, 10}, 0.1f);
    Body(pushed).SetMass(2);
    world.Step(0.02f);  // in the trigger
    Vector2 v0 = Body(pushed).velocity();
    world.Step(0.2f);
    EXPECT_NEAR((Body(pushed).velocity() - v0).x, 5 * 0.2f, 0.1f);
}
