// Farm animals and wolves on the ground world: walking, turning, probes,
// growing up, hatching, biting and fleeing.
#include <gtest/gtest.h>

#include "core/world/menu_rows.h"
#include "living/animals.h"
#include "living/living_behaviour.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// The tests spawn animals on the Ground scene, let frames or seconds pass, and read positions,
// facing and the behaviours' own counters. Facing is read from the sign of localScale.x, where
// positive is right. Animals that hatch or grow up come without a handle, so CountRoots finds them
// by name. It skips objects with a parent and those already being destroyed, which keeps body
// parts and animals on their way out from being counted.
int CountRoots(const std::string& name)
{
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent() && !t->gameObject().IsDestroying()) ++n;
    return n;
}

// The scene is loaded in the constructor, so it is ready before the first spawn. Each Farm is a
// fresh world, which the growing-up loop needs: an animal left from an earlier case would spoil
// its count of one.
struct Farm {
    test::TestWorld tw;
    Farm() { tw.world().LoadSceneNow("Ground"); }
};

TEST(Animals, AHenOnTheGroundWalksTheWayItFacesAndTurnsAtAWall)
{
    Farm f;
    auto hen = f.tw.Spawn("Hen", {0, 0.25f});
    auto& chicken = hen.Get<ChickenBehaviour>();
    f.tw.Step(2);
    EXPECT_GT(hen->transform().position().x, 0.5f) << "a new hen faces right and walks";
    // A moment without ground contact is allowed; what fails is a positive groundSteps with
    // isGrounded still false.
    EXPECT_TRUE(hen.Get<LivingBehaviour>().isGrounded || chicken.groundSteps() == 0);

    // A crate ahead turns it round.
    f.tw.Spawn("Crate", {hen->transform().position().x + 1.2f, 0.5f});
    f.tw.Step(2);
    EXPECT_LT(hen->transform().localScale().x, 0) << "the crate turned it";
    // The position is taken after the turn, so a smaller x later can only come from walking left.
    const float x = hen->transform().position().x;
    f.tw.Step(1.5f);
    EXPECT_LT(hen->transform().position().x, x) << "and it walks away from it";
}

TEST(Animals, AHenSetToStopStandsStillAndDoesNotTurn)
{
    Farm f;
    auto hen = f.tw.Spawn("Hen", {0, 0.25f});
    f.tw.Frames(2);
    hen.Get<LivingBehaviour>().move = false;
    f.tw.Spawn("Crate", {0.9f, 0.5f});
    // This second lets the hen come to rest, so that the two seconds after it measure standing and
    // not slowing down.
    f.tw.Step(1);
    const float x = hen->transform().position().x;
    f.tw.Step(2);
    EXPECT_FALSE(hen.Get<ChickenBehaviour>().walk);
    EXPECT_NEAR(hen->transform().position().x, x, 0.05f);
    EXPECT_GT(hen->transform().localScale().x, 0) << "a standing hen never turns round";
}

TEST(Animals, AChickenInTheAirNeitherWalksNorCountsAsGrounded)
{
    Farm f;
    auto hen = f.tw.Spawn("Hen", {0, 6});
    // Without gravity the hen stays at height 6 for all five frames, far from the ground.
    hen.Get<Rigidbody2D>().SetGravityScale(0);
    f.tw.Frames(5);
    EXPECT_EQ(hen.Get<ChickenBehaviour>().groundSteps(), 0) << "only its own three colliders are in the probe";
    EXPECT_FALSE(hen.Get<LivingBehaviour>().isGrounded);
    EXPECT_NEAR(hen.Get<Rigidbody2D>().velocity().x, 0, 1e-4f);
}

TEST(Animals, NextVariantCyclesThePicturesAndWraps)
{
    Farm f;
    auto hen = f.tw.Spawn("Hen", {0, 0.25f});
    auto& c = hen.Get<ChickenBehaviour>();
    ASSERT_EQ(c.variables.size(), 3u);
    const int first = c.currentVariable;
    // Three steps make a full round: starting from 2 the index goes 0, 1, 2. It ends on first
    // again, which the check with fixed variants relies on.
    for (int i = 1; i <= 3; ++i) {
        c.NextVariable();
        EXPECT_EQ(c.currentVariable, (first + i) % 3);
        EXPECT_EQ(hen.Get<SpriteRenderer>().sprite, c.variables[size_t(c.currentVariable)]);
    }
    c.changeVariables = false;
    c.NextVariable();
    EXPECT_EQ(c.currentVariable, first) << "a chicken whose variants are fixed keeps its picture";

    // The context menu's variant row shows for chickens and for nothing else.
    const MenuRow* row = MenuRows::At(MenuSlot::kNextVariant);
    ASSERT_TRUE(row && row->shows);
    EXPECT_TRUE(row->shows(hen.object()));
    EXPECT_FALSE(row->shows(f.tw.Spawn("Pig", {3, 0.35f}).object()));
    EXPECT_FALSE(row->shows(f.tw.Spawn("Wolf", {-3, 0.45f}).object()));
}

TEST(Animals, AnEggHatchesASmallChickenAfterItsOwnWait)
{
    Farm f;
    auto egg = f.tw.Spawn("Egg", {1, 0.1f});
    f.tw.Frames(2);
    // The wait is read from the egg because it may be any length from 30 to 59 seconds. With 30,
    // the test looks at about 29 seconds and again at about 30.5.
    const int wait = egg.Get<EggBehaviour>().hatchSeconds();
    EXPECT_GE(wait, 30);
    EXPECT_LE(wait, 59);
    f.tw.Step(float(wait) - 1);
    EXPECT_TRUE(egg.Alive());
    EXPECT_EQ(CountRoots("SmallChicken"), 0);
    f.tw.Step(1.5f);
    EXPECT_FALSE(egg.Alive());
    EXPECT_EQ(CountRoots("SmallChicken"), 1);
}

TEST(Animals, YoungAnimalsGrowUpIntoTheirTemplates)
{
    struct Case { const char* young; const char* gender; const char* grown; };
    for (const Case& c : {Case{"SmallChicken", "Male", "Rooster"}, Case{"SmallChicken", "", "Hen"}, Case{"Piglet", "", "Pig"}}) {
        Farm f;
        auto young = f.tw.Spawn(c.young, {0, 0.3f});
        // A piglet has no ChickenBehaviour, so its gender is left alone. A chick with an empty
        // gender is expected to become a hen.
        if (auto* chick = young->GetComponent<ChickenBehaviour>()) chick->gender = c.gender;
        young->transform().SetLocalScale({-1, 1, 1});
        f.tw.Step(49);
        EXPECT_TRUE(young.Alive()) << c.young;
        // It may turn round while it wanders: the grown animal faces the way it last faced.
        float facing = young->transform().localScale().x;
        // Frames last 0.02 s, so this is at most 26 s more: growing up must happen between 49 and
        // 75 seconds. The facing is saved before each frame because the young animal can't be
        // asked once it has been replaced.
        for (int frame = 0; frame < 26 * 50 && young.Alive(); ++frame) {
            facing = young->transform().localScale().x;
            f.tw.Frames(1);
        }
        EXPECT_FALSE(young.Alive()) << c.young << " health " << (young.Alive() ? young.Get<LivingBehaviour>().health : -1) << " at " << (young.Alive() ? young->transform().position().x : 0);
        ASSERT_EQ(CountRoots(c.grown), 1) << c.young << " " << c.gender;
        for (Transform* t : FindObjectsOfType<Transform>())
            if (t->gameObject().name == c.grown && !t->parent()) { EXPECT_EQ(t->localScale().x, facing) << "keeps the way it faced"; }
    }
}

TEST(Animals, ADeadChickNeverGrowsUp)
{
    Farm f;
    auto chick = f.tw.Spawn("SmallChicken", {0, 0.3f});
    f.tw.Frames(2);
    chick.Get<LivingBehaviour>().health = 0;
    // This is longer than the 75 seconds within which a living chick must have grown up.
    f.tw.Step(80);
    EXPECT_TRUE(chick.Alive());
    EXPECT_EQ(CountRoots("Hen") + CountRoots("Rooster"), 0);
    EXPECT_FALSE(chick.Get<ChickenBehaviour>().enabled()) << "the behaviour is the living state's brain";
}

TEST(Animals, APigTrotsOnAndStopsOnStop)
{
    Farm f;
    auto pig = f.tw.Spawn("Pig", {0, 0.35f});
    f.tw.Step(3);
    EXPECT_GT(pig->transform().position().x, 0.8f);
    EXPECT_TRUE(pig.Get<LivingBehaviour>().isGrounded);
    pig.Get<LivingBehaviour>().move = false;
    f.tw.Step(2);
    const float x = pig->transform().position().x;
    f.tw.Step(2);
    EXPECT_NEAR(pig->transform().position().x, x, 0.05f);
}

TEST(Animals, AWolfEatsAChickenAtItsMouthAndWoundsAPigWhichFlees)
{
    Farm f;
    auto wolf = f.tw.Spawn("Wolf", {0, 0.45f});
    auto hen = f.tw.Spawn("Hen", {0.65f, 0.25f});
    f.tw.Frames(1);
    EXPECT_FALSE(hen.Alive()) << "the chicken at its mouth is gone on that frame";
    EXPECT_EQ(wolf.Get<WolfBehaviour>().chickensEaten(), 1);

    auto pig = f.tw.Spawn("Pig", {0.95f, 0.35f});
    auto& living = pig.Get<LivingBehaviour>();
    f.tw.Frames(2);
    EXPECT_EQ(wolf.Get<WolfBehaviour>().bites(), 1);
    EXPECT_LT(living.health, 100) << "bitten";
    EXPECT_GT(pig->transform().localScale().x, 0) << "turned its back on the wolf";
    EXPECT_GT(pig.Get<PigBehaviour>().speed, pig.Get<PigBehaviour>().startSpeed) << "runs faster";
    // With the wolf gone nothing can bite the pig again, so its speed has time to return. The
    // comparison is exact: the speed must be startSpeed itself again.
    Destroy(&wolf.object());
    f.tw.Step(5);
    EXPECT_EQ(pig.Get<PigBehaviour>().speed, pig.Get<PigBehaviour>().startSpeed) << "and calms down";
}

TEST(Animals, AChickenBumpedByAWolfRunsFromIt)
{
    Farm f;
    auto wolf = f.tw.Spawn("Wolf", {0, 0.45f});
    wolf.Get<WolfBehaviour>().sightRange = 0;  // it never turns round to bite
    auto hen = f.tw.Spawn("Hen", {-0.55f, 0.3f});  // pressed against its tail
    auto& chicken = hen.Get<ChickenBehaviour>();
    f.tw.Frames(3);
    // A wolf eats chickens at its mouth, and the reference to the behaviour would outlive an eaten
    // hen, so the test stops here if the hen is gone.
    ASSERT_TRUE(hen.Alive());
    EXPECT_GT(chicken.speed, chicken.startSpeed) << "runs faster";
    f.tw.Step(3.5f);
    EXPECT_EQ(chicken.speed, chicken.startSpeed) << "and calms down";
}

TEST(Animals, AWolfKeepsItsLegsWhenTurnedRoundAndStridesLeftWhenResized)
{
    Farm f;
    auto wolf = f.tw.Spawn("Wolf", {0, 0.45f});
    f.tw.Frames(3);
    ItemMirrors::Flip(wolf.object());
    f.tw.Step(4);
    for (const char* leg : {"LegBack", "LegFront"}) {
        Transform* t = wolf->transform().Find(leg);
        ASSERT_TRUE(t);
        // The distance is measured, not the x offset, so the check holds whichever side the leg is
        // on after the turn.
        const Vector2 d = Vector2(t->position()) - Vector2(wolf->transform().position());
        EXPECT_LT(d.magnitude(), 0.6f) << leg << " stays on at its hip";
    }

}

TEST(Animals, AWolfResizedToTwiceItsSizeStridesLeft)
{
    Farm g;
    // Wolves of normal size start at 0.45; doubled that is 0.9, so this one is placed at 1 to
    // begin clear of the ground.
    auto big = g.tw.Spawn("Wolf", {0, 1});
    big->transform().SetLocalScale({2, 2, 1});
    g.tw.Step(4);
    EXPECT_LT(big->transform().position().x, -0.3f) << "only a scale of exactly 1 counts as facing right";
}

TEST(Animals, AWolfWithNoPreyAndAnAnimalRemovedMidBiteLeaveNothingBroken)
{
    Farm f;
    auto wolf = f.tw.Spawn("Wolf", {0, 0.45f});
    f.tw.Step(3);
    auto pig = f.tw.Spawn("Pig", {0.95f, 0.35f});
    f.tw.Frames(1);
    Destroy(&pig.object());
    Destroy(&wolf.object());
    // The count is taken after both Destroy calls, so just the errors of the following two seconds
    // are compared.
    const int errors = Log::errorCount();
    f.tw.Step(2);
    EXPECT_EQ(Log::errorCount(), errors);
}

}  // namespace
}  // namespace plinthar
