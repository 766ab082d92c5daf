// Launched rounds that the world keeps for the next shot: a spent round flies
// again from any gun of its kind as a new one would, burning and explosive
// rounds are never kept, rounds outlive no store, and a firearm round leaves a
// contact wound and a wound of its own damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/physical_object.h"
#include "devices/weapons/weapon_behaviour.h"
#include "living/living_behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "support/living.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

class KeptRoundsTest : public ::testing::Test {
protected:
    /// A machine gun fixed in place at `at`, firing one round a call, facing right (or left when `facing` < 0).
    WeaponBehaviour& Gun(Vector2 at, float facing = 1)
    {
        GameObject& go = world.Spawn("MachineGun", at).object();
        if (facing < 0) {
            const Vector3 s = go.transform().localScale();
            go.transform().SetLocalScale({-s.x, s.y, s.z});
        }
        go.GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
        auto& gun = *go.GetComponent<WeaponBehaviour>();
        gun.automatic = false;
        world.Frames(1);
        return gun;
    }
    static GameObject* Board(Vector2 at, bool fixed)
    {
        GameObject* go = GameObject::Create("Board");
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->mass = 4;
        if (fixed) rb->bodyType = RigidbodyType2D::Static;
        go->AddComponent<BoxCollider2D>()->size = {0.2f, 2};
        go->AddComponent<PhysicalObject>();
        return go;
    }
    /// The rounds in flight.
    static std::vector<GameObject*> Flying()
    {
        std::vector<GameObject*> out;
        for (GameObject* go : GameObject::FindAllByPath("Bullet"))
            if (go->activeSelf()) out.push_back(go);
        return out;
    }
    static int Kept()
    {
        int n = 0;
        for (GameObject* store : GameObject::FindAllByPath("Kept rounds")) n += store->transform().childCount();
        return n;
    }

    TestWorld world;
};

TEST_F(KeptRoundsTest, ASpentRoundFliesAgainFromAnyGunOfItsKindAsANewOneWould)
{
    WeaponBehaviour& right = Gun({0, 10});
    const float y = Vector2(right.bulletPos->position()).y;
    GameObject* wall = Board({3, y}, true);
    world.Frames(1);
    right.Activate();
    ASSERT_EQ(Flying().size(), 1u);
    GameObject* round = Flying().front();
    world.Step(0.3f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(Kept(), 1);
    EXPECT_FALSE(round->activeSelf());

    // Another gun, facing left, fires the same round back at the first one: the
    // round meets it (it ignores only the gun that fires it) and is kept again.
    Destroy(wall);
    WeaponBehaviour& left = Gun({6, 10}, -1);
    left.Activate();
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying().front(), round);
    EXPECT_LT(round->transform().localScale().x, 0);
    EXPECT_LT(round->GetComponent<Rigidbody2D>()->velocity().x, 0);
    world.Step(0.3f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(Kept(), 1);

    // Fired right again it is the right way round, and pushes what it hits.
    GameObject* board = Board({3, y}, false);
    world.Frames(1);
    right.Activate();
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying().front(), round);
    EXPECT_GT(round->transform().localScale().x, 0);
    world.Step(0.3f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_GT(board->GetComponent<Rigidbody2D>()->velocity().x, 0);
}

TEST_F(KeptRoundsTest, BurningAndExplosiveRoundsAreMadeAfreshAndNeverKept)
{
    struct Case { AmmoType ammo; int kept; };
    for (Case c : {Case{AmmoType::Standart, 1}, Case{AmmoType::Fire, 0}, Case{AmmoType::Explosive, 0}}) {
        SCOPED_TRACE(int(c.ammo));
        WeaponBehaviour& gun = Gun({0, 10});
        gun.ammoType = c.ammo;
        GameObject* wall = Board({4, Vector2(gun.bulletPos->position()).y}, true);
        world.Frames(1);
        gun.Activate();
        world.Step(0.5f);
        EXPECT_TRUE(Flying().empty());
        EXPECT_EQ(Kept(), c.kept);
        Destroy(&gun.gameObject());
        Destroy(wall);
        for (GameObject* store : GameObject::FindAllByPath("Kept rounds")) Destroy(store);
        world.Frames(1);
    }
}

TEST_F(KeptRoundsTest, RoundsFlyingWhenTheStoreGoesAreRemovedWhenTheirFlightEnds)
{
    WeaponBehaviour& gun = Gun({0, 10});
    gun.Activate();
    ASSERT_EQ(Flying().size(), 1u);
    for (GameObject* store : GameObject::FindAllByPath("Kept rounds")) Destroy(store);
    world.Step(1);
    EXPECT_EQ(Flying().size(), 1u);
    world.Step(WeaponBehaviour::kBulletLifetime);
    EXPECT_TRUE(GameObject::FindAllByPath("Bullet").empty());
    EXPECT_EQ(Kept(), 0);
}

TEST_F(KeptRoundsTest, AFirearmRoundLeavesAContactWoundAndAWoundOfItsDamageThenBothBleed)
{
    WeaponBehaviour& gun = Gun({0, 10});
    LivingBehaviour& body = MakeBody({Vector2(gun.bulletPos->position()).x + 2, Vector2(gun.bulletPos->position()).y});
    body.damageMultiplier = 1.5f;
    world.Frames(1);
    gun.Activate();
    for (int i = 0; i < 20 && body.health == 100; ++i) world.Frames(1);
    const float cost = BulletBehaviour::kContactWound + gun.damage;
    EXPECT_FLOAT_EQ(body.health, 100 - 1.5f * cost);
    EXPECT_EQ(CountNamedUnder(body.gameObject(), "Wound"), 2);
    world.Step(2.05f);
    EXPECT_FLOAT_EQ(body.health, 100 - 3.5f * cost);
}

}  // namespace
}  // namespace plinthar::test
