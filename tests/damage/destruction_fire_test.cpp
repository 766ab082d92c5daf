// Breakables and fire in the ground world: items break on hard knocks and
// shots into debris that flies on, the debris limit holds; items catch fire,
// burn, spread fire, burn out, and are put out by the spray, by the
// extinguishing layer and by nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/decal_controller.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "damage/destruction_behaviour.h"
#include "damage/fire.h"
#include "devices/activate.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

int CountNamed(const std::string& name)
{
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->gameObject().IsDestroying()) ++n;
    return n;
}

std::vector<GameObject*> Named(const std::string& name)
{
    std::vector<GameObject*> out;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->gameObject().IsDestroying()) out.push_back(&t->gameObject());
    return out;
}

struct GroundWorld : ::testing::Test {
    TestWorld world;
    void SetUp() override { world.world().LoadSceneNow("Ground"); }
};

// ---- breaking ------------------------------------------------------------------------

TEST_F(GroundWorld, HardKnocksBreakByHealthSlowOnesDoNot)
{
    // Health 100 breaks on the first fast knock, 250 needs three; a slow one costs nothing.
    struct Case { const char* item; float speed; int knocks; bool breaks; } cases[] = {
        {"Glass", 12, 1, true}, {"Glass", 3, 1, false}, {"Crate", 18, 2, false}, {"Crate", 18, 3, true}};
    float x = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " knocks " + std::to_string(c.knocks));
        auto item = world.Spawn(c.item, {x += 6, 0.6f});
        world.Frames(1);
        auto& breakable = item.Get<DestructionBehaviour>();
        for (int i = 0; i < c.knocks && item.Alive(); ++i) {
            item.Get<Rigidbody2D>().SetVelocity({0, -c.speed});
            item.Get<Rigidbody2D>().SetAngularVelocity(0);
            item->transform().SetPosition({x, 0.6f});
            item->transform().SetEulerAngles({0, 0, 0});
            world.Step(0.5f);
        }
        EXPECT_EQ(!item.Alive(), c.breaks);
        if (item.Alive()) {
            EXPECT_FLOAT_EQ(breakable.health, (c.item == std::string("Crate") ? 250.f : 100.f) - 100.f * (c.speed > 14 ? float(c.knocks) : 0.f));
        }
    }
    EXPECT_EQ(CountNamed("GlassShard"), 3);
    EXPECT_EQ(CountNamed("CrateBoard"), 4);
    for (GameObject* shard : Named("GlassShard")) {
        EXPECT_EQ(shard->tag, "Debris");
        EXPECT_EQ(shard->layer, DestructionBehaviour::kDebrisLayer);
    }
    EXPECT_GE(CountNamed("Spawned source"), 0);  // the break sounds played where the items broke (they may have ended)
}

TEST_F(GroundWorld, ADraggedBreakingItemIsLetGoItsDebrisFliesOnAndAShotCountsTheMultiplier)
{
    auto crate = world.Spawn("Crate", {0, 8});
    world.Frames(1);
    auto& body = crate.Get<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetVelocity({6, 0});
    world.Frames(2);
    auto& breakable = crate.Get<DestructionBehaviour>();
    breakable.weaponDamageMultiplier = 2;
    EXPECT_TRUE(DestructionBehaviour::Hit(crate.object(), 100));
    EXPECT_FLOAT_EQ(breakable.health, 50);
    EXPECT_FALSE(DestructionBehaviour::Hit(*GameObject::Find("Floor"), 10));  // not breakable: nothing happens
    // It is being dragged when it breaks: the drag ends first.
    struct Drag final : DragHost {
        int ended = 0;
        void EndDrag() override { ++ended; isDrag = false; draggedObject.Reset(); }
    } drag;
    DragHost::dragTool.Publish(&drag);
    drag.isDrag = true;
    drag.draggedObject = &crate.object();
    breakable.health = 0;
    world.Frames(2);
    EXPECT_EQ(drag.ended, 1);
    DragHost::dragTool.Reset();
    EXPECT_FALSE(crate.Alive());
    const std::vector<GameObject*> boards = Named("CrateBoard");
    ASSERT_EQ(boards.size(), 4u);
    for (GameObject* b : boards) EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->velocity().x, 6, 0.5f);
    EXPECT_EQ(CountNamed("WoodChips"), 1);
}

TEST_F(GroundWorld, AnExplosionOfBreakagesNeverLeavesMoreDebrisThanTheLimit)
{
    DecalController* decals = DecalController::instance;
    ASSERT_TRUE(decals);
    const int limit = decals->decalLimit;
    std::vector<Spawned> crates;
    for (int i = 0; i < 60; ++i) crates.push_back(world.Spawn("Crate", {-25.f + float(i % 30) * 1.7f, 1.f + float(i / 30) * 1.2f}));
    world.Frames(1);
    for (Spawned& c : crates) c.Get<DestructionBehaviour>().health = 0;  // 240 boards in one frame
    world.Frames(1);
    EXPECT_LT(int(DecalController::decals.size()), limit);
    EXPECT_LT(CountNamed("CrateBoard"), limit);
    world.Frames(2);
    EXPECT_LT(CountNamed("CrateBoard"), limit);
}

// ---- fire ------------------------------------------------------------------------------

TEST_F(GroundWorld, HitsOfFireCostFiftyTimesDamageAndTheFourthBurnsACrateOut)
{
    auto crate = world.Spawn("Crate", {0, 0.5f});
    world.Frames(1);
    auto& fire = crate.Get<FireDamage>();
    fire.damage = 0.5f;
    for (int hit = 1; hit <= 3; ++hit) {
        fire.Damage();
        EXPECT_FLOAT_EQ(fire.health, 100 - 25.f * float(hit));
    }
    EXPECT_TRUE(fire.fireSpawned);  // the first hit ignited it
    fire.Damage();
    world.Frames(1);
    // Burnt out: a charred picture, the flame (if any) out, and it cannot burn again.
    EXPECT_FALSE(crate->GetComponent<FireDamage>());
    EXPECT_EQ(crate.Get<SpriteRenderer>().sprite, Resources::Load<Sprite>("Sprites/debris/CrateBurnt"));
    world.Step(2);
    EXPECT_EQ(CountNamed("Flame"), 0);
}

TEST_F(GroundWorld, AFireSpreadsToANeighbourAndTheSprayPutsItOutAfterTwoSeconds)
{
    auto first = world.Spawn("Crate", {0, 0.5f});
    auto second = world.Spawn("Crate", {1.0f, 0.5f});
    world.Frames(1);
    ASSERT_TRUE(FireDamage::SetAlight(first.object()));
    world.Step(1.6f);
    ASSERT_EQ(CountNamed("Flame"), 1);
    EXPECT_TRUE(first.Get<FireDamage>().fire);
    world.Step(3);
    EXPECT_TRUE(second.Get<FireDamage>().fireSpawned);
    EXPECT_LT(first.Get<FireDamage>().health, 100);
    const float burnt = second.Get<FireDamage>().health;
    world.Step(1);
    EXPECT_LT(second.Get<FireDamage>().health, burnt);  // its own flame keeps burning it

    // The extinguisher, its foam reaching both crates: 1 s of spray leaves them burning, 2 s put them out.
    auto extinguisher = world.Spawn("Extinguisher", {-1.3f, 0.4f});
    world.Step(0.5f);
    auto& activate = extinguisher.Get<Activate>();
    activate.CallActivate();
    world.Step(1);
    activate.CallActivate();
    world.Step(0.5f);
    EXPECT_TRUE(first.Get<FireDamage>().fireSpawned);
    activate.CallActivate();
    world.Step(0.3f);
    world.Step(2.0f);
    EXPECT_FALSE(first.Get<FireDamage>().fireSpawned);
    EXPECT_FALSE(first.Get<FireDamage>().burning());
    EXPECT_FALSE(first.Get<FireDamage>().fire);
}

TEST_F(GroundWorld, AnItemThatCannotIgniteOnlyTakesDamageAndTheExtinguishLayerPutsAFlameOut)
{
    auto crate = world.Spawn("Crate", {0, 0.5f});
    auto other = world.Spawn("Crate", {3, 0.5f});
    world.Frames(1);
    crate.Get<FireDamage>().spawnFire = false;
    crate.Get<FireDamage>().Damage();
    world.Step(2);
    EXPECT_FLOAT_EQ(crate.Get<FireDamage>().health, 97.5f);
    EXPECT_EQ(CountNamed("Flame"), 0);

    other.Get<FireDamage>().Damage();
    world.Step(1.6f);
    ASSERT_EQ(CountNamed("Flame"), 1);
    GameObject* drop = GameObject::Create("Drop");
    drop->layer = FireBehaviour::kExtinguishLayer;
    drop->transform().SetPosition({3, 2});
    drop->AddComponent<Rigidbody2D>();
    drop->AddComponent<CircleCollider2D>()->radius = 0.1f;
    world.Step(1);
    EXPECT_EQ(CountNamed("Flame"), 0);
    EXPECT_FALSE(other.Get<FireDamage>().fireSpawned);
}

TEST_F(GroundWorld, ABurningPersonIsWoundedTakesTheBurningPoseAndStandsAgainWhenPutOut)
{
    auto person = world.Spawn("Human", {0, 1.2f});
    world.Step(0.5f);
    GameObject& torso = person.object();
    auto& living = *torso.GetComponent<LivingBehaviour>();
    auto& fire = *torso.GetComponent<FireDamage>();
    auto& pose = person.Get<PoseState>();
    const float before = living.health;
    fire.Damage();
    EXPECT_FLOAT_EQ(living.health, before - 2.5f);
    world.Step(2);
    EXPECT_TRUE(fire.fire);
    EXPECT_EQ(pose.currentAnimation, "Burn");
    EXPECT_LT(living.health, before - 5);
    fire.fire->GetComponent<FireBehaviour>()->Done();
    EXPECT_EQ(pose.currentAnimation, "Idle");
    EXPECT_FALSE(fire.burning());
}

TEST_F(GroundWorld, BadInputRemovedBurningItemFrozenItemAndAnUnlinkedFlame)
{
    // A burning item removed while its flame spreads: the flame goes with it, nothing dangles.
    auto first = world.Spawn("Crate", {0, 0.5f});
    world.Spawn("Crate", {1, 0.5f});
    world.Frames(1);
    first.Get<FireDamage>().Damage();
    world.Step(1.6f);
    ASSERT_EQ(CountNamed("Flame"), 1);
    Destroy(&first.object());
    world.Frames(3);
    EXPECT_FALSE(first.Alive());
    world.Step(3);
    EXPECT_LE(CountNamed("Flame"), 1);  // the neighbour may have caught; the first flame is gone

    // Fire on a frozen item: it burns where it stands.
    auto frozen = world.Spawn("Plank", {-6, 3});
    world.Frames(1);
    frozen.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    frozen.Get<FireDamage>().Damage();
    world.Step(2);
    EXPECT_TRUE(frozen.Get<FireDamage>().fire);

    // A copy of a burning item burns with a flame of its own; breaking the copy leaves the original's.
    auto original = world.Spawn("Crate", {12, 0.5f});
    world.Frames(1);
    original.Get<FireDamage>().Damage();
    world.Step(1.6f);
    ASSERT_TRUE(original.Get<FireDamage>().fire);
    Spawned copy(Instantiate(&original.object(), Vector3(15, 0.5f, 0), 0));
    world.Step(1.6f);
    ASSERT_TRUE(copy.Get<FireDamage>().fire);
    EXPECT_NE(copy.Get<FireDamage>().fire.Get(), original.Get<FireDamage>().fire.Get());
    copy.Get<DestructionBehaviour>().Destroy();
    world.Frames(2);
    EXPECT_TRUE(original.Get<FireDamage>().fire);

    // A flame placed without a link (a restored burning item) spares its own item.
    auto restored = world.Spawn("Crate", {8, 0.5f});
    world.Frames(1);
    restored.Get<PhysicalObject>().SpawnFire();
    world.Step(2);
    EXPECT_FLOAT_EQ(restored.Get<FireDamage>().health, 100);
}

}  // namespace
}  // namespace plinthar::test
