// Guns, blades and syringes in a saved world: each comes back as its template,
// a gun that was firing on its own does not fire on load, and a gun still fires
// after it; a gun keeps the ammunition a box gave it, and a blade stuck in a
// person or a plank comes back stuck in the same thing.
#include <gtest/gtest.h>

#include "devices/activate.h"
#include "devices/weapons/sharp_behaviour.h"
#include "devices/weapons/weapon_behaviour.h"
#include "living/human_behaviour.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Only root objects are considered, so a child that shares the name is passed over, and so is an
// object already being destroyed. The result is null both when nothing matches and when the first
// match has no T, so callers assert the pointer before using it.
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
    // More than one shot shows the rifle repeating by itself, and the next check shows its switch
    // still on at capture. Without both, the zero shots expected after loading would prove
    // nothing.
    ASSERT_GT(rifle.Get<WeaponBehaviour>().shots, 1);
    ASSERT_TRUE(rifle.Get<Activate>().isEnabled);

    SaveData captured;
    SaveHandler::GetValues(captured, "Armoury", {"Save"}, false);
    // From here on the objects are looked up again by name instead of through the handles taken
    // before the rebuild.
    test::RebuildFrom(world, captured);
    // Time has to run for the second stepped below to mean anything: a paused gun does not fire,
    // so a count of zero in frozen time would show nothing.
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
    // The count was above 1 before saving, so 0 means that neither the old count nor the firing
    // came through the load.
    EXPECT_EQ(rifleBack->shots, 0);
    EXPECT_FALSE(rifleBack->GetComponent<Activate>()->isEnabled);
    EXPECT_EQ(pistolBack->shotType, ShotType::Raycast);
    // Fired last, so that the pistol's count going from 0 to exactly 1 comes from this one call.
    pistolBack->Activate();
    EXPECT_EQ(pistolBack->shots, 1);
}

TEST(WeaponsSave, AGunKeepsTheAmmunitionABoxGaveIt)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto pistol = world.Spawn("Pistol", {-2, 1});
    // The rifle is the control. If loading mixed up the guns' entries or gave one gun's ammunition
    // to both, the rifle's checks at the end would fail.
    world.Spawn("Rifle", {2, 1});
    world.Frames(2);
    pistol.Get<WeaponBehaviour>().shotType = ShotType::Bullet;  // as an explosive box leaves it
    pistol.Get<WeaponBehaviour>().ammoType = AmmoType::Explosive;

    SaveData captured;
    SaveHandler::GetValues(captured, "Ammunition", {"Save"}, false);
    const SaveData read = test::RebuildFrom(world, captured);
    // The ammunition list must be as long as the prefab list, so that one index can serve both.
    EXPECT_EQ(read.savedGunAmmo.size(), read.savedPrefab.size());
    world.Frames(1);
    auto* pistolBack = FirstOf<WeaponBehaviour>("Pistol");
    auto* rifleBack = FirstOf<WeaponBehaviour>("Rifle");
    ASSERT_TRUE(pistolBack && rifleBack);
    EXPECT_EQ(pistolBack->shotType, ShotType::Bullet);
    EXPECT_EQ(pistolBack->ammoType, AmmoType::Explosive);
    EXPECT_EQ(rifleBack->shotType, ShotType::Raycast);
    EXPECT_EQ(rifleBack->ammoType, AmmoType::Standart);
}

TEST(WeaponsSave, AKnifeStuckInAPersonComesBackInTheSamePartAndPullsOutAsBefore)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    Time::SetTimeScale(1);
    auto person = world.Spawn("Human", {0, 1.58f});
    // The arm's position is read only after this second of simulation, because the knife is aimed
    // at where the arm is then.
    world.Step(1);
    GameObject* arm = person.Get<HumanBehaviour>().parts[4].Get();  // the back arm
    ASSERT_TRUE(arm);
    const Vector2 at = Vector2(arm->transform().position());
    // The knife starts one unit to the left at the arm's height and floats at 10 units a second,
    // so it needs about 0.1 s of the 0.3 s stepped.
    auto knife = world.Spawn("Knife", {at.x - 1, at.y});
    knife->GetComponent<Rigidbody2D>()->gravityScale = 0;
    knife->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    world.Step(0.3f);
    ASSERT_EQ(knife.Get<SharpBehaviour>().stuckIn(), arm->GetComponent<Rigidbody2D>());
    // Gravity is back before the offset is measured and the world captured, so from here the knife
    // has weight and the joint has to carry it.
    knife->GetComponent<Rigidbody2D>()->gravityScale = 1;
    world.Frames(1);
    // Measured along the world's axes, not the arm's, so the 0.1 allowed later also has to cover
    // any small turn of the arm after loading.
    const Vector2 offset = Vector2(knife->transform().position()) - Vector2(arm->transform().position());

    SaveData captured;
    SaveHandler::GetValues(captured, "Stuck", {"Save"}, false);
    test::RebuildFrom(world, captured);
    Time::SetTimeScale(1);
    world.Step(1);

    auto* humanBack = FirstOf<HumanBehaviour>("Human");
    auto* knifeBack = FirstOf<SharpBehaviour>("Knife");
    ASSERT_TRUE(humanBack && knifeBack);
    GameObject* armBack = humanBack->parts[4].Get();
    ASSERT_TRUE(armBack);
    ASSERT_TRUE(knifeBack->joint);
    EXPECT_EQ(knifeBack->stuckIn(), armBack->GetComponent<Rigidbody2D>());
    const Vector2 offsetBack = Vector2(knifeBack->transform().position()) - Vector2(armBack->transform().position());
    EXPECT_LT((offsetBack - offset).magnitude(), 0.1f) << "it hangs where it went in, not beside the arm";

    // The pull is to the left, back the way the blade came, since it flew in to the right.
    knifeBack->GetComponent<Rigidbody2D>()->AddForce({-knifeBack->strength * 3, 0});  // well above the weld's strength
    world.Frames(2);
    EXPECT_FALSE(knifeBack->joint);
    EXPECT_FALSE(knifeBack->stuckIn());
    EXPECT_TRUE(knifeBack->cooldown);
    // The field being empty is not enough: the search takes in inactive objects as well, to show
    // that no joint component is left behind on the knife.
    EXPECT_TRUE(knifeBack->gameObject().GetComponentsInChildren<FixedJoint2D>(true).empty());
}

TEST(WeaponsSave, AKnifeStuckInAPlankComesBackInThatPlank)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    Time::SetTimeScale(1);
    world.Spawn("Crate", {-3, 1});  // another item between them in the entries
    auto plank = world.Spawn("Plank", {2, 6}, 90);
    // A static plank stays at height 6 with nothing under it and does not give way when the knife
    // strikes.
    plank->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto knife = world.Spawn("Knife", {0, 6});
    knife->GetComponent<Rigidbody2D>()->gravityScale = 0;
    knife->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    // At 10 units a second the knife covers the 2 units to the plank in about 0.2 s, well within
    // this half second.
    world.Step(0.5f);
    ASSERT_EQ(knife.Get<SharpBehaviour>().stuckIn(), plank->GetComponent<Rigidbody2D>());

    SaveData captured;
    SaveHandler::GetValues(captured, "Board", {"Save"}, false);
    test::RebuildFrom(world, captured);
    Time::SetTimeScale(1);
    world.Step(1);
    auto* plankBack = FirstOf<Rigidbody2D>("Plank");
    auto* knifeBack = FirstOf<SharpBehaviour>("Knife");
    ASSERT_TRUE(plankBack && knifeBack);
    EXPECT_EQ(knifeBack->stuckIn(), plankBack);
    EXPECT_GT(Vector2(knifeBack->transform().position()).y, 5) << "held up by the plank, not fallen";
}

TEST(WeaponsSave, ABladeWhoseTargetIsMissingOrDamagedComesBackLoose)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Spawn("Knife", {0, 3});
    world.Spawn("Knife", {2, 3});
    world.Spawn("Knife", {4, 3});
    world.Frames(2);
    SaveData captured;
    SaveHandler::GetValues(captured, "Damaged", {"Save"}, false);
    // One entry for each knife: position i in the lists overwritten below belongs to knife i, so
    // each knife gets its own kind of damage.
    ASSERT_EQ(captured.savedStuckPart.size(), 3u);
    captured.savedStuckPerson = {7, -1, -1};  // no such person
    captured.savedStuckPart = {0, 99, 2};     // no such entry; itself
    captured.savedGunShot = {5, -1};          // no such shot, and too short
    test::RebuildFrom(world, captured);
    Time::SetTimeScale(1);
    world.Step(1);
    int knives = 0;
    for (SharpBehaviour* s : FindObjectsOfType<SharpBehaviour>()) {
        ++knives;
        EXPECT_FALSE(s->joint);
        EXPECT_FALSE(s->stuckIn());
    }
    // The count matters because the checks in the loop would also pass if no knife had come back
    // at all.
    EXPECT_EQ(knives, 3);
}

}  // namespace
}  // namespace plinthar
