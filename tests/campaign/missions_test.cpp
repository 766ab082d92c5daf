// Missions: how each kind counts the world's reports, the manager walking the
// list in order with the count kept between runs, and a mission completed by
// placements and device switches as the player makes them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "campaign/missions.h"
#include "catalogue/spawner.h"
#include "damage/destruction_behaviour.h"
#include "devices/explosives/explosives.h"
#include "devices/activate.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/services/files.h"
#include "platform/services/json.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Sets only the kind and the target; the rest keeps its defaults, so a test adds just the fields
// its mission depends on.
Mission Make(MissionType type, float target)
{
    Mission m;
    m.type = type;
    m.targetFloat = target;
    return m;
}

// Runs each mission through a list of reports and compares the final progress and completion. A
// new rule needs only a new row, with the mission prepared above the table.
TEST(Mission, EachKindCountsItsOwnReportsByTheTable)
{
    // One report as the world would send it. The last field names the second party where there is
    // one, such as the wearer of a cloth.
    struct Report { MissionEvent event; const char* name; float amount; const char* other; };
    struct Case {
        const char* what;
        Mission mission;
        std::vector<Report> reports;
        float progress;
        bool complete;
    };
    // Takes the mission by value, lets the lambda change that copy and returns it, so every
    // prepared mission can be const.
    auto with = [](Mission m, auto f) { f(m); return m; };
    // Each pin is worth 10 points, so three reports bring the progress to the target of 30.
    const Mission pins = with(Make(MissionType::reachValue, 30), [](Mission& m) { m.otherType = "Pin"; });
    // This event completes only on an exact hit. After the four reports the progress stands at 30,
    // already past the target of 25, and the mission stays open.
    const Mission gun25 = with(Make(MissionType::reachValue, 25), [](Mission& m) { m.otherType = "Activation gun"; });
    const Mission crates = with(Make(MissionType::instantiate, 2), [](Mission& m) {
        m.isSpecificItem = true;
        m.specificItem = "Crate";
    });
    // Fire damage is multiplied by 50: 1.5 gives 75 of the 100 needed. The 9 points of physical
    // damage that follow add nothing, as the mission names the other kind.
    const Mission fire = with(Make(MissionType::damageEntity, 100), [](Mission& m) { m.damage = damageType::fireDamage; });
    const Mission button = with(Make(MissionType::Activate, 2), [](Mission& m) {
        m.isSpecificActivatingItem = true;
        m.specificActivatingItem = activateType::button;
    });
    // Both the cloth and the wearer must match. The helmet on the Android leaves the progress at
    // 0, and the one on the Human makes it 1.
    const Mission dress = with(Make(MissionType::dress, 1), [](Mission& m) {
        m.specificItem = "Helmet";
        m.EntityForDress = "Human";
    });
    // Progress is the speed divided by three, but completion compares the speed itself with the
    // target. A report of 121 gives a progress of about 40.3 and still completes a target of 120.
    const Mission speed = with(Make(MissionType::reachValue, 120), [](Mission& m) { m.otherType = "Speedometer"; });
    // The tool fields replace the event name here. Each fixed cable counts 10, so two of them
    // reach 20.
    const Mission cable = with(Make(MissionType::reachValue, 20), [](Mission& m) {
        m.toolMission = true;
        m.toolType = ToolType::fixedCable;
    });
    const Case cases[] = {
        {"three pins complete a target of 30", pins,
         {{MissionEvent::Value, "Pin", 0, ""}, {MissionEvent::Value, "Pin", 0, ""}, {MissionEvent::Value, "Pin", 0, ""}}, 30, true},
        {"another named event does not count", pins, {{MissionEvent::Value, "Plate break", 0, ""}}, 0, false},
        {"a step past the target never completes an equal rule", gun25,
         {{MissionEvent::Value, "Activation gun", 0, ""}, {MissionEvent::Value, "Activation gun", 0, ""},
          {MissionEvent::Value, "Activation gun", 0, ""}, {MissionEvent::Value, "Activation gun", 0, ""}}, 30, false},
        {"only the named item is counted", crates,
         {{MissionEvent::Spawned, "Barrel", 0, ""}, {MissionEvent::Spawned, "Crate", 0, ""}, {MissionEvent::Spawned, "Crate", 0, ""}}, 2,
         true},
        {"fire damage counts fifty times", fire, {{MissionEvent::FireDamage, "Crate", 1.5f, ""}, {MissionEvent::PhysicalDamage, "Crate", 9, ""}},
         75, false},
        {"a pressure-button mission ignores taps", button,
         {{MissionEvent::Tapped, "Lamp", 0, ""}, {MissionEvent::ButtonPressed, "PressureButton", 0, ""},
          {MissionEvent::ButtonPressed, "PressureButton", 0, ""}}, 2, true},
        {"dressing needs the cloth on the right wearer", dress,
         {{MissionEvent::Dressed, "Helmet", 0, "Android"}, {MissionEvent::Dressed, "Helmet", 0, "Human"}}, 1, true},
        {"the speedometer shows the speed over three and completes at the target", speed,
         {{MissionEvent::Value, "Speedometer", 90, ""}, {MissionEvent::Value, "Speedometer", 121, ""}}, 121.f / 3, true},
        {"fixed cables drawn with the tool", cable, {{MissionEvent::Value, "Fixed cable", 0, ""}, {MissionEvent::Value, "Fixed cable", 0, ""}},
         20, true},
        {"the closing mission never completes", Make(MissionType::end, 1), {{MissionEvent::Saved, "", 0, ""}}, 0, false},
        {"a height below the target changes nothing", Make(MissionType::reachHeight, 10), {{MissionEvent::Height, "Ball", 9.9f, ""}}, 0,
         false},
        {"reaching the height completes", Make(MissionType::reachHeight, 10), {{MissionEvent::Height, "Ball", 10, ""}}, 0, true},
        {"a placing mission ignores heights", crates, {{MissionEvent::Height, "Crate", 99, ""}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, so each case starts from the untouched mission of its row, also where
        // several rows share one.
        Mission m = c.mission;
        for (const Report& r : c.reports) {
            const bool heard = m.Hears(r.event);
            const bool changed = m.Apply(r.event, r.name, r.amount, r.other);
            // Whatever changes a mission must also be something it says it hears. A sender may
            // then ask Hears first and drop a report without losing progress. The reverse is
            // allowed: a report that is heard may change nothing, such as a height of 9.9 against
            // a target of 10.
            EXPECT_TRUE(heard || !changed) << "a report the mission does not hear changed it";
        }
        EXPECT_FLOAT_EQ(m.missionProgress, c.progress);
        EXPECT_EQ(m.isComplete, c.complete);
    }
    // Progress shown: a percentage of the target, the speedometer's own figure.
    Mission shown = speed;
    shown.missionProgress = 40;
    // The speedometer's figure is shown as it is: 40 stays 40, although it is only a third of the
    // target of 120. The pins below show the usual rule, where 15 of 30 is 50 percent.
    EXPECT_FLOAT_EQ(shown.Percent(), 40);
    Mission half = pins;
    half.missionProgress = 15;
    EXPECT_FLOAT_EQ(half.Percent(), 50);
}

// A sandbox world whose mission list is `json`.
struct MissionWorld {
    test::TestWorld tw;
    explicit MissionWorld(const std::string& json, bool firstRun = false)
    {
        // The list is written into the test world's own data folder, so the shipped file stays
        // untouched. It is read in before Load brings up the scene, so that the manager starts
        // with it.
        const std::string file = tw.dataDir() + "/missions.json";
        Files::WriteBytes(file, json.data(), json.size());
        LoadMissions(file);
        // Without this mark the manager takes the start for the first run and begins from nothing,
        // which would wipe a count that a test has stored beforehand.
        if (!firstRun) PlayerPrefs::SetInt(MissionManager::kFirstStartKey, 1);
    }
    // The mission list is shared by the whole program, so the default list is read in again for
    // the tests that follow.
    ~MissionWorld() { LoadMissions(); }
    MissionManager& Load(const std::string& scene = "Ground")
    {
        tw.world().LoadSceneNow(scene);
        tw.Frames(2);
        MissionManager* m = MissionManager::Instance;
        // The function returns a reference and so has no way to report a missing manager to its
        // caller; the exception ends the test at this point.
        if (!m) throw std::runtime_error("no mission manager");
        return *m;
    }
};

// Three missions that can be completed and a closing one. The closing mission is left out of the
// total, so the counter reads "0/3" although the list has four entries. Several tests depend on
// these titles, targets and their order.
const char* kThree = R"([
  {"missionTitle": "Place", "missionDescription": "Place three items", "_Type": "instantiate", "targetFloat": 3},
  {"missionTitle": "Lamp", "missionDescription": "Switch a lamp twice", "_Type": "Activate", "targetFloat": 2,
   "isSpecificItem": true, "specificItem": "Lamp"},
  {"missionTitle": "Save", "missionDescription": "Save", "_Type": "save", "targetFloat": 1},
  {"missionTitle": "Done", "missionDescription": "All done", "_Type": "end", "targetFloat": 1}
])";

TEST(MissionManager, PlacementsAndSwitchesCompleteMissionsInOrderAndTheCountIsStored)
{
    MissionWorld w(kThree);
    MissionManager& m = w.Load();
    ASSERT_EQ(m.currentIndex, 0);
    EXPECT_EQ(m.currentMissionTitle->text, "Place");
    EXPECT_EQ(m.missionsCountText.front()->text, "0/3");

    // The spawner's placements report to the current mission.
    Spawner* spawner = Spawner::Instance;
    ASSERT_NE(spawner, nullptr);
    for (int i = 0; i < 3; ++i) {
        spawner->Select(Templates::Find("Crate"), "");
        // Places the crates at x = -2, 0 and 2, far enough apart not to land on one another. The
        // frame after each one gives the report time to arrive.
        ASSERT_TRUE(spawner->SpawnAt({float(i) * 2 - 2, 2}));
        w.tw.Frames(1);
    }
    EXPECT_EQ(m.currentIndex, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(MissionManager::kCompletedKey), 1);
    EXPECT_EQ(m.missionsCountText.front()->text, "1/3");
    EXPECT_TRUE(m.missionCompleteAnim->activeSelf());
    // Runs just past the three seconds for which the completion panel stays open.
    w.tw.Step(3.2f);
    EXPECT_FALSE(m.missionCompleteAnim->activeSelf()) << "the completion panel goes after three seconds";

    // Switching a lamp counts; switching another device does not.
    auto lamp = w.tw.Spawn("Lamp", {0, 1});
    auto button = w.tw.Spawn("PushButton", {2, 1});
    w.tw.Frames(1);
    // The current mission names the Lamp, so switching the push button must leave the progress at
    // 0.
    button.Get<Activate>().CallActivate();
    w.tw.Frames(2);
    EXPECT_FLOAT_EQ(m.current()->missionProgress, 0);
    lamp.Get<Activate>().CallActivate();
    w.tw.Frames(2);
    EXPECT_FLOAT_EQ(m.current()->missionProgress, 1);
    // One of two switches is done, and 1 / 2 is shown as "50%".
    EXPECT_EQ(m.progressPercentText->text, "50%");
    lamp.Get<Activate>().CallActivate();
    w.tw.Frames(2);
    EXPECT_EQ(m.currentIndex, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(MissionManager::kCompletedKey), 2);

    // The closing mission stays current for good.
    m.current()->Complete();
    w.tw.Frames(2);
    EXPECT_EQ(m.currentIndex, 3);
    // Completes the closing mission by force. There is nothing after it, so the index stays at 3,
    // and the stored count stays at 3 as well and does not grow to 4.
    m.current()->Complete();
    w.tw.Frames(2);
    EXPECT_EQ(m.currentIndex, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(MissionManager::kCompletedKey), 3);
}

// Breakables and bombs report what happens to them: a broken plate, any
// breakage and an explosion each complete their mission in turn.
TEST(MissionManager, BreakingAndExplodingCompleteTheirMissions)
{
    MissionWorld w(R"([
  {"missionTitle": "Clumsy", "missionDescription": "Break a plate", "_Type": "reachValue", "targetFloat": 5, "otherType": "Plate break"},
  {"missionTitle": "Demolition", "missionDescription": "Break something", "_Type": "destruction", "targetFloat": 1},
  {"missionTitle": "Boom", "missionDescription": "Set off a bomb", "_Type": "Explosive", "targetFloat": 1},
  {"missionTitle": "Done", "missionDescription": "All done", "_Type": "end", "targetFloat": 1}
])");
    MissionManager& m = w.Load();
    auto crate = w.tw.Spawn("Crate", {-3, 1});
    auto plate = w.tw.Spawn("Plate", {0, 1});
    auto dynamite = w.tw.Spawn("Dynamite", {4, 1});
    w.tw.Frames(2);
    // The plate mission is current, so this crate changes nothing. It is not kept for later
    // either: the demolition mission that comes next still needs a breakage of its own.
    crate.Get<DestructionBehaviour>().Destroy();
    w.tw.Frames(2);
    EXPECT_EQ(m.currentIndex, 0) << "a crate is no plate";
    plate.Get<DestructionBehaviour>().Destroy();
    w.tw.Frames(2);
    ASSERT_EQ(m.currentIndex, 1);
    // The first crate is already broken, so the second mission needs a new one. The dynamite has
    // waited untouched since the start.
    auto second = w.tw.Spawn("Crate", {-3, 1});
    w.tw.Frames(2);
    second.Get<DestructionBehaviour>().Destroy();
    w.tw.Frames(2);
    ASSERT_EQ(m.currentIndex, 2);
    // Sets the bomb off directly, so the test does not depend on a fuse or on a hit.
    dynamite.Get<BombBehaviour>().Explosive();
    w.tw.Frames(2);
    EXPECT_EQ(m.currentIndex, 3);
}

// The shipped dressing mission names a cloth and a wearer that exist: a
// medical mask dropped on a person's head completes it.
TEST(MissionManager, AMedicalMaskOnAPersonCompletesTheDressingMission)
{
    MissionWorld w(R"([
  {"missionTitle": "Safety first", "missionDescription": "Mask", "_Type": "dress", "targetFloat": 1, "specificItem": "MedicalMask", "EntityForDress": "Head"},
  {"missionTitle": "Done", "missionDescription": "All done", "_Type": "end", "targetFloat": 1}
])");
    MissionManager& m = w.Load();
    w.tw.Spawn("Human", {0, 1.6f});
    // Gives the person a second to settle before the mask appears above the head and falls onto
    // it. The mission names the body part "Head" as the wearer, not the whole Human.
    w.tw.Step(1);
    w.tw.Spawn("MedicalMask", {0, 3.2f});
    w.tw.Step(1.5f);
    EXPECT_EQ(m.currentIndex, 1);
}

// A pig that floats into the space world's low gravity completes its mission.
TEST(MissionManager, APigInTheSpaceWorldsLowGravityCompletesItsMission)
{
    MissionWorld w(R"([
  {"missionTitle": "Pig in space", "missionDescription": "Float a pig", "_Type": "reachValue", "targetFloat": 100, "otherType": "Pig in space"},
  {"missionTitle": "Done", "missionDescription": "All done", "_Type": "end", "targetFloat": 1}
])");
    MissionManager& m = w.Load("Space");
    // Only the pig is spawned and time passes. The report has to come from the world itself, with
    // no call from the test.
    w.tw.Spawn("Pig", {-8.5f, 5});
    w.tw.Step(1);
    EXPECT_EQ(m.currentIndex, 1);
}

TEST(MissionManager, AnItemHighEnoughCompletesTheHeightMissionWhichAloneHearsHeights)
{
    MissionWorld w(R"([
  {"missionTitle": "High", "missionDescription": "Lift an item", "_Type": "reachHeight", "targetFloat": 20},
  {"missionTitle": "Done", "missionDescription": "All done", "_Type": "end", "targetFloat": 1}
])");
    MissionManager& m = w.Load();
    // The manager answers for its current mission, so heights are of interest only while the
    // height mission is the current one.
    EXPECT_TRUE(m.Hears(MissionEvent::Height));
    // Starts five units above the target of 20, so the crate is still high enough after it has
    // fallen for two frames.
    w.tw.Spawn("Crate", {0, 25});
    w.tw.Frames(2);
    EXPECT_EQ(m.currentIndex, 1);
    EXPECT_FALSE(m.Hears(MissionEvent::Height));
    // The closing mission still hears other reports such as a save, though none of them can
    // complete it.
    EXPECT_TRUE(m.Hears(MissionEvent::Saved));
}

TEST(MissionManager, TheStoredCountPicksTheCurrentMissionAndAResetStartsOver)
{
    MissionWorld w(kThree);
    // Has to be stored before the scene loads, because the manager takes its place in the list
    // from this count when it starts.
    PlayerPrefs::SetInt(MissionManager::kCompletedKey, 2);
    MissionManager& m = w.Load();
    EXPECT_EQ(m.currentIndex, 2);
    EXPECT_EQ(m.currentMissionTitle->text, "Save");
    EXPECT_EQ(m.missionsCountText.front()->text, "2/3");
    // The missions before the current one are marked complete in the shared list, although nothing
    // was done for them in this run.
    EXPECT_TRUE(Missions()[0].isComplete && Missions()[1].isComplete);
    // The list marks done, current and later missions.
    m.missionPopup();
    w.tw.Frames(1);
    int done = 0, locked = 0;
    for (MissionPanel* p : FindObjectsOfType<MissionPanel>(true)) {
        // Adds the flags as 0 or 1, which counts the panels that show the mark.
        done += p->CompletedMission->activeSelf();
        locked += p->CloseMission->activeSelf();
    }
    EXPECT_EQ(done, 2);
    // Of the four missions two are done and one is current, which leaves only the closing mission
    // locked.
    EXPECT_EQ(locked, 1);

    m.ResetConfirmed();
    EXPECT_EQ(PlayerPrefs::GetInt(MissionManager::kCompletedKey), 0);
    // Loading the scene again brings a new manager, so the result is read through a new reference
    // and the old one is not used any more.
    MissionManager& again = w.Load();
    EXPECT_EQ(again.currentIndex, 0);
    EXPECT_FALSE(Missions()[0].isComplete);
}

TEST(MissionManager, TheFirstRunStartsFromNothingAndCampaignLevelsHaveNoMissions)
{
    // Passing true leaves the first start mark unset, so the manager must ignore the count of 2
    // stored below, begin at mission 0 and set the mark itself.
    MissionWorld w(kThree, true);
    PlayerPrefs::SetInt(MissionManager::kCompletedKey, 2);  // left by an older install
    MissionManager& m = w.Load();
    EXPECT_EQ(PlayerPrefs::GetInt(MissionManager::kFirstStartKey), 1);
    EXPECT_EQ(m.currentIndex, 0);
    w.tw.world().LoadSceneNow("Level1");
    w.tw.Frames(2);
    // A campaign level has no manager at all, so code that reaches for the instance has to allow
    // for null.
    EXPECT_EQ(MissionManager::Instance.Get(), nullptr);
}

// Campaign texts by key: language -> phrase.
std::map<std::string, std::map<std::string, std::string>> CampaignWords()
{
    // The path is built from the source folder given at compile time, so the test finds the file
    // from whichever folder it is run.
    std::ifstream in(std::string(PLINTHAR_SOURCE_DIR) + "/assets/i18n/campaign.json");
    std::stringstream text;
    text << in.rdbuf();
    Json j;
    std::string error;
    EXPECT_TRUE(ParseJson(text.str(), j, error)) << error;
    std::map<std::string, std::map<std::string, std::string>> out;
    // Turns the list of words, each with a list of phrases, into a lookup by key and language. If
    // a key and language come twice, the later phrase replaces the earlier one.
    for (const Json& w : j["words"])
        for (const Json& p : w["phrases"]) out[w["key"].get<std::string>()][p["langName"].get<std::string>()] = p["phrase"].get<std::string>();
    return out;
}

TEST(MissionManager, TheShippedListReadsWholeInBothLanguagesAndEndsWithAMissionThatNeverCompletes)
{
    test::TestWorld tw;
    // Called without a path, this reads the default list, the one the test is about.
    LoadMissions();
    const std::vector<Mission>& list = Missions();
    ASSERT_GE(list.size(), 30u);
    // The last entry must be of the kind that never completes, so the player always has a current
    // mission.
    EXPECT_EQ(list.back().type, MissionType::end);
    const auto words = CampaignWords();
    for (const Mission& m : list) {
        SCOPED_TRACE(m.missionTitle);
        // The target is what the shown percentage is measured against, so a zero would leave
        // nothing to divide by.
        EXPECT_GT(m.targetFloat, 0);
        for (const std::string& key : {m.TitleKey(), m.DescriptionKey()}) {
            auto it = words.find(key);
            // Has to end the test when a key is missing, because the lines below read through the
            // iterator.
            ASSERT_NE(it, words.end()) << key;
            // at() throws when the language is missing, so an absent translation fails the test
            // just as an empty one does.
            EXPECT_FALSE(it->second.at("eng").empty());
            EXPECT_FALSE(it->second.at("rus").empty());
        }
    }
}

}  // namespace
}  // namespace plinthar
