#pragma once
// Input: what the player's hands did this frame. The input system fills it at
// the start of every frame from the window's events; scripts and tests drive
// the very same state through the Inject calls (which work without a window).
//
// Screen positions are pixels with the origin at the lower-left corner, y up
// (the UI uses the same). The primary pointer is the mouse, or the first finger
// on a touch screen: a touch is counted once, as a touch, and the primary
// pointer follows the first finger down (SDL's own mouse-from-touch and
// touch-from-mouse emulation is ignored, so nothing is counted twice).
//
// A press and its release never land in the same frame: a release of something
// pressed this frame, and a move after a press, are kept for the next frame
// (with everything after them), so every click is seen as "down" where it
// happened on one frame and "up" on a later one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

union SDL_Event;

namespace plinthar {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;          // small number, stable while the finger is down (lowest free one)
    Vector2 position;          // screen pixels
    Vector2 deltaPosition;     // pixels moved since the previous frame
    Vector2 rawPosition;       // where the finger went down
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// One key press as a text field wants it, repeats included.
struct KeyPress {
    std::string key;   // the key's name as Input names it ("A", "Backspace", "Left", "Return")
    bool ctrl = false;
    bool shift = false;
    bool repeat = false;  // produced by holding the key down
};

class Input {
public:
    // ---- primary pointer (mouse button 0 = left / first finger, 1 right, 2 middle)
    static Vector2 mousePosition();
    /// Pixels the primary pointer moved this frame.
    static Vector2 pointerDelta();
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    /// Wheel notches this frame (y up positive).
    static Vector2 mouseScrollDelta();
    /// True while the primary pointer is driven by a finger, not a mouse.
    static bool primaryIsTouch();

    /// The primary pointer in world coordinates. When the pointer was last placed
    /// in world coordinates (scripts, tests) that exact point; otherwise the screen
    /// position through the camera's conversion (the screen position itself when
    /// no camera has registered a conversion).
    static Vector2 pointerWorldPosition();

    // ---- touches: every finger down, plus those that lifted this frame (Ended)
    static int touchCount();
    /// `index` 0..touchCount()-1 in the order the fingers went down; a default
    /// touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // ---- keys by name: "F", "H", "Z", "Space", "Escape", "Return", "Left Shift",
    // "Left", "F1" ... Case, spaces and underscores are ignored ("left shift" works).
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();
    /// Key presses of this frame in order, repeats included (for text fields).
    static const std::vector<KeyPress>& keyPresses();
    /// Text typed this frame (UTF-8).
    static const std::string& inputString();

    /// "Mouse X", "Mouse Y": pointer movement this frame, 0.1 per pixel;
    /// "Mouse ScrollWheel": 0.1 per wheel notch; "Horizontal", "Vertical":
    /// -1, 0 or 1 from the arrow keys and WASD. Unknown names give 0.
    static float GetAxis(std::string_view name);

    // ---- text entry and clipboard
    /// Asks for text input (brings up the on-screen keyboard on phones).
    static void StartTextInput();
    static void StopTextInput();
    static std::string clipboardText();
    static void SetClipboardText(const std::string& utf8);

    // ---- world <-> screen conversion: through Camera::main() unless replaced
    using PointConverter = std::function<Vector2(Vector2)>;
    static void SetConverters(PointConverter screenToWorld, PointConverter worldToScreen);
    static Vector2 ScreenToWorld(Vector2 screen);
    static Vector2 WorldToScreen(Vector2 world);
    /// Screen size in pixels as the input system last saw it (for touch positions).
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 pixels);

    // ---- injection: queued and applied at the start of the next frame, in order
    static void InjectPointerMove(Vector2 screen);
    static void InjectPointerButton(int button, bool down);
    /// Places the pointer at a world point (kept exactly for pointerWorldPosition).
    static void InjectPointerMoveWorld(Vector2 world);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 screen);
    static void InjectTouchWorld(int fingerId, TouchPhase phase, Vector2 world);
    static void InjectKey(std::string_view name, bool down);
    static void InjectText(std::string_view utf8);
    static void InjectWheel(Vector2 notches);
    /// Everything injected after this call is applied one frame later.
    static void InjectFrameBreak();

    /// Raw window events, for the systems that need more than input (the
    /// renderer's resize handling). Only the input system polls the window.
    using EventListener = std::function<void(const SDL_Event&)>;
    static int AddEventListener(EventListener listener);
    static void RemoveEventListener(int id);

    /// A dropped file (the file picker listens).
    using DropListener = std::function<void(const std::string& path)>;
    static int AddDropListener(DropListener listener);
    static void RemoveDropListener(int id);

    /// The canonical form of a key name ("Left Shift" -> "leftshift").
    static std::string NormalizeKeyName(std::string_view name);

    /// Forgets everything (a fresh world starts with no keys held).
    static void Reset();
};

}  // namespace plinthar
