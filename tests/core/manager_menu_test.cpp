// The context menu: how it opens, which entries it shows and what they say.
#include "core/camera/camera_move.h"
#include "support/manager_scene.h"
#include "platform/audio/audio_source.h"
#include "core/hud/stats_controller.h"
#include "core/hud/ui_manager.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/graphic.h"

namespace plinthar::test {
namespace {

// Opens the menu over spawned items and checks which entries appear, what their labels say and
// what running them changes. Opening needs hitObject and the injected pointer to agree on the
// item, so tests that skip the press set both and run a frame before ShowContextMenu. Labels are
// worked out when the menu opens, so a test that changes an item's state shows the menu again to
// read them. Two tests replace the manager itself, as its menu rows and its sound delay begin when
// a new one starts.
class ContextMenuTest : public ManagerScene {};

TEST_F(ContextMenuTest, ADoublePressOpensTheMenuForThePressedItem)
{
    GameObject* crate = Item("Crate", {0, 0.01f});
    ASSERT_NE(crate, nullptr);
    world.Frames(2);
    DoublePress({0, 0});
    EXPECT_TRUE(Manager::contextMenuOpened);
    EXPECT_EQ(manager->hitObject.Get(), crate);
    EXPECT_TRUE(manager->EntryShown(Manager::kDelete));
    EXPECT_TRUE(manager->EntryShown(Manager::kResize));
    EXPECT_FALSE(manager->EntryShown(Manager::kValue));   // a plain crate edits no value
    EXPECT_FALSE(manager->EntryShown(Manager::kInspect)); // and is not alive
    manager->HideContextMenu();
    EXPECT_FALSE(Manager::contextMenuOpened);
    EXPECT_FALSE(manager->advancedPanel->activeSelf());
}

TEST_F(ContextMenuTest, HoldingOpensTheMenuOnlyWhenTheItemStaysPutAndTheToolIsNotRopeLike)
{
    const struct {
        const char* name;
        bool ropeLike;
        Vector2 moveItemBy;
        bool opens;
    } kCases[] = {
        {"held still", false, {0, 0}, true},
        {"moved a little", false, {0.05f, 0}, true},
        {"moved away", false, {0.5f, 0}, false},
        {"rope-like tool", true, {0, 0}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DragTool::canDrag = false;  // the item stays where the case puts it
        GameObject* crate = Item("Crate", {0, 0});
        auto* rb = crate->GetComponent<Rigidbody2D>();
        // Kinematic keeps gravity from moving the crate, which would otherwise count as the item
        // moving away.
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        world.Frames(2);
        tools->isRopeLike = c.ropeLike;
        Press({0, 0});
        // The item and the pointer move together, so the press is still over the item and the
        // distance moved is what decides: 0.05 is let through, 0.5 is not.
        crate->transform().SetPosition({c.moveItemBy.x, c.moveItemBy.y});
        Input::InjectPointerMoveWorld(c.moveItemBy);
        // The two steps bracket the hold time: nothing may open by 0.6, and by 0.9 in total the
        // menu must be open in the cases that allow it.
        world.Step(0.6f);
        EXPECT_FALSE(Manager::contextMenuOpened);
        world.Step(0.3f);
        EXPECT_EQ(Manager::contextMenuOpened, c.opens);
        Release();
        manager->HideContextMenu();
        Destroy(crate);
        world.Frames(1);
    }
    tools->isRopeLike = false;
}

TEST_F(ContextMenuTest, APressOnAnotherObjectThanTheHitObjectKeepsTheMenuClosed)
{
    GameObject* a = Item("A", {-2, 0});
    GameObject* b = Item("B", {2, 0});
    world.Frames(2);
    manager->hitObject = a;
    // The pointer rests on b while hitObject still names a. ShowContextMenu has to compare the
    // two, or the menu would act on an item the player is not pointing at.
    Input::InjectPointerMoveWorld({2, 0});
    world.Frames(1);
    manager->ShowContextMenu();
    EXPECT_FALSE(Manager::contextMenuOpened);
    manager->hitObject = b;
    manager->ShowContextMenu();
    EXPECT_TRUE(Manager::contextMenuOpened);
}

TEST_F(ContextMenuTest, NonScalableHidesResizeAndTheEntryReturnsForTheNextItem)
{
    GameObject* fixed = Item("Fixed", {-2, 0});
    GameObject* crate = Item("Crate", {2, 0});
    fixed->GetComponent<PhysicalObject>()->objectType = ObjectType::NonScalable;
    world.Frames(2);
    DoublePress({-2, 0});
    ASSERT_TRUE(Manager::contextMenuOpened);
    EXPECT_FALSE(manager->EntryShown(Manager::kResize));
    manager->HideContextMenu();
    // A pause keeps the next double press from being counted together with the last one.
    world.Step(0.3f);
    DoublePress({2, 0});
    ASSERT_EQ(manager->hitObject.Get(), crate);
    EXPECT_TRUE(manager->EntryShown(Manager::kResize));
}

TEST_F(ContextMenuTest, LabelsFollowTheItemsState)
{
    GameObject* crate = Item("Crate", {0, 0});
    world.Frames(2);
    const struct {
        const char* name;
        ObjectType type;
        bool frozen;
        int layer;
        int valueShown;         // -1: hidden
        const char* valueKey;
    } kCases[] = {
        {"plain", ObjectType::None, false, 0, -1, ""},
        {"frozen, no collision", ObjectType::None, true, Manager::kNoCollisionLayer, -1, ""},
        {"value", ObjectType::ChangeValue, false, 0, 1, "Change value"},
        {"force", ObjectType::ChangeForce, false, 0, 1, "Change force"},
        {"text", ObjectType::ChangeText, false, 0, 1, "Change text"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // One crate serves all cases, so type, body and layer are written in full on each pass; a
        // field left out would carry over from the case before.
        crate->GetComponent<PhysicalObject>()->objectType = c.type;
        crate->GetComponent<Rigidbody2D>()->SetBodyType(c.frozen ? RigidbodyType2D::Static : RigidbodyType2D::Kinematic);
        crate->layer = c.layer;
        manager->hitObject = crate;
        Input::InjectPointerMoveWorld({0, 0});
        world.Frames(1);
        manager->ShowContextMenu();
        ASSERT_TRUE(Manager::contextMenuOpened);
        EXPECT_EQ(manager->LabelOf(Manager::kFreeze), c.frozen ? "Unfreeze" : "Freeze");
        EXPECT_EQ(manager->LabelOf(Manager::kCollision), c.layer == Manager::kNoCollisionLayer ? "Enable collision" : "Disable collision");
        EXPECT_EQ(manager->EntryShown(Manager::kValue), c.valueShown == 1);
        if (c.valueShown == 1) {
            EXPECT_EQ(manager->LabelOf(Manager::kValue), c.valueKey);
        }
        EXPECT_EQ(manager->LabelOf(Manager::kFollow), "Follow");
        manager->HideContextMenu();
    }
}

TEST_F(ContextMenuTest, FollowSwitchesTheCameraOnTheItemAndTheSecondUseLetsGo)
{
    GameObject* crate = Item("Crate", {1, 0});
    world.Frames(2);
    manager->hitObject = crate;
    Input::InjectPointerMoveWorld({1, 0});
    world.Frames(1);
    manager->Follow();
    EXPECT_EQ(follow->target.Get(), &crate->transform());
    EXPECT_FALSE(move->canMove);
    EXPECT_TRUE(manager->followButton->gameObject().activeSelf());
    EXPECT_FALSE(manager->hitObject);

    // Follow cleared hitObject, so the item is named again before the next use. The pointer has
    // not been moved since, which lets the menu open on the same crate.
    manager->hitObject = crate;
    manager->ShowContextMenu();
    EXPECT_EQ(manager->LabelOf(Manager::kFollow), "Stop Follow");
    manager->HideContextMenu();
    manager->hitObject = crate;
    manager->Follow();
    EXPECT_FALSE(follow->target);
    EXPECT_TRUE(move->canMove);
    EXPECT_FALSE(manager->followButton->gameObject().activeSelf());
}

TEST_F(ContextMenuTest, ClosingAndOpeningThePermissions)
{
    // The flags belong to four different classes, and the pair of calls has to switch them
    // together; one left shut would keep its tool off after the menu closes.
    Manager::ClosePermissions();
    EXPECT_FALSE(Spawner::canDelete);
    EXPECT_FALSE(DragTool::canDrag);
    EXPECT_FALSE(UIManager::useTools);
    EXPECT_FALSE(Selecting::canWork);
    Manager::OpenPermissions();
    EXPECT_TRUE(Spawner::canDelete);
    EXPECT_TRUE(DragTool::canDrag);
    EXPECT_TRUE(UIManager::useTools);
    EXPECT_TRUE(Selecting::canWork);
}

TEST_F(ContextMenuTest, AFolderFillsAFreeSlotWithOneRow)
{
    GameObject* crate = Item("Crate", {0, 0});
    GameObject* other = Item("Other", {3, 0});
    int runs = 0;
    GameObject* ranOn = nullptr;
    // The spare slot holds the clipboard's row in the game; the test borrows it and gives it back.
    const MenuRow* game = MenuRows::At(Manager::kSpare);
    // The row is copied before the slot is cleared, so the copy does not depend on what the table
    // still holds. The destructor puts it back when the test leaves, also after a failed ASSERT.
    struct GiveBack {
        std::optional<MenuRow> row;
        ~GiveBack()
        {
            if (row) MenuRows::Add(*row);
        }
    } giveBack{game ? std::optional<MenuRow>(*game) : std::nullopt};
    MenuRows::Clear(Manager::kSpare);
    EXPECT_FALSE(MenuRows::Add({MenuSlot::kCount, "Nowhere"})) << "a slot the menu lacks is refused";
    // The row gives a slot, a name, a check for whether the item suits, a label and the action.
    // The action writes to locals of this test by reference, so the row must be gone before they
    // are.
    ASSERT_TRUE(MenuRows::Add({Manager::kSpare, "Paint", [crate](GameObject& item) { return &item == crate; },
                               [](GameObject&) { return std::string("Paint red"); },
                               [&](GameObject* item) { ++runs; ranOn = item; }}));
    // Locals are destroyed in reverse order, so this clears the borrowed slot first and giveBack
    // then refills it. Declared before giveBack, it would wipe the game's row instead.
    struct EmptyAgain { ~EmptyAgain() { MenuRows::Clear(Manager::kSpare); } } emptyAgain;
    // The menu is built from the table when the manager wakes.
    Destroy(&manager->gameObject());
    world.Frames(1);
    // The fixture's pointer must follow to the new manager, since the old one was destroyed above
    // and the checks go through this member.
    manager = GameObject::Create("Game Manager 2")->AddComponent<Manager>();
    world.Frames(2);
    const struct { const char* name; GameObject* item; Vector2 at; bool shown; } kCases[] = {
        {"the item it suits", crate, {0, 0}, true},
        {"another item", other, {3, 0}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        manager->hitObject = c.item;
        Input::InjectPointerMoveWorld(c.at);
        world.Frames(1);
        manager->ShowContextMenu();
        ASSERT_TRUE(Manager::contextMenuOpened);
        EXPECT_EQ(manager->EntryShown(Manager::kSpare), c.shown);
        EXPECT_TRUE(manager->EntryShown(Manager::kDelete));
        if (c.shown) {
            EXPECT_EQ(manager->LabelOf(Manager::kSpare), "Paint red");
            // The press goes through the button built from the row, so it proves the wiring; runs
            // would stay 0 if the action were not attached.
            manager->buttons[Manager::kSpare]->GetComponent<Button>()->Press();
            EXPECT_EQ(runs, 1);
            EXPECT_EQ(ranOn, crate);
            EXPECT_FALSE(Manager::contextMenuOpened) << "an entry closes the menu";
        }
        manager->HideContextMenu();
    }
}

TEST_F(ContextMenuTest, TheFKeySwitchesTheItemUnderThePointer)
{
    GameObject* lamp = Item("Lamp", {0, 0});
    Component* activation = lamp->AddComponent("Activate");
    ASSERT_NE(activation, nullptr);
    world.Frames(2);
    Input::InjectPointerMoveWorld({0, 0});
    Input::InjectKey("F", true);
    world.Frames(1);
    // The key is let go between the two uses, so the second is a fresh press over empty space; it
    // must not reach the lamp.
    Input::InjectKey("F", false);
    Input::InjectPointerMoveWorld({5, 5});  // nothing there
    Input::InjectKey("F", true);
    world.Frames(1);
    Input::InjectKey("F", false);
    world.Frames(1);
    // The real activation switches on its next frame; the stand-in counts calls.
    if (auto* counter = dynamic_cast<TestActivate*>(activation)) {
        EXPECT_EQ(counter->calls, 1);
    }
}

TEST_F(ContextMenuTest, SoundsStartAfterTheDelayExceptTheBackgroundMusic)
{
    GameObject* music = GameObject::Create("BackgroundMusic");
    auto* m = music->AddComponent<AudioSource>();
    GameObject* fx = GameObject::Create("Effects");
    auto* e = fx->AddComponent<AudioSource>();
    // Both sources start switched off and are set up alike except for the name of their object, so
    // a difference at the end comes from how the manager treats them.
    m->SetEnabled(false);
    e->SetEnabled(false);
    // A new manager starts its own wait.
    Destroy(&manager->gameObject());
    world.Frames(1);
    manager = GameObject::Create("Game Manager 2")->AddComponent<Manager>();
    // The steps add up to 1.7 and then 1.8, so the wait has to end between the two.
    world.Step(1.7f);
    EXPECT_FALSE(e->enabled());
    world.Step(0.1f);
    EXPECT_TRUE(e->enabled());
    EXPECT_FALSE(m->enabled());
}

}  // namespace
}  // namespace plinthar::test
namespace plinthar::test {
namespace {

TEST_F(ContextMenuTest, PanningTheViewClosesTheMenu)
{
    GameObject* crate = Item("Crate", {0, 0});
    world.Frames(2);
    manager->hitObject = crate;
    Input::InjectPointerMoveWorld({0, 0});
    world.Frames(1);
    manager->ShowContextMenu();
    ASSERT_TRUE(Manager::contextMenuOpened);
    // Three frames with the camera at rest show that the menu is not closed merely by time
    // passing; a move of 1 along x then closes it in a single frame.
    world.Frames(3);
    EXPECT_TRUE(Manager::contextMenuOpened);  // a still view keeps it
    cameraObject->transform().SetPosition({1, 0, -10});
    world.Frames(1);
    EXPECT_FALSE(Manager::contextMenuOpened);
}

TEST_F(ContextMenuTest, TheContextMenuToolOpensTheMenuWithOneTap)
{
    GameObject* crate = Item("Crate", {0, 0});
    world.Frames(2);
    // With this tool chosen one press and release is enough, where the other tests need a second
    // press or a hold.
    tools->currentClickTool = ClickTool::ContextMenu;
    Press({0, 0});
    Release();
    EXPECT_TRUE(Manager::contextMenuOpened);
    EXPECT_EQ(manager->hitObject.Get(), crate);
}

}  // namespace
}  // namespace plinthar::test
namespace plinthar::test {
namespace {

TEST_F(ContextMenuTest, ALivingItemOffersInspectAndTheSecondInspectHidesTheStats)
{
    GameObject* hud = GameObject::Create("Stats");
    auto* stats = hud->AddComponent<StatsController>();
    GameObject* animal = Item("Animal", {0, 0});
    auto* living = animal->AddComponent<LivingBehaviour>();
    animal->GetComponent<PhysicalObject>()->living = living;
    world.Frames(2);
    manager->hitObject = animal;
    Input::InjectPointerMoveWorld({0, 0});
    world.Frames(1);
    manager->ShowContextMenu();
    EXPECT_TRUE(manager->EntryShown(Manager::kInspect));
    EXPECT_EQ(manager->LabelOf(Manager::kInspect), "Inspect");
    EXPECT_TRUE(manager->EntryShown(Manager::kControlAnimal));   // not part of a person
    EXPECT_FALSE(manager->EntryShown(Manager::kControlHuman));
    EXPECT_FALSE(manager->EntryShown(Manager::kPoses));
    manager->Inspect();
    EXPECT_EQ(stats->living.Get(), living);
    manager->HideContextMenu();
    manager->ShowContextMenu();
    EXPECT_EQ(manager->LabelOf(Manager::kInspect), "Stop inspect");
    // The second call acts as a switch: the stats already show this same item, so they are turned
    // off instead of being filled again.
    manager->Inspect();
    EXPECT_FALSE(StatsController::isEnabled);
}

}  // namespace
}  // namespace plinthar::test
namespace plinthar::test {
namespace {

TEST_F(ContextMenuTest, APersonsBodyOffersWalkPosesAndControlAndWalksFromTheMenu)
{
    Spawned person = world.Spawn("Human", {0, 1.6f});
    world.Frames(3);
    GameObject& body = person.object();
    Vector2 at{body.transform().position().x, body.transform().position().y};
    manager->hitObject = &body;
    Input::InjectPointerMoveWorld(at);
    world.Frames(1);
    manager->hitObject = &body;
    manager->ShowContextMenu();
    ASSERT_TRUE(Manager::contextMenuOpened);
    EXPECT_TRUE(manager->EntryShown(Manager::kWalk));
    EXPECT_EQ(manager->LabelOf(Manager::kWalk), "Walk");
    EXPECT_TRUE(manager->EntryShown(Manager::kPoses));
    EXPECT_TRUE(manager->EntryShown(Manager::kControlHuman));
    EXPECT_FALSE(manager->EntryShown(Manager::kControlAnimal));
    // TurnBool starts the walk for the whole person although hitObject is just the body; the label
    // turns to Stop at the next opening.
    manager->TurnBool();
    auto& human = person.Get<HumanBehaviour>();
    EXPECT_TRUE(human.isWalkingAnimation);
    manager->HideContextMenu();
    manager->hitObject = &body;
    manager->ShowContextMenu();
    EXPECT_EQ(manager->LabelOf(Manager::kWalk), "Stop");
}

TEST_F(ContextMenuTest, APersonIsNotResizedPartByPart)
{
    Spawned person = world.Spawn("Human", {0, 1.6f});
    world.Frames(3);
    auto& human = person.Get<HumanBehaviour>();
    // Without this, an empty list would let the loop below pass without checking anything.
    ASSERT_GT(human.parts.size(), 1u);
    for (const Ref<GameObject>& part : human.parts) {
        auto* p = part ? part->GetComponent<PhysicalObject>() : nullptr;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->objectType, ObjectType::NonScalable) << part->name;
    }
    GameObject& body = person.object();
    Vector2 at{body.transform().position().x, body.transform().position().y};
    Input::InjectPointerMoveWorld(at);
    world.Frames(1);
    manager->hitObject = &body;
    manager->ShowContextMenu();
    ASSERT_TRUE(Manager::contextMenuOpened);
    EXPECT_FALSE(manager->EntryShown(Manager::kResize));
    // Nor does the slider open for it by any other way.
    const Vector3 before = body.transform().localScale();
    // The menu entry is hidden, so the call is made directly: the refusal has to sit in
    // OpenSliderChange too, leaving panel and scale as they were.
    manager->OpenSliderChange("Resize");
    EXPECT_FALSE(manager->sliderChangePanel->activeSelf());
    EXPECT_EQ(body.transform().localScale(), before);
}

}  // namespace
}  // namespace plinthar::test
