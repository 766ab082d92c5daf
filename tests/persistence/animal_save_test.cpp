// Animals through a save: the picture variant, the walk switch, the sickness
// and the way they face come back in a freshly loaded world.
#include <gtest/gtest.h>

#include "living/animals.h"
#include "living/living_behaviour.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// A hen's state is changed, the world is captured into SaveData and rebuilt from it, and the
// animals are then looked up again by name, because the references taken before the rebuild belong
// to the old objects. The lookup passes over children and objects being destroyed, so only a live
// root object counts, and it gives null when there is none. The pig is left unchanged as a
// control: its walk switch must still be on.
GameObject* RootNamed(const std::string& name)
{
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent() && !t->gameObject().IsDestroying()) return &t->gameObject();
    return nullptr;
}

TEST(AnimalSave, AHenKeepsItsVariantWalkSwitchSicknessAndFacing)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto hen = world.Spawn("Hen", {2, 0.25f});
    world.Spawn("Pig", {-2, 0.35f});
    world.Frames(2);
    auto& chicken = hen.Get<ChickenBehaviour>();
    // Adding 2 modulo 3 always lands on another variant than the spawned one: 0 gives 2, 1 gives 0
    // and 2 gives 1.
    chicken.currentVariable = (chicken.currentVariable + 2) % 3;
    const int variant = chicken.currentVariable;
    auto& living = hen.Get<LivingBehaviour>();
    living.move = false;
    living.sicknessType = SicknessType::Cold;
    hen->transform().SetLocalScale({-1, 1, 1});
    world.Frames(2);

    SaveData captured;
    SaveHandler::GetValues(captured, "Farm", {"Save"}, false);
    test::RebuildFrom(world, captured);
    world.Frames(2);

    GameObject* back = RootNamed("Hen");
    ASSERT_TRUE(back);
    auto* c = back->GetComponent<ChickenBehaviour>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->currentVariable, variant);
    EXPECT_EQ(back->GetComponent<SpriteRenderer>()->sprite, c->variables[size_t(variant)]) << "the saved picture is shown";
    c->NextVariable();
    // The expected step is one forward, wrapping to 0 after the last entry of the variables list.
    EXPECT_EQ(c->currentVariable, (variant + 1) % int(c->variables.size())) << "a loaded chicken still changes its look";
    EXPECT_FALSE(back->GetComponent<LivingBehaviour>()->move);
    EXPECT_FALSE(c->walk) << "the behaviour follows the restored walk switch";
    EXPECT_EQ(back->GetComponent<LivingBehaviour>()->sicknessType, SicknessType::Cold);
    EXPECT_EQ(back->transform().localScale().x, -1);
    ASSERT_TRUE(RootNamed("Pig"));
    EXPECT_TRUE(RootNamed("Pig")->GetComponent<LivingBehaviour>()->move);
}

}  // namespace
}  // namespace plinthar
