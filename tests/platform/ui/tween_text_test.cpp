/*
 * Covers motion and text in the UI: easing functions, tweens, translated labels, labels that
 * shrink to fit, rich text runs and line wrapping. Tweens are advanced by stepping the test world,
 * at 0.02 s a frame. The shrinking tests skip the frame loop and call Paint directly with a
 * painter that records the font size it is given. The last two tests call the parsing and wrapping
 * functions on plain strings and need no world.
 */
#include "platform/core/time.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_paint.h"
#include "ui_fixture.h"

namespace plinthar::test {

TEST(UiEase, EveryEaseStartsAtZeroAndEndsAtOne)
{
    // The loop relies on InOutBounce being the last ease, so one added after it is tested only if
    // this bound moves too.
    for (int e = 0; e <= int(EaseType::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Ease(EaseType(e), 0), 0, 1e-5f);
        EXPECT_NEAR(Ease(EaseType(e), 1), 1, 1e-5f);
    }
    EXPECT_LT(Ease(EaseType::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Ease(EaseType::OutQuint, 0.5f), 0.9f);
    EXPECT_GT(Ease(EaseType::OutBack, 0.8f), 1);  // overshoots
    // 0.25 is halfway between the keys at 0 and 0.5, so the value is halfway from 0 to 1. A time
    // past the last key gives that key's value.
    EaseCurve c{{{0, 0}, {0.5f, 1}, {1, 0}}};
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
}

using UiTween = UiTest;

TEST_F(UiTween, ScaleTweensWaitTheirDelayAndFinishOnTarget)
{
    GameObject* b = Box("Button", {0, 0}, {10, 10});
    bool done = false;
    Tween::Scale(*b, {2, 2, 1}, 0.2f).SetDelay(0.1f).OnComplete([&] { done = true; });
    world.Frames(5);  // 0.1 s: still waiting
    EXPECT_EQ(b->transform().localScale(), Vector3::one());
    world.Frames(5);
    // Ten frames are 0.2 s, of which 0.1 s was delay, so the tween is at half of its 0.2 s. The
    // bounds leave room around 1.5 for the shape of the ease.
    float mid = b->transform().localScale().x;
    EXPECT_GT(mid, 1.3f);
    EXPECT_LT(mid, 1.7f);
    // Delay and duration end at 0.3 s, which is 15 frames; the sixteenth leaves room for rounding
    // in the summed times.
    world.Frames(6);
    EXPECT_EQ(b->transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tween::IsTweening(*b));
}

TEST_F(UiTween, RealTimeTweensPlayWhilePausedAndPingPongComesBack)
{
    GameObject* game = Box("Game", {0, 0}, {10, 10});
    GameObject* real = Box("Real", {0, 0}, {10, 10});
    Tween::Scale(*game, {0, 0, 1}, 0.1f);
    // One ping-pong adds a way back as long as the way there, so this tween takes 0.2 s, or ten
    // frames.
    Tween::Scale(*real, {0, 0, 1}, 0.1f).SetRealTime().SetPingPong(1);
    Time::SetTimeScale(0);
    world.Frames(5);  // 0.1 s real: there
    EXPECT_EQ(game->transform().localScale(), Vector3::one());
    EXPECT_NEAR(real->transform().localScale().x, 0, 1e-4f);
    world.Frames(6);  // and back
    EXPECT_EQ(real->transform().localScale(), Vector3::one());
    EXPECT_FALSE(Tween::IsTweening(*real));
    EXPECT_TRUE(Tween::IsTweening(*game));
    Time::SetTimeScale(1);

    // A destroyed target ends its tween quietly.
    Destroy(game);
    // Two frames are 0.04 s, less than the 0.1 s the tween still needs, so the count can reach
    // zero only because its target is gone.
    world.Frames(2);
    EXPECT_EQ(Tween::Count(), 0u);
}

using UiText = UiTest;

TEST_F(UiText, KeyedTextsAreRetranslatedWhenTheLanguageChanges)
{
    auto* keyed = Box("Title", {0, 0}, {100, 20}, nullptr, false)->AddComponent<Text>();
    auto* plain = Box("Score", {0, 0}, {100, 20}, nullptr, false)->AddComponent<Text>();
    plain->text = "42";
    keyed->SetKey("Menu.Play");
    EXPECT_EQ(keyed->text, "Menu.Play");  // no translation yet: the key itself

    std::string language = "eng";
    // The lambda holds a reference to the local language string, so the translator has to be
    // cleared before this test returns.
    Text::SetTranslator([&](const std::string& key) { return (language == "eng" ? "Play:" : "Играть:") + key; });
    Text::RetranslateAll();
    EXPECT_EQ(keyed->text, "Play:Menu.Play");
    language = "rus";
    Text::RetranslateAll();
    EXPECT_EQ(keyed->text, "Играть:Menu.Play");
    EXPECT_EQ(plain->text, "42");
    Text::SetTranslator(nullptr);
}

/// Keeps the size of the last label drawn.
struct LabelSize final : UiPainter {
    // The value stays from one Paint to the next, so a Paint that drew no label would leave the
    // previous case's size here.
    float sizePx = 0;
    void Quad(Rect, Color) override {}
    void Picture(const std::string&, Rect, Color, SliceBorders, float, float) override {}
    void Label(const std::string&, Rect, float size, Color, TextAnchor, bool, bool, bool) override { sizePx = size; }
    void PushClip(Rect) override {}
    void PopClip() override {}
};

TEST_F(UiText, ALabelWithAFloorSizeShrinksUntilItsWordsOrItsOneLineFit)
{
    auto* t = Box("Row", {0, 0}, {120, 30}, nullptr, false)->AddComponent<Text>();
    t->fontSize = 24;
    t->minFontSize = 8;
    // Paint is called directly, so the frame repeats the box's 120 x 30 by hand; keep the two in
    // step.
    const UiFrame frame{{0, 0, 120, 30}, {0, 0}, {1, 1}};
    LabelSize drawn;
    const struct { const char* name; const char* text; bool wrap; bool shrinks; } kCases[] = {
        {"short words, wrapped", "No big deal here", true, false},
        {"one overlong word", "Uncollidableness", true, true},
        {"short words on one line", "No big deal here", false, true},
        {"a line that fits", "No", false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        t->text = c.text;
        t->wrap = c.wrap;
        t->Paint(drawn, frame);
        EXPECT_EQ(drawn.sizePx < 24, c.shrinks);
        // Measure is given no width to wrap at, so its result is compared with the box only for
        // one-line labels.
        if (c.shrinks && !c.wrap) {
            EXPECT_LE(Text::Measure(c.text, drawn.sizePx).x, 120);
        }
    }
}

TEST_F(UiText, AWrappedLabelToldToFitItsHeightShrinksUntilItsLinesFit)
{
    auto* t = Box("Cell", {0, 0}, {80, 46}, nullptr, false)->AddComponent<Text>();
    t->fontSize = 18;
    t->minFontSize = 8;
    t->fitHeight = true;
    const UiFrame frame{{0, 0, 80, 46}, {0, 0}, {1, 1}};
    LabelSize drawn;
    const struct { const char* text; bool shrinks; } kCases[] = {
        {"Two lines", false},                  // one or two lines stand in 46 at 18
        {"Space suit for animals", true},      // three lines do not
        {"Line one\nLine two\nthree", true},  // nor do three lines by breaks
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        t->text = c.text;
        t->Paint(drawn, frame);
        EXPECT_EQ(drawn.sizePx < 18, c.shrinks);
        EXPECT_GE(drawn.sizePx, 8);
    }
    // The same text shrank above, so keeping 18 here shows that the height caused it and not the
    // width.
    t->fitHeight = false;
    t->text = "Space suit for animals";
    t->Paint(drawn, frame);
    EXPECT_EQ(drawn.sizePx, 18) << "without it the words fit the width and the size stays";
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST(UiRichText, ColourAndBoldTagsSplitTheTextIntoRuns)
{
    const Color ink = Color::black();
    auto runs = ParseRichText("Health <color=#FF0000>low</color>, <b>act <color=#00ff0080>now</color></b>!", ink, false);
    // This must be an ASSERT, because the checks below index up to runs[5]. The nested colour tag
    // splits the bold part into two runs, and both stay bold.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Health ");
    EXPECT_EQ(runs[1].text, "low");
    EXPECT_EQ(runs[1].color, Color::Bytes(255, 0, 0));
    EXPECT_EQ(runs[2].text, ", ");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].text, "act ");
    EXPECT_EQ(runs[4].color, Color::Bytes(0, 255, 0, 128));
    EXPECT_TRUE(runs[4].bold);
    EXPECT_EQ(runs[5].text, "!");  // back to plain ink
    EXPECT_FALSE(runs[5].bold);
    EXPECT_EQ(runs[5].color, ink);
    EXPECT_EQ(PlainText(runs), "Health low, act now!");
    // Unknown, broken and unmatched tags stay as text.
    EXPECT_EQ(PlainText(ParseRichText("a <i>b</color> <color=#12>c", ink, false)), "a <i>b</color> <color=#12>c");
}

TEST(UiTextLayout, LinesBreakAtSpacesAndInsideOverlongWords)
{
    auto width = [](const std::string& s) { return float(s.size()); };  // one unit a byte
    // "the quick" takes 9 units and adding " brown" would make 15, so the line breaks there and
    // the space at the break is dropped.
    EXPECT_EQ(WrapText("the quick brown fox", 10, width), (std::vector<std::string>{"the quick", "brown fox"}));
    EXPECT_EQ(WrapText("abcdefghijkl", 5, width), (std::vector<std::string>{"abcde", "fghij", "kl"}));
    // A width of 0 sets no limit, so only the line break in the text splits it.
    EXPECT_EQ(WrapText("one\ntwo", 0, width), (std::vector<std::string>{"one", "two"}));
}

}  // namespace plinthar::test
