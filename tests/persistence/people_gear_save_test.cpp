// People's gear through a save: the clothes each part wears come back on the
// same parts (not as loose items), and an item a hand held is in that hand again.
#include <gtest/gtest.h>

#include "living/clothes.h"
#include "living/hands.h"
#include "living/human_behaviour.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Dresses a person, lets one hand grab an apple, captures the world, rebuilds it from the record
// and looks for the same gear on the same part numbers. The record is checked before the rebuild,
// which tells a capture fault from a restore fault. RootNamed finds the rebuilt person: it takes
// the first live object of that name without a parent, or null.
GameObject* RootNamed(const std::string& name)
{
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent() && !t->gameObject().IsDestroying()) return &t->gameObject();
    return nullptr;
}

TEST(PeopleGearSave, WornClothesAndAHeldItemComeBackOnTheSameParts)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto person = world.Spawn("Human", {0, 1.58f});
    world.Step(1);
    HumanBehaviour& human = *person->GetComponent<HumanBehaviour>();
    for (const Ref<GameObject>& part : human.parts) part->GetComponent<ClothesController>()->SetDirectly("SpaceCloth");
    // Comes after the loop so that part 0 ends up with a different cloth from the others; a
    // restore that mixed up the parts would show.
    human.parts[0]->GetComponent<ClothesController>()->SetDirectly("MedicalMask");  // the mask over the helmet
    HandBehaviour& hand = *human.parts[7]->GetComponent<HandBehaviour>();
    const Vector3 grip = hand.grabZone->position();
    auto apple = world.Spawn("Apple", {grip.x, grip.y});
    // Without gravity the apple stays in the grab zone during the two frames before the grab.
    apple.Get<Rigidbody2D>().gravityScale = 0;
    world.Frames(2);
    hand.TryGrab();
    ASSERT_TRUE(hand.holding());
    // Kept as a plain number, because it is compared again after the rebuild, with another hand
    // object.
    const int token = hand.token;
    world.Step(0.5f);

    SaveData captured;
    SaveHandler::GetValues(captured, "Gear", {"Save"}, false);
    ASSERT_EQ(captured.savedAndroidData.size(), 1u);
    EXPECT_EQ(captured.savedAndroidData[0].savedBodyClothes[0], "MedicalMask");
    EXPECT_EQ(captured.savedAndroidData[0].savedBodyClothes[5], "SpaceCloth");
    // The person's own cloth entry and the entries per part are separate: part 0 says MedicalMask
    // while this one stays SpaceCloth.
    EXPECT_EQ(captured.savedAndroidData[0].savedHumanCloth, "SpaceCloth");
    EXPECT_EQ(captured.savedAndroidData[0].savedHandTokens[7], token);

    test::RebuildFrom(world, captured);
    // A load leaves the time scale at 0, so time is started again before stepping. The full second
    // is well past the 0.1 s after which the grip's joint is made.
    Time::SetTimeScale(1);
    world.Step(1);

    GameObject* back = RootNamed("Human");
    ASSERT_TRUE(back);
    HumanBehaviour& restored = *back->GetComponent<HumanBehaviour>();
    for (size_t i = 0; i < restored.parts.size(); ++i) {
        SCOPED_TRACE(restored.parts[i]->name);
        auto* clothes = restored.parts[i]->GetComponent<ClothesController>();
        ASSERT_TRUE(clothes->wearedCloth);
        EXPECT_EQ(clothes->wearedCloth->name, i == 0 ? "MedicalMask" : "SpaceCloth");
    }
    int loose = 0;
    // Each comparison adds 1 for a cloth without a parent; a worn one has a parent and adds 0.
    for (ClothBehaviour* c : FindObjectsOfType<ClothBehaviour>()) loose += c->transform().parent() == nullptr;
    EXPECT_EQ(loose, 0) << "worn clothes do not come back as loose items";

    HandBehaviour& again = *restored.parts[7]->GetComponent<HandBehaviour>();
    EXPECT_EQ(again.token, token);
    ASSERT_TRUE(again.grabbedThing);
    EXPECT_EQ(again.grabbedThing->gameObject().name, "Apple");
    EXPECT_TRUE(again.joint) << "the grip is made again 0.1 s after the load";
    EXPECT_FALSE(again.grabbed) << "a restored grip leaves grabbed unset";
}

}  // namespace
}  // namespace plinthar
