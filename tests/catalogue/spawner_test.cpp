// Placing items: tap mode, drag mode, presses over the catalogue, the camera,
// the undo list and the instantiate mission.
#include <gtest/gtest.h>

#include "catalogue/cell.h"
#include "catalogue/description_manager.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "core/world/game_hooks.h"
#include "support/player.h"
#include "support/sandbox.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace plinthar {
namespace {

using test::Named;
using test::Tap;

// Places items by taps, drags and direct SpawnAt calls, and checks what appears in the scene, what
// the spawner lists for undo, and what the camera, the description and the mission are told. A
// placement needs a selection first, made by a cell's button or by Select, and uses it up. The
// camera and mission hosts here publish themselves when built and withdraw when destroyed, so each
// has to be alive while the spawner acts.
struct CameraProbe final : CameraHost {
    bool moving = true;
    CameraProbe() { instance.Publish(this); }
    ~CameraProbe() override { instance.Reset(); }
    void SetMovementEnabled(bool on) override { moving = on; }
};

// Members are built in the order declared, and that order matters: the world must exist before the
// sandbox is made in it, and the sandbox takes the address of the records. The one frame lets the
// cells be built before a test asks for them.
struct Fixture {
    test::TestWorld tw;
    std::vector<Item> records{test::Record("TestBox"), test::Record("TestBall")};
    test::Sandbox s;
    explicit Fixture(int mode) : s(test::MakeSandbox(WorldType::Ground, &records, mode)) { tw.Frames(1); }
    Cell& cell(size_t i) { return *s.inventory->CellOf(i); }
};

TEST(Spawner, TapModePlacesOnePressAfterEveryTapOnACell)
{
    Fixture f(0);
    f.cell(0).button->Press();
    EXPECT_EQ(f.s.spawner->selectedObject.Get(), Templates::Find("TestBox"));
    Tap(f.tw, {2, 1});
    auto boxes = Named("TestBox");
    ASSERT_EQ(boxes.size(), 1u);  // named exactly like the template
    EXPECT_NEAR(boxes[0]->transform().position().x, 2, 1e-4f);
    // Placing clears the selection, which is why the next press has nothing to place.
    EXPECT_FALSE(f.s.spawner->selectedObject);

    Tap(f.tw, {4, 1});
    EXPECT_EQ(Named("TestBox").size(), 1u);  // a second press needs a new tap

    f.cell(1).button->Press();
    Tap(f.tw, {4, 1});
    EXPECT_EQ(Named("TestBall").size(), 1u);
    EXPECT_EQ(f.s.spawner->spawned.size(), 2u);
}

TEST(Spawner, APressOverTheCatalogueNeverPlaces)
{
    Fixture f(0);
    f.cell(0).button->Press();
    // Tap takes a point in the world, so the cell's centre on screen is turned back into one.
    Vector2 overPanel = Input::ScreenToWorld(f.cell(0).GetComponent<RectTransform>()->ScreenRect().center());
    Tap(f.tw, overPanel);
    EXPECT_TRUE(Named("TestBox").empty());
    EXPECT_TRUE(f.s.spawner->selectedObject);  // still chosen
}

TEST(Spawner, DragModePlacesWhereThePointerIsReleased)
{
    Fixture f(1);
    CameraProbe camera;
    UISystem* ui = UISystem::Current();
    ASSERT_TRUE(ui);
    ui->Layout();
    const int finger = -7;
    Vector2 start = f.cell(1).GetComponent<RectTransform>()->ScreenRect().center();
    Vector2 end = Input::WorldToScreen({3, 2});
    ui->PointerMove(finger, start);
    ui->PointerDown(finger, start);
    // The drag is made in parts, a short move and then half the way, so that the preview, the
    // camera and the description can be checked before the release.
    ui->PointerMove(finger, start + Vector2{30, 0});
    ui->PointerMove(finger, Vector2::Lerp(start, end, 0.5f));
    auto previews = Named("Preview");
    ASSERT_EQ(previews.size(), 1u);
    auto* r = previews[0]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(r->sortingOrder, 100);
    EXPECT_FLOAT_EQ(r->color.a, 0.8f);
    EXPECT_EQ(previews[0]->transform().localScale(), Templates::Find("TestBall")->transform().localScale());
    EXPECT_FALSE(camera.moving);
    EXPECT_NE(DescriptionManager::Instance->shownText(), "");
    ui->PointerMove(finger, end);
    ui->PointerUp(finger, end);
    ui->PointerGone(finger);

    // No frame has run since the release, so the item must be placed within the pointer calls
    // themselves. The preview is given one frame to go.
    auto balls = Named("TestBall");
    ASSERT_EQ(balls.size(), 1u);
    // The point went from world to screen and back, hence the wider tolerance than for a plain
    // tap.
    EXPECT_NEAR(balls[0]->transform().position().x, 3, 0.02f);
    EXPECT_NEAR(balls[0]->transform().position().y, 2, 0.02f);
    EXPECT_TRUE(camera.moving);
    EXPECT_EQ(DescriptionManager::Instance->shownText(), "");
    f.tw.Frames(1);
    EXPECT_TRUE(Named("Preview").empty());
    EXPECT_EQ(f.s.spawner->spawned.size(), 1u);
}

TEST(Spawner, CameraStopsFromSelectionUntilATenthOfASecondAfterPlacing)
{
    for (GameType game : {GameType::Sandbox, GameType::Campaign}) {
        SCOPED_TRACE(int(game));
        // Each game type gets a new world. The probe is declared after the fixture and so
        // withdraws before that world is torn down.
        Fixture f(0);
        f.s.world->gameType = game;
        CameraProbe camera;
        f.cell(0).button->Press();
        EXPECT_FALSE(camera.moving);
        f.s.spawner->SpawnAt({1, 1});
        // Two steps of 0.06 s fall on either side of the tenth of a second: at 0.06 the camera
        // still stands, at 0.12 it may move again.
        f.tw.Step(0.06f);
        EXPECT_FALSE(camera.moving);
        f.tw.Step(0.06f);
        // In a campaign the spawner does not give the camera back, even after the delay.
        EXPECT_EQ(camera.moving, game == GameType::Sandbox);
    }
}

TEST(Spawner, UndoRemovesTheLastPlacementAndEveryEmptyEntry)
{
    Fixture f(0);
    // Every placement uses up the selection, so the template is chosen again each time.
    auto place = [&](const char* name, Vector2 at) {
        f.s.spawner->Select(Templates::Find(name), "");
        return f.s.spawner->SpawnAt(at);
    };

    // An empty list: nothing happens.
    f.s.spawner->Undo();
    EXPECT_TRUE(f.s.spawner->spawned.empty());

    GameObject* a = place("TestBox", {0, 0});
    GameObject* empty = GameObject::Create("Empty");
    // A bare object is put into the list by hand between two real placements, giving box, empty,
    // ball. One undo takes the ball and the empty entry and leaves the box.
    f.s.spawner->spawned.emplace_back(empty);
    GameObject* b = place("TestBall", {2, 0});
    ASSERT_EQ(f.s.spawner->spawned.size(), 3u);

    Input::InjectKey("Z", true);
    f.tw.Frames(1);
    // The key is let go and a frame run, so that the next press counts as a new one.
    Input::InjectKey("Z", false);
    f.tw.Frames(1);
    EXPECT_TRUE(Named("TestBall").empty());
    EXPECT_TRUE(Named("Empty").empty());
    ASSERT_EQ(f.s.spawner->spawned.size(), 1u);
    EXPECT_EQ(f.s.spawner->spawned[0].Get(), a);
    (void)b;

    // While undo is not allowed the key does nothing.
    Spawner::canDelete = false;
    Input::InjectKey("Z", true);
    f.tw.Frames(1);
    Input::InjectKey("Z", false);
    f.tw.Frames(1);
    EXPECT_EQ(Named("TestBox").size(), 1u);
    // The flag is static and would otherwise stay off for the tests that follow.
    Spawner::canDelete = true;

    // An entry destroyed by other means has left the list already.
    Destroy(a);
    f.tw.Frames(1);
    EXPECT_TRUE(f.s.spawner->spawned.empty());
    // Undo on the emptied list has nothing to remove and just has to return.
    f.s.spawner->Undo();
}

TEST(Spawner, UndoOfAPinOrCableGoesThroughItsHandler)
{
    Fixture f(0);
    GameObject* end1 = GameObject::Create("CableEnd");
    GameObject* end2 = GameObject::Create("CableEnd");
    GameObject* cable = GameObject::Create("SignalCable");
    // Weak links rather than plain pointers, as the ends are looked up again when the handler
    // runs.
    Ref<GameObject> r1(end1), r2(end2);
    int handled = 0;
    Spawner::undoHandlers.push_back([&](GameObject& e) {
        // False means the entry is not this handler's and leaves it to the spawner.
        if (e.name != "SignalCable") return false;
        ++handled;
        Destroy(r1.Get());
        Destroy(r2.Get());
        // The handler destroys the two ends but not the cable itself; the spawner removes the
        // entry, as the empty SignalCable list below shows.
        return true;
    });
    f.s.spawner->spawned.emplace_back(cable);
    f.s.spawner->Undo();
    f.tw.Frames(1);
    // The handler holds references to this test's locals and the list is static, so it must be
    // emptied before the test returns.
    Spawner::undoHandlers.clear();
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(Named("SignalCable").empty());
    EXPECT_TRUE(Named("CableEnd").empty());
}

// Records what the world reports; the campaign's missions decide what counts.
struct ReportedEvents final : MissionHost {
    // Events are kept in the order they arrive; the number and the last string of a report are
    // dropped.
    std::vector<std::pair<MissionEvent, std::string>> events;
    ReportedEvents() { currentMission.Publish(this); }
    ~ReportedEvents() override { currentMission.Reset(); }
    void Report(MissionEvent e, const std::string& name, float, const std::string&) override { events.emplace_back(e, name); }
    int Count(MissionEvent e, const std::string& name) const
    {
        int n = 0;
        // The comparison is added as 0 or 1, so n grows by one for each event where both kind and
        // name match.
        for (const auto& [k, v] : events) n += k == e && v == name;
        return n;
    }
};

TEST(Spawner, EveryPlacementIsReportedToTheMissionByItsTemplateName)
{
    Fixture f(0);
    ReportedEvents m;
    f.s.spawner->Select(Templates::Find("TestBall"), "");
    ASSERT_TRUE(f.s.spawner->SpawnAt({0, 0}));
    f.s.spawner->Select(Templates::Find("TestBox"), "");
    ASSERT_TRUE(f.s.spawner->SpawnAt({2, 0}));
    EXPECT_EQ(m.Count(MissionEvent::Spawned, "TestBall"), 1);
    EXPECT_EQ(m.Count(MissionEvent::Spawned, "TestBox"), 1);
    // A press with nothing chosen places nothing and reports nothing.
    EXPECT_FALSE(f.s.spawner->SpawnAt({0, 0}));
    // The total is checked as well, since a report under another name or kind would slip past
    // Count.
    EXPECT_EQ(m.events.size(), 2u);
}

TEST(Spawner, SelectionShowsTheDescriptionAndPlacingHidesIt)
{
    Fixture f(0);
    f.records[0].itemDescription = "";
    // The text is changed after the cells were built and still appears, so a press reads the
    // inventory's item at that moment.
    f.s.inventory->items[0].itemDescription = "A wooden box.";
    f.cell(0).button->Press();
    EXPECT_EQ(DescriptionManager::Instance->shownText(), "A wooden box.");  // the key has no translation yet
    // The label gets the key together with the plain text, and shows the text while the key has no
    // translation.
    EXPECT_EQ(DescriptionManager::Instance->text->localizationKey, "item_TestBox");
    f.s.spawner->SpawnAt({0, 0});
    EXPECT_EQ(DescriptionManager::Instance->shownText(), "");
}

}  // namespace
}  // namespace plinthar

namespace plinthar {
namespace {

TEST(Spawner, InACampaignAPressOnTheGroundPlacesNothing)
{
    Fixture f(0);
    f.s.world->gameType = GameType::Campaign;
    f.tw.Spawn("TestFloor", {0, -2});
    f.tw.Frames(1);
    f.cell(0).button->Press();
    Tap(f.tw, {2, -2});  // on the floor
    EXPECT_TRUE(Named("TestBox").empty());
    // The refused press did not use up the selection, so this one places the box without another
    // tap on the cell.
    Tap(f.tw, {2, 2});
    EXPECT_EQ(Named("TestBox").size(), 1u);
}

// A campaign entry with one item to give: the first TakeOne brings count from 1 to 0 and returns
// true, the second finds 0 and returns false. The placed counter shows how many placements the
// spawner confirmed.
struct Entry final : Component, CampaignEntry {
    int count = 1, placed = 0;
    bool TakeOne() override
    {
        if (count <= 0) return false;
        --count;
        return true;
    }
    void MarkPlaced(GameObject&) override { ++placed; }
};

// Hands out the template in what as its reward and counts how often the spawner reports it used.
struct Ability final : Component, RewardAbility {
    Ref<GameObject> what;
    int used = 0;
    GameObject* reward() const override { return what.Get(); }
    void Used() override { ++used; }
};

TEST(Spawner, ACampaignEntryLimitsPlacementsAndAnAbilityPlacesItsReward)
{
    Fixture f(0);
    auto* entry = GameObject::Create("Entry")->AddComponent<Entry>();
    f.s.spawner->SelectCampaignObject(entry);
    for (int i = 0; i < 2; ++i) {
        // The cell is pressed again on each pass, so the second placement fails for want of count
        // and not for want of a selection.
        f.cell(0).button->Press();
        f.s.spawner->SpawnAt({float(i), 1});
    }
    EXPECT_EQ(Named("TestBox").size(), 1u);  // the second found no count left
    // A refused placement must not be marked as placed.
    EXPECT_EQ(entry->placed, 1);

    auto* ability = GameObject::Create("Ability")->AddComponent<Ability>();
    ability->what = Templates::Find("TestBall");
    f.s.spawner->SetAbility(ability);
    // No cell is pressed for TestBall in this test, so a ball can come from the ability alone.
    Tap(f.tw, {3, 3});
    EXPECT_EQ(Named("TestBall").size(), 1u);
    EXPECT_EQ(ability->used, 1);
    Tap(f.tw, {4, 3});  // disarmed after one use
    EXPECT_EQ(Named("TestBall").size(), 1u);
}

}  // namespace
}  // namespace plinthar
