// The human ragdoll: standing, balance, limpness, tearing, death through the
// main part, turning round, walking and the whole-body operations.
#include <gtest/gtest.h>

#include "core/world/physical_object.h"
#include "living/dead_eyes.h"
#include "living/pose_state.h"
#include "platform/render/animator.h"
#include "platform/render/texture.h"
#include "support/living.h"

namespace plinthar::test {
namespace {

// These tests put a whole ragdoll into a fresh TestWorld, disturb it with one call or field write,
// let time pass and read back posture, health, joints and targets. HumanBehaviour carries the
// whole-body operations, RagdollPart the balance of one part, LivingBehaviour its health, and
// PoseState the targets the parts turn towards. Person reaches them by slot, and Upright is the
// shared verdict on posture. A change written straight into a field is noticed only on a later
// frame, so the Frames and Step calls between a write and its check matter. The animal test uses a
// single body in place of a person.
constexpr float kStandY = 1.58f;  // the torso's height when the soles touch the ground

// The root object is the torso, so its transform gives the torso's height and angle. The angle is
// wrapped so that Upright can compare its size with a few degrees on either side of zero.
struct Person {
    Spawned root;
    HumanBehaviour& human() const { return *root.object().GetComponent<HumanBehaviour>(); }
    GameObject& part(size_t slot) const { return *human().parts.at(slot); }
    LivingBehaviour& living(size_t slot) const { return *part(slot).GetComponent<LivingBehaviour>(); }
    float torsoY() const { return root->transform().position().y; }
    float torsoAngle() const { return Mathf::WrapAngle(root->transform().rotation()); }
    float headY() const { return part(0).transform().position().y; }
};

// These are indices into HumanBehaviour::parts, which holds 14 parts. PoseState::parts has its own
// order: index 6 is the back knee there, while slot 6 here is the back hand.
enum Slot : size_t { kHead = 0, kUpper = 1, kArmBack = 4, kArmFront = 5, kLegFront = 9, kKneeFront = 11 };

// No frame runs in here, so the caller can still change the body before it is first updated.
Person Place(TestWorld& world, const char* kind = "Human", Vector2 at = {0, kStandY})
{
    return Person{world.Spawn(kind, at)};
}

// Both conditions are needed: a body that has sunk to its knees may keep a level torso, and the
// head's height alone does not tell a leaning torso from a straight one.
bool Upright(const Person& p)
{
    return std::fabs(p.torsoAngle()) < 8 && p.headY() > 1.85f;
}

TEST(HumanStanding, APersonPlacedOnTheGroundStandsAndKeepsStandingWhenNudged)
{
    for (const char* kind : {"Human", "Android"}) {
        SCOPED_TRACE(kind);
        TestWorld world;
        MakeGround();
        Person p = Place(world, kind, {0, kStandY + 0.3f});  // dropped from a little above
        world.Step(3);
        EXPECT_TRUE(Upright(p)) << "angle " << p.torsoAngle() << " head " << p.headY();
        EXPECT_TRUE(p.root->GetComponent<RagdollPart>()->grounded);
        // An impulse changes the speed at once, by 40 divided by the torso's mass, and the four
        // seconds after it are for regaining balance.
        p.root->GetComponent<Rigidbody2D>()->AddForce({40, 0}, ForceMode2D::Impulse);
        world.Step(4);
        EXPECT_TRUE(Upright(p)) << "angle " << p.torsoAngle() << " head " << p.headY();
        EXPECT_TRUE(p.human().tornedParts.empty());
        // Every part ends up as a root object of the scene, even after being spawned under one
        // body. Code that needs the whole body must go through parts and cannot walk the transform
        // tree.
        for (const Ref<GameObject>& part : p.human().parts) EXPECT_EQ(part->transform().parent(), nullptr);
    }
}

TEST(HumanStanding, TheGroundGoingAwayUngroundsTheBodyOnTheNextFrame)
{
    TestWorld world;
    GameObject* ground = MakeGround();
    Person p = Place(world);
    world.Step(1);
    RagdollPart& main = *p.root->GetComponent<RagdollPart>();
    ASSERT_TRUE(main.grounded);
    Destroy(ground);
    world.Frames(2);
    EXPECT_FALSE(main.grounded);
    EXPECT_FALSE(p.part(kLegFront).GetComponent<RagdollPart>()->grounded);
}

TEST(HumanStanding, AGroundSlidAwayUngroundsTheBodyWithinTwoFramesOnEitherFrame)
{
    // Half the bodies may take a probe off on odd frames, half on even ones: either
    // way the ground's going is seen within two frames.
    for (int offset : {0, 1}) {
        SCOPED_TRACE(offset);
        TestWorld world;
        GameObject* ground = MakeGround();
        Person p = Place(world);
        world.Step(1);
        // Zero or one extra frame shifts the moment the ground leaves between even and odd frames.
        world.Frames(offset);
        RagdollPart& main = *p.root->GetComponent<RagdollPart>();
        ASSERT_TRUE(main.grounded);
        // The ground still exists and only its transform has moved, so unlike the test with
        // Destroy, nothing is removed that could tell the body about it.
        ground->transform().SetPosition({500, ground->transform().position().y});
        world.Frames(2);
        EXPECT_FALSE(main.grounded);
        EXPECT_FALSE(p.part(kLegFront).GetComponent<RagdollPart>()->grounded);
    }
}

TEST(HumanBalance, ASmallShockMakesTheBodyFallAndItStandsAgain)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Step(2);
    ASSERT_TRUE(Upright(p));
    // The shock goes into the leg, yet the check below reads the knee, so the loss of balance has
    // to spread beyond the part that was hit.
    p.living(kLegFront).ElectricShock(ShockType::Small);
    world.Frames(2);
    EXPECT_EQ(p.part(kKneeFront).GetComponent<RagdollPart>()->balance(), 0);
    world.Step(3);
    EXPECT_LT(p.headY(), 1.5f) << "the body has fallen";
    EXPECT_EQ(p.living(kHead).health, 100);  // a small shock costs nothing
    // Getting up takes much longer than falling, so the body has twelve seconds before it must be
    // upright with isBalanceBreaked cleared.
    world.Step(12);
    EXPECT_FALSE(p.root->GetComponent<RagdollPart>()->isBalanceBreaked);
    EXPECT_TRUE(Upright(p)) << "angle " << p.torsoAngle() << " head " << p.headY();
}

TEST(HumanBalance, AHardHitMakesAPartLimpForTwoSecondsButBulletsAndIgnoredItemsDoNot)
{
    const struct { const char* name; const char* tag; float speed; bool limp; } kCases[] = {
        {"hard hit", "Untagged", 15, true},
        {"soft hit", "Untagged", 5, false},
        {"tagged IgnoreBalancing", "IgnoreBalancing", 40, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        MakeGround();
        Person p = Place(world);
        world.Step(1);
        GameObject* rock = GameObject::Create("Rock");
        rock->tag = c.tag;
        rock->transform().SetPosition({3, 1});
        rock->AddComponent<BoxCollider2D>();
        RagdollPart& arm = *p.part(kArmFront).GetComponent<RagdollPart>();
        Hit(arm, *rock, c.speed);
        // A limp part is one whose RagdollPart is switched off. It has to switch itself on again,
        // which is checked 2.1 s later, just past the two seconds.
        EXPECT_EQ(!arm.enabled(), c.limp);
        world.Step(2.1f);
        EXPECT_TRUE(arm.enabled());
    }
}

TEST(HumanDeath, TheMainPartsDeathSpreadsAsMinusTenThenZeroAndListsEveryPartAsTorn)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Step(1);
    // The head is the main part of a human, so the death set on the next line is that of the whole
    // person.
    ASSERT_EQ(p.human().livingBehaviour.Get(), &p.living(kHead));
    p.living(kHead).health = 0;
    world.Frames(1);
    int minusTen = 0;
    // Both values count because a part that updates after the death reached it has already turned
    // its -10 into 0 within the same frame. The loop starts at 1 to leave out the head, which
    // gives 13.
    for (size_t i = 1; i < 14; ++i) minusTen += p.living(i).health == -10 || p.living(i).health == 0;
    EXPECT_EQ(minusTen, 13);
    world.Frames(1);
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(p.living(i).health, 0) << i;
    EXPECT_EQ(p.human().tornedParts.size(), 13u);
    // The head is the source of the death and stays out of the list, which is why 13 parts are
    // torn and not 14.
    EXPECT_FALSE(p.human().IsTorn(&p.part(kHead)));
    // The face shuts its eyes; they open again when the head is brought back.
    GameObject& eyes = p.part(kHead).transform().Find("Eyes")->gameObject();
    EXPECT_EQ(eyes.GetComponent<SpriteRenderer>()->sprite, eyes.GetComponent<DeadEyes>()->closedSprite);
    world.Step(3);
    EXPECT_LT(p.headY(), 1.2f) << "a dead body falls limp";
    // Only the head is healed here, and that alone has to open the eyes.
    p.living(kHead).health = 50;
    world.Frames(1);
    EXPECT_EQ(eyes.GetComponent<SpriteRenderer>()->sprite, eyes.GetComponent<DeadEyes>()->openSprite);
}

TEST(HumanTearing, ATornJointKillsTheLimbForGood)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Step(1);
    GameObject& arm = p.part(kArmFront);
    // The joint goes immediately, with no call to the human, so the next frames have to notice by
    // themselves that it is gone.
    DestroyImmediate(arm.GetComponent<HingeJoint2D>());  // as when the physics breaks it
    world.Frames(2);
    EXPECT_TRUE(p.human().IsTorn(&arm));
    // The component is removed, not just switched off as after a hard hit, so healing the limb
    // below finds nothing that could bring its balance back.
    EXPECT_EQ(arm.GetComponent<RagdollPart>(), nullptr);
    EXPECT_EQ(p.living(kArmFront).health, 0);
    // Losing an arm is not deadly: the rest of the body keeps its health, unlike the neck in the
    // next test.
    EXPECT_EQ(p.living(kHead).health, 100);
    EXPECT_EQ(CountNamed("TearBlood"), 1);
    p.living(kArmFront).health = 50;  // healed, the torn limb still never balances again
    world.Frames(2);
    EXPECT_EQ(arm.GetComponent<RagdollPart>(), nullptr);
}

TEST(HumanTearing, AHeavyLoadTearsTheNeckAndKillsTheBody)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Step(1);
    // A 300 kg crate falling from 12 m onto the head.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({0.05f, 12});
    crate->AddComponent<Rigidbody2D>()->mass = 300;
    crate->AddComponent<BoxCollider2D>();
    world.Step(6);
    // Either outcome is accepted, because the load may tear the neck or kill the head by the blow.
    // In both cases the death has to reach the upper body.
    EXPECT_TRUE(p.human().IsTorn(&p.part(kHead)) || p.living(kHead).health <= 0);
    EXPECT_EQ(p.living(kUpper).health, 0);
    EXPECT_FALSE(Upright(p));
}

TEST(HumanTurning, FacingLeftMirrorsTheBodyAndTurningTwiceRestoresIt)
{
    TestWorld world;
    MakeGround();
    Spawned s = world.Spawn("Human", {0, kStandY});
    Vector3 scale = s->transform().localScale();
    // The scale is flipped before the first frame, so the body has to read its facing while it
    // sets itself up, without any call to ReverseJoints.
    s->transform().SetLocalScale({-scale.x, scale.y, scale.z});  // placed facing left
    Person p{s};
    world.Step(3);
    EXPECT_TRUE(Upright(p)) << "angle " << p.torsoAngle() << " head " << p.headY();
    for (const Ref<GameObject>& part : p.human().parts) EXPECT_TRUE(part->transform().IsMirrored());
    // Knees bend backwards whichever way the body faces: their range is mirrored; arms keep theirs.
    HingeJoint2D& knee = *p.part(kKneeFront).GetComponent<HingeJoint2D>();
    // The limits are read from the template, because those of the spawned body have been mirrored
    // by now and could not serve as a reference.
    const JointAngleLimits2D& original = Templates::Find("Human")->transform().Find("KneeFront")->gameObject().GetComponent<HingeJoint2D>()->limits;
    // Both ends change sign in place and are not swapped: a range of -5 to 100 would become 5 to
    // -100, with min above max.
    EXPECT_EQ(knee.limits.min, -original.min);
    EXPECT_EQ(knee.limits.max, -original.max);
    HingeJoint2D& shoulder = *p.part(kArmFront).GetComponent<HingeJoint2D>();
    const float shoulderMin = shoulder.limits.min;
    // This is a copy on purpose: knee is a reference, and its limits change with each turn below.
    const JointAngleLimits2D limits = knee.limits;

    int flips = 0;
    p.human().onFlip.AddListener([&] { ++flips; });
    p.human().ReverseJoints();
    world.Step(1);
    for (const Ref<GameObject>& part : p.human().parts) EXPECT_FALSE(part->transform().IsMirrored());
    EXPECT_EQ(knee.limits.min, original.min);
    EXPECT_EQ(shoulder.limits.min, shoulderMin);
    // The second turn brings back the state the body was placed in, so the limits must equal the
    // copy exactly, and onFlip has been raised once a turn.
    p.human().ReverseJoints();
    world.Step(2);
    EXPECT_EQ(flips, 2);
    for (const Ref<GameObject>& part : p.human().parts) EXPECT_TRUE(part->transform().IsMirrored());
    EXPECT_EQ(knee.limits.min, limits.min);
    EXPECT_EQ(knee.limits.max, limits.max);
    EXPECT_TRUE(Upright(p)) << "angle " << p.torsoAngle() << " head " << p.headY();
}

TEST(HumanWalking, WalkTurnsTowardsTheSideAndMirrorsTheWalkingAngles)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Step(1);
    HumanBehaviour& h = p.human();
    PoseState& pose = *p.root->GetComponent<PoseState>();
    h.Walk(1);
    EXPECT_TRUE(h.isWalkingAnimation);
    EXPECT_EQ(pose.currentAnimation, "Walk");
    EXPECT_TRUE(p.part(kLegFront).GetComponent<RagdollPart>()->isWorking);
    // The torso leans 6 degrees while walking. The sign follows the facing: -6 to the right, +6 to
    // the left after Walk(-1).
    EXPECT_FLOAT_EQ(p.root->GetComponent<RagdollPart>()->targetRotation, -6);
    h.Walk(-1);  // turns round, keeps walking with mirrored angles
    EXPECT_LT(p.root->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(p.root->GetComponent<RagdollPart>()->targetRotation, 6);
    world.Step(2);
    // The context menu's Walk / Stop goes through the living state.
    p.living(kHead).HumanoidWalk();
    EXPECT_FALSE(h.isWalkingAnimation);
    EXPECT_EQ(pose.currentAnimation, "Idle");
    EXPECT_FALSE(p.part(kLegFront).GetComponent<RagdollPart>()->isWorking);
    EXPECT_FLOAT_EQ(p.root->GetComponent<RagdollPart>()->targetRotation, 0);
    world.Step(3);
    EXPECT_TRUE(Upright(p));
}

TEST(HumanWholeBody, SicknessFreezingSkinAndSparksActOnEveryPart)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Step(1);
    HumanBehaviour& h = p.human();

    h.SickParts(SicknessType::Flu);
    // The sickness is written to all 14 parts, not only to the head.
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(p.living(i).sicknessType, SicknessType::Flu);

    h.FreezeParts();
    for (const Ref<GameObject>& part : h.parts) {
        EXPECT_TRUE(part->GetComponent<Rigidbody2D>()->freezeRotation);
        EXPECT_TRUE(part->GetComponent<PhysicalObject>()->startFreezedRotation);  // kept stiff by restores
    }

    h.ShockParts();
    EXPECT_EQ(CountNamed("Spark"), 14);
    h.ShockParts();  // still cooling down: nothing
    world.Step(4.1f);
    EXPECT_FALSE(h.electricityCooldown());
    // The list still holds 14 after two calls, so the call during the cooldown added nothing.
    EXPECT_EQ(h.spawnedElectricity.size(), 14u);
    EXPECT_FALSE(h.spawnedElectricity[0]->activeSelf());
    h.ShockParts();
    // The next shock wakes the sparks already in the list, which were only made inactive after the
    // first one.
    EXPECT_TRUE(h.spawnedElectricity[0]->activeSelf());

    h.RipTheSkin();
    world.Step(1);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_TRUE(p.living(i).boneShowed);
        EXPECT_EQ(p.living(i).health, 0);
    }
    EXPECT_TRUE(p.part(kHead).transform().Find("Skeleton")->gameObject().activeSelf());
    // Ripping the skin takes the eyes off the head altogether, so any code that looks them up
    // afterwards must cope with null.
    EXPECT_EQ(p.part(kHead).transform().Find("Eyes"), nullptr);
}

TEST(HumanSickness, OneRollSetsTheSicknessOfTheWholeBody)
{
    // Roll after roll, every part ends with the head's sickness.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        TestWorld world;
        // The seed is set before the body is placed, so the roll made while it starts up draws
        // from it and a failing seed can be run again. ASSERT stops at the first part that differs
        // from the head.
        Random::InitState(seed);
        Person p = Place(world);
        world.Frames(1);
        const SicknessType t = p.living(kHead).sicknessType;
        for (size_t i = 0; i < 14; ++i) ASSERT_EQ(p.living(i).sicknessType, t) << "seed " << seed << " part " << i;
    }
}

TEST(HumanRestore, ASavedBodyComesBackWithItsHealthBonesAndTornJoints)
{
    TestWorld world;
    MakeGround();
    Spawned s = world.Spawn("Human", {0, kStandY});
    HumanBehaviour& h = *s->GetComponent<HumanBehaviour>();
    // The saved lists run parallel to parts, one entry a part in the same order. They are filled
    // before the first frame, so the restore finds them when the body starts up.
    for (size_t i = 0; i < h.parts.size(); ++i) {
        // The body is spawned at x = 0 and saved 4 to the right, so the torso near x = 4 below can
        // only come from the saved position.
        h.data.savedBodyPositions.push_back(h.parts[i]->transform().position() + Vector3(4, 0, 0));
        h.data.savedBodyRotations.push_back({});
        h.data.savedBodyFrozen.push_back(0);
        h.data.savedBodyBones.push_back(i == kArmBack);
        // A 0 here means the joint was already torn when saved, so the front arm has to come back
        // as torn.
        h.data.savedJoints.push_back(i != kArmFront);
        h.data.savedPartHealth.push_back(i == kLegFront ? 40.f : 100.f);
        h.data.savedTargetRotation.push_back(0);
        h.data.savedBalanceForce.push_back(45);
        h.data.savedBodyClothes.push_back("nope");
    }
    Person p{s};
    world.Frames(2);
    EXPECT_NEAR(p.root->transform().position().x, 4, 0.1f);
    EXPECT_TRUE(p.living(kArmBack).boneShowed);
    // A part whose bone shows has no skin picture any more.
    EXPECT_EQ(p.part(kArmBack).GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_TRUE(h.IsTorn(&p.part(kArmFront)));
    EXPECT_FLOAT_EQ(p.living(kLegFront).health, 40);
}

}  // namespace
}  // namespace plinthar::test

namespace plinthar::test {
namespace {

TEST(HumanRebuild, CustomPicturesGoToTheirSlotsAndCanRetraceTheArms)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Frames(1);
    HumanBehaviour& h = p.human();
    // Nine pictures serve fourteen parts, because a limb's picture is used for both sides: index 4
    // goes to both arms, slots 4 and 5, and index 8 to the foot in slot 13.
    const char* kPictures[9] = {"Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "Leg", "Knee", "Foot"};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const char* name : kPictures) sprites.push_back(Resources::Load<Sprite>(std::string("Sprites/people/Android/") + name));
    ASSERT_NE(sprites[4], nullptr);
    EntityData data;
    data.showBones = false;
    // The index is that of the picture, not of the part. One flag on the arm picture therefore
    // retraces two colliders, which is the +2 expected below, and leaves the leg as it was.
    data.rebakeCollider[4] = 1;
    const size_t before = h.colliders.size();
    h.RebuildHuman(sprites, data);
    EXPECT_EQ(p.part(kHead).GetComponent<SpriteRenderer>()->sprite, sprites[0]);
    EXPECT_EQ(p.part(kArmBack).GetComponent<SpriteRenderer>()->sprite, sprites[4]);
    EXPECT_EQ(p.part(kArmFront).GetComponent<SpriteRenderer>()->sprite, sprites[4]);
    EXPECT_EQ(p.part(13).GetComponent<SpriteRenderer>()->sprite, sprites[8]);
    EXPECT_EQ(h.colliders.size(), before + 2);
    EXPECT_NE(p.part(kArmBack).GetComponent<PolygonCollider2D>(), nullptr);
    EXPECT_NE(p.part(kArmFront).GetComponent<PolygonCollider2D>(), nullptr);
    EXPECT_EQ(p.part(kLegFront).GetComponent<PolygonCollider2D>(), nullptr);
    for (const Ref<GameObject>& bone : h.bones) EXPECT_FALSE(bone->activeSelf());
    world.Step(1);
    EXPECT_TRUE(Upright(p));  // the new arm shapes do not push the body apart
}

TEST(HumanJump, AGroundedBodyJumpsAndLandsOnItsFeet)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    // The body has to be settled on the ground before it can jump. 0.2 s later it is still in the
    // air, and three seconds are left for landing and balancing.
    world.Step(1.5f);
    p.human().Jump();
    world.Step(0.2f);
    EXPECT_GT(p.torsoY(), kStandY + 0.15f);
    world.Step(3);
    EXPECT_TRUE(Upright(p));
}

TEST(AnimalMoves, WalkFacesTheSideAndJumpNeedsGround)
{
    // There is no ground in this world, so the first Jump has to do nothing.
    TestWorld world;
    LivingBehaviour& animal = MakeBody({0, 5}, "Animal");
    world.Frames(1);
    animal.Walk(-1);
    EXPECT_LT(animal.transform().localScale().x, 0);
    animal.Walk(1);
    EXPECT_GT(animal.transform().localScale().x, 0);
    animal.Jump();
    world.Frames(1);
    EXPECT_NEAR(animal.GetComponent<Rigidbody2D>()->velocity().y, 0, 1e-3f);
    // Setting the flag by hand stands in for a floor and lets the same call through.
    animal.isGrounded = true;
    animal.Jump();
    world.Frames(1);
    EXPECT_GT(animal.GetComponent<Rigidbody2D>()->velocity().y, 5);
    animal.health = 0;
    world.Frames(1);
    // The body was last turned to the right by Walk(1), so a turn accepted from the dead would
    // make the scale negative.
    animal.Walk(-1);  // the dead do not turn
    EXPECT_GT(animal.transform().localScale().x, 0);
}

}  // namespace
}  // namespace plinthar::test

namespace plinthar::test {
namespace {

// A held pose moves its parts' targets frame by frame with its own forces and
// bends the body; any named pose ("Idle" from the pose panel, walking, fire)
// ends it: the targets go back to standing and grounded parts take their own force.
TEST(HumanPose, APoseAssetBendsTheBodyUntilANamedPoseReleasesIt)
{
    for (const char* release : {"Idle", "Walk", "Burn"}) {
        SCOPED_TRACE(release);
        TestWorld world;
        MakeGround();
        Person p = Place(world);
        world.Step(1);
        PoseState& pose = *p.root->GetComponent<PoseState>();
        Pose sit;
        sit.poseName = "Sit";
        sit.changeForce = 30;
        // The angles and forces are matched to PoseState::parts by index, so both lists need their
        // entry for the knee at the same place.
        sit.poseAngles = {0, 0, 0, 0, 0, 0, -60, 0};  // pose-state part 6: the back knee
        sit.balanceForce = {0, 0, 0, 0, 0, 0, 20, 0};
        RagdollPart& knee = *pose.parts[6];
        const float before = knee.targetRotation;
        const float bentBefore = knee.transform().rotation();
        pose.SetPose(sit);
        EXPECT_EQ(pose.currentPoseName, "Sit");
        EXPECT_TRUE(pose.isWorking);
        world.Frames(1);
        // The target moves by changeForce degrees a second. At 30 a second, the 60 degrees down to
        // -60 take two seconds, so the 2.1 s below are just enough.
        EXPECT_NEAR(knee.targetRotation - before, -30 * Time::deltaTime(), 1e-4f);
        EXPECT_FLOAT_EQ(knee.force, 20);
        world.Step(2.1f);
        EXPECT_FALSE(pose.isWorking);
        EXPECT_EQ(pose.currentPoseName, "Sit");  // still held
        EXPECT_NEAR(knee.targetRotation, -60, 1e-3f);
        EXPECT_FLOAT_EQ(knee.force, 20);  // a grounded part keeps the pose's force while the pose is held
        // The target has arrived at -60, but the real knee has to work against the weight and the
        // ground, so only half of that is asked for.
        EXPECT_LT(Mathf::DeltaAngle(bentBefore, knee.transform().rotation()), -30) << "the knee bends";

        pose.SetPose(release);
        EXPECT_EQ(pose.currentPoseName, "");
        // The target returns within the call itself. The force follows over the next frames, when
        // the grounded part takes its own again.
        EXPECT_FLOAT_EQ(knee.targetRotation, knee.startTargetRotation());
        world.Frames(2);
        EXPECT_FLOAT_EQ(knee.force, knee.startForce());
        world.Step(1);
        // Had the pose still been driving the knee, this second would have moved its target by up
        // to 30 degrees.
        EXPECT_FLOAT_EQ(knee.targetRotation, knee.startTargetRotation());  // nothing moves it back to the pose
    }
}

TEST(HumanPose, APoseRestoredByNameKeepsItsSavedTargetsUntilReleased)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Step(1);
    PoseState& pose = *p.root->GetComponent<PoseState>();
    RagdollPart& knee = *pose.parts[6];
    // As a saved world brings it back: the part's target and force, and the pose's name only.
    knee.targetRotation = -40;
    knee.force = 20;
    // Only the name is set and SetPose is not called, so there are no angles to move to. The name
    // alone has to keep the grounded knee from taking back its own force and target.
    pose.currentPoseName = "Sit";
    world.Step(1);
    EXPECT_FLOAT_EQ(knee.targetRotation, -40);
    EXPECT_FLOAT_EQ(knee.force, 20);
    pose.SetPose("Idle");
    world.Frames(2);
    EXPECT_FLOAT_EQ(knee.targetRotation, knee.startTargetRotation());
    EXPECT_FLOAT_EQ(knee.force, knee.startForce());
}

TEST(HumanPose, NamedPosesSwitchAnimationFollowingOnAndIdleOff)
{
    TestWorld world;
    MakeGround();
    Person p = Place(world);
    world.Frames(1);
    PoseState& pose = *p.root->GetComponent<PoseState>();
    // Walk has to stay last: the check after the loop expects the animator to be still in that
    // state.
    for (const char* name : {"Burn", "Drown", "Walk"}) {
        SCOPED_TRACE(name);
        pose.SetPose(name);
        EXPECT_EQ(pose.currentAnimation, name);
        world.Step(0.3f);
        EXPECT_EQ(pose.animator->currentStateName(), name);
        for (const Ref<RagdollPart>& part : pose.parts) EXPECT_TRUE(part->isWorking);
    }
    pose.SetCallType("None");  // sends nothing to the animator, still switches following
    pose.SetPose("Idle");
    world.Frames(2);
    // The animator was not told about Idle and keeps walking, yet the parts have stopped following
    // it. The two are switched separately.
    EXPECT_EQ(pose.animator->currentStateName(), "Walk");
    for (const Ref<RagdollPart>& part : pose.parts) EXPECT_FALSE(part->isWorking);
}

}  // namespace
}  // namespace plinthar::test
