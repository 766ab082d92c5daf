// The input dialogue, confirmations, the information window, notifications,
// hints and the stats panel, on the Ground world's HUD.
#include "support/hud_scene.h"
#include "living/living_behaviour.h"
#include "platform/ui/slider.h"

namespace plinthar::test {

using Dialogues = HudScene;

TEST_F(Dialogues, TheInputKindDecidesWhatMayBeTyped)
{
    // A "value" field drops letters but keeps digits and the minus sign, and typing goes on after
    // a dropped character: "-40x2" gives "-402". The other kinds keep letters and spaces. The
    // limit cuts the end off: the save name stops after 27 characters, in the middle of "too".
    const struct { const char* type; int limit; const char* typed; const char* kept; } kCases[] = {
        {"value", 3, "12a", "12"},
        {"value", 7, "-40x2", "-402"},
        {"text", 80, "Hello 12", "Hello 12"},
        {"save", 27, "My world with a name far too long", "My world with a name far to"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        dialogue->CallDialogueWindow("Enter value", c.type, c.limit);
        dialogue->inputField->ActivateInputField();
        dialogue->inputField->Insert(c.typed);
        EXPECT_EQ(dialogue->inputField->text, c.kept);
        dialogue->CloseDialogue();
    }
}

// An input kind shows the input field and hides the question and the size window. Closing has to
// give back more than the view: tool use, dragging and deleting are separate static switches, and
// each must be on again along with the toolbar.
TEST_F(Dialogues, OpeningShowsTheDialogueCanvasAndThePromptAndClosingRestoresTheHud)
{
    ClosePermissions();
    dialogue->CallDialogueWindow("Enter angle", "text", 5);
    EXPECT_TRUE(DialogueSystem::isDialogueActive);
    EXPECT_TRUE(Shown("Dialogues/Dialogue"));
    EXPECT_TRUE(Shown("Dialogues/Dialogue/Input"));
    EXPECT_FALSE(Shown("Dialogues/Dialogue/Question"));
    EXPECT_FALSE(Shown("Dialogues/SizeWindow"));
    // The placeholder is held as a more general type, so the cast checks that it really is a text
    // before its key and text are read.
    auto* prompt = dynamic_cast<Text*>(dialogue->inputField->placeholder.Get());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->localizationKey, "Enter angle");
    EXPECT_EQ(prompt->text, "Enter angle") << "a key without a translation shows itself";

    Click("Dialogues/Dialogue/Close");
    EXPECT_FALSE(DialogueSystem::isDialogueActive);
    EXPECT_FALSE(Shown("Dialogues/Dialogue"));
    EXPECT_TRUE(UIManager::useTools);
    EXPECT_TRUE(DragTool::canDrag);
    EXPECT_TRUE(Spawner::canDelete);
    EXPECT_TRUE(Shown("HUD/ToolBar"));
}

// Handlers are added after the opening call, since they belong to that one opening. The second
// click on Apply must not run them again, or a caller's action such as a save would happen twice.
TEST_F(Dialogues, EveryHandlerAddedForOneOpeningRunsOnceHoweverOftenApplyIsClicked)
{
    int first = 0, second = 0;
    dialogue->CallDialogueWindow("Enter value", "value", 3);
    dialogue->applyButton->onClick.AddListener([&] { ++first; });
    dialogue->applyButton->onClick.AddListener([&] { ++second; });
    Click("Dialogues/Dialogue/Apply");
    Click("Dialogues/Dialogue/Apply");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // The next opening starts clean: the old handlers are gone.
    int third = 0;
    // A handler left over from the first opening would raise first to 2 on the next Apply.
    dialogue->CallDialogueWindow("Enter text", "text", 80);
    dialogue->applyButton->onClick.AddListener([&] { ++third; });
    Click("Dialogues/Dialogue/Apply");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 1);
}

TEST_F(Dialogues, AConfirmationAsksItsQuestionAndClosesOnApply)
{
    int yes = 0;
    // With true the question is stored as a localization key. Without it, as in the second call
    // below, the string goes straight into the text and the key stays empty, so it is not looked
    // up as a translation.
    dialogue->CallConfirmDialogueWindow("Do you really want to exit?", true);
    dialogue->applyButton->onClick.AddListener([&] { ++yes; });
    EXPECT_EQ(dialogue->type, "confirm");
    EXPECT_TRUE(Shown("Dialogues/Dialogue/Question"));
    EXPECT_FALSE(Shown("Dialogues/Dialogue/Input"));
    EXPECT_EQ(Find("Dialogues/Dialogue/Question")->GetComponent<Text>()->localizationKey, "Do you really want to exit?");
    Click("Dialogues/Dialogue/Apply");
    // The first click has already closed the dialogue. A second one, such as the end of a double
    // click, must not confirm again.
    Click("Dialogues/Dialogue/Apply");
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(DialogueSystem::isDialogueActive);
    EXPECT_FALSE(Shown("Dialogues/Dialogue"));

    dialogue->CallConfirmDialogueWindow("Plain question?");
    Text* q = Find("Dialogues/Dialogue/Question")->GetComponent<Text>();
    EXPECT_EQ(q->text, "Plain question?");
    EXPECT_TRUE(q->localizationKey.empty());
}

TEST_F(Dialogues, AJustSavedWorldKeepsTheHudHiddenForItsThumbnail)
{
    dialogue->CallDialogueWindow("Enter save name", "save", 27);
    EXPECT_FALSE(Shown("HUD"));
    // With saved set, CloseDialogue leaves out its usual step of showing the HUD again, and a
    // later SetActiveUI(true, 0) brings it back. The flag is static, so the test clears it by
    // hand.
    DialogueSystem::saved = true;
    dialogue->CloseDialogue();
    EXPECT_FALSE(Shown("HUD"));
    DialogueSystem::saved = false;
    ui->SetActiveUI(true, 0);
    EXPECT_TRUE(Shown("HUD"));
    ui->SetActiveUI(false, 7);  // not a canvas: nothing happens
    EXPECT_TRUE(Shown("HUD"));
}

TEST_F(Dialogues, TheSaveDialogueHidesTheMissionsWithTheHudAndGivesBackOnlyWhatItHid)
{
    GameObject* missions = GameObject::Create("MissionsUI");
    // Slot 3 is the mission panel's place in the element groups. The resize makes sure the slot
    // exists before it is filled.
    ui->elements.resize(4);
    ui->elements[3] = missions;
    dialogue->CallDialogueWindow("Enter save name", "save", 27);
    EXPECT_FALSE(missions->activeSelf()) << "the thumbnail shows the world alone";
    ui->SetActiveUI(true, 0);
    EXPECT_TRUE(missions->activeSelf());
    // The panel is already off when the HUD is hidden, so hiding does not count it as something to
    // give back. Showing every element again would override the player's setting.
    missions->SetActive(false);  // switched off in the HUD settings
    ui->SetActiveUI(false, 0);
    ui->SetActiveUI(true, 0);
    EXPECT_FALSE(missions->activeSelf());
}

TEST_F(Dialogues, TheInformationWindowStartsWithoutHandlersAndTakesTheCallersButtons)
{
    InformationDialogue* info = InformationDialogue::Instance.Get();
    ASSERT_NE(info, nullptr);
    int old = 0;
    // Added before the window opens, so ShowInformation must throw it away. The press further down
    // would otherwise raise old to 1.
    info->positive()->onClick.AddListener([&] { ++old; });
    info->ShowInformation("Item saved");
    EXPECT_TRUE(info->isOpen());
    EXPECT_EQ(Find("Dialogues/Information/Text")->GetComponent<Text>()->localizationKey, "Item saved");
    // The two calls do different jobs: strings set the labels and flags set which buttons are
    // visible. Both come after ShowInformation, and the second must leave the labels of the first
    // alone.
    info->ConfigureButtons("Open folder", "Close");
    info->ConfigureButtons(true, false);
    EXPECT_EQ(info->positive()->GetComponentInChildren<Text>(true)->localizationKey, "Open folder");
    EXPECT_FALSE(info->negative()->gameObject().activeSelf());
    info->positive()->Press();
    EXPECT_EQ(old, 0);
    info->EnableWindow(false);
    EXPECT_FALSE(info->isOpen());
}

TEST_F(Dialogues, ANotificationGoesAfterTwoRealSecondsAndAnEarlierTimerCanCutALaterOne)
{
    Notification* n = Notification::controller.Get();
    ASSERT_NE(n, nullptr);
    Text* line = Find("HUD/Notification")->GetComponent<Text>();
    n->CallNotification("World has been saved", NotificationType::Message);
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_EQ(line->text, "World has been saved");
    EXPECT_EQ(line->color, Color::white());
    // The first timer ends at 2 s. The second message appears at 1.5 s and is hidden at the 2.1 s
    // check, although its own two seconds would last until 3.5 s.
    world.Step(1.5f);
    n->CallNotification("Name is empty", NotificationType::Warning);
    EXPECT_NE(line->color, Color::white());
    world.Step(0.6f);
    EXPECT_FALSE(line->gameObject().activeSelf()) << "the first timer hides the second message";

    // Paused or slowed, the line still goes after two seconds on the clock.
    world.Step(2);  // the earlier timers have run out
    // Counted in game time, two seconds would never pass at scale 0 and would take ten real
    // seconds at 0.2. The checks at 1.9 s and 2.1 s bracket the real limit.
    for (float scale : {0.f, 0.2f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        n->CallNotification("World has been saved", NotificationType::Message);
        world.Step(1.9f);
        EXPECT_TRUE(line->gameObject().activeSelf());
        world.Step(0.2f);
        EXPECT_FALSE(line->gameObject().activeSelf());
    }
    Time::SetTimeScale(1);
}

// The record of shown hints is static and outlives a scene, so an id used by one test would be
// refused in the next. It is cleared on both sides of each test. The base constructor has loaded
// the scene by then, so the handler can be fetched here.
class Hints : public HudScene {
protected:
    Hints()
    {
        HintHandler::createdHints->clear();
        HintHandler::hintEnabled = true;
        hints = HintHandler::Instance.Get();
    }
    ~Hints() override { HintHandler::createdHints->clear(); }
    HintHandler* hints = nullptr;
};

TEST_F(Hints, EachIdIsShownOncePerRunEvenAfterClosing)
{
    hints->CreateHint("Hold an item to open its menu");
    EXPECT_TRUE(Shown("HUD/Hint"));
    EXPECT_TRUE(HintHandler::IsHinted);
    EXPECT_EQ(HintHandler::currentHint, "Hold an item to open its menu");
    hints->CloseHint();
    EXPECT_FALSE(Shown("HUD/Hint"));
    // The id is already in createdHints, so this call shows nothing and leaves IsHinted false.
    hints->CreateHint("Hold an item to open its menu");
    EXPECT_FALSE(Shown("HUD/Hint"));
    EXPECT_FALSE(HintHandler::IsHinted);

    HintHandler::hintEnabled = false;
    hints->CreateHint("Another hint");
    EXPECT_FALSE(Shown("HUD/Hint"));
    EXPECT_EQ(HintHandler::createdHints->count("Another hint"), 0u) << "a hint never shown may come later";
}

TEST_F(Hints, ClosingAnotherIdLeavesTheBubbleButForgetsTheCurrentHint)
{
    hints->CreateHint("b");
    // The id does not match the hint on show, so the bubble stays, yet IsHinted and currentHint
    // are reset all the same. The next hint can still take over the bubble and be closed by its
    // own id.
    hints->CloseHint("a");
    EXPECT_TRUE(Shown("HUD/Hint"));
    EXPECT_FALSE(HintHandler::IsHinted);
    EXPECT_EQ(HintHandler::currentHint, "");
    hints->CreateHint("c");
    hints->CloseHint("c");
    EXPECT_FALSE(Shown("HUD/Hint"));
}

TEST_F(Dialogues, TheStatsPanelFollowsTheInspectedLivingThingAndASecondReplacesTheFirst)
{
    StatsController* stats = StatsController::controller.Get();
    ASSERT_NE(stats, nullptr);
    auto* a = GameObject::Create("Chicken")->AddComponent<LivingBehaviour>();
    auto* b = GameObject::Create("Dog")->AddComponent<LivingBehaviour>();
    world.Frames(1);
    stats->ShowStats(a);
    EXPECT_TRUE(StatsController::isEnabled);
    EXPECT_TRUE(Shown("HUD/StatsPanel"));
    // The sliders are refreshed by the frame update, so a frame must pass before a new value can
    // be read from the panel.
    a->health = 40;
    world.Frames(1);
    Slider* health = Find("HUD/StatsPanel/Health")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(health->value, 40);

    stats->ShowStats(b);
    EXPECT_EQ(stats->inspected(), b);
    b->oxygen = 25;
    world.Frames(1);
    // Compared with the live field and not with 25, because oxygen may change during the frame.
    // The bound of 30 below shows that the value still comes from the one set here.
    EXPECT_FLOAT_EQ(Find("HUD/StatsPanel/Oxygen")->GetComponent<Slider>()->value, b->oxygen);
    EXPECT_LT(b->oxygen, 30) << "the panel shows the second living thing's oxygen";
    EXPECT_FLOAT_EQ(health->value, b->health);

    // The panel still has b as its subject when b is destroyed, and its updates must cope with
    // that. HideStats then clears the subject.
    Destroy(&b->gameObject());
    world.Frames(2);  // a destroyed living thing leaves the panel as it was, without a crash
    stats->HideStats();
    EXPECT_FALSE(StatsController::isEnabled);
    EXPECT_FALSE(Shown("HUD/StatsPanel"));
    EXPECT_EQ(stats->inspected(), nullptr);
}

}  // namespace plinthar::test
