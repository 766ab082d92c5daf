// The environment zones: water, open space and the world's edge, driven
// through their trigger callbacks on bare bodies and on the game's people.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "damage/death_zone.h"
#include "damage/fire.h"
#include "damage/gravitation_trigger.h"
#include "damage/water_behaviour.h"
#include "damage/zone_util.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

template <class Zone> Zone& MakeZone(const char* name)
{
    GameObject* go = GameObject::Create(name);
    go->AddComponent<BoxCollider2D>()->isTrigger = true;
    return *go->AddComponent<Zone>();
}

/// A body with a physical object, and with a living state when `living`.
GameObject& MakeBody(bool living, bool head, float drag = 0.2f, float angularDrag = 0.3f)
{
    GameObject* go = GameObject::Create("Body");
    go->transform().SetPosition({0, 50});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->drag = drag;
    rb->angularDrag = angularDrag;
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<PhysicalObject>();
    if (living) go->AddComponent<LivingBehaviour>()->head = head;
    return *go;
}

TEST(WaterZone, EnteringSubmergesAndDrownsOnlyAHeadLeavingGivesBothBack)
{
    TestWorld world;
    auto& water = MakeZone<WaterBehaviour>("Water");
    water.splash = Templates::Find("Splash");
    EXPECT_EQ(WaterZone::Instance.Get(), &water);
    GameObject& crate = MakeBody(false, false);
    GameObject& head = MakeBody(true, true);
    GameObject& arm = MakeBody(true, false);
    world.Frames(1);
    auto& headLife = *head.GetComponent<LivingBehaviour>();
    auto& armLife = *arm.GetComponent<LivingBehaviour>();
    headLife.SetOxygenSpeed(15, 1);

    for (GameObject* go : {&crate, &head, &arm}) water.OnTriggerEnter2D(*go->GetComponent<Collider2D>());
    int splashes = 0;
    for (GameObject* go : detail::AllSceneObjects()) splashes += go->name == "Splash";
    EXPECT_EQ(splashes, 3);
    for (GameObject* go : {&crate, &head, &arm}) EXPECT_TRUE(go->GetComponent<PhysicalObject>()->sumberged);
    EXPECT_TRUE(headLife.drowning());
    EXPECT_FALSE(armLife.drowning());
    EXPECT_FLOAT_EQ(headLife.oxygenLostSpeed, 3);
    EXPECT_FLOAT_EQ(headLife.oxygenAddSpeed, 10);

    // The physical object thickens the drag in the water; leaving gives the item's own back.
    world.Frames(5);
    auto& body = *head.GetComponent<Rigidbody2D>();
    body.SetDrag(7);
    body.SetAngularDrag(7);
    water.OnTriggerExit2D(*head.GetComponent<Collider2D>());
    EXPECT_FALSE(head.GetComponent<PhysicalObject>()->sumberged);
    EXPECT_FALSE(headLife.drowning());
    EXPECT_FLOAT_EQ(body.drag, 0.2f);
    EXPECT_FLOAT_EQ(body.angularDrag, 0.3f);
}

TEST(WaterZone, AnItemWithTwoCollidersStaysInUntilTheLastLeaves)
{
    TestWorld world;
    auto& water = MakeZone<WaterBehaviour>("Water");
    GameObject& cart = MakeBody(false, false);
    auto* second = cart.AddComponent<CircleCollider2D>();
    world.Frames(1);
    auto& first = *cart.GetComponent<BoxCollider2D>();
    water.OnTriggerEnter2D(first);
    water.OnTriggerEnter2D(*second);
    water.OnTriggerExit2D(first);
    EXPECT_TRUE(cart.GetComponent<PhysicalObject>()->sumberged);
    water.OnTriggerExit2D(*second);
    EXPECT_FALSE(cart.GetComponent<PhysicalObject>()->sumberged);
}

// A flame goes out in the water: one that was burning when its item went in, and
// one lit on an item already in; an item that has left burns again.
TEST(WaterZone, AFlameGoesOutOnAnItemThatEntersOrIsLitInsideAndBurnsOnceOut)
{
    TestWorld world;
    world.world().LoadSceneNow("Ground");  // the flames come from its shared templates
    auto& water = MakeZone<WaterBehaviour>("Water");
    water.GetComponent<BoxCollider2D>()->size = {4, 10};
    auto burning = world.Spawn("Crate", {12, 0.5f});
    auto wet = world.Spawn("Crate", {0, 0.5f});
    world.Frames(1);
    ASSERT_TRUE(FireDamage::SetAlight(burning.object()));
    ASSERT_TRUE(FireDamage::SetAlight(wet.object()));
    world.Step(1.6f);
    auto& dry = burning.Get<FireDamage>();
    auto& inside = wet.Get<FireDamage>();
    EXPECT_TRUE(dry.fire);
    EXPECT_FALSE(inside.fire);
    EXPECT_FALSE(inside.fireSpawned);
    EXPECT_FALSE(wet.Get<PhysicalObject>().fireSpawned);

    burning->transform().SetPosition({0, 2});
    world.Frames(2);
    EXPECT_FALSE(dry.fire);
    EXPECT_FALSE(dry.fireSpawned);
    EXPECT_FALSE(burning.Get<PhysicalObject>().fireSpawned);

    // Taken out of the water, it catches fire again once the cooldown is over.
    burning->transform().SetPosition({12, 2});
    world.Step(3);
    ASSERT_TRUE(FireDamage::SetAlight(burning.object()));
    world.Step(1.6f);
    EXPECT_TRUE(dry.fire);
}

// The real sea with the game's people: the physics' own trigger events do the work.
TEST(WaterZone, PeopleInTheSeaDrownAndAWaterShyAndroidShortCircuitsOnce)
{
    TestWorld world;
    auto& water = MakeZone<WaterBehaviour>("Water");
    water.transform().SetPosition({0, 0});
    water.GetComponent<BoxCollider2D>()->size = {40, 10};
    world.Frames(1);
    Spawned human = world.Spawn("Human", {-4, 0});
    Spawned android = world.Spawn("Android", {4, 0});
    world.Frames(3);
    GameObject* head = GameObject::Find("Head");  // the person's parts are objects of their own
    ASSERT_NE(head, nullptr);
    LivingBehaviour* humanHead = head->GetComponent<LivingBehaviour>();
    ASSERT_TRUE(humanHead->head);
    EXPECT_TRUE(humanHead->drowning());
    EXPECT_EQ(human.Get<PoseState>().currentAnimation, "Drown");
    // Every part of the android that went in is dead; no part of the person is hurt.
    int androidParts = 0;
    for (GameObject* go : detail::AllSceneObjects()) {
        auto* l = go->GetComponent<LivingBehaviour>();
        const auto* helper = go->GetComponent<RobotHelper>();
        if (!l || !helper) continue;
        if (helper->human.Get() == &android.Get<HumanBehaviour>()) {
            EXPECT_EQ(l->health, 0) << go->name;
            ++androidParts;
        } else {
            EXPECT_EQ(l->health, 100) << go->name;
        }
    }
    EXPECT_EQ(androidParts, 14);

    // A dead android put back in the water is left alone; a person removed while drowning is simply gone.
    Destroy(&human.object());
    world.Frames(2);
    EXPECT_FALSE(human.Alive());
    android.Get<LivingBehaviour>().health = 0;
    water.OnTriggerExit2D(*android->GetComponent<Collider2D>());
    world.Frames(1);
    water.OnTriggerEnter2D(*android->GetComponent<Collider2D>());
    EXPECT_EQ(Log::errorCount(), 0);
}

// Stand-ins for the clothes, found by the same registered names the game's clothes use.
struct TestCloth final : Component {
    int clothType = 0;
    static void Describe(TypeBuilder<TestCloth>& t) { t.Field("clothType", &TestCloth::clothType); }
};
struct TestClothes final : Component {
    Ref<GameObject> wearedCloth;
    static void Describe(TypeBuilder<TestClothes>& t) { t.Field("wearedCloth", &TestClothes::wearedCloth); }
};

TEST(OpenSpace, AnUnsuitedHeadSuffocatesASpaceSuitBreathesLeavingRestoresTheBody)
{
    if (Registry::Find("ClothesController") && Registry::Find("ClothesController")->type != typeid(TestClothes))
        GTEST_SKIP() << "the game's own clothes are registered";
    Registry::Register<TestClothes>("ClothesController");
    Registry::Register<TestCloth>("ClothBehaviour");
    const struct { const char* name; int cloth; bool drowns; bool logs; } kHeads[] = {
        {"bare", -1, true, false},
        {"in a shirt", 0, true, true},
        {"in a space suit", zone_util::kSpaceClothType, false, false},
    };
    for (const auto& c : kHeads) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        auto& space = MakeZone<GravitationTrigger>("Space");
        GameObject& head = MakeBody(true, true);
        if (c.cloth >= 0) {
            GameObject* cloth = GameObject::Create("Cloth");
            cloth->AddComponent<TestCloth>()->clothType = c.cloth;
            head.AddComponent<TestClothes>()->wearedCloth = cloth;
        }
        world.Frames(1);
        std::vector<std::string> lines;
        const int sub = Log::Subscribe([&](LogLevel, const std::string& s) { lines.push_back(s); });
        space.OnTriggerEnter2D(*head.GetComponent<Collider2D>());
        Log::Unsubscribe(sub);
        auto& body = *head.GetComponent<Rigidbody2D>();
        auto& life = *head.GetComponent<LivingBehaviour>();
        EXPECT_FLOAT_EQ(body.gravityScale, 0);
        EXPECT_FLOAT_EQ(body.drag, 1);
        EXPECT_FLOAT_EQ(body.angularDrag, 1);
        EXPECT_EQ(life.drowning(), c.drowns);
        EXPECT_FLOAT_EQ(life.oxygenLostSpeed, c.drowns ? 15 : 3);
        int logged = 0;
        for (const auto& s : lines) logged += s.find("oxygen lost") != std::string::npos;
        EXPECT_EQ(logged, c.logs ? 1 : 0);

        // 100 oxygen at 15 a second: out after 6.7 s.
        world.Step(6.5f);
        EXPECT_EQ(life.oxygen > 0, true);
        world.Step(0.4f);
        EXPECT_EQ(life.oxygen <= 0, c.drowns);

        space.OnTriggerExit2D(*head.GetComponent<Collider2D>());
        EXPECT_FLOAT_EQ(body.gravityScale, 1);
        EXPECT_FLOAT_EQ(body.drag, 0);  // a living part leaves its drag to the ragdoll
        EXPECT_FALSE(life.drowning());
        EXPECT_FLOAT_EQ(life.oxygenLostSpeed, 3);
    }
}

TEST(OpenSpace, AnItemGetsItsOwnGravityAndDragBack)
{
    TestWorld world;
    auto& space = MakeZone<GravitationTrigger>("Space");
    GameObject& crate = MakeBody(false, false);
    crate.GetComponent<Rigidbody2D>()->gravityScale = 0.5f;
    world.Frames(1);
    crate.GetComponent<PhysicalObject>()->startGravity = 0.5f;
    space.OnTriggerEnter2D(*crate.GetComponent<Collider2D>());
    EXPECT_FLOAT_EQ(crate.GetComponent<Rigidbody2D>()->gravityScale, 0);
    space.OnTriggerExit2D(*crate.GetComponent<Collider2D>());
    EXPECT_FLOAT_EQ(crate.GetComponent<Rigidbody2D>()->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(crate.GetComponent<Rigidbody2D>()->drag, 0.2f);
    EXPECT_FLOAT_EQ(crate.GetComponent<Rigidbody2D>()->angularDrag, 0.3f);
}

TEST(WorldEdge, ADraggedItemIsLetGoThenRemovedABodilessColliderIsLeftAlone)
{
    TestWorld world;
    struct Drag final : DragHost {
        int ended = 0;
        void EndDrag() override { ++ended; isDrag = false; draggedObject.Reset(); }
    } drag;
    DragHost::dragTool.Publish(&drag);
    auto& edge = MakeZone<DeathZone>("Edge");
    edge.transform().SetPosition({0, -30});
    edge.GetComponent<BoxCollider2D>()->size = {100, 20};
    GameObject& dragged = MakeBody(false, false);
    GameObject& other = MakeBody(false, false);
    other.transform().SetPosition({5, 0});
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider2D>();
    drag.isDrag = true;
    drag.draggedObject = &dragged;
    world.Frames(1);
    edge.OnTriggerEnter2D(*wall->GetComponent<Collider2D>());
    edge.OnTriggerEnter2D(*dragged.GetComponent<Collider2D>());
    EXPECT_EQ(drag.ended, 1);
    Ref<GameObject> draggedRef(&dragged);
    world.Frames(1);
    EXPECT_FALSE(draggedRef);
    EXPECT_NE(GameObject::Find("Wall"), nullptr);
    // The other body really falls in: the physics' own event removes it.
    Ref<GameObject> falling(&other);
    world.Step(4);
    EXPECT_FALSE(falling);
    EXPECT_EQ(drag.ended, 1);
    DragHost::dragTool.Reset();
}

}  // namespace
}  // namespace plinthar
