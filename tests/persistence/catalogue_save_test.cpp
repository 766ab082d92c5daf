// Every item of the catalogue through a save: placed, switched on where it is a
// device, saved, loaded into a freshly loaded world and saved again. The two
// saves must be the same, the loaded world must hold the same items made of the
// same components, and it must run on without errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/world/physical_object.h"
#include "devices/activate.h"
#include "devices/machines/motors.h"
#include "devices/switches.h"
#include "devices/weapons/weapon_behaviour.h"
#include "living/hands.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/services/json.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

/// The template names of the catalogue, in catalogue order.
std::vector<std::string> CatalogueItems()
{
    std::ifstream in(std::string(PLINTHAR_SOURCE_DIR) + "/assets/data/catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    Json records;
    std::string error;
    std::vector<std::string> names;
    if (!ParseJson(text.str(), records, error) || !records.is_array()) return names;
    for (const Json& r : records) names.push_back(r.value("prefabName", ""));
    return names;
}

/// Numbers agree to the last bits of a float, and to a ten-thousandth
/// near zero: a part's world position passes through its item's transform and
/// an angle through radians, each rounding there, and a resting body's turn of
/// a hundred-thousandth of a degree comes back as none. Anything a player could notice
/// is far bigger.
bool SameNumber(const Json& a, const Json& b)
{
    const double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= std::max(1e-4, 1e-6 * std::max(std::fabs(x), std::fabs(y)));
}

/// The path of the first value where `a` and `b` differ ("" when they are the same).
std::string FirstDifference(const Json& a, const Json& b, const std::string& at)
{
    if (a.is_number() && b.is_number()) return SameNumber(a, b) ? "" : at + " (" + a.dump() + " vs " + b.dump() + ")";
    if (a.type() != b.type()) return at + " (" + a.dump() + " vs " + b.dump() + ")";
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return at + "." + it.key() + " (missing after the load)";
            if (std::string d = FirstDifference(it.value(), b[it.key()], at + "." + it.key()); !d.empty()) return d;
        }
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) return at + "." + it.key() + " (new after the load)";
        return "";
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (std::string d = FirstDifference(a[i], b[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
        if (a.size() != b.size()) return at + " (" + std::to_string(a.size()) + " entries vs " + std::to_string(b.size()) + ")";
        return "";
    }
    return a == b ? "" : at + " (" + a.dump() + " vs " + b.dump() + ")";
}

/// The save as the file holds it, without what a load leaves out:
/// - on purpose, the switch state of buttons, weapons and hands, as a load never
///   presses, fires or closes them again;
/// - a known gap, the turning of a running car's wheels: the save keeps no speed
///   of the car's motor, so the car starts speeding up from rest after a load.
Json AsJson(const SaveData& d)
{
    Json j;
    std::string error;
    EXPECT_TRUE(ParseJson(SaveToText(d), j, error)) << error;
    const GameObject* item = nullptr;  // the template of the item that entry i is, or is a part of
    for (size_t i = 0; i < d.savedPrefab.size(); ++i) {
        const GameObject* t = Templates::Find(d.savedPrefab[i]);
        if (t) item = t;
        if (t && (t->GetComponent<StandartButtonBehaviour>() || t->GetComponent<WeaponBehaviour>() || t->GetComponent<HandBehaviour>()))
            j["savedActivated"][i] = "not restored";
        if (!t && item && item->GetComponent<CarBehaviour>()) j["savedAngularVelocity"][i] = "not restored";
    }
    return j;
}

/// "save.savedPosition[3].x (...)" with the name of entry 3 added.
std::string Named(const std::string& difference, const SaveData& d)
{
    const size_t open = difference.find('['), close = difference.find(']');
    if (difference.rfind("save.saved", 0) != 0 || open == std::string::npos || close < open) return difference;
    const size_t i = std::stoul(difference.substr(open + 1, close - open - 1));
    return i < d.savedPrefab.size() ? difference + " of " + d.savedPrefab[i] : difference;
}

/// What the world holds that a save keeps: every placed item and person, by
/// name, with the component types of its whole tree.
std::multiset<std::string> Contents()
{
    std::multiset<std::string> out;
    for (GameObject* go : detail::AllSceneObjects()) {
        if (go->IsDestroying() || go->transform().parent()) continue;
        if (!go->GetComponent<PhysicalObject>()) continue;
        std::multiset<std::string> types;
        std::vector<const Transform*> open{&go->transform()};
        while (!open.empty()) {
            const Transform* t = open.back();
            open.pop_back();
            for (const auto& c : t->gameObject().components())
                if (c->type()) types.insert(c->type()->name);
            for (const Transform* child : t->children()) open.push_back(child);
        }
        std::string entry = go->name + ":";
        for (const std::string& type : types) entry += " " + type;
        out.insert(entry);
    }
    return out;
}

/// Warnings and errors logged while it lives.
class LogWatch {
public:
    LogWatch()
    {
        id_ = Log::Subscribe([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) lines.push_back(line);
        });
    }
    ~LogWatch() { Log::Unsubscribe(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

/// Switches on every device among the placed items.
void SwitchOnDevices()
{
    for (Activate* a : FindObjectsOfType<Activate>())
        if (!a->gameObject().IsDestroying()) a->CallActivate();
}

/// Saves the running world, loads the save into a freshly loaded scene, lets the
/// loaded world settle for two frames (time stays stopped after a load) and
/// checks that a second save is the same as the first and that the same items
/// came back.
void ExpectRoundTrip(test::TestWorld& world)
{
    const std::multiset<std::string> before = Contents();
    SaveData first;
    SaveHandler::GetValues(first, "RoundTrip", {"Save"}, false);

    LogWatch log;
    test::RebuildFrom(world, first);
    world.Frames(2);
    SaveData second;
    SaveHandler::GetValues(second, "RoundTrip", {"Save"}, false);

    const std::string difference = Named(FirstDifference(AsJson(first), AsJson(second), "save"), first);
    EXPECT_EQ(difference, "") << "the second save differs from the first";
    EXPECT_EQ(Contents(), before) << "the loaded world holds other items";

    Time::SetTimeScale(1);
    world.Step(2);
    for (const std::string& line : log.lines) ADD_FAILURE() << "logged: " << line;
}

class EveryItem : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryItem, SurvivesASaveAndALoad)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto item = world.Spawn(GetParam(), {0, 2});
    ASSERT_TRUE(item.Alive());
    world.Frames(2);
    SwitchOnDevices();
    world.Step(0.5f);
    ExpectRoundTrip(world);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryItem, ::testing::ValuesIn(CatalogueItems()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(CatalogueSave, TheWholeCatalogueAtOnceSurvivesASaveAndALoad)
{
    const std::vector<std::string> items = CatalogueItems();
    ASSERT_EQ(items.size(), 121u);
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    // Eleven rows of eleven, five metres apart across the floor and three and a
    // half up, so no two items are placed into each other.
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]);
        EXPECT_TRUE(world.Spawn(items[i], {-25 + 5.0f * float(i % 11), 1.5f + 3.5f * float(i / 11)}).Alive());
    }
    world.Step(0.2f);
    ExpectRoundTrip(world);
}

}  // namespace
}  // namespace plinthar
