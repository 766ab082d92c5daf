// Explosives and pyrotechnics: arming and countdowns, the blast (push with
// distance, breakables worn down, people torn), chain reactions that end,
// the black hole's pull, the grenade's pin, the mine, the firework and the
// cannon; and an armed bomb and a burning crate kept by a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/world/physical_object.h"
#include "damage/destruction_behaviour.h"
#include "damage/fire.h"
#include "devices/activate.h"
#include "devices/explosives/explosives.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/light2d.h"
#include "platform/render/particle_system.h"
#include "support/sandbox.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

// Counts objects by exact name at any depth, so parts such as a flame or a spray under a device
// are found too. Those already being destroyed are left out.
int CountNamed(const std::string& name)
{
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->gameObject().IsDestroying()) ++n;
    return n;
}

// Every test gets a fresh world with the ground loaded. The time scale is reset in TearDown, which
// also runs when an ASSERT ends a test early, so a changed scale does not reach the next test.
struct Explosives : ::testing::Test {
    TestWorld world;
    void SetUp() override { world.world().LoadSceneNow("Ground"); }
    void TearDown() override { Time::SetTimeScale(1); }
    // The returned reference is good only while the bomb exists. Tests that go on after the blast
    // pass out to get the Spawned handle, whose Alive can still be asked then.
    BombBehaviour& Bomb(const std::string& name, Vector2 at, Spawned* out = nullptr)
    {
        Spawned s = world.Spawn(name, at);
        if (out) *out = s;
        return s.Get<BombBehaviour>();
    }
};

TEST_F(Explosives, CountdownsDynamiteAtZeroAtOnceTimerBombsByWholeSeconds)
{
    // A timer bomb counts in whole seconds and goes off when a full step takes it to zero or
    // below. From 5.5 it shows 5.5, 4.5 and so on to 0.5, then needs one more second, which makes
    // 6; from 5 it shows 5 to 1 and takes 5. Dynamite follows its time exactly and has no shown
    // texts to compare.
    struct Case { const char* bomb; float time; float explodesAfter; std::vector<std::string> shown; } cases[] = {
        {"Dynamite", 0, 0.02f, {}},
        {"Dynamite", 1.5f, 1.5f, {}},
        {"TimerBomb", 5.5f, 6, {"5.5", "4.5", "3.5", "2.5", "1.5", "0.5"}},
        {"TimerBomb", 5, 5, {"5", "4", "3", "2", "1"}},
    };
    float x = -24;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bomb) + " " + std::to_string(c.time));
        Spawned s;
        // Each bomb stands 12 further along, at -12, 0, 12 and 24, away from what the last one
        // left behind.
        BombBehaviour& bomb = Bomb(c.bomb, {x += 12, 0.5f}, &s);
        bomb.time = c.time;
        world.Frames(1);
        bomb.Activate();
        std::vector<std::string> shown;
        float t = 0;
        // Alive is asked before anything else, since the body reads through the bomb reference.
        // The limit of 10 s ends the loop if a bomb never goes off.
        while (s.Alive() && t < 10) {
            // A text is recorded only when it changes, so the many frames of one second give one
            // entry. The final "0" is left out, as the expected lists end before it.
            if (c.bomb == std::string("TimerBomb") && (shown.empty() || shown.back() != bomb.shownTime) && bomb.shownTime != "0")
                shown.push_back(bomb.shownTime);
            world.Frames(1);
            t += 0.02f;
        }
        EXPECT_FALSE(s.Alive());
        // A frame counts as 0.02 s, so the tolerance allows about two frames either way.
        EXPECT_NEAR(t, c.explodesAfter, 0.05f);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

TEST_F(Explosives, TheBlastPushesFartherBodiesHarderBreaksBreakablesAndTearsAPersonApart)
{
    EnsureTestTemplates();
    // The boxes lie on opposite sides, at 1.5 and 3 from the bomb, so the sign of the speed shows
    // the direction and its size the effect of distance. The one at 9 is out of reach.
    auto near = world.Spawn("TestBox", {1.5f, 0.5f});
    auto far = world.Spawn("TestBox", {-3, 0.5f});
    auto glass = world.Spawn("Glass", {0, 1.3f});
    auto person = world.Spawn("Human", {-1.5f, 1.2f});
    auto outside = world.Spawn("TestBox", {9, 0.5f});
    BombBehaviour& bomb = Bomb("Dynamite", {0, 0.3f});
    world.Step(0.5f);
    auto* human = person->GetComponent<HumanBehaviour>();
    ASSERT_TRUE(human);
    bomb.force = 100;  // the boxes stay under a blast's top speed
    // Calling this directly sets the blast off without activation or a countdown.
    bomb.Explosive();
    bomb.Explosive();  // a second call does nothing
    world.Frames(1);
    EXPECT_GT(near.Get<Rigidbody2D>().velocity().x, 0.5f);
    EXPECT_LT(far.Get<Rigidbody2D>().velocity().x, -0.5f);
    // The box at twice the distance must be more than 1.2 times as fast as the nearer one.
    EXPECT_GT(std::fabs(far.Get<Rigidbody2D>().velocity().x), std::fabs(near.Get<Rigidbody2D>().velocity().x) * 1.2f);
    EXPECT_NEAR(outside.Get<Rigidbody2D>().velocity().x, 0, 0.01f);
    world.Frames(2);
    // Two calls were made, but there is one explosion object.
    EXPECT_EQ(CountNamed("Explosion"), 1);
    // The flash grows where the bomb was, then shrinks away.
    GameObject* flash = GameObject::Find("Flash");
    ASSERT_TRUE(flash);
    // The flash hangs on no parent, so it can stay and grow after the bomb has been removed.
    EXPECT_FALSE(flash->transform().parent());
    const float first = flash->GetComponent<Light2D>()->pointLightOuterRadius;
    world.Frames(3);
    EXPECT_GT(flash->GetComponent<Light2D>()->pointLightOuterRadius, first);
    world.Step(1);
    EXPECT_FALSE(GameObject::Find("Flash"));
    // A power charge beside the glass and the person.
    BombBehaviour& full = Bomb("PowerCharge", {-0.5f, 0.2f});
    world.Frames(1);
    full.Explosive();
    world.Step(2);  // the glass flies up and shatters where it lands
    EXPECT_FALSE(glass.Alive());
    EXPECT_GE(CountNamed("GlassShard"), 1);
    EXPECT_FALSE(human->tornedParts.empty());
    EXPECT_LT(person->GetComponent<LivingBehaviour>()->health, 100);
}

TEST_F(Explosives, AChainOfTwoHundredBombsEndsAndEachExplodesOnce)
{
    // The counter is static and keeps running from test to test, so it is compared with its value
    // at the start.
    const uint64_t before = BombBehaviour::explosions;
    std::vector<Spawned> bombs;
    for (int i = 0; i < 200; ++i) {
        Spawned s;
        // Fifty columns one unit apart and four rows 0.6 apart: bomb 0 is at {-25, 0.5}, bomb 199
        // at {24, 2.3}. Even numbers are grenades, odd ones power charges.
        Bomb(i % 2 ? "PowerCharge" : "Grenade", {-25.f + float(i % 50), 0.5f + float(i / 50) * 0.6f}, &s);
        bombs.push_back(s);
    }
    world.Frames(1);
    bombs[0].Get<BombBehaviour>().Explosive();
    world.Step(0.2f);
    EXPECT_GT(BombBehaviour::explosions - before, 1u);  // the neighbours went 0.1 s later
    world.Step(8);
    // A lower count would mean that the chain broke off, a higher one that some bomb exploded
    // twice.
    EXPECT_EQ(BombBehaviour::explosions - before, 200u);
    for (const Spawned& s : bombs) EXPECT_FALSE(s.Alive());
}

TEST_F(Explosives, ABlackHolePullsEverythingInForFifteenSecondsEvenAPerson)
{
    // The crate and the person start 4 to either side of the hole and at its height, so any pull
    // shows as a distance below 4.
    auto crate = world.Spawn("Crate", {4, 6});
    auto person = world.Spawn("Human", {-4, 6});
    BombBehaviour& hole = Bomb("BlackHole", {0, 6});
    world.Frames(2);
    hole.Explosive();
    world.Step(1);
    GameObject* attractor = GameObject::Find("hole radius");
    ASSERT_TRUE(attractor);
    EXPECT_EQ(attractor->layer, 2);
    EXPECT_LT(std::fabs(crate->transform().position().x), 4);  // pulled towards the centre
    EXPECT_LT(std::fabs(person->transform().position().x), 4);
    // With the second above this makes 16 s, just past the fifteen that the pull lasts.
    world.Step(15);
    EXPECT_FALSE(GameObject::Find("hole radius"));
    EXPECT_TRUE(person.Alive());
}

TEST_F(Explosives, TheGrenadePinFliesOffToTheSideTheGrenadeFaces)
{
    for (float facing : {1.f, -1.f}) {
        SCOPED_TRACE(facing);
        Spawned s;
        BombBehaviour& grenade = Bomb("Grenade", {facing * 5, 3}, &s);
        // A negative x scale mirrors the grenade, which is how it comes to face left.
        s->transform().SetLocalScale({facing, 1, 1});
        // A static body keeps the grenade where it was placed, so the pin's flight can be measured
        // from facing * 5.
        s.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
        // Five seconds are far more than the 0.3 s simulated below, so the grenade does not
        // explode during the check.
        grenade.time = 5;
        world.Frames(1);
        GameObject* pin = grenade.cotter.Get();
        ASSERT_TRUE(pin);
        grenade.Activate();
        world.Step(0.3f);
        // The pin's reference is checked again before the plain pointer taken earlier is used.
        ASSERT_TRUE(grenade.cotter);
        EXPECT_FALSE(pin->transform().parent());
        // Multiplying by facing turns both directions into one check: facing left, the pin must be
        // beyond -5.2, as (-5.2 + 5) * -1 is 0.2.
        EXPECT_GT((pin->transform().position().x - facing * 5) * facing, 0.2f);
        Destroy(&s.object());
        world.Frames(1);
    }
}

TEST_F(Explosives, AMineGoesOffAtATouchAFireworkBurstsHarmlesslyAndABurningBombExplodes)
{
    Spawned mine;
    Bomb("Mine", {-6, 0.1f}, &mine);
    world.Step(0.5f);
    EXPECT_TRUE(mine.Alive());  // lying on the ground does not set it off
    world.Spawn("Brick", {-6, 1.5f});
    world.Step(1.5f);
    EXPECT_FALSE(mine.Alive());

    auto firework = world.Spawn("Firework", {6, 0.4f});
    auto crate = world.Spawn("Crate", {6.8f, 0.5f});
    world.Frames(1);
    firework.Get<Activate>().CallActivate();
    world.Step(1);
    // After one second the firework must still be flying; the burst comes within the next two.
    ASSERT_TRUE(firework.Alive());
    EXPECT_GT(firework->transform().position().y, 2);
    world.Step(2);
    EXPECT_FALSE(firework.Alive());
    EXPECT_EQ(CountNamed("FireworkBurst"), 1);
    // The crate stood 0.8 from the launch and still has its full 250, so neither start nor burst
    // harmed it.
    EXPECT_FLOAT_EQ(crate.Get<DestructionBehaviour>().health, 250);

    Spawned dynamite;
    Bomb("Dynamite", {0, 0.3f}, &dynamite);
    world.Frames(1);
    ASSERT_TRUE(FireDamage::SetAlight(dynamite.object()));
    // No activation is involved: being set alight is enough, and it works within two frames.
    world.Frames(2);
    EXPECT_FALSE(dynamite.Alive());
}

TEST_F(Explosives, TheSmokeOfABlastOnTheGroundRisesAndNeverSinksIntoTheSoil)
{
    Spawned dynamite;
    BombBehaviour& bomb = Bomb("Dynamite", {0, 0.2f}, &dynamite);
    bomb.time = 0;
    world.Frames(2);
    bomb.Activate();
    world.Frames(2);
    ASSERT_FALSE(dynamite.Alive());
    ParticleSystem* smoke = nullptr;
    // Only smoke directly under an "Explosion" object counts; the name "Smoke" alone would not tie
    // it to this blast.
    for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
        if (p->gameObject().name == "Smoke" && p->transform().parent() && p->transform().parent()->gameObject().name == "Explosion") smoke = p;
    ASSERT_NE(smoke, nullptr);
    const float from = smoke->transform().position().y;
    ASSERT_GT(smoke->particleCount(), 0);
    float lowest = from, meanAtEnd = 0;
    for (int frame = 0; frame < 100; ++frame) {  // two seconds: nearly its whole life
        world.Frames(1);
        // The lowest point is followed through every frame, since a brief dip would not show in
        // the final positions. The mean is taken once, from the particles still left at the end.
        for (const auto& p : smoke->particles()) lowest = std::min(lowest, p.position.y);
    }
    ASSERT_GT(smoke->particleCount(), 0);
    for (const auto& p : smoke->particles()) meanAtEnd += p.position.y / float(smoke->particleCount());
    EXPECT_GE(lowest, from - 0.01f);
    EXPECT_GT(meanAtEnd, from + 1) << "the smoke goes up";
}

TEST_F(Explosives, TheFlamesOfABlastStayAboveTheGround)
{
    // The floor's top is y = 0. A bomb lying on it fans its flames upwards, whole pictures above
    // the floor; one bursting higher up lets the flames that reach the floor slide along it.
    const struct { const char* bomb; float y; bool lying; } cases[] = {
        {"Dynamite", 0.2f, true}, {"TimerBomb", 0.3f, true}, {"Mine", 0.1f, true}, {"Grenade", 2, false}};
    // The bombs go to -12, -4, 4 and 12, so their flames stay well apart.
    float x = -20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bomb);
        Spawned s;
        BombBehaviour& bomb = Bomb(c.bomb, {x += 8, c.y}, &s);
        world.Frames(1);
        bomb.Explosive();
        world.Frames(1);
        ParticleSystem* flames = nullptr;
        // Flames of earlier bombs may still exist, so the right system is picked by lying within 1
        // of this bomb's x.
        for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
            if (p->gameObject().name == "Explosion" && std::abs(p->transform().position().x - x) < 1) flames = p;
        ASSERT_NE(flames, nullptr);
        ASSERT_GT(flames->particleCount(), 0);
        float lowest = 1e9f, highest = -1e9f;
        for (int frame = 0; frame < 25; ++frame) {  // the flames' whole life
            // The particles are read before the frame is stepped, so their state right after the
            // blast is included.
            for (const auto& p : flames->particles()) {
                // For a bomb on the floor the lower edge of the picture counts: a particle at 0.3
                // with size 0.4 reaches down to 0.1. For the higher burst only the centre has to
                // stay above the floor.
                lowest = std::min(lowest, p.position.y - (c.lying ? p.size / 2 : 0));
                highest = std::max(highest, p.position.y);
            }
            world.Frames(1);
        }
        EXPECT_GE(lowest, -0.01f);
        EXPECT_GT(highest, c.y + 1) << "the flames still burst out";
    }
}

TEST_F(Explosives, TheCannonPushesOutItsPistonForAMomentAndShootsTheBall)
{
    auto cannon = world.Spawn("Cannon", {0, 0.5f});
    world.Frames(1);
    // A static cannon cannot roll away, so the ball's speed comes from the piston's push.
    cannon.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    auto ball = world.Spawn("CannonBall", {-0.1f, 0.62f});
    world.Frames(2);
    auto& behaviour = cannon.Get<CannonBehaviour>();
    behaviour.Activate();
    // Activate was called directly, so its effect is visible at once, without a frame in between.
    EXPECT_FALSE(behaviour.canShoot);
    EXPECT_TRUE(behaviour.pusher->activeSelf());
    behaviour.Activate();  // ignored while pushing
    world.Step(0.2f);
    EXPECT_GT(ball.Get<Rigidbody2D>().velocity().x, 3);
    // After 0.9 s in all, the piston is in again and the cannon ready for another shot.
    world.Step(0.7f);
    EXPECT_TRUE(behaviour.canShoot);
    EXPECT_FALSE(behaviour.pusher->activeSelf());
}

TEST_F(Explosives, ASaveKeepsAnArmedBombBreakableHealthAndAFire)
{
    auto bomb = world.Spawn("TimerBomb", {-4, 0.5f});
    auto crate = world.Spawn("Crate", {4, 0.5f});
    // Every other device of the family comes back too; the extinguisher was spraying.
    const std::vector<std::string> others = {"Dynamite", "Grenade", "Mine", "PowerCharge", "BlackHole", "Firework", "Cannon", "CannonBall"};
    // These stand 2.5 apart from -24 to -6.5, clear of the timer bomb at -4.
    for (size_t i = 0; i < others.size(); ++i) world.Spawn(others[i], {-24.f + 2.5f * float(i), 0.5f});
    auto extinguisher = world.Spawn("Extinguisher", {12, 0.4f});
    world.Frames(1);
    bomb.Get<Activate>().CallActivate();
    extinguisher.Get<Activate>().CallActivate();
    // 120 differs from the 250 of an undamaged crate, so it can only be found again if the save
    // kept it.
    crate.Get<DestructionBehaviour>().health = 120;
    crate.Get<FireDamage>().Damage();
    world.Step(1.6f);
    // The count must still be running at the capture; a bomb that had already gone off could not
    // come back armed.
    ASSERT_TRUE(bomb.Get<BombBehaviour>().isEnabled);
    ASSERT_TRUE(crate.Get<FireDamage>().fireSpawned);
    // Taken right before the capture, because the saved fire has to match this very value.
    const float fireHealth = crate.Get<FireDamage>().health;

    SaveData captured;
    SaveHandler::GetValues(captured, "Bombs", {"Save"}, false);
    RebuildFrom(world, captured);
    Time::SetTimeScale(1);
    world.Frames(3);
    auto* bombBack = FindObjectOfType<BombBehaviour>();
    auto* crateBack = FindObjectOfType<DestructionBehaviour>();
    ASSERT_TRUE(bombBack && crateBack);
    EXPECT_TRUE(bombBack->isEnabled);  // re-armed: its count starts again
    EXPECT_FLOAT_EQ(crateBack->health, 120);
    auto* fireBack = crateBack->gameObject().GetComponent<FireDamage>();
    ASSERT_TRUE(fireBack);
    EXPECT_FLOAT_EQ(fireBack->health, fireHealth);
    EXPECT_TRUE(crateBack->gameObject().GetComponent<PhysicalObject>()->fireSpawned);
    // One flame, not a restored one plus another lit anew.
    EXPECT_EQ(CountNamed("Flame"), 1);
    for (const std::string& name : others) EXPECT_EQ(CountNamed(name), 1) << name;
    EXPECT_EQ(CountNamed("Spray"), 1);  // switched on again
}

}  // namespace
}  // namespace plinthar::test
