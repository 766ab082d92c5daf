// People and items in the real sea: what the water keeps doing to them from
// one step to the next while they float.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/world/physical_object.h"
#include "damage/water_behaviour.h"
#include "living/ragdoll_part.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

// The water thickens the drag of every part of a person in it before each step;
// between steps no part has its own drag given back (only to lose it again).
TEST(SeaCrowd, APersonsPartsInTheWaterKeepTheWatersDragBetweenSteps)
{
    TestWorld world;
    world.world().LoadSceneNow("Sea");
    world.Spawn("Human", {0, 7.5f});
    world.Step(3);
    int wet = 0;
    for (GameObject* go : detail::AllSceneObjects()) {
        auto* part = go->GetComponent<RagdollPart>();
        auto* physical = go->GetComponent<PhysicalObject>();
        if (!part || !physical || !physical->sumberged) continue;
        ++wet;
        const Rigidbody2D& body = *go->GetComponent<Rigidbody2D>();
        EXPECT_GE(body.drag, 3.5f) << go->name;
        EXPECT_EQ(body.angularDrag, body.drag) << go->name;
    }
    EXPECT_GE(wet, 10);
}

/// The splash objects in the scene, shown or put away.
std::vector<GameObject*> Splashes()
{
    std::vector<GameObject*> out;
    for (GameObject* go : detail::AllSceneObjects())
        if (go->name == "Splash" && !go->IsDestroying()) out.push_back(go);
    return out;
}

/// A water zone with the game's splash and a crate-like body to dip into it.
struct Pool {
    TestWorld world;
    WaterBehaviour* water = nullptr;
    Collider2D* dipped = nullptr;
    Pool()
    {
        GameObject* zone = GameObject::Create("Water");
        zone->transform().SetPosition({500, 500});  // far off: only the dips below go in
        zone->AddComponent<BoxCollider2D>()->isTrigger = true;
        water = zone->AddComponent<WaterBehaviour>();
        water->splash = Templates::Find("Splash");
        GameObject* body = GameObject::Create("Body");
        body->transform().SetPosition({0, 50});
        body->AddComponent<Rigidbody2D>();
        dipped = body->AddComponent<BoxCollider2D>();
        body->AddComponent<PhysicalObject>();
        world.Frames(1);
    }
    void Dip(Vector2 at)
    {
        dipped->transform().SetPosition({at.x, at.y, 0});
        water->OnTriggerEnter2D(*dipped);
        water->OnTriggerExit2D(*dipped);
    }
};

// A body bobbing at the surface splashes each time it goes in: a splash that has
// finished showing is shown again where the next one happens, drops and all.
TEST(SeaCrowd, AFinishedSplashIsShownAgainAtTheNextEntry)
{
    Pool pool;
    pool.Dip({0, 0});
    ASSERT_EQ(Splashes().size(), 1u);
    pool.world.Step(0.6f);
    pool.Dip({3, 1});  // the first is still showing: a second one
    EXPECT_EQ(Splashes().size(), 2u);

    pool.world.Step(WaterBehaviour::kSplashSeconds);  // both done: put away, out of sight
    for (GameObject* s : Splashes()) EXPECT_FALSE(s->activeInHierarchy());
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Debris").empty()) << "nothing finished is left to save";

    pool.Dip({-4, 2});
    pool.world.Frames(2);
    std::vector<GameObject*> shown;
    for (GameObject* s : Splashes())
        if (s->activeInHierarchy()) shown.push_back(s);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Splashes().size(), 2u) << "no new object for it";
    EXPECT_NEAR(shown[0]->transform().position().x, -4, 1e-4f);
    EXPECT_NEAR(shown[0]->transform().position().y, 2, 1e-4f);
    EXPECT_GT(shown[0]->GetComponent<ParticleSystem>()->particleCount(), 0);
}

// A crowd dropped in at once makes a splash for every body; once they have all
// finished only a few are kept for later, and none of them shows.
TEST(SeaCrowd, AfterABurstOfSplashesOnlyAFewAreKept)
{
    Pool pool;
    for (int i = 0; i < 40; ++i) pool.Dip({float(i), 0});
    EXPECT_EQ(Splashes().size(), 40u);
    pool.world.Step(WaterBehaviour::kSplashSeconds + 0.1f);
    EXPECT_EQ(Splashes().size(), WaterBehaviour::kSpareSplashes);
    for (GameObject* s : Splashes()) EXPECT_FALSE(s->activeInHierarchy());
}

// The water keeps count of a crowd: bodies removed in it, and the others leaving
// in any order, each leaving body alone is let out.
TEST(SeaCrowd, EachBodyOfACrowdLeavesOnItsOwnAfterSomeWereRemovedInTheWater)
{
    Pool pool;
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("Swimmer");
        go->transform().SetPosition({float(i) * 3, 50});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>();
        go->AddComponent<CircleCollider2D>();  // two colliders: out only once both are
        go->AddComponent<PhysicalObject>();
        bodies.push_back(go);
    }
    pool.world.Frames(1);
    auto enter = [&](int i) {
        for (Collider2D* c : bodies[size_t(i)]->GetComponents<Collider2D>()) pool.water->OnTriggerEnter2D(*c);
    };
    for (int i = 0; i < 8; ++i) enter(i);
    Destroy(bodies[1]);
    Destroy(bodies[4]);
    pool.world.Frames(60);  // past a look for the removed ones
    enter(8);
    enter(9);
    const int kept[] = {0, 2, 3, 5, 6, 7, 8, 9};
    std::vector<int> out;
    for (int i : {7, 0, 9, 5, 2, 6, 8, 3}) {
        SCOPED_TRACE(i);
        const std::vector<Collider2D*> colliders = bodies[size_t(i)]->GetComponents<Collider2D>();
        pool.water->OnTriggerExit2D(*colliders[0]);
        EXPECT_TRUE(bodies[size_t(i)]->GetComponent<PhysicalObject>()->sumberged);
        pool.water->OnTriggerExit2D(*colliders[1]);
        out.push_back(i);
        for (int j : kept) {
            const bool left = std::find(out.begin(), out.end(), j) != out.end();
            EXPECT_EQ(bodies[size_t(j)]->GetComponent<PhysicalObject>()->sumberged, !left) << j;
        }
    }
    EXPECT_EQ(Log::errorCount(), 0);
}

}  // namespace
}  // namespace plinthar::test
