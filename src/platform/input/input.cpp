/*
 * Turns SDL events and injected ones into a per-frame view of pointer, buttons, touches, keys,
 * text and wheel. Both sources append to one queue in the single State behind S(), and the Input
 * getters read that state. ApplyInputFrame clears the last frame's edges, then drains the queue in
 * order until it meets a frame break or an event that MustWait holds back. The first finger down
 * can also act as the pointer and button 0. The InputSystem constructor resets the state, and each
 * BeginFrame polls SDL before it applies one frame.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "platform/input/input_sdl.h"
#include "platform/input/input_system.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"

namespace plinthar {

namespace {

// The two World kinds carry a point in world units, while PointerMove and Touch carry screen
// pixels.
enum class EventKind : uint8_t { PointerMove, PointerMoveWorld, Button, Touch, TouchWorld, Key, Text, Wheel, Break };

// One queued input whose fields are shared between the kinds: point is a position, or the notches
// of a Wheel event. The Inject methods fill it by position, so reordering the fields breaks them.
// A default-made event is a frame break.
struct InputEvent {
    EventKind kind = EventKind::Break;
    int index = 0;          // button or finger id
    bool down = false;
    bool repeat = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 point;
    std::string text;       // key name or typed text
};

// The tracked life of one finger. It is kept through the frame in which the finger lifts, so that
// readers see the Ended or Canceled phase, and ApplyInputFrame drops it at the start of the next
// frame.
struct TouchRecord {
    Touch touch;
    Vector2 previous;       // position at the end of the previous frame
    Vector2 world;
    bool worldExact = false;
    bool beganThisFrame = false;
    bool endedThisFrame = false;
};

struct KeyName {
    std::string display;    // as reported to text fields ("Backspace")
    std::string normal;     // for lookups ("backspace")
};

// The held values last from press to release, while the down and up values last for one frame. The
// key sets follow the same pattern and store normalized names such as leftshift.
struct State {
    Vector2 mouse, previousMouse, world;
    bool worldExact = false;
    bool held[3] = {}, down[3] = {}, up[3] = {};
    // Stays true after the finger lifts, until a mouse move or a mouse event for button 0.
    bool primaryIsTouch = false;
    int primaryFinger = -1;
    Vector2 wheel;

    std::vector<TouchRecord> records;  // in the order the fingers went down
    std::vector<Touch> touches;        // the public view of this frame

    std::set<std::string> keysHeld, keysDown, keysUp;
    std::vector<KeyPress> presses;
    std::string text;

    // What one frame cannot take stays here, in order, for the next.
    std::deque<InputEvent> queue;
    Input::PointConverter screenToWorld, worldToScreen;
    Vector2 screen{1280, 720};
    std::string clipboard;             // used when there is no window

    std::map<int, Input::EventListener> eventListeners;
    std::map<int, Input::DropListener> dropListeners;
    int nextListener = 1;

    std::map<SDL_FingerID, int> sdlFingers;  // SDL finger -> our small id
};

// Built on first use, so input can be injected and read before an InputSystem exists. Access is
// not locked, so callers must stay on one thread.
State& S()
{
    static State s;
    return s;
}

// Guards the three-element button arrays, because button numbers come straight from callers.
bool ValidButton(int b) { return b >= 0 && b < 3; }

void Enqueue(InputEvent e) { S().queue.push_back(std::move(e)); }

// Brings the accepted spellings of a key to one name: first the alias, then SDL's own spelling,
// then upper case for a single character. For example, esc becomes Escape through the alias, SDL
// confirms that name, and the lookup form is escape.
KeyName LookUpKey(std::string_view name)
{
    std::string n = Input::NormalizeKeyName(name);
    static const std::map<std::string, std::string> aliases = {
        {"enter", "Return"}, {"esc", "Escape"}, {"del", "Delete"}, {"ctrl", "Left Ctrl"},
        {"control", "Left Ctrl"}, {"shift", "Left Shift"}, {"alt", "Left Alt"}, {"spacebar", "Space"},
        {"leftarrow", "Left"}, {"rightarrow", "Right"}, {"uparrow", "Up"}, {"downarrow", "Down"},
        {"pageup", "PageUp"}, {"pagedown", "PageDown"}, {"leftcontrol", "Left Ctrl"}, {"rightcontrol", "Right Ctrl"},
    };
    std::string display(name);
    if (auto it = aliases.find(n); it != aliases.end()) display = it->second;
    // SDL knows every key's proper name; use it when it recognises this one.
    SDL_Keycode code = SDL_GetKeyFromName(display.c_str());
    // A name that SDL does not know is kept, so such a key can still be injected and queried under
    // the same name.
    if (code != SDLK_UNKNOWN) {
        const char* proper = SDL_GetKeyName(code);
        if (proper && *proper) display = proper;
    }
    if (display.size() == 1) display[0] = char(std::toupper(static_cast<unsigned char>(display[0])));
    return {display, Input::NormalizeKeyName(display)};
}

/// Key names are asked for every frame by many components: remember the answers.
const KeyName& CanonicalKey(std::string_view name)
{
    // The transparent comparison lets find take a string_view without building a string. The
    // returned reference is good only until a later miss empties the cache, so do not hold it
    // across another lookup.
    static std::map<std::string, KeyName, std::less<>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        if (cache.size() > 4096) cache.clear();  // names from outside never grow it without bound
        it = cache.emplace(std::string(name), LookUpKey(name)).first;
    }
    return it->second;
}

bool EitherHeld(const std::set<std::string>& keys, const char* left, const char* right)
{
    return keys.count(left) || keys.count(right);
}

/// Modifier keys may be asked for without their side.
bool KeyIn(const std::set<std::string>& keys, std::string_view name)
{
    std::string n = CanonicalKey(name).normal;
    // Both shift and left shift resolve to leftshift, so the name as it was asked for decides.
    // With only the right key held, shift is true and left shift is false.
    if (n == "leftshift" && Input::NormalizeKeyName(name) == "shift") return EitherHeld(keys, "leftshift", "rightshift");
    if (n == "leftctrl" && (Input::NormalizeKeyName(name) == "ctrl" || Input::NormalizeKeyName(name) == "control"))
        return EitherHeld(keys, "leftctrl", "rightctrl");
    if (n == "leftalt" && Input::NormalizeKeyName(name) == "alt") return EitherHeld(keys, "leftalt", "rightalt");
    return keys.count(n) != 0;
}

// Skips a finger that lifted this frame, since its id may already belong to a new finger. The
// pointer is into the records vector, so adding or erasing a record invalidates it.
TouchRecord* FindTouch(int id)
{
    for (auto& r : S().records)
        if (r.touch.fingerId == id && !r.endedThisFrame) return &r;
    return nullptr;
}

bool AnyTouchDown()
{
    for (auto& r : S().records)
        if (!r.endedThisFrame) return true;
    return false;
}

// Without a converter, world and screen coordinates count as the same.
Vector2 ConvertToWorld(Vector2 screen)
{
    return S().screenToWorld ? S().screenToWorld(screen) : screen;
}

Vector2 ConvertToScreen(Vector2 world)
{
    return S().worldToScreen ? S().worldToScreen(world) : world;
}

/// Whether applying `e` now would fold a press and its release (or a release
/// and the next press) into one frame; such an event waits for the next frame.
bool MustWait(const InputEvent& e)
{
    // Decides by the edges already set in this frame, so the answer changes once ApplyInputFrame
    // has cleared them. That is why a waiting event cannot block the queue for longer than a
    // frame.
    State& s = S();
    switch (e.kind) {
    case EventKind::PointerMove:
    case EventKind::PointerMoveWorld:
        // A move after a press or release belongs to the frame after it, so
        // the press is seen where it happened.
        for (int b = 0; b < 3; ++b)
            if (s.down[b] || s.up[b]) return true;
        return false;
    case EventKind::Button:
        if (!ValidButton(e.index)) return false;
        // A release waits for the frame after its press, and a press for the frame after a
        // release. A click that is queued whole therefore shows down in one frame and up in the
        // next.
        return e.down ? s.up[e.index] : s.down[e.index];
    case EventKind::Key: {
        std::string n = CanonicalKey(e.text).normal;
        return e.down ? (s.keysUp.count(n) && !e.repeat) : s.keysDown.count(n) != 0;
    }
    case EventKind::Touch:
    case EventKind::TouchWorld: {
        if (e.phase == TouchPhase::Began) {
            // The old record with this id must be dropped before a new one can begin.
            for (auto& r : s.records)
                if (r.touch.fingerId == e.index && r.endedThisFrame) return true;
            // The first finger presses the primary button: not in a frame that
            // already pressed or released it.
            return !AnyTouchDown() && (s.down[0] || s.up[0]);
        }
        // A finger's move or lift waits for the frame after it went down.
        TouchRecord* r = FindTouch(e.index);
        // An unknown finger does not wait; ApplyTouch ignores it. For a known one, the wait also
        // keeps a record from beginning and ending in the same frame.
        return r && r->beganThisFrame;
    }
    default: return false;
    }
}

// Moves the pointer. When worldExact is false, the old world value is left in place and is stale,
// so readers must check the flag first.
void SetPrimary(Vector2 screen, bool worldExact, Vector2 world)
{
    State& s = S();
    s.mouse = screen;
    s.worldExact = worldExact;
    if (worldExact) s.world = world;
}

// Updates the record of one finger, and the pointer too if this finger is the primary one. The
// point is converted to the screen first, because touches are published in pixels whichever way
// they came in.
void ApplyTouch(const InputEvent& e)
{
    State& s = S();
    bool inWorld = e.kind == EventKind::TouchWorld;
    Vector2 screen = inWorld ? ConvertToScreen(e.point) : e.point;
    Vector2 world = inWorld ? e.point : Vector2{};
    if (e.phase == TouchPhase::Began) {
        if (FindTouch(e.index)) return;  // already down: a repeated begin is ignored
        bool first = !AnyTouchDown();
        TouchRecord r;
        r.touch.fingerId = e.index;
        r.touch.position = r.touch.rawPosition = screen;
        r.touch.phase = TouchPhase::Began;
        r.previous = screen;
        r.world = world;
        r.worldExact = inWorld;
        r.beganThisFrame = true;
        s.records.push_back(r);
        // If button 0 is already held, the finger is tracked as a touch but does not take over the
        // pointer. Later fingers are likewise touches only.
        if (first && !s.held[0]) {
            s.primaryFinger = e.index;
            s.primaryIsTouch = true;
            SetPrimary(screen, inWorld, world);
            s.held[0] = true;
            s.down[0] = true;
        }
        return;
    }
    TouchRecord* r = FindTouch(e.index);
    if (!r) return;  // a move or end of a finger we never saw go down
    r->touch.position = screen;
    r->world = world;
    r->worldExact = inWorld;
    // Fixed before the end is handled below, because that clears primaryFinger.
    bool primary = s.primaryIsTouch && s.primaryFinger == e.index;
    if (primary) SetPrimary(screen, inWorld, world);
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        r->endedThisFrame = true;
        r->touch.phase = e.phase;
        if (primary) {
            s.primaryFinger = -1;
            if (s.held[0]) {
                s.held[0] = false;
                s.up[0] = true;
            }
        }
    }
}

// Applies one event that MustWait has let through. Button and key edges are set only on a real
// change, so a second press without a release between sets no new down flag.
void Apply(const InputEvent& e)
{
    State& s = S();
    switch (e.kind) {
    case EventKind::PointerMove:
        SetPrimary(e.point, false, {});
        s.primaryIsTouch = false;
        break;
    case EventKind::PointerMoveWorld:
        SetPrimary(ConvertToScreen(e.point), true, e.point);
        s.primaryIsTouch = false;
        break;
    case EventKind::Button:
        if (!ValidButton(e.index)) break;
        if (e.index == 0 && s.primaryIsTouch && s.primaryFinger >= 0) break;  // the finger owns button 0
        if (e.down && !s.held[e.index]) {
            s.held[e.index] = true;
            s.down[e.index] = true;
        } else if (!e.down && s.held[e.index]) {
            s.held[e.index] = false;
            s.up[e.index] = true;
        }
        if (e.index == 0) s.primaryIsTouch = false;
        break;
    case EventKind::Touch:
    case EventKind::TouchWorld: ApplyTouch(e); break;
    case EventKind::Key: {
        const KeyName& k = CanonicalKey(e.text);
        // A name made only of spaces or underscores can normalize to nothing and is ignored.
        if (k.normal.empty()) break;
        if (e.down) {
            // The modifiers are read before this key is added, so the first press of Ctrl itself
            // is reported without ctrl.
            bool ctrl = EitherHeld(s.keysHeld, "leftctrl", "rightctrl");
            bool shift = EitherHeld(s.keysHeld, "leftshift", "rightshift");
            bool wasHeld = s.keysHeld.count(k.normal) != 0;
            if (!wasHeld) {
                s.keysHeld.insert(k.normal);
                s.keysDown.insert(k.normal);
            }
            // Repeats are listed here as well, so a text field can react to a held key, while
            // keysDown gets only the first press.
            s.presses.push_back({k.display, ctrl, shift, wasHeld || e.repeat});
        } else if (s.keysHeld.erase(k.normal)) {
            // Reached only if the key was held, so a stray release leaves no edge.
            s.keysUp.insert(k.normal);
        }
        break;
    }
    case EventKind::Text: s.text += e.text; break;
    // Several wheel events in one frame add up, as does typed text.
    case EventKind::Wheel: s.wheel += e.point; break;
    case EventKind::Break: break;
    }
}

// Converts SDL window coordinates, with y down, to drawable pixels with y up. In a 1280 by 720
// window with a 2560 by 1440 drawable, the point (100, 50) is scaled by 2 and becomes (200, 1340).
// If the window is not found, the scale is 1 and the last known screen size is used for the flip.
Vector2 SdlWindowPoint(Uint32 windowId, float x, float y)
{
    State& s = S();
    float sx = 1, sy = 1;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        // Without a usable drawable size, the window size stands in and the scale becomes 1.
        if (dw <= 0 || dh <= 0) { dw = ww; dh = wh; }
        if (ww > 0 && wh > 0) {
            sx = float(dw) / float(ww);
            sy = float(dh) / float(wh);
            s.screen = {float(dw), float(dh)};
        }
    }
    return {x * sx, s.screen.y - y * sy};
}

// Gives an SDL finger the smallest free id, so ids stay low and are reused after a lift. Returns
// -1 for an unknown finger when allocate is false.
int SmallFingerId(SDL_FingerID finger, bool allocate)
{
    State& s = S();
    if (auto it = s.sdlFingers.find(finger); it != s.sdlFingers.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    // Each clash raises the id and starts the scan again, because the map is not ordered by small
    // id. With 0 and 2 taken, 0 clashes, 1 passes a whole scan, and the new finger gets 1.
    for (bool taken = true; taken; ) {
        taken = false;
        for (auto& [f, small] : s.sdlFingers)
            if (small == id) { taken = true; ++id; break; }
    }
    s.sdlFingers[finger] = id;
    return id;
}

// Right is 1 and middle is 2 here, unlike SDL's own numbering. Other buttons give -1 and are
// dropped.
int MapSdlButton(Uint8 b)
{
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

}  // namespace

// ---- translation and frames -----------------------------------------------------

void TranslateSdlEvent(const SDL_Event& e)
{
    // Pointer, touch, key and text events are only queued here and take effect in ApplyInputFrame.
    // File drops, window size, quit and the move to the background act at once.
    State& s = S();
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's mouse made from a touch
        Input::InjectPointerMove(SdlWindowPoint(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        int b = MapSdlButton(e.button.button);
        if (b < 0) return;
        // The position is queued before the button, so the press or release happens at the right
        // place even if no motion event came first.
        Input::InjectPointerMove(SdlWindowPoint(e.button.windowID, float(e.button.x), float(e.button.y)));
        Input::InjectPointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // SDL reports flipped scrolling with opposite signs, and this turns them back.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Input::InjectWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's touch made from the mouse
        // Only a finger going down may create an id; a move or lift of an unknown finger yields -1
        // and is dropped.
        int id = SmallFingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return;
        // SDL gives finger positions as fractions of the window with y down. On a screen 720 high,
        // y = 0.25 becomes 540.
        Vector2 p{e.tfinger.x * s.screen.x, (1 - e.tfinger.y) * s.screen.y};
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        Input::InjectTouch(id, phase, p);
        // The id is free at once, although the lift may still be queued. If a new finger takes the
        // same id, MustWait holds back its start until the old record is gone.
        if (e.type == SDL_FINGERUP) s.sdlFingers.erase(e.tfinger.fingerId);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        if (!name || !*name) return;
        InputEvent ev;
        ev.kind = EventKind::Key;
        ev.down = e.type == SDL_KEYDOWN;
        ev.repeat = e.key.repeat != 0;
        ev.text = name;
        Enqueue(std::move(ev));
        return;
    }
    case SDL_TEXTINPUT: Input::InjectText(e.text.text); return;
    case SDL_DROPFILE:
        if (e.drop.file) {
            std::string path = e.drop.file;
            // Iterates over a copy, so a listener may add or remove listeners while it runs.
            auto listeners = s.dropListeners;
            for (auto& [id, l] : listeners) l(path);
        }
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                int dw = 0, dh = 0;
                SDL_GL_GetDrawableSize(w, &dw, &dh);
                if (dw > 0 && dh > 0) s.screen = {float(dw), float(dh)};
            }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys and fingers lifted outside the window never report it.
            for (const std::string& k : std::set<std::string>(s.keysHeld)) Input::InjectKey(k, false);
            for (auto& r : s.records)
                if (!r.endedThisFrame) Input::InjectTouch(r.touch.fingerId, TouchPhase::Canceled, r.touch.position);
            // Further motion of these fingers now finds no id and is ignored until they go down
            // again.
            s.sdlFingers.clear();
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        Application::WillEnterBackground();
        return;
    case SDL_QUIT:
        if (World::Exists()) World::Get().RequestQuit();
        return;
    default: return;
    }
}

// Starts a new input frame: clears what lasted one frame, applies the queued events that fit, then
// rebuilds the public touch list. Calling it twice in one game frame would lose the edges of the
// first call.
void ApplyInputFrame()
{
    State& s = S();
    // Fingers that lifted last frame are gone now.
    s.records.erase(std::remove_if(s.records.begin(), s.records.end(), [](const TouchRecord& r) { return r.endedThisFrame; }),
                    s.records.end());
    // The baseline must be taken before the queue is drained, or every finger would seem to stand
    // still.
    for (auto& r : s.records) {
        r.previous = r.touch.position;
        r.beganThisFrame = false;
    }
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.presses.clear();
    s.text.clear();
    s.wheel = {};
    // Likewise the baseline for pointerDelta.
    s.previousMouse = s.mouse;

    // A press, release and press queued together take three frames, one edge in each.
    while (!s.queue.empty()) {
        InputEvent& e = s.queue.front();
        if (e.kind == EventKind::Break) {
            s.queue.pop_front();
            // The break is used up, and the events behind it wait for the next call. Two breaks in
            // a row therefore give one frame without events.
            break;
        }
        // The first event that must wait also stops all those behind it, which keeps the order of
        // input intact.
        if (MustWait(e)) break;
        Apply(e);
        s.queue.pop_front();
    }

    s.touches.clear();
    for (auto& r : s.records) {
        Touch& t = r.touch;
        if (r.endedThisFrame) {
            // phase was set to Ended or Canceled when it lifted
        } else if (r.beganThisFrame) {
            t.phase = TouchPhase::Began;
        } else {
            // Compares only the ends of two frames: a finger that moved away and back between them
            // is Stationary.
            t.phase = t.position == r.previous ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        t.deltaPosition = r.beganThisFrame ? Vector2{} : t.position - r.previous;
        s.touches.push_back(t);
    }
}

// ---- the system -------------------------------------------------------------------

InputSystem::InputSystem(const PlatformOptions& options)
{
    // Must come first, because it also wipes the converters and the screen size that are set
    // below.
    Input::Reset();
    Input::SetScreenSize({float(options.width), float(options.height)});
    // World points go through the main camera of the moment (none: unchanged).
    Input::SetConverters(
        [](Vector2 screen) {
            Camera* c = Camera::main();
            return c ? Vector2(c->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0))) : screen;
        },
        [](Vector2 world) {
            Camera* c = Camera::main();
            return c ? Vector2(c->WorldToScreenPoint(Vector3(world.x, world.y, 0))) : world;
        });
}

// The state in S() outlives the system; the next InputSystem clears it when it starts.
InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame()
{
    // When neither SDL subsystem is running, only injected events are applied.
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            TranslateSdlEvent(e);
            // A copy again; a listener removed during this loop still receives the current event.
            auto listeners = S().eventListeners;
            for (auto& [id, l] : listeners) l(e);
            // The dropped string belongs to the receiver of the event, so it is freed only after
            // the translation and the listeners have used it.
            if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) SDL_free(e.drop.file);
        }
    }
    ApplyInputFrame();
}

// ---- Input ----------------------------------------------------------------------

Vector2 Input::mousePosition() { return S().mouse; }
// Includes the jump when a first finger lands away from the last pointer position.
Vector2 Input::pointerDelta() { return S().mouse - S().previousMouse; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }
bool Input::primaryIsTouch() { return S().primaryIsTouch; }

Vector2 Input::pointerWorldPosition()
{
    // An exact world point is returned as it was injected, even if the camera has moved since.
    // Otherwise the screen position is converted at each call and follows the camera.
    return S().worldExact ? S().world : ConvertToWorld(S().mouse);
}

int Input::touchCount() { return int(S().touches.size()); }

Touch Input::GetTouch(int index)
{
    // An index out of range gives a default Touch, not an error.
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[size_t(index)];
}

// The vector is rebuilt each frame, so copy what must last longer.
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKey(std::string_view name) { return KeyIn(S().keysHeld, name); }
bool Input::GetKeyDown(std::string_view name) { return KeyIn(S().keysDown, name); }
bool Input::GetKeyUp(std::string_view name) { return KeyIn(S().keysUp, name); }
bool Input::anyKey() { return !S().keysHeld.empty() || S().held[0] || S().held[1] || S().held[2]; }
bool Input::anyKeyDown() { return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2]; }
const std::vector<KeyPress>& Input::keyPresses() { return S().presses; }
const std::string& Input::inputString() { return S().text; }

float Input::GetAxis(std::string_view name)
{
    // Normalizing lets names such as Mouse X and Mouse ScrollWheel match the forms below. An
    // unknown axis gives 0.
    std::string n = NormalizeKeyName(name);
    // A move of 30 pixels in the frame gives 3.
    if (n == "mousex") return pointerDelta().x * 0.1f;
    if (n == "mousey") return pointerDelta().y * 0.1f;
    if (n == "mousescrollwheel") return S().wheel.y * 0.1f;
    // Opposite keys cancel out to 0, and two keys for the same side count once: Left with A is
    // still -1.
    auto axis = [](const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
        const auto& k = S().keysHeld;
        float v = 0;
        if (k.count(neg1) || k.count(neg2)) v -= 1;
        if (k.count(pos1) || k.count(pos2)) v += 1;
        return v;
    };
    if (n == "horizontal") return axis("left", "a", "right", "d");
    if (n == "vertical") return axis("down", "s", "up", "w");
    return 0;
}

void Input::StartTextInput()
{
    // Does nothing without SDL video; InjectText still works then.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

std::string Input::clipboardText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        char* t = SDL_GetClipboardText();
        std::string r = t ? t : "";
        // SDL allocates the text, so it must go back through SDL_free after the copy is made.
        SDL_free(t);
        return r;
    }
    return S().clipboard;
}

void Input::SetClipboardText(const std::string& utf8)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(utf8.c_str()) == 0) return;
    S().clipboard = utf8;
}

void Input::SetConverters(PointConverter screenToWorld, PointConverter worldToScreen)
{
    S().screenToWorld = std::move(screenToWorld);
    S().worldToScreen = std::move(worldToScreen);
}

Vector2 Input::ScreenToWorld(Vector2 screen) { return ConvertToWorld(screen); }
Vector2 Input::WorldToScreen(Vector2 world) { return ConvertToScreen(world); }
Vector2 Input::screenSize() { return S().screen; }

void Input::SetScreenSize(Vector2 pixels)
{
    // Ignores an empty size, since touch positions and the y flip are worked out from the screen
    // size.
    if (pixels.x > 0 && pixels.y > 0) S().screen = pixels;
}

void Input::InjectPointerMove(Vector2 screen) { Enqueue({EventKind::PointerMove, 0, false, false, TouchPhase::Began, screen, {}}); }

void Input::InjectPointerButton(int button, bool down)
{
    // The number is not checked here; an invalid button is ignored when the event is applied.
    Enqueue({EventKind::Button, button, down, false, TouchPhase::Began, {}, {}});
}

void Input::InjectPointerMoveWorld(Vector2 world)
{
    Enqueue({EventKind::PointerMoveWorld, 0, false, false, TouchPhase::Began, world, {}});
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 screen)
{
    Enqueue({EventKind::Touch, fingerId, false, false, phase, screen, {}});
}

void Input::InjectTouchWorld(int fingerId, TouchPhase phase, Vector2 world)
{
    Enqueue({EventKind::TouchWorld, fingerId, false, false, phase, world, {}});
}

void Input::InjectKey(std::string_view name, bool down)
{
    // The name is resolved when the event is applied, so aliases work. Injected keys are not
    // marked as repeats, but a second down without an up is still listed as one.
    Enqueue({EventKind::Key, 0, down, false, TouchPhase::Began, {}, std::string(name)});
}

void Input::InjectText(std::string_view utf8)
{
    Enqueue({EventKind::Text, 0, false, false, TouchPhase::Began, {}, std::string(utf8)});
}

void Input::InjectWheel(Vector2 notches) { Enqueue({EventKind::Wheel, 0, false, false, TouchPhase::Began, notches, {}}); }
// Relies on Break being the default kind of an InputEvent.
void Input::InjectFrameBreak() { Enqueue({}); }

int Input::AddEventListener(EventListener listener)
{
    // Event and drop listeners draw from the same counter, so an id is unique across both kinds.
    int id = S().nextListener++;
    S().eventListeners[id] = std::move(listener);
    return id;
}

void Input::RemoveEventListener(int id) { S().eventListeners.erase(id); }

int Input::AddDropListener(DropListener listener)
{
    int id = S().nextListener++;
    S().dropListeners[id] = std::move(listener);
    return id;
}

void Input::RemoveDropListener(int id) { S().dropListeners.erase(id); }

std::string Input::NormalizeKeyName(std::string_view name)
{
    std::string n;
    n.reserve(name.size());
    // Left Shift and left_shift both become leftshift; other punctuation is kept.
    for (char c : name) {
        if (c == ' ' || c == '_') continue;
        n += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return n;
}

void Input::Reset()
{
    State& s = S();
    auto eventListeners = std::move(s.eventListeners);
    auto dropListeners = std::move(s.dropListeners);
    int next = s.nextListener;
    // Drops the queue, held keys, touches, converters and local clipboard, and puts the screen
    // back to 1280 by 720.
    s = State{};
    // Listeners belong to other systems, which remove them themselves.
    s.eventListeners = std::move(eventListeners);
    s.dropListeners = std::move(dropListeners);
    // The counter goes on, because starting at 1 again could give a new listener the id of one
    // that was kept and overwrite it.
    s.nextListener = next;
}

}  // namespace plinthar
