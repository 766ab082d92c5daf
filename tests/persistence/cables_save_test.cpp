// Cables in a saved world: each kind comes back between the same items, a
// circuit still switches, a weld still holds, a blood cable joins its bag once.
#include <gtest/gtest.h>

#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/switches.h"
#include "living/human_behaviour.h"
#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Both tests capture a world with SaveHandler::GetValues, load it again and look at the cables
// that come back. The first draws cables of four kinds between placed items, compares a second
// capture with the first, and then uses the restored items to see that signal, weld and blood
// connection still work. The second writes the fixed cable entries by hand to control which item
// each end picks. Items are found again by name after a load, as the earlier handles belong to the
// old world; the lookup returns only live root objects, in the order the engine lists them.
std::vector<GameObject*> Named(const std::string& name)
{
    std::vector<GameObject*> out;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->parent() && !t->gameObject().IsDestroying()) out.push_back(&t->gameObject());
    return out;
}

/// A cable of `kind` from `a` to `b` (no second end without `b`), made as the cable tool makes it.
CableEnds* Wire(const char* kind, Transform& a, Transform* b)
{
    GameObject* copy = Instantiate(Templates::Find(kind), Vector3{0, 0, 0}, 0);
    CableEnds* cable = CableEnds::Of(*copy);
    // Each line point is placed before its end is attached, point 0 for end 0 and point 1 for end
    // 1. Without b, neither point 1 nor the second end is touched here.
    cable->lr->SetPosition(0, a.position());
    cable->AttachEnd(0, a);
    if (b) {
        cable->lr->SetPosition(1, b->position());
        cable->AttachEnd(1, *b);
    }
    return cable;
}

void ExpectSamePlaces(const std::vector<Vector3>& got, const std::vector<Vector3>& want, const char* what, float within = 1e-3f)
{
    // The sizes must match before the loop, which indexes both lists by the same i. A failed
    // ASSERT leaves only this helper, so the calling test goes on to its next check. Only x and y
    // are compared.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, within) << what << " " << i;
        EXPECT_NEAR(got[i].y, want[i].y, within) << what << " " << i;
    }
}

bool LampOn(GameObject* lamp) { return lamp->GetComponent<FlashlightBehaviour>()->isEnabled; }

TEST(CablesSave, EveryCableKindComesBackBetweenTheSameItemsAndStillWorks)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto button = world.Spawn("PushButton", {-6, 1});
    auto lampA = world.Spawn("Lamp", {-4, 1});
    auto lampB = world.Spawn("Lamp", {-2, 1});
    auto anchor = world.Spawn("Crate", {1, 5});
    auto hanging = world.Spawn("Crate", {2.5f, 5});
    // With the anchor unable to fall, the other crate stays at height 5 only while the weld
    // carries it, which is what the check after the load relies on.
    anchor.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    auto bag = world.Spawn("BloodBag", {5, 1});
    auto person = world.Spawn("Human", {7, 1.2f});
    world.Frames(1);
    Wire("SignalCable", button->transform(), &lampA->transform());
    Wire("SignalCable", button->transform(), &lampB->transform());
    Wire("SignalCable", lampA->transform(), nullptr);  // let go on nothing
    Wire("FixedCable", anchor->transform(), &hanging->transform());
    Wire("DataCable", lampB->transform(), &anchor->transform());
    HumanBehaviour& human = person.Get<HumanBehaviour>();
    ASSERT_FALSE(human.parts.empty());
    Transform& torso = human.parts[0]->transform();
    Wire("BloodCable", bag->transform(), &torso);
    world.Frames(2);
    // This count of one is the baseline for the restored bag at the end of the test.
    ASSERT_EQ(bag.Get<BloodBagBehaviour>().pipes.size(), 1u);

    SaveData captured;
    SaveHandler::GetValues(captured, "Wired", {"Save"}, false);
    EXPECT_EQ(captured.savedSignalFirstConnection.size(), 2u) << "a cable with an end on nothing is left out";
    EXPECT_EQ(captured.savedFixedFirstConnection.size(), 1u);
    EXPECT_EQ(captured.savedFixedSecondObjectLocalPos.size(), 1u);
    EXPECT_EQ(captured.savedDataFirstConnection.size(), 1u);
    EXPECT_EQ(captured.savedBloodFirstConnection.size(), 1u);
    // The saved position is that of the hanging crate itself, still at the x of 2.5 where it was
    // spawned.
    EXPECT_NEAR(captured.savedFixedSecondObjectPos[0].x, 2.5f, 1e-3);

    test::RebuildFrom(world, captured);
    world.Frames(1);

    SaveData again;
    // The second capture is compared entry by entry with the first, so the cables must also be
    // saved in the same order both times.
    SaveHandler::GetValues(again, "Wired", {"Save"}, false);
    ExpectSamePlaces(again.savedSignalFirstConnection, captured.savedSignalFirstConnection, "signal first");
    ExpectSamePlaces(again.savedSignalSecondObjectPos, captured.savedSignalSecondObjectPos, "signal second item");
    ExpectSamePlaces(again.savedFixedFirstObjectPos, captured.savedFixedFirstObjectPos, "fixed first item");
    ExpectSamePlaces(again.savedFixedSecondConnection, captured.savedFixedSecondConnection, "fixed second");
    ExpectSamePlaces(again.savedFixedSecondObjectLocalPos, captured.savedFixedSecondObjectLocalPos, "fixed second local");
    ExpectSamePlaces(again.savedDataSecondObjectPos, captured.savedDataSecondObjectPos, "data second item");
    // The end on the person hangs on a part that the person lays out again when it
    // starts, after the cables came back: it follows its part by that small step.
    ExpectSamePlaces(again.savedBloodSecondConnection, captured.savedBloodSecondConnection, "blood second", 0.02f);
    ExpectSamePlaces(again.savedBloodFirstObjectPos, captured.savedBloodFirstObjectPos, "blood first item");

    for (const char* kind : {"SignalCable", "DataCable"})
        for (GameObject* go : GameObject::FindAllByPath(kind)) {
            CableEnds* cable = CableEnds::Of(*go);
            ASSERT_TRUE(cable && cable->first && cable->second) << kind;
            // The kind is a plain char pointer, so it is turned into a std::string to compare the
            // text and not the addresses. Only the data cable's ends are checked for the tag.
            if (std::string(kind) == "DataCable") {
                EXPECT_EQ(cable->first->gameObject().tag, "DataConnection");
                EXPECT_EQ(cable->second->gameObject().tag, "DataConnection");
            }
            EXPECT_EQ(cable->first->gameObject().name, "first cable connection");
            EXPECT_EQ(cable->lr->sortingOrder, 0);
        }

    // Time stays stopped after a load, so it is set running before the button, the lamps and the
    // weld are tried.
    Time::SetTimeScale(1);
    const auto buttons = Named("PushButton");
    const auto lamps = Named("Lamp");
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(lamps.size(), 2u);
    // One press has to light both lamps, as a separate signal cable leads from the button to each.
    buttons[0]->GetComponent<Activate>()->CallActivate();
    world.Frames(2);
    EXPECT_TRUE(LampOn(lamps[0]));
    EXPECT_TRUE(LampOn(lamps[1]));

    // The hanging crate stays welded to the one frozen in the air.
    const auto crates = Named("Crate");
    ASSERT_EQ(crates.size(), 2u);
    world.Step(1);
    EXPECT_NEAR(crates[1]->transform().position().y, 5, 0.1) << "the weld holds";
    // The crates were spawned at x 1 and 2.5, hence 1.5. The difference is signed, so it needs the
    // anchor to come first in the list; the other way round it would be -1.5.
    EXPECT_NEAR(crates[1]->transform().position().x - crates[0]->transform().position().x, 1.5f, 0.1);

    // The restored blood cable joined its bag once, as the one drawn had.
    const auto bags = Named("BloodBag");
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0]->GetComponent<BloodBagBehaviour>()->pipes.size(), 1u);
}

TEST(CablesSave, AFixedCableEndFindsItsItemAmongOtherCollidersAndFallsBackToWhatLiesUnderIt)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto a = world.Spawn("Crate", {0, 5});
    auto b = world.Spawn("Crate", {1.5f, 5});
    // Both crates are frozen so that they are still at height 5 when the world is captured.
    a.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    b.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    world.Frames(1);

    SaveData d;
    SaveHandler::GetValues(d, "Weld", {"Save"}, false);
    // The first end sits on a's edge, within 1 m of b too; the second end's item
    // has moved away since, so it takes what lies under it.
    d.savedFixedFirstConnection = {{0.3f, 5, 0}};
    // This position singles out the first crate: it matches that crate's centre exactly, while the
    // other centre lies 1.5 away.
    d.savedFixedFirstObjectPos = {{0, 5, 0}};
    d.savedFixedFirstObjectLocalPos = {{0, 5, 0}};
    d.savedFixedSecondConnection = {{1.5f, 5, 0}};
    // No crate is at (9, 9), so the item can't be found by its saved position. The end itself is
    // at (1.5, 5), the centre of the second crate, which is therefore the one expected.
    d.savedFixedSecondObjectPos = {{9, 9, 0}};
    d.savedFixedSecondObjectLocalPos = {{9, 9, 0}};
    world.world().LoadSceneNow("Ground");
    // Load takes no arguments: the save and the load flag reach it through SaveHandler's shared
    // state, so both are set first, once the fresh scene is in place.
    SaveHandler::data() = d;
    SaveHandler::load() = true;
    SaveHandler::Load();
    const auto cables = GameObject::FindAllByPath("FixedCable");
    ASSERT_EQ(cables.size(), 1u);
    CableEnds* cable = CableEnds::Of(*cables[0]);
    // An attached end is a child of its item, so its parent tells which crate was picked. The
    // crates differ only in x, which makes x enough to tell them apart.
    ASSERT_TRUE(cable->first->parent() && cable->second->parent());
    EXPECT_NEAR(cable->first->parent()->position().x, 0, 1e-4);
    EXPECT_NEAR(cable->second->parent()->position().x, 1.5f, 1e-4);
    // The time scale is global and the load leaves time stopped, so it is set back to normal speed
    // before the test ends.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace plinthar
