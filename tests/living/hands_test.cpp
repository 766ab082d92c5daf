// Hands: grabbing the nearest free item, holding it with a joint, letting go
// (thrown with the swing), sharing an item between the two hands of one person
// only, using what is held, turning round with it, and removals while holding.
#include <gtest/gtest.h>

#include "living/hands.h"
#include "platform/physics/physics2d.h"
#include "support/living.h"

namespace plinthar::test {
namespace {

// Each test builds a fresh TestWorld with ground, stands a person in it with Stand, puts an item
// at the front hand's grip with ItemAt, and then calls the hand directly. A grab is recorded in
// several places at once: the hand's grabbed, token and joint, the item's Thing holders, and the
// pair of colliders that ignore each other. The tests check that these change together. Stand has
// to come before ItemAt, because the grip is read once, after the body has settled, and one frame
// runs between spawning the item and using the hand.
constexpr float kStandY = 1.58f;

// Slots 6 and 7 of the human's parts are the back and front hands. Nothing is cached and no lookup
// is checked for null, so the root must still be alive and the slot must carry a HandBehaviour.
struct Holder {
    Spawned root;
    HumanBehaviour& human() const { return *root.object().GetComponent<HumanBehaviour>(); }
    HandBehaviour& hand(size_t slot) const { return *human().parts.at(slot)->GetComponent<HandBehaviour>(); }
    HandBehaviour& back() const { return hand(6); }
    HandBehaviour& front() const { return hand(7); }
};

/// An item right at the hand's grip, held up without gravity so it stays there until grabbed.
Spawned ItemAt(TestWorld& world, const char* name, const HandBehaviour& hand)
{
    const Vector3 at = hand.grabZone->position();
    Spawned item = world.Spawn(name, {at.x, at.y});
    // Gravity stays off until a test sets it back, as the removal test does before it checks that
    // the apple falls.
    item.Get<Rigidbody2D>().gravityScale = 0;
    return item;
}

// The second of simulation lets the body come to rest, so a grip position read afterwards is still
// good when the item is grabbed a frame later.
Holder Stand(TestWorld& world, float x = 0)
{
    Holder h{world.Spawn("Human", {x, kStandY})};
    world.Step(1);
    return h;
}

TEST(Hands, AHandGrabsTheItemInReachHoldsItWithAJointAndLetsGoAgain)
{
    TestWorld world;
    MakeGround();
    Holder p = Stand(world);
    Spawned apple = ItemAt(world, "Apple", p.front());
    world.Frames(1);
    Thing& thing = apple.Get<Thing>();
    // A token lies between 1 and 99998. Zero is kept for a hand that holds nothing, as the check
    // after the release shows.
    EXPECT_GT(thing.token, 0);
    EXPECT_LT(thing.token, 99999);

    p.front().TryGrab();
    ASSERT_TRUE(p.front().holding());
    EXPECT_EQ(p.front().grabbed.Get(), &apple->transform());
    EXPECT_EQ(p.front().token, thing.token);
    ASSERT_EQ(thing.Holders().size(), 1u);
    ASSERT_TRUE(p.front().joint);
    EXPECT_EQ(p.front().joint->connectedBody.Get(), &apple.Get<Rigidbody2D>());
    // It passes through its holder's body.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(&apple.Get<Collider2D>(), p.root->GetComponent<Collider2D>()));
    // A second of physics runs first, so the distance below measures what the joint keeps together
    // and not where the item was spawned.
    world.Step(1);
    const Vector3 grip = p.front().grabZone->position(), held = apple->transform().position();
    EXPECT_NEAR(held.x, grip.x, 0.15f);
    EXPECT_NEAR(held.y, grip.y, 0.15f);

    p.front().TryGrab();  // the grab button again lets go
    EXPECT_FALSE(p.front().holding());
    EXPECT_EQ(p.front().token, 0);
    EXPECT_TRUE(thing.Holders().empty());
    EXPECT_FALSE(p.root->GetComponent<FixedJoint2D>());
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(&apple.Get<Collider2D>(), p.root->GetComponent<Collider2D>()))
        << "released through the button it collides again only after a second";
    // 1.1 s is just past the one second for which the released item still passes through the body.
    world.Step(1.1f);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(&apple.Get<Collider2D>(), p.root->GetComponent<Collider2D>()));
}

// DropThing differs from a second TryGrab in the collision: here the pair collides again at once,
// without the one second wait.
TEST(Hands, DroppingThrowsTheItemWithTheHandsVelocityAndItCollidesAgainAtOnce)
{
    TestWorld world;
    MakeGround();
    Holder p = Stand(world);
    Spawned brick = ItemAt(world, "Brick", p.front());
    world.Frames(1);
    p.front().TryGrab();
    ASSERT_TRUE(p.front().holding());
    auto& handBody = *p.front().GetComponent<Rigidbody2D>();
    // No step runs between setting this velocity and the drop, so the item's speed of 4 can only
    // have been handed over by DropThing itself.
    handBody.SetVelocity({4, 1});
    p.front().DropThing();
    EXPECT_FALSE(p.front().holding());
    EXPECT_NEAR(brick.Get<Rigidbody2D>().velocity().x, 4, 0.01f);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(&brick.Get<Collider2D>(), p.root->GetComponent<Collider2D>()));
}

TEST(Hands, TheOtherHandOfTheHolderMayShareAnItemButAnotherPersonCannotTakeIt)
{
    TestWorld world;
    MakeGround();
    Holder a = Stand(world, 0);
    Holder b = Stand(world, 0.05f);  // a second person in the same place, reaching the same item
    Spawned apple = ItemAt(world, "Apple", a.front());
    world.Frames(1);
    a.front().TryGrab();
    ASSERT_TRUE(a.front().holding());
    // Bring b's hand onto the item: it still may not take it.
    b.front().grabZone->SetPosition(apple->transform().position());
    // The grip is moved onto the apple and the radius widened, so b is refused for being another
    // person and not for being too far away. The same is done for a's back hand, which is
    // accepted.
    b.front().radius = 0.5f;
    b.front().TryGrab();
    EXPECT_FALSE(b.front().holding());
    a.back().grabZone->SetPosition(apple->transform().position());
    a.back().radius = 0.5f;
    a.back().TryGrab();
    EXPECT_TRUE(a.back().holding());
    EXPECT_EQ(apple.Get<Thing>().Holders().size(), 2u);
}

// No frame runs between the health going to 0 and the grab, so TryGrab has to refuse by the
// current health. The using half of the rule is checked at the end of the lamp test.
TEST(Hands, ADeadHandNeitherGrabsNorUses)
{
    TestWorld world;
    MakeGround();
    Holder p = Stand(world);
    Spawned lamp = ItemAt(world, "Lamp", p.front());
    world.Frames(1);
    p.front().GetComponent<LivingBehaviour>()->health = 0;
    p.front().TryGrab();
    EXPECT_FALSE(p.front().holding());
    EXPECT_TRUE(lamp.Get<Thing>().Holders().empty());
}

TEST(Hands, UsingAHeldLampSwitchesItThroughItsActivationOnceAPress)
{
    TestWorld world;
    MakeGround();
    Holder p = Stand(world);
    Spawned lamp = ItemAt(world, "Lamp", p.front());
    world.Frames(1);
    p.front().TryGrab();
    ASSERT_TRUE(p.front().holding());
    Component* activation = lamp->GetComponent("Activate");
    ASSERT_TRUE(activation);
    // The field is read by its name through the type information. Renaming isEnabled or giving it
    // a type other than bool would still compile and break only when the test runs.
    auto isEnabled = [&] { return *static_cast<bool*>(activation->type()->FindField("isEnabled")->address(activation)); };
    EXPECT_FALSE(isEnabled());
    p.front().TryInteract();
    // If both calls counted, the lamp would go on and off again and the check below would read
    // false.
    p.front().TryInteract();  // twice in one frame is one switch
    world.Frames(3);
    EXPECT_TRUE(isEnabled());
    p.front().TryInteract();
    world.Frames(3);
    EXPECT_FALSE(isEnabled());
    // A dead holder uses nothing.
    p.front().GetComponent<LivingBehaviour>()->health = 0;
    p.front().TryInteract();
    world.Frames(3);
    EXPECT_FALSE(isEnabled());
}

TEST(Hands, TurningRoundTakesTheHeldItemAlongAndHoldsItAgain)
{
    TestWorld world;
    MakeGround();
    Holder p = Stand(world);
    Spawned apple = ItemAt(world, "Apple", p.front());
    world.Frames(1);
    p.front().TryGrab();
    ASSERT_TRUE(p.front().holding());
    // Turning mirrors the body and moves the grip to the other side. The item has to follow and be
    // jointed again, or it would be left behind, outside the 0.2 allowed below.
    p.human().ReverseJoints();
    world.Step(1);
    ASSERT_TRUE(p.front().holding());
    ASSERT_TRUE(p.front().joint);
    const Vector3 grip = p.front().grabZone->position(), held = apple->transform().position();
    EXPECT_NEAR(held.x, grip.x, 0.2f);
    EXPECT_NEAR(held.y, grip.y, 0.2f);
    EXPECT_LT(p.root->transform().localScale().x, 0);
}

// The two blocks keep the cases apart: the first TestWorld goes out of scope before the second is
// built.
TEST(Hands, RemovingTheHeldItemOrTheHolderLeavesNoJointAndNoStaleHolder)
{
    {
        TestWorld world;
        MakeGround();
        Holder p = Stand(world);
        Spawned apple = ItemAt(world, "Apple", p.front());
        world.Frames(1);
        p.front().TryGrab();
        Destroy(&apple.object());
        world.Frames(2);
        EXPECT_FALSE(p.front().holding());
        EXPECT_EQ(p.front().token, 0);
        EXPECT_FALSE(p.front().GetComponent<FixedJoint2D>());
        world.Step(1);  // and the body is not pinned to where the apple was
    }
    {
        TestWorld world;
        MakeGround();
        Holder p = Stand(world);
        Spawned apple = ItemAt(world, "Apple", p.front());
        world.Frames(1);
        p.front().TryGrab();
        Destroy(&p.root.object());
        world.Frames(2);
        ASSERT_TRUE(apple.Alive());
        EXPECT_TRUE(apple.Get<Thing>().Holders().empty());
        apple.Get<Rigidbody2D>().gravityScale = 1;
        // The height is read before the step, so a drop of more than 0.3 in half a second shows
        // that nothing still holds the apple up.
        const float y = apple->transform().position().y;
        world.Step(0.5f);
        EXPECT_LT(apple->transform().position().y, y - 0.3f) << "the apple falls free";
    }
}

}  // namespace
}  // namespace plinthar::test
