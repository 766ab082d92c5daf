// Capturing a running world into a save record and rebuilding it in a fresh scene.
#include <gtest/gtest.h>

#include "core/camera/camera_move.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/test_world.h"
#include "tools/pin.h"
#include "tools/tools_modes.h"

namespace plinthar {
namespace {

// Captures a running world with GetValues, loads the scene afresh, hands the record to SaveHandler
// through its shared data and calls Load. What comes back is compared with the captured numbers
// and with the report, which counts restored items and people and names the templates it lacked.
// Load leaves the time scale at 0, so each test sets it to 1 again, before stepping where physics
// has to run. Named collects the objects of a name that have no parent, so children do not count
// as items.
std::vector<GameObject*> Named(const std::string& name)
{
    std::vector<GameObject*> out;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent()) out.push_back(&t->gameObject());
    return out;
}

TEST(SaveHandler, AFrozenTintedTurnedItemComesBackAsItWas)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto crate = world.Spawn("Crate", {2, 3}, 30);
    crate.Get<SpriteRenderer>().color = Color(1, 0.25f, 0.5f, 1);
    // A static crate does not move, so its place and angle can be compared closely after the load.
    crate.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    crate.Get<Rigidbody2D>().SetGravityScale(0.5f);
    crate->transform().SetLocalScale({1.5f, 1.5f, 1});
    crate->layer = 10;
    crate->tag = "Debris";
    // Spawned second, so the crate is entry 0 of the record and the ball entry 1.
    world.Spawn("Ball", {-1, 4});
    world.Frames(3);

    SaveData captured;
    SaveHandler::GetValues(captured, "Test world", {"Save"}, false);
    EXPECT_EQ(captured.mapName, "Ground");
    EXPECT_EQ(captured.saveName, "Test world");
    ASSERT_EQ(captured.savedPrefab.size(), 2u);
    EXPECT_EQ(captured.savedPrefab[0], "Crate");
    // The arrays run in parallel: entry n of each belongs to item n. One array that skipped an
    // item would shift all later values onto the wrong one.
    for (size_t n : {captured.savedPosition.size(), captured.savedFrozen.size(), captured.savedActivated.size(),
                     captured.savedValueContainer.size(), captured.savedPiston.size()})
        EXPECT_EQ(n, 2u) << "every object-entry array has one entry per item";

    // Through the file, into a freshly loaded world.
    SaveData read;
    std::string error;
    ASSERT_TRUE(SaveFromText(SaveToText(captured), read, error)) << error;
    world.world().LoadSceneNow("Ground");
    SaveHandler::data() = read;
    // Load clears this flag itself, as the check after it shows.
    SaveHandler::load() = true;
    const RestoreReport report = SaveHandler::Load();
    EXPECT_FALSE(SaveHandler::load());
    EXPECT_EQ(Time::timeScale(), 0) << "time waits after a load";
    EXPECT_EQ(report.restoredItems, 2);

    auto crates = Named("Crate");
    ASSERT_EQ(crates.size(), 1u);
    GameObject& back = *crates[0];
    EXPECT_NEAR(back.transform().position().x, captured.savedPosition[0].x, 1e-4);
    EXPECT_NEAR(back.transform().position().y, captured.savedPosition[0].y, 1e-4);
    EXPECT_NEAR(back.transform().rotation(), 30, 1e-3);
    EXPECT_FLOAT_EQ(back.transform().localScale().x, 1.5f);
    EXPECT_EQ(back.GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(back.GetComponent<Rigidbody2D>()->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(back.GetComponent<SpriteRenderer>()->color.g, 0.25f);
    EXPECT_EQ(back.layer, 10);
    EXPECT_EQ(back.tag, "Debris");
    EXPECT_EQ(Named("Ball").size(), 1u);

    // A second capture of the restored world must list the items in the same order with the same
    // values, so saving and loading again does not drift.
    SaveData again;
    SaveHandler::GetValues(again, "Test world", {"Save"}, false);
    EXPECT_EQ(again.savedPrefab, captured.savedPrefab);
    EXPECT_EQ(again.savedFrozen, captured.savedFrozen);
    EXPECT_EQ(again.savedLayer, captured.savedLayer);
    Time::SetTimeScale(1);
}

TEST(SaveHandler, APersonIsOneRecordWithAnEntryPerPartAndComesBack)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto person = world.Spawn("Human", {0, 1.2f});
    world.Step(0.5f);
    // Set after the half second of simulation and straight before the capture, so the number in
    // the record is known exactly.
    person.Get<LivingBehaviour>().health = 61;

    SaveData captured;
    SaveHandler::GetValues(captured, "People", {"Save"}, false);
    EXPECT_TRUE(captured.savedPrefab.empty()) << "parts of people are no object entries";
    ASSERT_EQ(captured.savedAndroidData.size(), 1u);
    const AndroidData& a = captured.savedAndroidData[0];
    EXPECT_EQ(a.prefabName, "Human");
    EXPECT_FLOAT_EQ(a.savedHumanHealth, 61);
    // Read before the scene is loaded again, since the person it is asked of belongs to the old
    // world.
    const size_t parts = person.Get<HumanBehaviour>().parts.size();
    ASSERT_GT(parts, 0u);
    for (size_t n : {a.savedBodyPositions.size(), a.savedJoints.size(), a.savedPartHealth.size(), a.savedBodyClothes.size(),
                     a.savedHandTokens.size(), a.savedBodyBones.size()})
        EXPECT_EQ(n, parts);

    world.world().LoadSceneNow("Ground");
    // The record goes in directly, without the text form, and the load flag is not set; Load
    // restores from the data all the same.
    SaveHandler::data() = captured;
    const RestoreReport report = SaveHandler::Load();
    EXPECT_EQ(report.restoredPersons, 1);
    Time::SetTimeScale(1);
    world.Step(0.1f);
    auto people = FindObjectsOfType<HumanBehaviour>();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_FLOAT_EQ(people[0]->GetComponent<LivingBehaviour>()->health, 61);
    // Wider than the tolerance for the static crate, because the person is simulated for 0.1 s
    // after the load.
    EXPECT_NEAR(people[0]->transform().position().x, a.savedHumanPosition.x, 0.05);
}

TEST(SaveHandler, AnItemThisBuildLacksIsLeftOutAndNamed)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    SaveData d;
    // The unknown item comes first, so the crate is still reached after an entry that was left
    // out.
    d.savedPrefab = {"NoSuchThing", "Crate"};
    d.savedPosition = {{0, 2, 0}, {1, 2, 0}};
    d.savedAndroidData = {AndroidData{}};
    d.savedAndroidData[0].prefabName = "Nobody";
    // A record made by hand has not been through the reader, so the keys it holds are marked as
    // present here.
    d.present = {"savedPrefab", "savedPosition", "savedAndroidData"};
    SaveHandler::data() = d;
    const RestoreReport report = SaveHandler::Load();
    EXPECT_EQ(report.restoredItems, 1);
    // Items and people share one list, here with the missing item before the missing person.
    EXPECT_EQ(report.missingTemplates, (std::vector<std::string>{"NoSuchThing", "Nobody"}));
    EXPECT_EQ(Named("Crate").size(), 1u) << "the rest of the world is restored; short arrays keep the template's values";
    Time::SetTimeScale(1);
}

// A pin is saved by place and kind; loaded, it keeps its kind whatever the tool
// bar says, holds harder, and pins what lies under it again.
TEST(SaveHandler, APinComesBackWithItsKindAndPinsItsItemAgain)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Spawn("Plank", {0, 4});
    // Chosen before the pin is spawned, as the pin takes its kind from the tool bar.
    Tools::pinType = "fixed";
    auto pin = world.Spawn("Pin", {-1, 4});
    world.Frames(2);
    ASSERT_TRUE(pin.Get<Pin>().con);
    // Copied out now, because the placed pin goes with the old scene.
    const float placedForce = pin.Get<Pin>().breakForce;

    SaveData captured;
    SaveHandler::GetValues(captured, "Pinned", {"Save"}, false);
    ASSERT_EQ(captured.savedPinTypes, (std::vector<std::string>{"fixed"}));
    ASSERT_EQ(captured.savedPinPos.size(), 1u);
    EXPECT_NEAR(captured.savedPinPos[0].x, -1, 1e-3);

    SaveData read;
    std::string error;
    ASSERT_TRUE(SaveFromText(SaveToText(captured), read, error)) << error;
    world.world().LoadSceneNow("Ground");
    // Differs from the saved kind on purpose: a loaded pin that asked the tool bar would come back
    // as default.
    Tools::pinType = "default";
    SaveHandler::data() = read;
    SaveHandler::Load();
    Time::SetTimeScale(1);
    // The pin needs running time to connect again, and a full second also gives a plank that is
    // not held time to fall.
    world.Step(1);
    std::vector<Pin*> pins = FindObjectsOfType<Pin>();
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0]->pinType, "fixed");
    EXPECT_TRUE(pins[0]->saveLoaded);
    // A loaded pin is given five times the break force of a placed one.
    EXPECT_FLOAT_EQ(pins[0]->breakForce, placedForce * 5);
    ASSERT_TRUE(pins[0]->con);
    auto planks = Named("Plank");
    ASSERT_EQ(planks.size(), 1u);
    EXPECT_NEAR(planks[0]->transform().position().y, 4, 0.05f) << "the weld holds the plank where it was";
}

}  // namespace
}  // namespace plinthar
