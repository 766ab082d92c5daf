#pragma once
// The UI system: reads the pointer, touches, wheel, keys and typed text each
// frame (after the input layer), sends them to the widgets as pointer, drag,
// scroll and key events, runs the tweens, and draws every shown canvas after
// the world. Without a renderer (headless) it still lays out, hit-tests and
// handles events.
//
// Tests and scripts may feed events straight in through the event entry below.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace plinthar {

class Canvas;
class Graphic;
class UiPainter;

/// Every graphic under a screen point (pixels, lower-left origin), topmost
/// first. Hidden canvases, inactive objects, disabled graphics, graphics with
/// raycastTarget off and parts clipped away by a mask are not hit.
std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
/// True when any graphic is under the point.
bool IsPointOverUi(Vector2 screenPoint);
/// Root canvases in drawing order (shown ones only unless asked).
std::vector<Canvas*> CanvasesInOrder(bool includeHidden = false);
/// Draws every shown canvas, back to front.
void PaintAllCanvases(UiPainter& painter);

class UISystem;
/// Used by the UI system itself as it starts and ends.
void SetCurrentUiSystem(UISystem* now, UISystem* leaving = nullptr);

class UISystem final : public EngineSystem {
public:
    explicit UISystem(bool draws);
    ~UISystem() override;
    /// The running UI system, or nullptr.
    static UISystem* Current();

    void BeginFrame() override;
    void Render() override;
    void SceneUnloaded() override;

    // ---- event entry (pixels, lower-left origin) ----------------------------------
    void PointerMove(int pointerId, Vector2 position);
    void PointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    void PointerUp(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    /// Re-tests what a pointer that has not moved is over (a panel may have opened under it).
    void RefreshHover(int pointerId);
    /// The pointer left the window or a finger lifted: hover ends.
    void PointerGone(int pointerId);
    void Scroll(Vector2 position, Vector2 wheelDelta);
    void Key(const std::string& name, bool ctrl = false, bool shift = false);
    void TypeText(const std::string& utf8);
    /// Clicks `target` as a pointer would at its centre: enter, press, release, click.
    /// False when nothing on it or above it takes a press or a click.
    bool ClickObject(GameObject& target);

    /// Lays out every layout group (also done at the start of each frame and before drawing).
    void Layout();

    /// The object that receives keys and typed text (a focused input field), or nullptr.
    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* go);
    /// The pointer is over UI / a press that began over UI is held.
    bool IsPointerOverUi(int pointerId = -1) const;
    bool IsPressHeldOnUi(int pointerId = -1) const;
    /// The last event data of a pointer (position, press target, drag state).
    const PointerEventData* pointer(int pointerId) const;

    /// Pixels a held pointer moves before a drag begins (scaled by the UI scale).
    float dragThreshold = 8;
    /// Seconds between presses that count as a double click.
    float doubleClickSeconds = 0.3f;
    /// Whether BeginFrame reads the input layer (tests that feed events directly turn it off).
    bool readInput = true;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the hovered object and its ancestors
        bool down = false;
    };
    PointerState& State(int id);
    void UpdateHover(PointerState& s, GameObject* top);
    void ReadInput();

    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool draws_ = false;
    struct Painter;
    std::unique_ptr<Painter> painter_;
};

}  // namespace plinthar
