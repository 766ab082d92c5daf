// Knives, spears, arrows and syringes: sticking point first above the speed
// threshold, wounding, pulling out, the loose cooldown, a weld whose other body
// goes, and every drug of the syringes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "devices/weapons/sharp_behaviour.h"
#include "devices/weapons/weapon_behaviour.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "support/living.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

/// A floating board that takes blades.
GameObject* Wood(Vector2 at, Vector2 size = {0.2f, 2})
{
    GameObject* go = GameObject::Create("Wood");
    go->transform().SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody2D>();
    // No gravity and a large mass make the board hover in place and barely move when a blade hits
    // it.
    rb->gravityScale = 0;
    rb->mass = 20;
    go->AddComponent<BoxCollider2D>()->size = size;
    // This flag is what lets a blade stick; one test clears it to show that a fast knife then
    // finds no hold.
    go->AddComponent<PhysicalObject>()->sharpExposure = true;
    return go;
}

// Every test gets a fresh world. Most throw a blade with no gravity at a body or board whose near
// side is at about x = 1, so the point of impact depends on speed and rotation only.
class SharpTest : public ::testing::Test {
protected:
    SharpTest() { Time::SetTimeScale(1); }

    /// A blade template flying right at `speed` towards x = 1.
    SharpBehaviour& Throw(const std::string& name, float speed, float rotation = 0, Vector2 from = {0, 5})
    {
        Spawned s = world.Spawn(name, from, rotation);
        auto* rb = s->GetComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->SetVelocity({speed, 0});
        // The body that flies is on the root, but the blade component may sit on a child. Passing
        // true includes inactive ones in the search.
        return *s->GetComponentInChildren<SharpBehaviour>(true);
    }

    TestWorld world;
};

TEST_F(SharpTest, AKnifeSticksAndWoundsOnlyWhenItsPointArrivesFastEnough)
{
    struct Case { float speed; float rotation; bool sticks; };
    // Slower than 2 m/s bounces off; pointing away, the handle touches and never sticks.
    for (Case c : {Case{1.5f, 0, false}, Case{6, 0, true}, Case{6, 180, false}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " at " + std::to_string(c.rotation));
        // With a width of 0.4 around x = 1.2 the near side lies at x = 1, where Throw aims. The
        // mass of 20 keeps the blow from knocking the target away.
        LivingBehaviour& body = MakeBody({1.2f, 5});
        body.GetComponent<BoxCollider2D>()->size = {0.4f, 2};
        body.GetComponent<Rigidbody2D>()->mass = 20;
        body.gameObject().AddComponent<PhysicalObject>()->sharpExposure = true;
        world.Frames(1);
        SharpBehaviour& knife = Throw("Knife", c.speed, c.rotation);
        world.Step(1);
        // Comparing with c.sticks tests both outcomes in one line: a joint must exist when the
        // knife should stick and must not when it should bounce.
        EXPECT_EQ(knife.joint.Get() != nullptr, c.sticks);
        EXPECT_EQ(knife.stuckIn() == body.GetComponent<Rigidbody2D>(), c.sticks);
        // At most, not exactly: the blade's damage is the least the hit costs, and the impact
        // itself may add to it.
        if (c.sticks) EXPECT_LE(body.health, 100 - knife.damage);
        else EXPECT_FLOAT_EQ(body.health, 100);
        // Both go before the next case, or its knife would meet the body of the last one.
        Destroy(&knife.gameObject());
        Destroy(&body.gameObject());
        world.Frames(1);
    }
}

TEST_F(SharpTest, SomethingThatTakesNoBladesNeverHoldsOne)
{
    GameObject* wall = Wood({1.2f, 5});
    wall->GetComponent<PhysicalObject>()->sharpExposure = false;
    world.Frames(1);
    // Much faster than the 2 m/s a knife needs, so only the cleared flag can keep it from
    // sticking.
    SharpBehaviour& knife = Throw("Knife", 8);
    world.Step(1);
    EXPECT_FALSE(knife.joint);
}

TEST_F(SharpTest, PullingHarderThanTheWeldFreesTheBladeWhichCannotStickForAMoment)
{
    GameObject* wall = Wood({1.2f, 5});
    // The board can't follow the pull, so the whole force goes into the weld.
    wall->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    world.Frames(1);
    SharpBehaviour& knife = Throw("Knife", 6);
    world.Step(0.5f);
    ASSERT_TRUE(knife.joint);
    auto* rb = knife.GetComponent<Rigidbody2D>();
    rb->AddForce({-knife.strength * 3, 0});  // well above its 200 N
    world.Frames(2);
    EXPECT_FALSE(knife.joint);
    // The cooldown is what keeps the blade from welding itself back at once to the board it is
    // still touching. It lasts kLooseSeconds, and the 0.1 added below makes sure that it has run
    // out.
    EXPECT_TRUE(knife.cooldown);
    world.Step(SharpBehaviour::kLooseSeconds + 0.1f);
    EXPECT_FALSE(knife.cooldown);
}

TEST_F(SharpTest, AKnifeInATornOffPartGoesWithItAndDropsItsWeldWhenThePartGoes)
{
    world.world().LoadSceneNow("Ground");
    Spawned person = world.Spawn("Human", {0, 1.58f});
    world.Step(1);
    auto& human = person.Get<HumanBehaviour>();
    GameObject* arm = human.parts[4].Get();  // the back arm
    ASSERT_TRUE(arm);
    const Vector2 at = Vector2(arm->transform().position());
    // One unit to the left at 10 m/s means about a tenth of a second of flight, well inside the
    // 0.3 seconds stepped. Gravity is off until the knife has hit, so it arrives at the height of
    // the arm.
    Spawned knife = world.Spawn("Knife", {at.x - 1, at.y});
    knife->GetComponent<Rigidbody2D>()->gravityScale = 0;
    knife->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    world.Step(0.3f);
    SharpBehaviour& sharp = knife.Get<SharpBehaviour>();
    ASSERT_TRUE(sharp.joint);
    knife->GetComponent<Rigidbody2D>()->gravityScale = 1;
    // The arm tears off: the knife goes with it, still welded to it.
    for (Joint2D* j : arm->GetComponents<Joint2D>()) Destroy(j);
    world.Step(0.5f);
    // The loop above removed all joints on the arm, and the weld is still there, so it is not one
    // of the arm's own components.
    ASSERT_TRUE(sharp.joint);
    EXPECT_EQ(sharp.stuckIn(), arm->GetComponent<Rigidbody2D>());
    // The arm must really have fallen. Otherwise the knife staying welded to it would prove
    // nothing.
    EXPECT_LT(Vector2(arm->transform().position()).y, at.y - 0.2f);
    Destroy(arm);  // then the torn part is removed
    world.Frames(2);
    EXPECT_FALSE(sharp.joint);
    // Looks for the component itself, inactive children included. A cleared reference with the
    // joint left behind would still pin the knife in the air.
    EXPECT_EQ(knife->GetComponentsInChildren<Joint2D>(true).size(), 0u);
    const float y = Vector2(knife->transform().position()).y;
    world.Step(0.5f);
    EXPECT_LT(Vector2(knife->transform().position()).y, y - 0.3f);  // nothing holds it in the air
}

/// Stands in for the current mission: keeps the named events it hears.
struct HeardMission final : MissionHost {
    std::vector<std::string> values;
    void Report(MissionEvent event, const std::string& name, float, const std::string&) override
    {
        // Events of other kinds are dropped, so a test can compare the whole list without listing
        // them.
        if (event == MissionEvent::Value) values.push_back(name);
    }
};

TEST_F(SharpTest, ALoadedSyringeInABodyAndTheDeathAndFireproofDrugsTellTheMission)
{
    HeardMission mission;
    // The mission lives on the stack, so the hook must be reset before the test returns, as the
    // last line does.
    MissionHost::currentMission.Publish(&mission, nullptr);
    LivingBehaviour& body = MakeBody({1.2f, 5});
    body.GetComponent<Rigidbody2D>()->mass = 20;
    body.gameObject().AddComponent<PhysicalObject>()->sharpExposure = true;
    world.Frames(1);
    Throw("SyringeDeath", 5, 0, {0.8f, 5});
    // Longer than the second a syringe takes to give its drug, so the death drug has worked by the
    // time of the check.
    world.Step(1.5f);
    SharpBehaviour::ApplyDrug(SyringeType::Fireproof, body);
    // Compares the whole list, so the order counts as well and no further name may be reported.
    EXPECT_EQ(mission.values, (std::vector<std::string>{"Ten syringes", "Death syringe", "Fireproof syringe"}));
    EXPECT_FLOAT_EQ(body.health, 0);
    MissionHost::currentMission.Reset();
}

TEST_F(SharpTest, ASyringeGivesItsDrugASecondAfterGoingInUnlessItComesOutOrRunsDry)
{
    // health is the value expected at the end. Each body starts at 50 and blood adds 20, so 70
    // means that the drug was given and 50 that it was not.
    struct Case { const char* why; float level; bool pullOut; float health; };
    for (Case c : {Case{"full", 1, false, 70}, Case{"nearly dry", 0.5f, false, 50}, Case{"pulled out", 1, true, 50}}) {
        SCOPED_TRACE(c.why);
        LivingBehaviour& body = MakeBody({1.2f, 5});
        body.health = 50;
        body.GetComponent<Rigidbody2D>()->mass = 20;
        body.gameObject().AddComponent<PhysicalObject>()->sharpExposure = true;
        world.Frames(1);
        SharpBehaviour& syringe = Throw("SyringeBlood", 5, 0, {0.8f, 5});
        Vector3 s = syringe.fluid->localScale();
        // The x scale of the fluid is the level in the syringe. At 0.5 it runs out before the
        // second is over, and nothing is given.
        syringe.fluid->SetLocalScale({c.level, s.y, s.z});
        // Long enough to go in, but short of the second at which the drug is given, so pulling out
        // here comes in time.
        world.Step(0.3f);
        ASSERT_TRUE(syringe.push);
        if (c.pullOut) syringe.BreakJoint();
        world.Step(1.5f);
        EXPECT_FLOAT_EQ(body.health, c.health);
        // The push must have ended in all three cases, whether it was completed, ran dry or was
        // cut off.
        EXPECT_FALSE(syringe.push);
        Destroy(&syringe.gameObject());
        Destroy(&body.gameObject());
        world.Frames(1);
    }
}

TEST_F(SharpTest, ASyringeEmptiedIntoADeadBodyGivesItsDrugAndAnEmptyOneOnlySticks)
{
    struct Case { const char* syringe; float health; };
    // Blood lifts a dead body's health, which brings it back; an empty syringe gives nothing.
    for (Case c : {Case{"SyringeBlood", 20}, Case{"SyringeEmpty", 0}}) {
        SCOPED_TRACE(c.syringe);
        LivingBehaviour& body = MakeBody({1.2f, 5});
        body.health = 0;
        body.GetComponent<Rigidbody2D>()->mass = 20;
        body.gameObject().AddComponent<PhysicalObject>()->sharpExposure = true;
        // The body needs frames to notice that its health is zero. The assertion makes sure the
        // syringe meets a dead body and not one about to die.
        world.Frames(2);
        ASSERT_TRUE(body.isDead());
        SharpBehaviour& syringe = Throw(c.syringe, 5, 0, {0.8f, 5});
        world.Step(2);
        EXPECT_TRUE(syringe.joint);
        EXPECT_FALSE(syringe.push);
        // True for both: one has been emptied into the body, the other was empty from the start
        // and sticks without pushing.
        EXPECT_TRUE(syringe.isEmpty);
        EXPECT_FLOAT_EQ(body.health, c.health);
        Destroy(&syringe.gameObject());
        Destroy(&body.gameObject());
        world.Frames(1);
    }
}

/// Every drug given to a whole person (through the main part) changes what it says on every part.
TEST_F(SharpTest, EveryDrugChangesTheStateItNames)
{
    world.world().LoadSceneNow("Ground");
    struct Case {
        SyringeType drug;
        float start;  // every part's health before
        // A plain function pointer is enough, as none of the lambdas below captures anything. It
        // receives the starting health so that a check can be relative to it.
        void (*check)(LivingBehaviour& part, float start);
    };
    // Some starts are chosen to show where a limit applies. Blood adds 20 but stops at 100, so 90
    // gives 100 and 50 gives 70. The antibiotic adds 10 without that limit, so 95 gives 105.
    const Case cases[] = {
        {SyringeType::None, 60, [](LivingBehaviour& p, float s) { EXPECT_FLOAT_EQ(p.health, s); }},
        {SyringeType::Antibiotic, 95, [](LivingBehaviour& p, float s) { EXPECT_FLOAT_EQ(p.health, s + 10); EXPECT_EQ(p.antibiotics, 1); }},
        {SyringeType::Death, 60, [](LivingBehaviour& p, float) { EXPECT_FLOAT_EQ(p.health, 0); }},
        {SyringeType::Blood, 90, [](LivingBehaviour& p, float) { EXPECT_FLOAT_EQ(p.health, 100); }},
        {SyringeType::Blood, 50, [](LivingBehaviour& p, float) { EXPECT_FLOAT_EQ(p.health, 70); }},
        {SyringeType::RandomSick, 60, [](LivingBehaviour& p, float) {
             // The sickness is drawn at random, so any of the three passes.
             EXPECT_TRUE(p.sicknessType == SicknessType::Cold || p.sicknessType == SicknessType::Pox ||
                         p.sicknessType == SicknessType::Flu);
         }},
        {SyringeType::PhysicDamageProof, 60, [](LivingBehaviour& p, float) { EXPECT_FLOAT_EQ(p.physicHealth, 9999); }},
        {SyringeType::Zombie, 60, [](LivingBehaviour& p, float) {
             EXPECT_TRUE(p.isZombie);
             EXPECT_FLOAT_EQ(p.health, 1500);
             EXPECT_EQ(p.sicknessType, SicknessType::Zombie);
         }},
        {SyringeType::FleshEating, 60, [](LivingBehaviour& p, float) { EXPECT_TRUE(p.isDissolving); }},
        {SyringeType::Freezer, 60, [](LivingBehaviour& p, float) { EXPECT_TRUE(p.GetComponent<Rigidbody2D>()->freezeRotation); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.drug));
        Spawned person = world.Spawn("Human", {0, 1.58f});
        world.Frames(2);
        LivingBehaviour* main = person.Get<LivingBehaviour>().mainBrain.Get();
        ASSERT_TRUE(main);
        // Makes sure the person is whole, since the loops below would pass without complaint over
        // a shorter list.
        ASSERT_EQ(main->parts.size(), 14u);
        for (auto& p : main->parts) p->health = c.start;
        // Called once, on the main part only. That the other parts change as well is the drug's
        // own doing, and the loop after it checks every one.
        SharpBehaviour::ApplyDrug(c.drug, *main);
        for (auto& p : main->parts) c.check(*p, c.start);
        Destroy(&person.object());
        world.Frames(1);
    }
    // A living thing that is not a person takes the drug itself.
    LivingBehaviour& animal = MakeBody();
    animal.health = 10;
    SharpBehaviour::ApplyDrug(SyringeType::Antibiotic, animal);
    // With no other parts to reach, the same 10 points go to the animal itself: 10 becomes 20.
    EXPECT_FLOAT_EQ(animal.health, 20);
}

TEST_F(SharpTest, ALaunchedArrowSticksInWood)
{
    GameObject* wall = Wood({4, 20});
    wall->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    Spawned bow = world.Spawn("Bow", {0, 20});
    // The bow hovers, so it is still level with the middle of the board when it shoots.
    bow->GetComponent<Rigidbody2D>()->gravityScale = 0;
    world.Frames(1);
    bow.Get<WeaponBehaviour>().Activate();
    world.Step(1);
    // The arrow is made by the shot, so it can only be looked up by name afterwards.
    GameObject* arrow = GameObject::Find("Arrow");
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->GetComponent<SharpBehaviour>()->joint);
}

}  // namespace
}  // namespace plinthar::test
