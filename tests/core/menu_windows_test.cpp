// The context menu's windows on the Ground world: what the player may do while
// the slider or a dialogue is open and after it closes, the menu closing with
// its item, and the tools and the save that cannot work yet saying so.
#include "support/hud_scene.h"
#include "core/menu/manager.h"
#include "core/world/context_menu_hooks.h"
#include "core/world/selecting.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "tools/tools_modes.h"

namespace plinthar::test {
namespace {

// Drives the context menu through injected pointer and key input and reads back the flags that say
// what the player may do. Most tests follow one path: Crate places a still item at the view's
// centre, OpenMenu double-presses it, ClickEntry presses an entry, and the test then closes the
// window and checks what came back. The flags, such as DragTool::canDrag and Selecting::canWork,
// are static, so they outlive a test. The destructor therefore lets the pointer go and opens the
// permissions again, also after a failed ASSERT has left a test early.
class MenuWindows : public HudScene {
protected:
    MenuWindows()
    {
        manager = Manager::s;
        // The cast gives null when the published drag host is not a DragTool, so a test that uses
        // drag asserts it first.
        drag = dynamic_cast<DragTool*>(DragHost::dragTool.Get());
        Camera* cam = Camera::main();
        // Without a main camera the centre stays at its default of {0, 2}.
        if (cam) centre = {cam->transform().position().x, cam->transform().position().y};
    }
    ~MenuWindows() override
    {
        Input::InjectPointerButton(0, false);
        OpenPermissions();
    }

    /// A crate in the middle of the view, held in place (kinematic).
    GameObject* Crate()
    {
        Spawned s = world.Spawn("Crate", centre);
        world.Frames(2);
        GameObject* go = &s.object();
        // A kinematic body does not fall, so both presses of a double press and any later press
        // find the crate where At read it.
        go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        return go;
    }
    static Vector2 At(GameObject* item) { return {item->transform().position().x, item->transform().position().y}; }
    void PressAt(Vector2 at)
    {
        // The pointer moves before the button goes down, so the press lands at the new spot; the
        // frame then lets the scene handle it.
        Input::InjectPointerMoveWorld(at);
        Input::InjectPointerButton(0, true);
        world.Frames(1);
    }
    void ReleasePointer()
    {
        Input::InjectPointerButton(0, false);
        world.Frames(1);
    }
    /// Opens the menu on the item with a double press.
    void OpenMenu(GameObject* item)
    {
        Vector2 at = At(item);
        PressAt(at);
        ReleasePointer();
        PressAt(at);
        ReleasePointer();
        world.Step(0.3f);  // past the double-press time
    }
    /// Clicks a menu entry as the player does.
    void ClickEntry(int slot)
    {
        GameObject* entry = manager->buttons[size_t(slot)].Get();
        // A failed ASSERT returns from this helper only, and the calling test runs on.
        ASSERT_NE(entry, nullptr);
        // An entry that is not shown cannot be pressed by a player, so pressing it here would
        // prove nothing.
        ASSERT_TRUE(manager->EntryShown(slot));
        entry->GetComponent<Button>()->Press();
        world.Frames(1);
    }
    // Returns the localization key rather than the visible text, so the checks do not depend on a
    // language. A missing line, a hidden line and a line without a Text all give "", which the
    // tests read as no message.
    std::string NotificationKey() const
    {
        GameObject* line = Find("HUD/Notification");
        if (!line || !line->activeSelf()) return "";
        auto* t = line->GetComponent<Text>();
        return t ? t->localizationKey : "";
    }

    Manager* manager = nullptr;
    DragTool* drag = nullptr;
    Vector2 centre{0, 2};
};

TEST_F(MenuWindows, NoDragStartsWhileAWindowIsOpenOrACampaignLevelRuns)
{
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(drag, nullptr);
    GameObject* crate = Crate();
    // The two windows close by different calls: the slider through the manager, the angle window
    // through the dialogue.
    const struct { const char* name; int entry; } kCases[] = {
        {"resize slider", Manager::kResize},
        {"angle dialogue", Manager::kSetAngle},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenMenu(crate);
        ASSERT_TRUE(Manager::contextMenuOpened);
        ClickEntry(c.entry);
        ASSERT_TRUE(DialogueSystem::isDialogueActive);
        PressAt(At(crate));  // on the crate, away from every window
        world.Frames(2);
        EXPECT_FALSE(drag->isDrag);
        EXPECT_FALSE(DragTool::canDrag) << "a press on the world gave back what the window took";
        ReleasePointer();
        if (c.entry == Manager::kResize) manager->ResizeCancel();
        else dialogue->CloseDialogue();
        world.Frames(1);
    }

    // A running campaign level holds the items too.
    CampaignHost campaign;
    // The host is a local object, so it is withdrawn before the test ends; otherwise the static
    // Instance would point at a dead object.
    campaign.stopped = false;
    CampaignHost::Instance.Publish(&campaign);
    PressAt(At(crate));
    EXPECT_FALSE(drag->isDrag);
    ReleasePointer();
    CampaignHost::Instance.Withdraw(&campaign);

    // With everything closed the crate is grabbed as ever.
    world.Step(0.3f);
    // The 0.3 s step before this keeps the press from counting as the second half of a double
    // press with the one made under the campaign.
    PressAt(At(crate));
    EXPECT_TRUE(drag->isDrag);
    ReleasePointer();
}

TEST_F(MenuWindows, TheDialoguesCloseButtonGivesBackEveryPermission)
{
    GameObject* crate = Crate();
    OpenMenu(crate);
    ClickEntry(Manager::kSetAngle);
    ASSERT_TRUE(Shown("Dialogues/Dialogue"));
    // Seeing the flag off while the dialogue is open shows that the later true is a permission
    // given back, not one that was never taken.
    EXPECT_FALSE(Selecting::canWork);
    // Presses the dialogue's own button instead of calling CloseDialogue, so the button's wiring
    // is tested too.
    Click("Dialogues/Dialogue/Close");
    EXPECT_FALSE(Shown("Dialogues/Dialogue"));
    EXPECT_TRUE(Selecting::canWork) << "area selection stays off after the dialogue";
    EXPECT_TRUE(DragTool::canDrag);
    EXPECT_TRUE(Spawner::canDelete);
    EXPECT_TRUE(UIManager::useTools);
}

TEST_F(MenuWindows, EscapeOrThePauseMenuCancelsTheResizeAsCancelDoes)
{
    GameObject* crate = Crate();
    const Vector3 before = crate->transform().localScale();
    const struct { const char* name; bool escape; } kCases[] = {{"Escape", true}, {"pause menu", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenMenu(crate);
        ClickEntry(Manager::kResize);
        ASSERT_TRUE(manager->sliderChangePanel->activeSelf());
        // The slider works on height: a crate 1 high is set to 1.5. The scale must change at once,
        // or finding the old scale after the cancel would show nothing.
        manager->sizeSlider->SetValue(1.5f * before.y);
        ASSERT_NE(crate->transform().localScale(), before);
        if (c.escape) Key("Escape");
        else pause->CallPause();
        EXPECT_EQ(crate->transform().localScale(), before);
        EXPECT_FALSE(manager->sliderChangePanel->activeSelf());
        EXPECT_FALSE(DialogueSystem::isDialogueActive);
        if (c.escape) {
            EXPECT_FALSE(Pause::paused) << "the first Escape belongs to the window";
            EXPECT_TRUE(DragTool::canDrag);
        } else {
            EXPECT_TRUE(Pause::paused);
            EXPECT_FALSE(DragTool::canDrag) << "the pause menu keeps the permissions closed";
            // Pause::paused is static, so the game is resumed before the test goes on or ends.
            pause->Resume();
            world.Step(0.3f);
        }
    }
}

// Presses the same key twice with nothing in between, which shows that one press is used up by one
// layer and does not fall through to the next.
TEST_F(MenuWindows, EscapeClosesAnItemsMenuBeforeItOpensThePauseMenu)
{
    GameObject* crate = Crate();
    OpenMenu(crate);
    ASSERT_TRUE(manager->advancedPanel->activeSelf());
    Key("Escape");
    EXPECT_FALSE(manager->advancedPanel->activeSelf());
    EXPECT_FALSE(Pause::paused) << "the first Escape belongs to the menu";
    Key("Escape");
    EXPECT_TRUE(Pause::paused) << "the next one opens the pause menu";
    pause->Resume();
    world.Step(0.3f);
}

TEST_F(MenuWindows, TheMenuClosesWhenItsItemGoesAway)
{
    const struct { const char* name; bool undo; } kCases[] = {{"undo key", true}, {"destroyed", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case removes its crate, so each needs a new one.
        GameObject* crate = Crate();
        OpenMenu(crate);
        ASSERT_TRUE(Manager::contextMenuOpened);
        if (c.undo) {
            ASSERT_NE(Spawner::Instance, nullptr);
            // The crate did not come from the spawner, so it is put into the spawned list by hand
            // for the undo key to find.
            Spawner::Instance->spawned.emplace_back(crate);
            Key("Z");
        } else {
            // Here nothing tells the menu through the undo path; it has to close because its item
            // is gone.
            Destroy(crate);
        }
        world.Frames(2);
        EXPECT_FALSE(Manager::contextMenuOpened);
        EXPECT_FALSE(manager->advancedPanel->activeSelf());
    }
}

TEST_F(MenuWindows, SavingWithoutASaveManagerSaysSoInsteadOfNothing)
{
    // The save hook is static, so it is kept and put back at the end. The checks in between are
    // EXPECTs, which do not leave the test when they fail, so the last line is still reached.
    auto keep = Pause::onSave;
    Pause::onSave = nullptr;
    pause->CallPause();
    pause->SaveWindow();
    dialogue->inputField->text = "My world";
    Click("Dialogues/Dialogue/Apply");
    EXPECT_EQ(NotificationKey(), Pause::kSavingUnavailableKey);
    EXPECT_FALSE(DialogueSystem::isDialogueActive);
    Pause::onSave = keep;
}

TEST_F(MenuWindows, ToolsThatCannotWorkYetSaySo)
{
    Tools* tools = Tools::instance;
    ASSERT_NE(tools, nullptr);
    // For the pin and the data cable the expected result is read from the tools themselves, so the
    // table holds whether or not those tools are present.
    const struct { const char* button; bool works; } kCases[] = {
        {"HUD/ToolBar/Move", true},
        {"HUD/ToolBar/Pin", bool(tools->pin)},
        {"HUD/ToolBar/Rope", true},
        {"HUD/ToolBar/Selection", true},
        {"HUD/CablePanel/DataCable", bool(tools->cableTool)},
        {"HUD/ToolBar/Freeze", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        world.Step(Notification::kShowSeconds + 0.1f);  // the last message has gone
        // Makes sure that a message seen after the click belongs to this button and not to the one
        // before.
        ASSERT_EQ(NotificationKey(), "");
        // The cable button sits in its own panel, so the Cables button is clicked first. Only the
        // DataCable path contains "Cable".
        if (std::string(c.button).find("Cable") != std::string::npos) Click("HUD/ToolBar/Cables");
        Click(c.button);
        EXPECT_EQ(NotificationKey(), c.works ? "" : Tools::kNotAvailableKey);
    }
}

}  // namespace
}  // namespace plinthar::test

namespace plinthar::test {
namespace {

// At the start of a world the menu is laid out once without being seen: no
// menu flashes over the catalogue, and it still opens whole later.
TEST_F(MenuWindows, TheMenuIsWarmedUpUnseenAtTheStartOfAWorld)
{
    ASSERT_TRUE(manager && manager->advancedPanel);
    ASSERT_TRUE(manager->advancedPanel->activeSelf()) << "still warming up two frames in";
    // Passing true takes in inactive children too, so a graphic that is switched on later in the
    // warm-up is also checked.
    for (Graphic* g : manager->advancedPanel->GetComponentsInChildren<Graphic>(true))
        EXPECT_EQ(g->color.a, 0) << g->gameObject().name << " would be seen";
    world.Step(0.2f);
    EXPECT_FALSE(manager->advancedPanel->activeSelf());
    GameObject* crate = Crate();
    OpenMenu(crate);
    ASSERT_TRUE(manager->advancedPanel->activeSelf());
    // Takes the largest alpha among the active graphics, since some may be transparent by design.
    // One above 0.5 shows that the zero alpha of the warm-up did not stay.
    float seen = 0;
    for (Graphic* g : manager->advancedPanel->GetComponentsInChildren<Graphic>(false)) seen = std::max(seen, g->color.a);
    EXPECT_GT(seen, 0.5f);
}

}  // namespace
}  // namespace plinthar::test
