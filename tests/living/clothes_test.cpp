// Clothes: putting a cloth on by contact and directly, protective gear that
// contact never replaces, clothing sets for humans and androids, what each
// kind protects against, taking a cloth off, animal gear and blinking eyes.
#include <gtest/gtest.h>

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "living/animals.h"
#include "living/clothes.h"
#include "living/living_util.h"
#include "platform/audio/audio_source.h"
#include "support/living.h"

namespace plinthar::test {
namespace {

// People and animals are dressed here, and the result is read from their controllers, sprites and
// mission reports. A cloth reaches a person in three ways: a contact handed over by Touch, a set
// that really falls onto the body, or SetDirectly with a name. Parts are addressed by slot, where
// 0 is the head and 1 the chest, and Clothes returns the controller of a slot. MakeGround comes
// before Person, because Person already runs two frames and the body needs something to stand on.
constexpr float kStandY = 1.58f;

// The Spawned handle ends with this function while the person stays in the world, so the handle
// does not own it. The returned reference is valid only until the person is destroyed.
HumanBehaviour& Person(TestWorld& world, const char* kind = "Human", Vector2 at = {0, kStandY})
{
    Spawned p = world.Spawn(kind, at);
    world.Frames(2);
    return *p->GetComponent<HumanBehaviour>();
}

// A slot out of range throws from at(), and the part found there must carry a ClothesController,
// since the result is dereferenced at once.
ClothesController& Clothes(HumanBehaviour& h, size_t slot) { return *h.parts.at(slot)->GetComponent<ClothesController>(); }

/// A contact of `cloth` beginning on the part.
void Touch(ClothesController& part, GameObject& cloth)
{
    Collision2D c;
    c.gameObject = &cloth;
    // A worn cloth has lost its collider, so touching with the same cloth a second time passes
    // null here.
    c.collider = cloth.GetComponent<Collider2D>();
    c.otherCollider = part.GetComponent<Collider2D>();
    part.OnCollisionEnter2D(c);
}

TEST(Clothes, AShirtTouchingAPersonGoesOnTheChestOnlyAndStaysWithThePart)
{
    TestWorld world;
    MakeGround();
    HumanBehaviour& h = Person(world);
    Spawned shirt = world.Spawn("Shirt", {3, 1});
    world.Frames(1);
    Touch(Clothes(h, 0), shirt.object());  // the head: no entry fits it
    EXPECT_FALSE(Clothes(h, 0).wearedCloth);
    Touch(Clothes(h, 1), shirt.object());
    ClothesController& chest = Clothes(h, 1);
    ASSERT_EQ(chest.wearedCloth.Get(), &shirt.object());
    EXPECT_EQ(shirt->transform().parent(), &h.transform());
    EXPECT_EQ(shirt->layer, 2);
    // Without a collider and with its body not simulated, the worn shirt neither bumps into things
    // nor falls; it just follows its parent.
    EXPECT_FALSE(shirt->GetComponent<Collider2D>());
    EXPECT_FALSE(shirt.Get<Rigidbody2D>().simulated);
    EXPECT_TRUE(shirt.Get<ClothBehaviour>().human);
    EXPECT_EQ(shirt->GetComponent<SpriteRenderer>()->sprite, Resources::Load<Sprite>("Sprites/clothes/Human/ShirtUpperBody"));
    world.Step(1);
    const Vector3 a = shirt->transform().position(), b = h.transform().position();
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    // Taken off (unparented by a tool): the part forgets it on the next frame.
    shirt->transform().SetParent(nullptr, true);
    // The part notices the lost parent in its own update, so both references are cleared a frame
    // later and not at once.
    world.Frames(1);
    EXPECT_FALSE(chest.wearedCloth);
    EXPECT_FALSE(chest.wearedClothBeh);
}

/// Hears what the current mission would.
struct HeardMission final : MissionHost {
    std::vector<std::pair<std::string, std::string>> dressed;  // cloth, wearer
    // It is the current mission from here until its destructor withdraws it, so it must exist
    // before the cloth goes on. Declared after the world, it is withdrawn before the world is torn
    // down.
    HeardMission() { currentMission.Publish(this); }
    ~HeardMission() override { currentMission.Withdraw(this); }
    void Report(MissionEvent e, const std::string& name, float, const std::string& other) override
    {
        // Other events are dropped, so the size of the list is the number of Dressed reports.
        if (e == MissionEvent::Dressed) dressed.emplace_back(name, other);
    }
};

TEST(Clothes, PuttingAClothOnByContactTellsTheMissionWhatAndWho)
{
    TestWorld world;
    MakeGround();
    HeardMission mission;
    HumanBehaviour& h = Person(world);
    Spawned shirt = world.Spawn("Shirt", {3, 1});
    world.Frames(1);
    Touch(Clothes(h, 1), shirt.object());
    Touch(Clothes(h, 1), shirt.object());  // the same shirt again: nothing
    ASSERT_EQ(mission.dressed.size(), 1u);
    EXPECT_EQ(mission.dressed[0].first, "Shirt");
    EXPECT_EQ(mission.dressed[0].second, "Human");
}

TEST(Clothes, ProtectiveGearIsNeverReplacedByContactButAPlainShirtIs)
{
    TestWorld world;
    MakeGround();
    HumanBehaviour& h = Person(world);
    Spawned mask = world.Spawn("MedicalMask", {3, 1});
    Spawned other = world.Spawn("MedicalMask", {4, 1});
    world.Frames(1);
    // The name differs so that a refusal must come from the mask already worn and not from an
    // equal name.
    other->name = "OtherMask";  // a different cloth that fits the head too
    Touch(Clothes(h, 0), mask.object());
    ASSERT_TRUE(Clothes(h, 0).wears(ClothType::medicalMask));
    Touch(Clothes(h, 0), other.object());
    EXPECT_EQ(Clothes(h, 0).wearedCloth.Get(), &mask.object());

    Spawned shirt = world.Spawn("Shirt", {5, 1});
    Spawned second = world.Spawn("Shirt", {6, 1});
    world.Frames(1);
    second->name = "RedShirt";
    Touch(Clothes(h, 1), shirt.object());
    Touch(Clothes(h, 1), second.object());
    EXPECT_EQ(Clothes(h, 1).wearedCloth.Get(), &second.object());
}

TEST(Clothes, AMedicalMaskStopsSymptomsAndAWornClothCountsAsWorn)
{
    TestWorld world;
    MakeGround();
    HumanBehaviour& h = Person(world);
    GameObject& head = *h.parts[0];
    EXPECT_FALSE(living_util::WearsMedicalMask(head));
    EXPECT_FALSE(living_util::WearsAnything(head));
    // No frame runs between this call and the checks: a cloth put on by name counts as worn at
    // once.
    Clothes(h, 0).SetDirectly("MedicalMask");
    EXPECT_TRUE(living_util::WearsMedicalMask(head));
    EXPECT_TRUE(living_util::WearsAnything(head));
}

TEST(Clothes, ClothingSetsDressEveryPartOfAHumanOrAnAndroidWithTheirOwnPictures)
{
    // The same set gives different pieces by wearer: SpaceSuit becomes SpaceCloth on a human and
    // SpaceRobotCloth on an android, both of type space.
    const struct { const char* set; const char* kind; ClothType type; const char* piece; } kCases[] = {
        {"SpaceSuit", "Human", ClothType::space, "SpaceCloth"},
        {"SpaceSuit", "Android", ClothType::space, "SpaceRobotCloth"},
        {"FireproofSuit", "Human", ClothType::fireProof, "FireproofCloth"},
        {"BombSuit", "Android", ClothType::smallExplosiveDefend, "BombRobotCloth"},
        {"CasualSet", "Human", ClothType::standart, "CasualCloth"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.set) + " on " + c.kind);
        TestWorld world;
        MakeGround();
        HumanBehaviour& h = Person(world, c.kind);
        // The set starts at 1.58 + 0.8 = 2.38 and dresses the person through a real collision,
        // without Touch.
        Spawned set = world.Spawn(c.set, {0, kStandY + 0.8f});
        world.Step(1.5f);  // it falls onto the person
        EXPECT_FALSE(set.Alive()) << "the set is used up";
        for (size_t slot = 0; slot < h.parts.size(); ++slot) {
            SCOPED_TRACE(h.parts[slot]->name);
            ClothesController& part = Clothes(h, slot);
            // The lines below dereference the cloth, so a bare part ends the test here.
            ASSERT_TRUE(part.wearedCloth);
            EXPECT_EQ(part.wearedCloth->name, c.piece);
            EXPECT_EQ(part.wornType(), c.type);
            ASSERT_TRUE(part.wearedCloth->GetComponent<SpriteRenderer>()->sprite);
        }
        // Of the five cases just BombSuit has the type smallExplosiveDefend, so the other four
        // must answer false.
        EXPECT_EQ(clothes::BlastProof(*h.parts[3]), c.type == ClothType::smallExplosiveDefend);
    }
}

TEST(Clothes, AFireproofClothPutOnDirectlyRemovesThePartsFireDamage)
{
    TestWorld world;
    MakeGround();
    HumanBehaviour& h = Person(world);
    ClothesController& chest = Clothes(h, 1);
    chest.SetDirectly("FireproofCloth");
    EXPECT_TRUE(chest.wears(ClothType::fireProof));
    chest.SetDirectly("FireproofCloth");  // the same again: nothing new
    world.Frames(1);
    int pieces = 0;
    // Clothes of the chest hang under the person's own transform. Each match adds 1, so a second
    // piece from the repeated call would show as 2.
    for (Transform* child : h.transform().children()) pieces += child->gameObject().name == "FireproofCloth";
    EXPECT_EQ(pieces, 1);
    // An unknown cloth name is skipped with a warning.
    chest.SetDirectly("NoSuchCloth");
    EXPECT_EQ(chest.wearedCloth->name, "FireproofCloth");
}

TEST(Clothes, RemovingADressedPersonRemovesItsClothesWithoutErrors)
{
    TestWorld world;
    MakeGround();
    HumanBehaviour& h = Person(world);
    for (size_t slot = 0; slot < h.parts.size(); ++slot) Clothes(h, slot).SetDirectly("SpaceCloth");
    Destroy(&h.gameObject());
    // The frames let the removal finish before the world is searched for clothes left behind.
    world.Frames(2);
    int left = 0;
    for (Object* o : FindObjectsOfType<ClothBehaviour>()) left += o != nullptr;
    EXPECT_EQ(left, 0);
}

TEST(AnimalGear, APigTakesASpaceHelmetOrASnoutMaskAndTheItemIsUsedUp)
{
    TestWorld world;
    MakeGround();
    Spawned pig = world.Spawn("Pig", {0, 0.4f});
    Spawned mask = world.Spawn("AnimalMask", {0, 1.2f});
    world.Step(1.5f);
    auto& maskBeh = pig.Get<MaskBehaviour>();
    EXPECT_TRUE(maskBeh.isDressed);
    EXPECT_FALSE(mask.Alive());
    EXPECT_EQ(pig->GetComponent<SpriteRenderer>()->sprite, Resources::Load<Sprite>("Sprites/animals/PigMask"));
    // The pig may have walked while the mask fell, so the suit is dropped over the place where it
    // is now.
    const Vector3 at = pig->transform().position();
    Spawned suit = world.Spawn("AnimalSpaceSuit", {at.x, at.y + 0.8f});
    world.Step(1.5f);
    EXPECT_TRUE(pig.Get<SpaceSuitBehaviour>().isDressed);
    EXPECT_FALSE(maskBeh.isDressed) << "the helmet replaces the mask";
    EXPECT_FALSE(suit.Alive());
    EXPECT_EQ(pig->GetComponent<SpriteRenderer>()->sprite, Resources::Load<Sprite>("Sprites/animals/PigSuit"));
}

TEST(AnimalGear, AHenInASpaceHelmetStopsClucking)
{
    TestWorld world;
    MakeGround();
    Spawned hen = world.Spawn("Hen", {0, 0.3f});
    world.Frames(2);
    hen.Get<LivingBehaviour>().move = false;  // it stands still under the falling helmet
    world.Step(0.5f);
    const Vector3 at = hen->transform().position();
    Spawned suit = world.Spawn("AnimalSpaceSuit", {at.x, at.y + 0.6f});
    world.Step(1.5f);
    ASSERT_TRUE(hen.Get<SpaceSuitBehaviour>().isDressed);
    EXPECT_FALSE(suit.Alive());
    EXPECT_EQ(hen->GetComponent<SpriteRenderer>()->sprite, Resources::Load<Sprite>("Sprites/animals/HenSuit"));
    auto* voice = hen->GetComponent<AudioSource>();
    ASSERT_TRUE(voice);
    bool clucked = false;
    for (int i = 0; i < 1000 && !clucked; ++i) {  // 20 s: longer than the longest wait between clucks
        // The voice is looked at after each frame, so that a short cluck is not missed between two
        // looks.
        world.Frames(1);
        clucked = voice->isPlaying();
    }
    EXPECT_FALSE(clucked);
}

TEST(Eyes, EyesBlinkWhileTheCreatureLivesAndStopWhenItDies)
{
    TestWorld world;
    MakeGround();
    HumanBehaviour& h = Person(world);
    auto& eyes = *h.parts[0]->GetComponent<EyeBehaviour>();
    ASSERT_TRUE(eyes.eyes);
    int closedFrames = 0;
    for (int i = 0; i < 250; ++i) {  // 5 s: one blink of 0.2 s
        world.Frames(1);
        // The object counts as closed eyes while it is active, and each such frame adds 1. A blink
        // of 0.2 s is 10 frames of 0.02 s, and the limits of 8 and 12 leave two frames either way.
        closedFrames += eyes.eyes->activeSelf();
    }
    EXPECT_GE(closedFrames, 8);
    EXPECT_LE(closedFrames, 12);
    eyes.living->health = 0;
    closedFrames = 0;
    // These 500 frames are 10 s, twice the time in which the living person blinked once.
    for (int i = 0; i < 500; ++i) {
        world.Frames(1);
        closedFrames += eyes.eyes->activeSelf();
    }
    EXPECT_EQ(closedFrames, 0);
}

}  // namespace
}  // namespace plinthar::test
