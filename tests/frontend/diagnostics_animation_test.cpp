// The frame-rate counter and its readout, the log viewer, the feedback mail
// without a relay, the interface scale setting, and the interface's motion:
// rows shown one after another, number fields bound to sliders, one music
// player for the whole run.
#include <gtest/gtest.h>

#include "frontend/diagnostics.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "frontend/ui_animation.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Drives the diagnostics and small interface components, some built by hand and some taken from
// the real menu scene, and checks what they store and show. Each test owns a TestWorld, whose
// Frames and Step calls move time on. The log viewer and the button row react to being enabled, so
// their objects stay inactive until their fields are filled. The interface scale and the time
// scale are reached through static calls rather than scene objects, so the tests that change them
// set them back to 1 at the end.
TEST(FrameRate, TheAverageFillsOverTheRangeAndTheReadoutClamps)
{
    test::TestWorld tw;
    FPSC* counter = GameObject::Create("Counter")->AddComponent<FPSC>();
    // The expected averages fit a window of 60 slots with whole-number division: one frame at 60
    // gives 60 / 60 = 1, and thirty give 1800 / 60 = 30.
    counter->Record(1.f / 60);
    EXPECT_EQ(counter->AverageFPS, 1) << "unfilled slots count as 0";
    for (int i = 0; i < 29; ++i) counter->Record(1.f / 60);
    EXPECT_EQ(counter->AverageFPS, 30);
    for (int i = 0; i < 30; ++i) counter->Record(1.f / 60);
    EXPECT_EQ(counter->AverageFPS, 60);
    EXPECT_EQ(counter->HighestPFS, 60);
    // The window is full by now, so the lowest value is taken from 59 samples of 60 and this
    // single 20.
    counter->Record(1.f / 20);
    EXPECT_EQ(counter->LowersFPS, 20);
    counter->_frameRange = 0;  // a broken range becomes one frame
    counter->Record(1.f / 5);
    EXPECT_EQ(counter->_frameRange, 1);
    // With one slot left, the earlier 60s and the 20 no longer count, and the average is the last
    // frame alone.
    EXPECT_EQ(counter->AverageFPS, 5);

    struct Case { int fps; const char* text; };
    // The label has at least two digits and stays within 0 to 300: 5 is padded to "05", 1000 is
    // cut to "300" and -3 reads "00".
    for (const Case& c : {Case{5, "05"}, Case{0, "00"}, Case{60, "60"}, Case{300, "300"}, Case{1000, "300"}, Case{-3, "00"}})
        EXPECT_EQ(FPSCD::Label(c.fps), c.text) << c.fps;

    // The readout takes the colour of the first threshold the average reaches.
    auto* display = counter->gameObject().AddComponent<FPSCD>();
    display->_averageLabel = GameObject::Create("Label")->AddComponent<Text>();
    // The order matters because the first threshold reached wins: the average of 5 misses 50 and
    // falls through to 0, which gives red.
    display->_fpsColors = {{Color::Bytes(0, 255, 0), 50}, {Color::Bytes(255, 0, 0), 0}};
    display->Update();
    EXPECT_EQ(display->_averageLabel->text, "05");
    EXPECT_EQ(display->_averageLabel->color, Color::Bytes(255, 0, 0));
}

TEST(LogViewer, ShowsEachMessageNewestFirstOnlyWhileEnabled)
{
    test::TestWorld tw;
    GameObject* content = GameObject::Create("Content");
    // The template has no parent, so the child counts of Content below count message lines only.
    GameObject* line = GameObject::Create("Template");
    line->AddComponent<Text>();
    line->SetActive(false);
    GameObject* go = GameObject::Create("Viewer");
    // Inactive while it is put together, so the viewer is first enabled with both its content and
    // its template set.
    go->SetActive(false);
    auto* viewer = go->AddComponent<LogViever>();
    viewer->messagesContent = &content->transform();
    viewer->textPrefab = line;
    go->SetActive(true);
    Log::Info("first");
    Log::Warning("second");
    ASSERT_EQ(content->transform().children().size(), 2u);
    EXPECT_EQ(content->transform().children()[0]->gameObject().GetComponent<Text>()->text, "second");
    go->SetActive(false);
    Log::Info("unseen");
    // Disabling stops new lines but keeps the two already shown.
    EXPECT_EQ(content->transform().children().size(), 2u);
    go->SetActive(true);
    Log::Info("third");
    // Three lines and not four: the message logged while disabled is not caught up on, and
    // enabling again does not make "third" appear twice.
    EXPECT_EQ(content->transform().children().size(), 3u);
}

TEST(Feedback, WithoutARelayTheSendFailsInTheLogAndTheGameGoesOn)
{
    test::TestWorld tw;
    auto* sender = GameObject::Create("Mail")->AddComponent<MailSender>();
    // Turned off so that the explicit Send below is the attempt being tested.
    sender->sendOnStart = false;
    sender->from = "player@example.org";
    sender->to = "team@example.org";
    sender->subject = "Hello";
    sender->message = "A message";
    EXPECT_FALSE(sender->Send());
    EXPECT_FALSE(sender->lastError.empty());

    // The form on the credits panel says so instead of pretending.
    tw.world().LoadSceneNow("MainMenu");
    tw.Frames(2);
    ASSERT_TRUE(Menu::Instance);
    Menu::Instance->GoToCredits();
    tw.Frames(1);
    Transform* form = nullptr;
    // The search includes inactive objects, and the pointer stays null if no object has the name,
    // which the assertion after the loop catches.
    for (Transform* t : FindObjectsOfType<Transform>(true))
        if (t->gameObject().name == "Feedback") form = t;
    ASSERT_NE(form, nullptr);
    form->Find("Message")->gameObject().GetComponent<InputField>()->SetText("The rope is great");
    Button* send = form->Find("Send")->gameObject().GetComponent<Button>();
    ASSERT_TRUE(send->IsInteractable());
    // Confirms that the form holds a message, so the status text below cannot be put down to an
    // empty field.
    ASSERT_EQ(form->Find("Message")->gameObject().GetComponent<InputField>()->text, "The rope is great");
    send->Press();
    EXPECT_EQ(form->Find("Status")->gameObject().GetComponent<Text>()->text,
              "Feedback cannot be sent: the mail service is not set up");
}

TEST(InterfaceScale, IsStoredClampedAndAppliedInTheNextScene)
{
    test::TestWorld tw;
    tw.world().LoadSceneNow("MainMenu");
    tw.Frames(2);
    Settings* s = FindObjectOfType<Settings>(true);
    ASSERT_NE(s, nullptr);
    // Moving the slider must change the live scale and the stored preference in the same call, as
    // no frame runs before the checks.
    s->uiScaleSlider->SetValue(1.25f);
    EXPECT_FLOAT_EQ(Canvas::UiScale(), 1.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Settings::kUiScale), 1.25f);
    // Resets the live scale, so that the maximum expected below can only come from the stored 40
    // being read and clamped, not from the slider's earlier 1.25.
    Canvas::SetUiScale(1);
    PlayerPrefs::SetFloat(Settings::kUiScale, 40);  // a damaged value
    tw.world().LoadSceneNow("Ground");
    tw.Frames(2);
    EXPECT_FLOAT_EQ(Canvas::UiScale(), Settings::kMaxUiScale);
    Canvas::SetUiScale(1);
}

TEST(ButtonRows, TheLastOfFourShowsAfterItsTimeAlsoWhilePaused)
{
    test::TestWorld tw;
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    auto* anim = row->AddComponent<BtnAnim>();
    for (int i = 0; i < 4; ++i) anim->Btn.emplace_back(GameObject::Create("B" + std::to_string(i), &row->transform()));
    // With scaled time stopped, the buttons can appear only if the row counts unscaled time.
    Time::SetTimeScale(0);
    row->SetActive(true);
    EXPECT_FALSE(anim->Btn[0]->activeSelf());
    // The steps add up to 0.06, 0.18 and 0.22 s, so the last two fall on either side of the 0.2 s
    // at which the fourth button is due.
    tw.Step(0.06f);
    EXPECT_TRUE(anim->Btn[0]->activeSelf());
    EXPECT_FALSE(anim->Btn[3]->activeSelf());
    tw.Step(0.12f);
    EXPECT_FALSE(anim->Btn[3]->activeSelf());
    tw.Step(0.04f);
    EXPECT_TRUE(anim->Btn[3]->activeSelf()) << "shown 0.2 s after the row was enabled";
    row->SetActive(false);
    // activeSelf looks at each button's own flag, so hiding the row alone would not pass; the
    // buttons must be reset for the next showing.
    for (const auto& b : anim->Btn) EXPECT_FALSE(b->activeSelf());
    Time::SetTimeScale(1);
}

TEST(NumberField, FollowsTheSliderAndMovesItOnlyForWholeNumbers)
{
    test::TestWorld tw;
    GameObject* canvas = UiFactory::Canvas("C");
    Slider* slider = UiFactory::Slider(canvas, "S", {0.5f, 0.5f}, {0, 0}, {200, 30}, 0, 100, true)->GetComponent<Slider>();
    InputField* field = UiFactory::InputField(canvas, "F", "", {0.5f, 0.5f}, {0, -60}, {200, 40})->GetComponent<InputField>();
    auto* bind = field->gameObject().AddComponent<SliderInputField>();
    bind->slider = slider;
    tw.Frames(1);
    slider->SetValue(42);
    EXPECT_EQ(field->text, "42");
    for (const char* text : {"7.5", "abc", ""}) {
        // Sets the text without raising the field's change event, so the Change call on the next
        // line is what has to accept or refuse it.
        field->SetTextWithoutNotify(text);
        bind->Change(slider);
        EXPECT_FLOAT_EQ(slider->value, 42) << "\"" << text << "\" leaves the slider";
    }
    field->SetTextWithoutNotify("17");
    bind->Change(slider);
    EXPECT_FLOAT_EQ(slider->value, 17);
}

TEST(MenuMotion, PanelsGrowInAndOneMusicPlayerLastsTheRun)
{
    test::TestWorld tw;
    tw.world().LoadSceneNow("MainMenu");
    tw.Frames(2);
    GameObject* settings = nullptr;
    // The panel is still closed here, so inactive objects have to be searched too.
    for (Transform* t : FindObjectsOfType<Transform>(true))
        if (t->gameObject().name == "SettingsPanel") settings = &t->gameObject();
    ASSERT_NE(settings, nullptr);
    settings->SetActive(true);
    tw.Frames(1);
    EXPECT_LT(settings->transform().localScale().x, 0.9f) << "opening, it grows";
    // Half a second is enough for the growth to end, and it must end at exactly full size.
    tw.Step(0.5f);
    EXPECT_FLOAT_EQ(settings->transform().localScale().x, 1);

    EXPECT_EQ(FindObjectsOfType<BackgroundMusic>(true).size(), 1u);
    tw.world().LoadSceneNow("Ground");
    tw.Frames(2);
    tw.world().LoadSceneNow("MainMenu");
    tw.Frames(2);
    // The menu scene has now been loaded twice, and a player added by each load would make the
    // count 2.
    EXPECT_EQ(FindObjectsOfType<BackgroundMusic>(true).size(), 1u) << "back in the menu, still one player";
}

}  // namespace
}  // namespace plinthar
