// The living state of one body: impacts, wounds and bleeding, marks, drowning,
// death and revival, shocks, sickness and operations named in data.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "support/living.h"

namespace plinthar::test {
namespace {

// These tests check LivingBehaviour mostly on a single body from MakeBody, and once on two whole
// people. They write a field or call one operation, let time pass and read health, flags and the
// objects left in the scene. Wounds, sprays, sparks and spots are found by name: CountNamed looks
// through the whole scene, CountNamedUnder only at what is attached to the body. Bleeding,
// sickness and drowning run on timers, so a step often ends just before or just after a tick and
// has to change together with the interval. MakeRock gives the object that hits the body, or a
// bystander that does not live.
GameObject& MakeRock(Vector2 at)
{
    GameObject* rock = GameObject::Create("Rock");
    rock->transform().SetPosition(at);
    rock->AddComponent<BoxCollider2D>();
    return *rock;
}

TEST(LivingImpact, SpeedDecidesBetweenWoundBruiseAndNothing)
{
    // Both limits are exclusive: a speed must be above 22 to leave a loose mark, and above its
    // half, 11, to bruise. A hit of exactly 11 therefore does nothing, while 12 bruises.
    const struct { const char* name; float speed; int loose; int attached; bool costs; } kImpacts[] = {
        {"above 22 marks the spot, costs nothing", 23, 1, 0, false},
        {"above half bruises for 5 to 9", 12, 0, 1, true},
        {"exactly half does nothing", 11, 0, 0, false},
    };
    for (const auto& c : kImpacts) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        LivingBehaviour& body = MakeBody({0, 5});
        GameObject& rock = MakeRock({3, 5});
        world.Frames(1);
        Hit(body, rock, c.speed);
        const int attached = CountNamedUnder(body.gameObject(), "Wound");
        EXPECT_EQ(attached, c.attached);
        // Loose marks are those in the scene that are not under the body, so the attached ones are
        // subtracted from the total.
        EXPECT_EQ(CountNamed("Wound") - attached, c.loose);
        if (c.costs) {
            // A bruise takes 5 to 9 from 100, which leaves 91 to 95.
            EXPECT_GE(body.health, 91);
            EXPECT_LE(body.health, 95);
        } else {
            EXPECT_EQ(body.health, 100);
        }
        if (c.loose) {
            // The mark sits on the rock's face nearest the body and stays there.
            GameObject* mark = nullptr;
            for (GameObject* go : detail::AllSceneObjects())
                if (go->name == "Wound") mark = go;
            ASSERT_NE(mark, nullptr);
            // The rock's centre is at x = 3 and the body at x = 0, so the near face of the box,
            // half a unit from its centre, lies at 2.5.
            EXPECT_NEAR(mark->transform().position().x, 2.5f, 0.02f);
            EXPECT_EQ(mark->transform().parent(), nullptr);
        }
    }
}

TEST(LivingWound, BulletWoundCostsMultipliedDamageThenBleedsTwice)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    body.damageMultiplier = 2;
    world.Frames(1);
    body.CreateWound(body.transform().position(), 10, true);
    // The hit costs 10 times the multiplier of 2. Each bleeding tick below takes the plain 10: 80,
    // 70, 60.
    EXPECT_FLOAT_EQ(body.health, 80);
    EXPECT_TRUE(body.injured);
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "Wound"), 1);
    EXPECT_EQ(CountNamed("BloodSpray"), 1);
    world.Step(1.01f);
    EXPECT_FLOAT_EQ(body.health, 70);
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(body.health, 60);
    EXPECT_FALSE(body.injured);
    world.Step(3);
    // Two ticks are all a wound gives, so three more seconds change nothing.
    EXPECT_FLOAT_EQ(body.health, 60);
}

TEST(LivingWound, ABurstOfFireBleedsEachWoundTwiceAndReusesMarksAndSprays)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    world.Frames(1);
    // 40 wounds of 0.5, one a frame over 0.8 s, along the body: 20 at once.
    Vector2 last;
    for (int i = 0; i < 40; ++i) {
        // Each wound goes in 0.02 further along, from -0.4 to 0.38, so the position of a mark
        // tells which wound it belongs to.
        last = Vector2(body.transform().position()) + Vector2(-0.4f + 0.02f * float(i), 0.1f);
        body.CreateWound(last, 0.5f, true);
        world.Frames(1);
    }
    // The hits alone cost 40 times 0.5. No wound has bled yet, since the first is only 0.8 s old.
    EXPECT_FLOAT_EQ(body.health, 80);
    // A part keeps eight marks; the oldest moves to each new wound.
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "Wound"), 8);
    EXPECT_EQ(CountNamed("Wound"), 8);
    bool markAtLast = false;
    for (Transform* child : body.transform().children())
        if (child->gameObject().name == "Wound" && (Vector2(child->position()) - last).magnitude() < 1e-3f) markAtLast = true;
    EXPECT_TRUE(markAtLast) << "the newest wound shows where it went in";
    // At most 32 sprays play at once; a restarted one sprays again.
    EXPECT_EQ(CountNamed("BloodSpray"), 32);
    int spraying = 0;
    for (GameObject* go : detail::AllSceneObjects())
        if (go->name == "BloodSpray" && !go->IsDestroying()) spraying += go->GetComponent<ParticleSystem>()->particleCount() > 0;
    EXPECT_EQ(spraying, 32);
    // Every wound bleeds a second after it; two seconds after the first one
    // injured clears, and every wound then bleeds once more at its next tick.
    world.Frames(75);  // 2.3 s after the first wound: the first 16 wounds' second ticks are due
    // 40 first ticks take 20 and 16 second ticks take 8, which leaves 52. A frame lasts 0.02 s, so
    // by 2.3 s the wounds numbered 0 to 15 are two seconds old.
    EXPECT_FLOAT_EQ(body.health, 80 - 20 - 16 * 0.5f);
    EXPECT_FALSE(body.injured);
    world.Step(1);
    // The other 24 second ticks take 12 more. A wound still gets its second tick after injured has
    // cleared.
    EXPECT_FLOAT_EQ(body.health, 40);
    world.Step(3);
    EXPECT_FLOAT_EQ(body.health, 40);
    // A new wound bleeds again, on its own.
    body.CreateWound(body.transform().position(), 2, true);
    world.Step(2.1f);
    EXPECT_FLOAT_EQ(body.health, 40 - 2 - 2 - 2);
    EXPECT_FALSE(body.injured);
}

TEST(LivingWound, NoMarkDamageOrBleedingWhenSkinnedOrLongDead)
{
    // The limit lies between 15 and 17 seconds after death. Skin that is gone blocks marks at
    // once, whatever the health.
    const struct { const char* name; bool skinned; float deadSeconds; bool marks; } kCases[] = {
        {"skinned", true, 0, false},
        {"dead for 17 s", false, 17, false},
        {"dead for 15 s still bleeds", false, 15, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        LivingBehaviour& body = MakeBody();
        world.Frames(1);
        if (c.skinned) body.boneShowed = true;
        if (c.deadSeconds > 0) {
            body.health = 0;
            world.Step(c.deadSeconds);
        }
        const float before = body.health;
        body.CreateWound(body.transform().position(), 10, true);
        body.CreateBruise(body.transform().position(), 5);
        // Bruises are named "Wound" as well, so this one count covers both calls above.
        EXPECT_EQ(CountNamed("Wound") > 0, c.marks);
        if (!c.marks) {
            EXPECT_EQ(body.health, before);
            EXPECT_FALSE(body.injured);
        }
    }
}

TEST(LivingOxygen, DrowningEmptiesTheBreathThenCostsHealth)
{
    // Both rates empty the same full breath of 100: 3 times 33.34 and 15 times 6.68 come out just
    // above it.
    const struct { const char* name; float lost; float emptyAfter; } kCases[] = {
        {"water at the default rate", 3, 33.34f},
        {"airless space", 15, 6.68f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        LivingBehaviour& body = MakeBody();
        world.Frames(1);
        body.SetOxygenSpeed(c.lost, 10);
        body.Drow(true);
        world.Step(c.emptyAfter - 0.2f);
        EXPECT_GT(body.oxygen, 0);
        EXPECT_EQ(body.health, 100);
        // The steps end 0.2 s before and 0.2 s after the breath runs out, so the check brackets
        // the moment.
        world.Step(0.4f);
        EXPECT_LE(body.oxygen, 0);
        world.Step(1);
        // The body has been without breath for 1.2 s by now, so the loss may be somewhat more than
        // 10. The tolerance of 2.5 leaves room for that.
        EXPECT_NEAR(body.health, 90, 2.5f);
        body.Drow(false);
        world.Step(1);
        EXPECT_GT(body.oxygen, 9);
    }
}

TEST(LivingDeath, DeathTintsAndRevivalRaisesOnAliveOnce)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    GameObject* brainObject = GameObject::Create("Brain");
    // The body only switches its brain on and off, so any component that can be disabled will do
    // here.
    Component* brain = brainObject->AddComponent<BoxCollider2D>();
    body.brain = brain;
    body.decaySpeed = 1;
    int died = 0, alive = 0;
    body.onDie.AddListener([&] { ++died; });
    body.onAlive.AddListener([&] { ++alive; });
    world.Frames(1);

    body.health = -10;
    world.Frames(1);
    // Health below zero is brought back to 0 on the next frame and counts as a single death.
    EXPECT_EQ(body.health, 0);
    EXPECT_TRUE(body.isDead());
    EXPECT_FALSE(brain->enabled());
    EXPECT_EQ(died, 1);
    world.Step(1);
    EXPECT_LT(body.rend->color.r, 1);  // on its way to the dead colour

    body.health = 20;
    world.Frames(1);
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(brain->enabled());
    // Gaining health while already alive is not a revival, so onAlive must not be raised again.
    body.health = 40;
    world.Frames(3);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(died, 1);
}

TEST(LivingShock, TwoMediumShocksWithinSixSecondsSparkOnce)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    // With 1000 health the body outlives two shocks of up to 119 each, so both costs can be
    // measured.
    body.health = 1000;
    world.Frames(1);
    body.ElectricShock(ShockType::Medium);
    const float first = 1000 - body.health;
    world.Step(1);
    body.ElectricShock(ShockType::Medium);
    const float second = 1000 - first - body.health;
    EXPECT_GE(first, 60);
    EXPECT_LE(first, 119);
    EXPECT_GE(second, 60);
    EXPECT_LE(second, 119);
    // The cooldown holds back only the spark: the second shock still cost its full damage.
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "Spark"), 1);
    world.Step(3);
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "BurnMark"), 1);
    // 1 + 3 + 2.1 s is 6.1 s after the first spark, just past the six seconds.
    world.Step(2.1f);  // the cooldown is over 6 s after the first spark
    EXPECT_FALSE(body.electricityCooldown());
    body.ElectricShock(ShockType::Big);
    // The two earlier shocks leave at least 762 health, so a big shock kills outright and does not
    // merely take a larger amount.
    EXPECT_EQ(body.health, 0);
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "Spark"), 1);  // the first one has gone by now
}

TEST(LivingSickness, ColdTicksUntilCuredByAntibiotics)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    world.Frames(1);
    body.sicknessType = SicknessType::Cold;
    body.StartCold();
    world.Step(16.1f);
    EXPECT_LE(body.health, 95);
    // Each tick takes a multiple of 5, so health stays on that grid however many ticks have
    // passed.
    EXPECT_EQ(int(body.health) % 5, 0);

    body.antibiotics = 2;
    world.Frames(1);
    // The doses are taken within one frame, but the cure comes about 3.5 s later: the body is
    // still sick after 3.4 s and well after 3.6 s.
    EXPECT_EQ(body.antibiotics, 0);
    world.Step(3.4f);
    EXPECT_EQ(body.sicknessType, SicknessType::Cold);
    world.Step(0.2f);
    EXPECT_EQ(body.sicknessType, SicknessType::None);
    // The routine runs out at its next tick.
    world.Step(17);
    // The value is read only after 17 s, because one last tick may still come after the cure. The
    // 40 s that follow would show any further one.
    const float cured = body.health;
    world.Step(40);
    EXPECT_EQ(body.health, cured);
}

TEST(LivingSickness, AntibioticsForAHealthyBodyAreUsedUp)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    world.Frames(1);
    body.antibiotics = 1;
    world.Frames(1);
    EXPECT_EQ(body.antibiotics, 0);
    // The 4 s below are longer than a cure takes, so doses that were saved up would have cleared
    // this flu.
    body.sicknessType = SicknessType::Flu;  // sick only after the doses were used
    world.Step(4);
    EXPECT_EQ(body.sicknessType, SicknessType::Flu);
}

TEST(LivingSickness, PoxShowsAtMostSixSpots)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    // The sickness costs health as it runs, so the body gets plenty to stay alive through the 144
    // s below.
    body.health = 10000;
    world.Frames(1);
    body.sicknessType = SicknessType::Pox;
    body.StartChickenpox();
    world.Step(16 * 9);
    EXPECT_EQ(body.chickenpoxCount(), 6);
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "PoxSpot"), 6);
}

TEST(LivingSickness, OverlappingBandsRunEveryStarterAndTheLastDecides)
{
    TestWorld world;
    // The body is made inactive, so that its sickness table is in place before it starts up and
    // rolls.
    LivingBehaviour& body = MakeBody({0, 5}, "Body", false);
    // The outcome does not depend on the roll: Cold and Pox cover 1 to 100, and the two Zombie
    // bands share that range between them. Cold, one Zombie band and Pox are hit in that order.
    // The unknown operation name has to pass without stopping the next band.
    body.sickChance = {
        {SicknessType::Cold, 1, 100, "ShowBone"},
        {SicknessType::Zombie, 1, 50, "NoSuchOperation"},
        {SicknessType::Zombie, 51, 100, "NoSuchOperation"},
        {SicknessType::Pox, 1, 100, "StartChickenpox"},
    };
    body.gameObject().SetActive(true);
    world.Frames(1);
    EXPECT_EQ(body.sicknessType, SicknessType::Pox);
    EXPECT_EQ(body.sickVoidName(), "StartChickenpox");
    // Cold itself has been overwritten by the later bands, so the mask left by its starter is the
    // only trace that it ran.
    EXPECT_NE(body.GetComponentInChildren<SpriteMask>(), nullptr);  // ShowBone ran too
    EXPECT_EQ(body.rend->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
}

TEST(LivingSickness, SneezeInfectsTheNearestHealthyBody)
{
    TestWorld world;
    LivingBehaviour& near = MakeBody({2, 5}, "Near");  // made first: the first the query returns
    LivingBehaviour& sick = MakeBody({0, 5}, "Sick");
    near.canSick = true;
    world.Frames(1);
    sick.sicknessType = SicknessType::Flu;
    sick.sickChance = {};
    sick.StartFlu();
    world.Step(6.1f);
    EXPECT_EQ(near.sicknessType, SicknessType::Flu);
    // The catcher passes the sickness on but runs no routine of its own.
    EXPECT_EQ(near.health, 100);
}

// Whatever the overlap query lists first (the floor, the sneezer itself, a crate,
// the sneezer's own other parts), the sickness reaches the first other living body in range.
TEST(LivingSickness, ASneezeSkipsFloorsItselfAndThingsThatDoNotLive)
{
    enum class First { Floor, Sneezer, Crate, FarBody };
    struct Case {
        const char* name;
        First first;
        bool caught;
    } cases[] = {
        {"the floor is listed first", First::Floor, true},
        {"the sneezer is listed first", First::Sneezer, true},
        {"a crate is listed first", First::Crate, true},
        {"the only other body is out of range", First::FarBody, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        LivingBehaviour* sick = nullptr;
        if (c.first == First::Floor) MakeGround(4.5f);
        if (c.first == First::Crate) MakeRock({1, 5});
        if (c.first == First::Sneezer) sick = &MakeBody({0, 5}, "Sick");
        LivingBehaviour& other = MakeBody(c.first == First::FarBody ? Vector2{6, 5} : Vector2{2, 5}, "Other");
        // Except in the sneezer case, the sick body is made last, so what the case names comes
        // before it. The far body stands 6 away, out of range, while the others at 2 are caught.
        if (!sick) sick = &MakeBody({0, 5}, "Sick");
        world.Frames(1);
        sick->sicknessType = SicknessType::Flu;
        sick->StartFlu();
        world.Step(6.1f);
        EXPECT_EQ(other.sicknessType, c.caught ? SicknessType::Flu : SicknessType::None);
    }
}

TEST(LivingSickness, ASickPersonInfectsEveryPartOfTheNextPersonNotItsOwnParts)
{
    TestWorld world;
    MakeGround();
    Spawned a = world.Spawn("Human", {0, 1.58f});
    Spawned b = world.Spawn("Human", {1.5f, 1.58f});
    world.Frames(1);
    HumanBehaviour& sickPerson = *a->GetComponent<HumanBehaviour>();
    HumanBehaviour& other = *b->GetComponent<HumanBehaviour>();
    // This clears the other person, so Cold in any of its parts below must have been caught from
    // the first.
    other.SickParts(SicknessType::None);  // whatever its own roll gave it
    sickPerson.SickParts(SicknessType::Cold);
    LivingBehaviour& head = *sickPerson.parts[0]->GetComponent<LivingBehaviour>();
    // SickParts only sets the type, so the sneezing has to be started by hand, and here on the
    // head alone. Whichever part of the other person it reaches, the whole body must end up sick.
    head.StartCold();
    world.Step(16.1f);
    for (const Ref<GameObject>& part : other.parts) {
        SCOPED_TRACE(part->name);
        EXPECT_EQ(part->GetComponent<LivingBehaviour>()->sicknessType, SicknessType::Cold);
    }
}

TEST(LivingSkin, RipTheSkinKillsShowsTheSkeletonAndClearsMarks)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    GameObject* skeleton = GameObject::Create("Skeleton", &body.transform());
    skeleton->SetActive(false);
    body.skeletSprite = skeleton;
    // The main part is a separate body linked only through mainBrain, so its health of 0 below
    // shows that the death was passed on.
    LivingBehaviour& mainPart = MakeBody({4, 4}, "Main");
    body.mainBrain = &mainPart;
    world.Frames(1);
    body.CreateBruise(body.transform().position(), 5);
    world.Frames(1);
    // The call goes by name, the way operations named in data are started, so renaming the method
    // would break it only at run time.
    body.Invoke("RipTheSkin");
    world.Frames(1);
    EXPECT_TRUE(body.boneShowed);
    EXPECT_TRUE(skeleton->activeSelf());
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "Wound"), 0);
    EXPECT_EQ(body.health, 0);
    EXPECT_EQ(mainPart.health, 0);
}

TEST(LivingSkin, DissolvingFadesOnce)
{
    TestWorld world;
    LivingBehaviour& body = MakeBody();
    world.Frames(1);
    body.StartDissolving();
    EXPECT_TRUE(body.isDissolving);
    world.Step(0.5f);
    EXPECT_FALSE(body.isDissolving);
    EXPECT_LE(body.rend->GetMaterialInstance().GetFloat("_Fade"), 0);
    body.StartDissolving();
    // The fade has already run out, so the second call must be turned away and not start it again.
    EXPECT_FALSE(body.isDissolving);
}

}  // namespace
}  // namespace plinthar::test
