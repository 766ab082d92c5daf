// Awkward moments for people and their gear: a person frozen while drowning,
// removed while it holds a lamp and wears a suit, removed while the player
// drags it, and a clothing set that touches something without a body.
#include <gtest/gtest.h>

#include "living/clothes.h"
#include "living/hands.h"
#include "platform/core/log.h"
#include "support/living.h"
#include "tools/drag_tool.h"

namespace plinthar::test {
namespace {

// Each test puts a spawned person into an awkward state in its own TestWorld, then keeps the world
// running across the removal. What is checked afterwards is mostly what could outlive the person:
// logged errors, leftover body parts and clothes, the lamp's list of holders, and the drag tool's
// flag. Values needed after the Destroy call, such as positions, are copied beforehand.
TEST(PeopleBadInput, APersonFrozenWhileDrowningIsThawedAndRemovedCleanly)
{
    TestWorld world;
    world.world().LoadSceneNow("Sea");
    Spawned p = world.Spawn("Human", {0, 7.5f});
    world.Step(1.5f);
    HumanBehaviour& human = *p->GetComponent<HumanBehaviour>();
    ASSERT_TRUE(human.livingBehaviour->drowning());
    // Every part has its own rigidbody, so all of them are switched; a part left dynamic would
    // still be moved by the simulation.
    for (const Ref<GameObject>& part : human.parts) part->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    world.Step(5);
    for (const Ref<GameObject>& part : human.parts) part->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    world.Step(2);
    EXPECT_TRUE(human.livingBehaviour->drowning()) << "back in the water, it drowns again";
    // The count is taken just before the removal, so errors logged earlier in the run don't affect
    // the comparison.
    const int errors = Log::errorCount();
    Destroy(&p.object());
    world.Step(1);
    EXPECT_EQ(Log::errorCount(), errors);
    EXPECT_TRUE(FindObjectsOfType<RagdollPart>().empty());
}

TEST(PeopleBadInput, ADressedPersonHoldingALampIsRemovedAndTheLampStaysWhole)
{
    TestWorld world;
    MakeGround();
    Spawned p = world.Spawn("Human", {0, 1.58f});
    world.Step(1);
    HumanBehaviour& human = *p->GetComponent<HumanBehaviour>();
    for (const Ref<GameObject>& part : human.parts) part->GetComponent<ClothesController>()->SetDirectly("BombCloth");
    HandBehaviour& hand = *human.parts[7]->GetComponent<HandBehaviour>();
    // The lamp is spawned right at the grab zone so that TryGrab finds it there. The same height
    // later serves as the mark the lamp must have dropped below.
    const Vector3 grip = hand.grabZone->position();
    Spawned lamp = world.Spawn("Lamp", {grip.x, grip.y});
    world.Frames(1);
    hand.TryGrab();
    ASSERT_TRUE(hand.holding());
    Destroy(&p.object());
    world.Step(1);
    ASSERT_TRUE(lamp.Alive());
    EXPECT_TRUE(lamp.Get<Thing>().Holders().empty());
    EXPECT_TRUE(FindObjectsOfType<ClothBehaviour>().empty());
    EXPECT_LT(lamp->transform().position().y, grip.y) << "it falls to the ground";
}

TEST(PeopleBadInput, APersonRemovedWhileDraggedEndsTheDrag)
{
    TestWorld world;
    world.world().LoadSceneNow("Ground");
    Spawned p = world.Spawn("Human", {0, 1.6f});
    world.Step(1);
    const Vector3 at = p->transform().position();
    PressAt(world, {at.x, at.y});
    world.Frames(2);
    DragTool* drag = FindObjectsOfType<DragTool>().empty() ? nullptr : FindObjectsOfType<DragTool>()[0];
    ASSERT_TRUE(drag);
    ASSERT_TRUE(drag->isDrag);
    Destroy(&p.object());
    world.Frames(2);
    // The pointer still moves and lets go after the person is gone, so the drag tool has to get
    // through both without its target.
    MoveTo(world, {at.x + 1, at.y + 1}, 2);
    Release(world);
    world.Frames(2);
    EXPECT_FALSE(drag->isDrag);
}

}  // namespace
}  // namespace plinthar::test
