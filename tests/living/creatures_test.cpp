// The wyvern's straight, self-levelling flight, the hidden pig knocked out of
// its bush, and the training dummy: loose parts that never collide with each
// other, and turning round by mirroring its joints.
#include <gtest/gtest.h>

#include "core/world/menu_rows.h"
#include "living/creatures.h"
#include "platform/physics/physics2d.h"
#include "platform/render/animator.h"
#include "support/living.h"

namespace plinthar::test {
namespace {

TEST(Wyvern, FliesStraightOnAtItsSpeedAndLevelsItselfAfterATilt)
{
    TestWorld world;
    Spawned w = world.Spawn("Wyvern", {0, 5});
    world.Step(1);
    auto& body = w.Get<Rigidbody2D>();
    const float speed = w.Get<WyvernBehavior>().force;
    EXPECT_NEAR(body.velocity().x, speed, 0.05f);
    EXPECT_NEAR(w->transform().position().y, 5, 0.05f) << "no gravity, no sinking";
    w->transform().SetRotation(40);
    world.Step(3);
    const float halfway = Mathf::WrapAngle(w->transform().rotation());
    EXPECT_LT(halfway, 35);
    world.Step(6);
    EXPECT_LT(std::fabs(Mathf::WrapAngle(w->transform().rotation())), 8);
    // Dead, it stops flying and falls.
    w.Get<LivingBehaviour>().health = 0;
    world.Step(1);
    EXPECT_FALSE(w.Get<WyvernBehavior>().enabled());
}

TEST(HiddenPig, PeeksAfterItsDelayAndATapKnocksThePigLooseAndRemovesTheBush)
{
    TestWorld world;
    MakeGround();
    Spawned prop = world.Spawn("HiddenPig", {0, 0.4f});
    auto& strange = prop.Get<StrangePig>();
    Ref<Rigidbody2D> pig = strange.pigRigidbody;
    ASSERT_TRUE(pig);
    EXPECT_EQ(pig->bodyType, RigidbodyType2D::Kinematic);
    world.Step(5.5f);
    EXPECT_GT(pig->transform().localPosition().y, 0) << "it peeks over the bush";
    strange.Push();
    strange.Push();  // a second tap does nothing more
    EXPECT_EQ(pig->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(strange.pigCollider.Get(), strange.hiddenColliderIn.Get()));
    world.Step(1.2f);
    EXPECT_FALSE(prop.Alive()) << "the bush goes";
    ASSERT_TRUE(pig) << "the pig stays";
    EXPECT_EQ(pig->transform().parent(), nullptr);
    world.Step(2);
    EXPECT_GT(pig->transform().position().x, 0.3f) << "pushed out to the right";
}

TEST(Dummy, ItsPartsHangLooseNeverTouchEachOtherAndTurningMirrorsTheJoints)
{
    TestWorld world;
    MakeGround();
    Spawned d = world.Spawn("Dummy", {0, 1.5f});
    world.Frames(2);
    auto& dummy = d.Get<Dummy>();
    ASSERT_EQ(dummy.colliders.size(), 6u);
    for (const Ref<Collider2D>& c : dummy.colliders) {
        EXPECT_EQ(c->transform().parent(), nullptr) << c->gameObject().name;
        for (const Ref<Collider2D>& o : dummy.colliders)
            if (o != c) {
                EXPECT_TRUE(Physics2D::GetIgnoreCollision(c.Get(), o.Get()));
            }
    }
    GameObject* leg = nullptr;
    GameObject* arm = nullptr;
    for (const Ref<Collider2D>& c : dummy.colliders) {
        if (c->gameObject().name == "LegFront") leg = &c->gameObject();
        if (c->gameObject().name == "ArmFront") arm = &c->gameObject();
    }
    ASSERT_TRUE(leg && arm);
    const auto legLimits = leg->GetComponent<HingeJoint2D>()->limits;
    const auto armLimits = arm->GetComponent<HingeJoint2D>()->limits;
    const float legX = leg->transform().position().x - d->transform().position().x;
    ItemMirrors::Flip(*leg);  // the menu's flip on any part turns the whole dummy
    EXPECT_EQ(leg->GetComponent<HingeJoint2D>()->limits.min, -legLimits.min);
    EXPECT_EQ(leg->GetComponent<HingeJoint2D>()->limits.max, -legLimits.max);
    EXPECT_EQ(arm->GetComponent<HingeJoint2D>()->limits.min, armLimits.min) << "arms keep their range";
    EXPECT_NEAR(leg->transform().position().x - d->transform().position().x, -legX, 0.01f);
    EXPECT_LT(d->transform().localScale().x, 0);
    EXPECT_EQ(leg->transform().parent(), nullptr);
    world.Step(2);
    EXPECT_TRUE(d.Alive());

    // Once the dummy is gone, a part it left behind turns round on its own.
    Destroy(&d.object());
    world.Frames(1);
    const float legScale = leg->transform().localScale().x;
    ItemMirrors::Flip(*leg);
    EXPECT_EQ(leg->transform().localScale().x, -legScale);
}

TEST(Dummy, ItsLimbsFallWithItsBody)
{
    // The dummy lets its limbs go as it wakes; they must still wake and fall.
    TestWorld world;
    MakeGround();
    Spawned d = world.Spawn("Dummy", {0, 3});
    world.Step(1.5f);
    const Vector3 body = d->transform().position();
    EXPECT_LT(body.y, 2);
    for (const Ref<Collider2D>& c : d.Get<Dummy>().colliders) {
        SCOPED_TRACE(c->gameObject().name);
        EXPECT_LT((c->transform().position() - body).magnitude(), 1.2f) << "left floating where it was placed";
    }
}

}  // namespace
}  // namespace plinthar::test
