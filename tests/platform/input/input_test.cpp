/*
 * Checks that SDL events, injected input and script command lines all arrive in Input as the same
 * state per frame. A test feeds some input, runs a frame with world.Frames(1), and only then reads
 * the result. Presses, releases and deltas hold just for the frame that delivered them, so that
 * order matters. Input that would hide an earlier change is held back for a later frame, and what
 * was fed after it may wait too. Positions read from Input count from the lower left, while SDL
 * events and window-pixel commands count from the top left.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_sdl.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Finger positions are fractions of the window, from 0 to 1, and not pixels. SDL_Event is a union
// whose members share the leading type, so setting e.type also sets it for tfinger; the braces
// leave the remaining fields at zero.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Always the left button, in window pixels from the top left. The which value is what tells a real
// mouse from the one SDL makes up for a touch.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The relative motion fields stay zero, so only the position given here carries the movement.
SDL_Event MouseMotion(Uint32 which, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Takes the words already split and drops the error text. Tests that look at the error call
// RunInputScriptCommand themselves.
bool RunLine(std::vector<std::string> words)
{
    std::string error;
    return RunInputScriptCommand(words, error);
}

TEST(InputTranslation, ATouchIsCountedOnceEvenWithSdlsMouseEmulation)
{
    test::TestWorld world;  // screen 1280 x 720
    // A finger at the centre, followed by the mouse events SDL makes up from it.
    TranslateSdlEvent(Finger(SDL_FINGERDOWN, 1, 77, 0.5f, 0.25f));
    // Same spot as the finger, in pixels: 0.5 * 1280 = 640 and 0.25 * 720 = 180 from the top.
    // Measured from the bottom that is 720 - 180 = 540, the height expected below.
    TranslateSdlEvent(MouseMotion(SDL_TOUCH_MOUSEID, 640, 180));
    TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 640, 180));
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's own id for the finger is 77; Input numbers fingers itself, starting from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{640, 540}));  // lower-left origin
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::primaryIsTouch());
    EXPECT_EQ(Input::mousePosition(), (Vector2{640, 540}));

    TranslateSdlEvent(Finger(SDL_FINGERMOTION, 1, 77, 0.5f, 0.5f));
    TranslateSdlEvent(MouseMotion(SDL_TOUCH_MOUSEID, 640, 360));
    world.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from a quarter to half way down, so its height fell from 540 to 360.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, -180}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    TranslateSdlEvent(Finger(SDL_FINGERUP, 1, 77, 0.5f, 0.5f));
    TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 640, 360));
    world.Frames(1);
    // A finger that was lifted is still listed, as Ended, for the one frame that reports it, and
    // is gone in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputTranslation, AMouseIsNeverATouch)
{
    test::TestWorld world;
    // SDL's touch made from the mouse, then the mouse itself.
    TranslateSdlEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
    // A real mouse, so its press counts. The height is 720 - 20 = 700; the made-up finger at a
    // tenth of the window must leave no trace.
    TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 20));
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::primaryIsTouch());
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 700}));
}

TEST(InputTranslation, OnlyTheFirstFingerDrivesThePrimaryPointer)
{
    test::TestWorld world;
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    // This frame makes finger 0 the primary pointer before the second finger arrives.
    world.Frames(1);
    Input::InjectTouch(1, TouchPhase::Began, {500, 500});
    Input::InjectTouch(1, TouchPhase::Moved, {520, 500});
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The move of finger 1 was fed before the same frame but must not replace its Began. Finger 0
    // had no event and so reads Stationary.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
    Input::InjectTouch(0, TouchPhase::Ended, {10, 10});
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The second finger lifting later presses and releases nothing.
    Input::InjectTouch(1, TouchPhase::Ended, {520, 500});
    world.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(InputFrames, APressAndItsReleaseLandOnSeparateFrames)
{
    test::TestWorld world;
    Input::InjectPointerMove({5, 5});
    Input::InjectPointerButton(0, true);
    Input::InjectPointerButton(0, false);
    Input::InjectKey("Space", true);  // waits behind the release: order is kept
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The held-back release and the key press behind it do not get in each other's way, so both
    // arrive in this second frame.
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown("Space"));

    Input::InjectTouch(3, TouchPhase::Began, {1, 1});
    Input::InjectTouch(3, TouchPhase::Ended, {1, 1});
    world.Frames(1);
    // GetTouch takes a position in the list and not a finger id: finger 3 is the only touch, so it
    // is found at 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputFrames, AMoveAfterAPressWaitsSoThePressIsSeenWhereItHappened)
{
    test::TestWorld world;
    // The queue spreads over four frames: the move to 10 with the press, then both later moves
    // with the release, then the touch beginning, then its move. The two moves in the second frame
    // merge into one from 10 to 90, hence the delta of 80.
    Input::InjectPointerMove({10, 10});
    Input::InjectPointerButton(0, true);
    Input::InjectPointerMove({50, 10});
    Input::InjectPointerMove({90, 10});
    Input::InjectPointerButton(0, false);
    Input::InjectTouch(1, TouchPhase::Began, {5, 5});
    Input::InjectTouch(1, TouchPhase::Moved, {6, 5});
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
    world.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{90, 10}));
    EXPECT_EQ(Input::pointerDelta(), (Vector2{80, 0}));
    ASSERT_EQ(Input::touchCount(), 0);  // the touch waits behind the release
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{1, 0}));
}

TEST(InputKeys, NamesIgnoreCaseAndAKeyCommandSpansTwoFrames)
{
    test::TestWorld world;
    ASSERT_TRUE(RunLine({"key", "down", "left", "shift"}));  // as the script runner splits it
    // Without "down" or "up" the command feeds both, and they land in separate frames: the press
    // in the first and the release in the next.
    ASSERT_TRUE(RunLine({"key", "f"}));
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("F"));
    EXPECT_TRUE(Input::GetKey("F"));
    EXPECT_TRUE(Input::GetKey("Shift"));
    EXPECT_TRUE(Input::GetKey("LeftShift"));
    ASSERT_FALSE(Input::keyPresses().empty());
    // Presses are listed in the order they came, left shift first and F second. F therefore
    // carries the shift flag, because shift was already held.
    ASSERT_EQ(Input::keyPresses().size(), 2u);
    EXPECT_EQ(Input::keyPresses()[1].key, "F");
    EXPECT_TRUE(Input::keyPresses()[1].shift);
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("f"));
    EXPECT_FALSE(Input::GetKey("F"));
    // The one-shot F has ended by itself, but a key pressed with "down" stays held until its own
    // "up".
    EXPECT_TRUE(Input::GetKey("left shift"));
    ASSERT_TRUE(RunLine({"key", "up", "Left Shift"}));
    world.Frames(1);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Input::GetKeyUp("shift"));
}

TEST(InputKeys, AliasesReachTheSameKey)
{
    test::TestWorld world;
    Input::InjectKey("Enter", true);
    Input::InjectKey("esc", true);
    world.Frames(1);
    EXPECT_TRUE(Input::GetKey("Return"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    // A press is listed under the key's main name, whichever alias was used to feed it.
    EXPECT_EQ(Input::keyPresses()[0].key, "Return");
}

TEST(InputScript, WorldPointerIsKeptExactlyAndConvertedForTheScreen)
{
    test::TestWorld world;
    // World and screen convert at 32 pixels to a unit, with the world origin at the centre of the
    // window, (640, 360). The two functions must undo each other, since the test goes through both
    // directions.
    Input::SetConverters([](Vector2 s) { return (s - Vector2{640, 360}) / 32.f; },
                         [](Vector2 w) { return w * 32.f + Vector2{640, 360}; });
    ASSERT_TRUE(RunLine({"pointer", "down", "1.5", "-2"}));
    world.Frames(1);
    EXPECT_EQ(Input::pointerWorldPosition(), (Vector2{1.5f, -2}));
    // 1.5 * 32 + 640 = 688 and -2 * 32 + 360 = 296.
    EXPECT_EQ(Input::mousePosition(), (Vector2{688, 296}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Window pixels count from the top left: 328 down a 720-pixel window is 392 up.
    ASSERT_EQ(Input::screenSize().y, 720);
    ASSERT_TRUE(RunLine({"pointer", "screen", "move", "672", "328"}));
    world.Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector2{672, 392}));
    // Here the conversion runs the other way: (672 - 640) / 32 = 1 and (392 - 360) / 32 = 1. The
    // delta is taken in pixels from the previous (688, 296).
    EXPECT_EQ(Input::pointerWorldPosition(), (Vector2{1, 1}));
    EXPECT_EQ(Input::pointerDelta(), (Vector2{-16, 96}));
    // The axis is a tenth of the movement in pixels: 96 gives 9.6.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 9.6f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Fingers in window pixels count from the top left as well.
    ASSERT_TRUE(RunLine({"touch", "screen", "begin", "0", "100", "700"}));
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 20}));
}

TEST(InputScript, CommandsAndTheirErrors)
{
    // The refused lines cover an unknown action, a missing or non-numeric coordinate, an unknown
    // button, a negative finger id and a missing argument. A key name may be split over two words,
    // as in "Left" "Shift".
    const struct { std::vector<std::string> words; bool ok; } kLines[] = {
        {{"pointer", "move", "1", "2"}, true},
        {{"pointer", "screen", "up", "10", "20", "right"}, true},
        {{"pointer", "press", "1", "2"}, false},
        {{"pointer", "down", "1"}, false},
        {{"pointer", "down", "x", "2"}, false},
        {{"pointer", "down", "1", "2", "thumb"}, false},
        {{"touch", "begin", "0", "1", "2"}, true},
        {{"touch", "screen", "end", "4", "100", "200"}, true},
        {{"touch", "begin", "-1", "1", "2"}, false},
        {{"touch", "tap", "0", "1", "2"}, false},
        {{"key", "Z"}, true},
        {{"key", "down", "Space"}, true},
        {{"key"}, false},
        {{"key", "up", "Left", "Shift"}, true},
        {{"text", "hello", "world"}, true},
        {{"text"}, false},
        {{"wheel", "-1"}, true},
        {{"wheel", "up"}, false},
    };
    test::TestWorld world;
    for (const auto& c : kLines) {
        std::string line;
        for (auto& w : c.words) line += w + " ";
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_EQ(RunInputScriptCommand(c.words, error), c.ok);
        // An input command that fails must say why, and one that works must leave the error empty.
        EXPECT_EQ(error.empty(), c.ok);
    }
    std::string error;
    // Not an input command at all: the result is false but the error stays empty. A caller can
    // thus tell a line meant for something else from a faulty input line.
    EXPECT_FALSE(RunInputScriptCommand({"spawn", "Crate", "0", "0"}, error));
    EXPECT_TRUE(error.empty());
}

TEST(InputScript, TextArrivesInOneFrame)
{
    test::TestWorld world;
    // The words are joined again with one space between them, giving "12a b". The text lasts for a
    // single frame, so the next one reads empty.
    ASSERT_TRUE(RunLine({"text", "12a", "b"}));
    world.Frames(1);
    EXPECT_EQ(Input::inputString(), "12a b");
    world.Frames(1);
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
}  // namespace plinthar
