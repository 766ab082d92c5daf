// Guns on the game's own templates: rays and launched bullets, recoil, facing,
// cooldown and pause, automatic fire, ammunition boxes, the special rounds and
// the syringe launcher; a fast bullet never passes through a thin plank or limb.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "devices/activate.h"
#include "devices/switches.h"
#include "devices/weapons/sharp_behaviour.h"
#include "devices/weapons/weapon_behaviour.h"
#include "living/hands.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "support/living.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

/// A floating board: a thin target that does not live.
GameObject* Board(Vector2 at, Vector2 size, float gravity = 0, const std::string& name = "Board")
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = gravity;
    rb->mass = 4;
    go->AddComponent<BoxCollider2D>()->size = size;
    go->AddComponent<PhysicalObject>();
    return go;
}

// Each test gets a world of its own, but the time scale is shared by the whole process. It is set
// to 1 on both sides of a test, so one that pauses time, or stops early at a failed assertion,
// cannot leave the next one frozen.
class WeaponsTest : public ::testing::Test {
protected:
    WeaponsTest() { Time::SetTimeScale(1); }
    ~WeaponsTest() override { Time::SetTimeScale(1); }

    /// A gun template at `at`, floating, facing right (or left when `facing` < 0).
    WeaponBehaviour& Gun(const std::string& name, Vector2 at, float facing = 1)
    {
        Spawned s = world.Spawn(name, at);
        GameObject& go = s.object();
        // A gun is turned by mirroring its x scale, not by rotating it. The template's own scale
        // is read first, so only the sign changes and the size stays.
        if (facing < 0) {
            Vector3 sc = go.transform().localScale();
            go.transform().SetLocalScale({-sc.x, sc.y, sc.z});
        }
        // Without gravity the gun keeps its height, so targets placed from its muzzle position
        // stay in the line of fire.
        go.GetComponent<Rigidbody2D>()->gravityScale = 0;
        world.Frames(1);
        return *go.GetComponent<WeaponBehaviour>();
    }
    static int Count(const std::string& name)
    {
        int n = 0;
        // An object being destroyed counts as gone at once, even if the search still returns it.
        // The negated flag adds 1 for a live object and 0 for a dying one.
        for (GameObject* go : GameObject::FindAllByPath(name)) n += !go->IsDestroying();
        return n;
    }

    TestWorld world;
};

TEST_F(WeaponsTest, EveryGunTemplateFiresAVolleyAndCoolsDown)
{
    // `projectile` tells whether a shot puts new bullet objects into the world. For the ray guns
    // the expected number is 0, for the others it is the gun's bulletCount.
    struct Case { const char* gun; bool projectile; };
    for (Case c : {Case{"Pistol", false}, Case{"Rifle", false}, Case{"Shotgun", false}, Case{"ShockGun", false},
                   Case{"MachineGun", true}, Case{"GravityGun", true}, Case{"ImpulseGun", true},
                   Case{"ActivationGun", true}, Case{"Bow", true}}) {
        SCOPED_TRACE(c.gun);
        WeaponBehaviour& gun = Gun(c.gun, {0, 20});
        const std::string bullet = gun.bullet ? gun.bullet->name : "";
        ASSERT_FALSE(bullet.empty());
        // The difference is checked, not the total, so rounds of the same name still in the air
        // from elsewhere cannot upset it.
        const int before = Count(bullet);
        gun.Activate();
        EXPECT_EQ(gun.shots, 1);
        EXPECT_TRUE(gun.cooldown);
        EXPECT_EQ(Count(bullet) - before, c.projectile ? gun.bulletCount : 0);
        gun.Activate();  // cooling down: nothing
        EXPECT_EQ(gun.shots, 1);
        // The extra 0.05 s leaves room for the cooldown ending a little after its nominal time,
        // because time moves in steps.
        world.Step(gun.cooldownTime + 0.05f);
        EXPECT_FALSE(gun.cooldown);
        Destroy(&gun.gameObject());
        world.Frames(1);
    }
}

TEST_F(WeaponsTest, APausedGunOrOneWithoutABulletNeverFiresWhateverSwitchesIt)
{
    WeaponBehaviour& gun = Gun("Pistol", {0, 5});
    // The body stands in front of the muzzle, so its untouched health shows that no ray was cast,
    // which the shot count alone would not.
    LivingBehaviour& body = MakeBody({3, 5.05f});
    world.Frames(1);
    Time::SetTimeScale(0);
    // Both ways in are tried during the pause: through the switch, and by calling the gun
    // directly.
    gun.GetComponent<Activate>()->CallActivate();
    gun.Activate();
    world.Frames(3);
    EXPECT_EQ(gun.shots, 0);
    EXPECT_FLOAT_EQ(body.health, 100);

    Time::SetTimeScale(1);
    // Time runs again here, so the missing bullet is the only thing left to stop the gun. It does
    // so even though a pistol casts a ray and launches nothing.
    gun.bullet = nullptr;
    gun.Activate();
    EXPECT_EQ(gun.shots, 0);
}

TEST_F(WeaponsTest, ARayWoundsALivingBodyAndPushesAPlankLeavingAHole)
{
    WeaponBehaviour& gun = Gun("Pistol", {0, 5});
    LivingBehaviour& body = MakeBody({3, 5.05f});
    // The plank stands behind the gun, so the first shot cannot touch it and whatever happens to
    // it comes from the second.
    GameObject* plank = Board({-3, 5.05f}, {0.1f, 1});
    world.Frames(1);
    gun.Activate();
    // A wound of 20: at once 20 x multiplier; bleeding follows.
    EXPECT_FLOAT_EQ(body.health, 80);
    EXPECT_TRUE(body.injured);

    // Turned round it fires left and hits the plank: pushed away, a hole in it.
    Vector3 s = gun.transform().localScale();
    gun.transform().SetLocalScale({-s.x, s.y, s.z});
    // The gun has to cool down first, or the second Activate would do nothing and the plank would
    // stay untouched.
    world.Step(gun.cooldownTime + 0.05f);
    gun.Activate();
    world.Frames(2);
    EXPECT_LT(plank->GetComponent<Rigidbody2D>()->velocity().x, -0.1f);
    bool hole = false;
    // The hole is looked for among the plank's own children, so one left loose in the world would
    // not pass.
    for (int i = 0; i < plank->transform().childCount(); ++i) hole |= plank->transform().GetChild(i)->gameObject().name == "BulletHole";
    EXPECT_TRUE(hole);
}

TEST_F(WeaponsTest, AGunFacingLeftFiresLeftAndRecoilsRight)
{
    for (float facing : {1.f, -1.f}) {
        SCOPED_TRACE(facing);
        WeaponBehaviour& gun = Gun("Pistol", {0, 10}, facing);
        LivingBehaviour& ahead = MakeBody({3 * facing, 10.05f}, "Ahead");
        LivingBehaviour& behind = MakeBody({-3 * facing, 10.05f}, "Behind");
        world.Frames(1);
        gun.Activate();
        world.Frames(1);
        EXPECT_LT(ahead.health, 100);
        EXPECT_FLOAT_EQ(behind.health, 100);
        // Multiplying by the facing lets one check serve both directions. A gun facing left that
        // is kicked right at 0.2 gives 0.2 x -1 = -0.2, which is below -0.05 just as for a gun
        // facing right and kicked left.
        EXPECT_LT(gun.rb->velocity().x * facing, -0.05f);  // kicked backwards
        // All three go before the next round, which puts a new gun and new bodies in the same
        // places.
        Destroy(&gun.gameObject());
        Destroy(&ahead.gameObject());
        Destroy(&behind.gameObject());
        world.Frames(1);
    }
}

TEST_F(WeaponsTest, AShotgunsCentreRayEndsAtItsRangeAndItsSideRaysReachAnyDistance)
{
    WeaponBehaviour& gun = Gun("Shotgun", {0, 10});
    gun.distance = 40;
    const Vector2 muzzle = Vector2(gun.bulletPos->position());
    // The side rays leave 0.3 above and below and climb (or sink) one unit in every 40.
    auto side = [&](float x, float sign) { return Vector2(x, muzzle.y + sign * (0.3f + (x - muzzle.x) / 40)); };
    // With a range of 40, Near at 30 is within reach of the centre ray and Far at 60 is beyond it.
    // Up and Down stand at 80, twice the range, where the side rays are 0.3 + 80 / 40 = 2.3 above
    // and below the muzzle.
    LivingBehaviour& near = MakeBody({muzzle.x + 30, muzzle.y}, "Near");
    LivingBehaviour& far = MakeBody({muzzle.x + 60, muzzle.y}, "Far");
    LivingBehaviour& up = MakeBody(side(muzzle.x + 80, 1), "Up");
    LivingBehaviour& down = MakeBody(side(muzzle.x + 80, -1), "Down");
    // With boxes of 0.2 a level ray must pass within 0.1 of a target's centre to hit it, so the
    // checks really test the slope, and the centre ray cannot reach Up or Down.
    for (LivingBehaviour* l : {&near, &far, &up, &down}) l->GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    world.Frames(1);
    gun.Activate();
    EXPECT_FLOAT_EQ(near.health, 100 - 3 * gun.damage);  // every pellet casts the centre line
    EXPECT_FLOAT_EQ(far.health, 100);
    // A single pellet's damage: each side ray hits once, unlike the centre line, which counts
    // three times.
    EXPECT_FLOAT_EQ(up.health, 100 - gun.damage);
    EXPECT_FLOAT_EQ(down.health, 100 - gun.damage);
}

/// Stands in for the drag tool: one item dragged.
struct FakeDrag final : DragHost {
    bool ended = false;
    void EndDrag() override { ended = true; }
};

TEST_F(WeaponsTest, AGunHeldByAHandAndDraggedHasNoRecoilButLyingFreeItJumpsBack)
{
    WeaponBehaviour& gun = Gun("Pistol", {0, 10});
    FakeDrag drag;
    // The shared slot now points at an object on this test's stack, so it must be reset before the
    // test returns, or later tests would follow a dangling pointer.
    DragHost::dragTool.Publish(&drag, nullptr);
    drag.draggedObject = &gun.gameObject();
    gun.grabbingHand = static_cast<Component*>(gun.GetComponent<PhysicalObject>());  // any component: someone holds it
    gun.Activate();
    world.Frames(1);
    EXPECT_NEAR(gun.rb->velocity().x, 0, 1e-4f);

    // The gun is still the dragged object. Only the hand has changed, so the recoil that follows
    // shows that dragging alone does not hold the gun still.
    gun.grabbingHand = nullptr;  // nobody holds it: a gun in nobody's hand still fires and kicks
    world.Step(gun.cooldownTime + 0.05f);
    gun.Activate();
    world.Frames(1);
    EXPECT_LT(gun.rb->velocity().x, -0.05f);
    DragHost::dragTool.Reset();
}

TEST_F(WeaponsTest, AGunWhoseHolderIsRemovedIsHeldByNobodyAndFiresAndKicksAsAFreeGun)
{
    MakeGround();
    Spawned person = world.Spawn("Human", {0, 1.58f});
    world.Step(1);
    HandBehaviour& hand = *person.Get<HumanBehaviour>().parts.at(7)->GetComponent<HandBehaviour>();
    const Vector3 grip = hand.grabZone->position();
    // The pistol is placed right at the hand's grab zone, so that TryGrab finds it without the
    // person having to move.
    WeaponBehaviour& gun = Gun("Pistol", {grip.x, grip.y});
    hand.TryGrab();
    ASSERT_EQ(gun.grabbingHand.Get(), static_cast<Component*>(&hand));
    FakeDrag drag;
    DragHost::dragTool.Publish(&drag, nullptr);
    drag.draggedObject = &gun.gameObject();
    // The whole person goes, hand included, while the gun stays. The gun's reference to the hand
    // must then read as empty instead of pointing at a removed component.
    Destroy(&person.object());
    world.Frames(2);
    EXPECT_FALSE(gun.grabbingHand);
    // Any speed left over from being held is cleared, so what is measured after the shot is the
    // recoil.
    gun.rb->SetVelocity({0, 0});
    gun.Activate();
    world.Frames(1);
    EXPECT_EQ(gun.shots, 1);
    EXPECT_LT(gun.rb->velocity().x, -0.05f) << "dragged but held by nobody: it kicks";
    DragHost::dragTool.Reset();
}

TEST_F(WeaponsTest, TwoFingersOnTheScreenFireTheDraggedGunAtItsCooldownsPace)
{
    WeaponBehaviour& gun = Gun("Pistol", {0, 20});
    // A second gun that nobody drags. It must stay silent, which shows that the two fingers fire
    // the dragged gun and not every gun in the world.
    WeaponBehaviour& other = Gun("Pistol", {0, 25});
    FakeDrag drag;
    DragHost::dragTool.Publish(&drag, nullptr);
    drag.draggedObject = &gun.gameObject();
    Input::InjectTouch(1, TouchPhase::Began, {100, 100});
    world.Frames(2);
    EXPECT_EQ(gun.shots, 0);  // one finger only drags
    Input::InjectTouch(2, TouchPhase::Began, {300, 100});
    world.Step(1);
    // One shot at once, then one more for each cooldown plus one physics step that fits into the
    // second. With a cooldown of 0.3 s and a step of 0.02 s, for example, 1 / 0.32 is 3.1, so 1 +
    // 3 = 4 shots.
    EXPECT_EQ(gun.shots, 1 + int(1 / (gun.cooldownTime + Time::fixedDeltaTime())));
    EXPECT_EQ(other.shots, 0);
    // The fingers are lifted again because the input state is shared, and a touch left down would
    // still be there for the next test.
    Input::InjectTouch(1, TouchPhase::Ended, {100, 100});
    Input::InjectTouch(2, TouchPhase::Ended, {300, 100});
    world.Frames(2);
    DragHost::dragTool.Reset();
}

TEST_F(WeaponsTest, AnAutomaticGunFiresWhileSwitchedOnAndStopsWhenSwitchedOff)
{
    WeaponBehaviour& gun = Gun("Rifle", {0, 20});
    Activate& power = *gun.GetComponent<Activate>();
    power.CallActivate();
    world.Step(1);
    const int fired = gun.shots;
    // A lower bound with one shot of slack, since each cooldown may end slightly late. A cooldown
    // of 0.25 s, for example, asks for at least 4 - 1 = 3 shots in the second.
    EXPECT_GE(fired, int(1 / gun.cooldownTime) - 1);
    // The same call switches the gun off again. The count is then held against a further full
    // second, in which a gun still running would have fired.
    power.CallActivate();
    world.Step(1);
    EXPECT_EQ(gun.shots, fired);
    EXPECT_FALSE(power.isEnabled);
}

TEST_F(WeaponsTest, ARifleFiringOnItsOwnShowsEachTracerForAMomentAndReusesTheLine)
{
    WeaponBehaviour& gun = Gun("Rifle", {0, 20});
    // Returns how many tracers exist and how many of them are showing. Both numbers are needed,
    // because a tracer that is hidden for later use still exists.
    auto tracers = [] {
        int all = 0, shown = 0;
        for (GameObject* go : detail::AllSceneObjects())
            if (go->name == "Tracer" && !go->IsDestroying()) {
                ++all;
                shown += go->activeInHierarchy();
            }
        return std::pair{all, shown};
    };
    gun.Activate();
    world.Frames(1);
    EXPECT_EQ(tracers(), (std::pair{1, 1}));
    world.Step(WeaponBehaviour::kTracerSeconds + 0.05f);
    EXPECT_EQ(tracers(), (std::pair{1, 0})) << "hidden after its moment, kept for the next shot";
    Activate& power = *gun.GetComponent<Activate>();
    power.CallActivate();
    // Two seconds of fire must give at least ten shots from at most two lines, which is only
    // possible if lines are used again.
    world.Step(2);
    power.CallActivate();
    EXPECT_GE(gun.shots, 10);
    EXPECT_LE(tracers().first, 2) << "a line is taken again, not made for every shot";
    world.Step(0.2f);
    EXPECT_EQ(tracers().second, 0);
}

TEST_F(WeaponsTest, AFastBulletNeverPassesThroughAThinPlankOrALimb)
{
    for (float force : {4.f, 20.f, 100.f}) {  // 100, 500 and 2500 m/s
        for (bool limb : {false, true}) {
            SCOPED_TRACE(std::to_string(force) + (limb ? " limb" : " plank"));
            WeaponBehaviour& gun = Gun("MachineGun", {0, 30});
            // With automatic fire off, the single Activate below accounts for the round in the
            // air, and the count of bullets afterwards is easy to read.
            gun.automatic = false;
            gun.force = force;
            const Vector2 muzzle = Vector2(gun.bulletPos->position());
            GameObject* target = limb ? &MakeBody({muzzle.x + 6, muzzle.y}, "Limb").gameObject()
                                      : Board({muzzle.x + 6, muzzle.y}, {0.04f, 0.6f});
            // The body's box is cut down to the board's size, so both targets are 0.04 thick. At
            // 100 m/s a bullet covers 0.1 in a thousandth of a second, so comparing positions from
            // step to step would miss it.
            target->GetComponent<BoxCollider2D>()->size = {0.04f, 0.6f};
            world.Frames(1);
            gun.Activate();
            // Even the slowest round could cover 30 units in 0.3 s and the target is 6 away. The
            // checks on health and speed below then tell a hit from a round that merely vanished.
            world.Step(0.3f);
            EXPECT_EQ(Count("Bullet"), 0);  // it hit and went
            if (limb) EXPECT_LT(target->GetComponent<LivingBehaviour>()->health, 100);
            else EXPECT_GT(target->GetComponent<Rigidbody2D>()->velocity().x, 0);
            Destroy(&gun.gameObject());
            Destroy(target);
            world.Frames(1);
        }
    }
}

TEST_F(WeaponsTest, AnAmmoBoxTurnsARayPistolIntoAProjectileGunAndIsUsedUp)
{
    struct Case { const char* box; AmmoType ammo; };
    for (Case c : {Case{"AmmoStandart", AmmoType::Standart}, Case{"AmmoExplosive", AmmoType::Explosive},
                   Case{"AmmoFire", AmmoType::Fire}}) {
        SCOPED_TRACE(c.box);
        WeaponBehaviour& gun = Gun("Pistol", {0, 10});
        Spawned box = world.Spawn(c.box, {0, 10.6f});
        box->GetComponent<Rigidbody2D>()->SetVelocity({0, -3});
        // Without gravity the box comes down at a steady 3 units a second, so the half second
        // stepped is enough for 1.5 units and the gap is only 0.6.
        box->GetComponent<Rigidbody2D>()->gravityScale = 0;
        world.Step(0.5f);
        EXPECT_FALSE(box.Alive());
        EXPECT_EQ(gun.shotType, ShotType::Bullet);
        EXPECT_EQ(gun.ammoType, c.ammo);
        gun.Activate();
        // A pistol as spawned casts a ray and leaves no bullet object, so finding one here shows
        // that the box changed the way it shoots.
        EXPECT_EQ(Count("Bullet"), 1);
        world.Step(0.1f);
        Destroy(&gun.gameObject());
        // Leftover rounds are removed because the next case expects to count exactly one.
        for (GameObject* b : GameObject::FindAllByPath("Bullet")) Destroy(b);
        world.Frames(1);
    }
    // A gun whose ammunition cannot change leaves the box alone.
    WeaponBehaviour& gravity = Gun("GravityGun", {0, 10});
    Spawned box = world.Spawn("AmmoStandart", {0, 10.6f});
    box->GetComponent<Rigidbody2D>()->SetVelocity({0, -3});
    world.Step(0.3f);
    EXPECT_TRUE(box.Alive());
    EXPECT_EQ(gravity.shotType, ShotType::Bullet);
}

TEST_F(WeaponsTest, AnImpulseRoundPushesFartherThingsHarder)
{
    WeaponBehaviour& gun = Gun("ImpulseGun", {0, 10});
    const Vector2 muzzle = Vector2(gun.bulletPos->position());
    GameObject* wall = Board({muzzle.x + 3, muzzle.y}, {0.2f, 2});
    wall->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    // Near and Far sit 1.2 above the line of fire, so the round passes under them and bursts at
    // the wall. From the wall's centre they are about 1.6 and 4.2 away. Size and mass are equal,
    // so comparing speeds compares the pushes.
    GameObject* near = Board({muzzle.x + 2, muzzle.y + 1.2f}, {0.3f, 0.3f}, 0, "Near");
    GameObject* far = Board({muzzle.x - 1, muzzle.y + 1.2f}, {0.3f, 0.3f}, 0, "Far");
    world.Frames(1);
    gun.Activate();
    world.Step(1);
    const float vNear = near->GetComponent<Rigidbody2D>()->velocity().magnitude();
    const float vFar = far->GetComponent<Rigidbody2D>()->velocity().magnitude();
    EXPECT_GT(vNear, 0.1f);
    EXPECT_GT(vFar, vNear);
    EXPECT_EQ(Count("ImpulseBullet"), 0);
}

TEST_F(WeaponsTest, AGravityRoundStopsGravityAndASecondGivesBackTheStartingOne)
{
    WeaponBehaviour& gun = Gun("GravityGun", {0, 10});
    const Vector2 muzzle = Vector2(gun.bulletPos->position());
    GameObject* crate = Board({muzzle.x + 2, muzzle.y}, {0.5f, 0.5f}, 0.7f);
    crate->GetComponent<PhysicalObject>()->startGravity = 0.7f;
    auto* body = crate->GetComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;  // stays on the line of fire
    world.Frames(1);
    gun.Activate();
    world.Step(1);
    EXPECT_FLOAT_EQ(body->gravityScale, 0);
    gun.Activate();
    world.Step(1);
    // The starting value is 0.7 and not the usual 1, so a round that merely set gravity back to
    // normal would fail here.
    EXPECT_FLOAT_EQ(body->gravityScale, 0.7f);
}

/// Stands in for the current mission: keeps the named events it hears.
struct HeardMission final : MissionHost {
    std::vector<std::string> values;
    void Report(MissionEvent event, const std::string& name, float, const std::string&) override
    {
        // Other kinds of event are dropped, so the test can compare the whole list without them
        // getting in the way.
        if (event == MissionEvent::Value) values.push_back(name);
    }
};

TEST_F(WeaponsTest, AnActivationRoundSwitchesTheDeviceItHitsAndTellsTheMission)
{
    HeardMission mission;
    // As with the drag tool, the slot points at a local object and has to be reset before the test
    // ends.
    MissionHost::currentMission.Publish(&mission, nullptr);
    WeaponBehaviour& gun = Gun("ActivationGun", {0, 10});
    const Vector2 muzzle = Vector2(gun.bulletPos->position());
    Spawned lamp = world.Spawn("Lamp", {muzzle.x + 2, muzzle.y});
    lamp->GetComponent<Rigidbody2D>()->gravityScale = 0;
    world.Frames(1);
    gun.Activate();
    world.Step(1);
    EXPECT_TRUE(lamp.Get<FlashlightBehaviour>().isEnabled);
    // Comparing the whole list also catches a second report of the same shot, which a search for
    // the name would let through.
    EXPECT_EQ(mission.values, std::vector<std::string>{"Activation gun"});
    MissionHost::currentMission.Reset();
}

TEST_F(WeaponsTest, TheSyringeLauncherLoadsASyringeDroppedOnItAndFiresACopy)
{
    WeaponBehaviour& gun = Gun("SyringeGun", {0, 10});
    // A static launcher neither falls nor moves when the syringe lands on it, so the body placed
    // later from its muzzle position stays in line.
    gun.rb->bodyType = RigidbodyType2D::Static;
    gun.Activate();  // unloaded: nothing
    EXPECT_EQ(gun.shots, 0);
    Spawned syringe = world.Spawn("SyringeBlood", {0.07f, 10.5f});
    world.Step(0.5f);
    ASSERT_TRUE(gun.objectInside);
    ASSERT_TRUE(gun.bullet);
    EXPECT_EQ(gun.bullet->name, "SyringeBlood");
    EXPECT_EQ(gun.indicator->color, Color::green());
    EXPECT_EQ(syringe->layer, 2);

    LivingBehaviour& body = MakeBody({1.5f, Vector2(gun.bulletPos->position()).y});
    // The body starts at 50 so that there is room for its health to rise; the syringe is expected
    // to bring it to about 70.
    body.health = 50;
    body.gameObject().AddComponent<PhysicalObject>()->sharpExposure = true;
    world.Frames(1);
    gun.Activate();
    // The launcher is empty as soon as it has fired: one loaded syringe gives one shot.
    EXPECT_FALSE(gun.bullet);
    world.Step(2.5f);
    EXPECT_FALSE(syringe.Alive());  // the loaded one went, a fresh copy flew
    // Rounding allows for a small drift in health while time runs: 69.6 still passes as 70, but
    // 69.4 does not.
    EXPECT_FLOAT_EQ(std::round(body.health), 70);
}

TEST_F(WeaponsTest, ABulletWhoseTargetGoesInTheSameStepDoesNothingAndLeavesNothing)
{
    WeaponBehaviour& gun = Gun("MachineGun", {0, 10});
    gun.automatic = false;
    const Vector2 muzzle = Vector2(gun.bulletPos->position());
    LivingBehaviour& body = MakeBody({muzzle.x + 1.5f, muzzle.y});
    world.Frames(1);
    gun.Activate();
    // One frame puts the round in flight before its target, 1.5 units ahead, is destroyed.
    world.Frames(1);
    Destroy(&body.gameObject());  // gone in the step the bullet arrives
    world.Step(0.5f);
    // After a full bullet lifetime on top of the half second, no round may be left, even one that
    // found nothing to hit.
    world.Step(WeaponBehaviour::kBulletLifetime);
    EXPECT_EQ(Count("Bullet"), 0);
}

}  // namespace
}  // namespace plinthar::test
