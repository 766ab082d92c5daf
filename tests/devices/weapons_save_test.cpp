// Guns, blades and syringes in a saved world: each comes back as its template,
// a gun that was firing on its own does not fire on load, and a gun still fires
// after it.
#include <gtest/gtest.h>

#include "devices/activate.h"
#include "devices/weapons/sharp_behaviour.h"
#include "devices/weapons/weapon_behaviour.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

template <class T> T* FirstOf(const std::string& name)
{
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent() && !t->gameObject().IsDestroying())
            return t->gameObject().GetComponent<T>();
    return nullptr;
}

TEST(WeaponsSave, GunsBladesAndSyringesComeBackAndNoGunFiresOnLoad)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Spawn("Pistol", {-2, 1});
    auto rifle = world.Spawn("MachineGun", {0, 1});
    world.Spawn("Knife", {2, 1});
    world.Spawn("SyringeZombie", {3, 1});
    world.Frames(2);
    rifle.Get<Activate>().CallActivate();  // firing on its own
    world.Step(0.5f);
    ASSERT_GT(rifle.Get<WeaponBehaviour>().shots, 1);
    ASSERT_TRUE(rifle.Get<Activate>().isEnabled);

    SaveData captured;
    SaveHandler::GetValues(captured, "Armoury", {"Save"}, false);
    test::RebuildFrom(world, captured);
    Time::SetTimeScale(1);
    world.Frames(2);

    auto* pistolBack = FirstOf<WeaponBehaviour>("Pistol");
    auto* rifleBack = FirstOf<WeaponBehaviour>("MachineGun");
    auto* knifeBack = FirstOf<SharpBehaviour>("Knife");
    auto* syringeBack = FirstOf<SharpBehaviour>("SyringeZombie");
    ASSERT_TRUE(pistolBack && rifleBack && knifeBack && syringeBack);
    EXPECT_EQ(syringeBack->syringeType, SyringeType::Zombie);
    EXPECT_FALSE(syringeBack->isEmpty);
    EXPECT_EQ(knifeBack->sharpType, SharpType::Knife);
    world.Step(1);
    EXPECT_EQ(rifleBack->shots, 0);
    EXPECT_FALSE(rifleBack->GetComponent<Activate>()->isEnabled);
    EXPECT_EQ(pistolBack->shotType, ShotType::Raycast);
    pistolBack->Activate();
    EXPECT_EQ(pistolBack->shots, 1);
}

}  // namespace
}  // namespace plinthar
