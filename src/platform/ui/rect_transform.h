#pragma once
// RectTransform: anchored placement of a UI element inside its parent's
// rectangle, in canvas units (screen pixels divided by the canvas scale).
//
// The element's pivot sits at the anchor reference point plus anchoredPosition;
// its size is the anchors' span plus sizeDelta. Anchors 0..1 on an axis stretch
// the element with its parent, so a layout follows the window. The Transform's
// local scale scales the element about its pivot (tweens use it); rotation is
// not used by UI.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class Canvas;
template <class T> class TypeBuilder;

/// Where an element is on screen: its own rectangle (canvas units, origin at
/// its pivot) and the mapping screen = origin + local * scale (per axis).
struct UiFrame {
    Rect rect;
    Vector2 origin;
    Vector2 scale{1, 1};
    Vector2 ToScreen(Vector2 local) const { return {origin.x + local.x * scale.x, origin.y + local.y * scale.y}; }
    Vector2 ToLocal(Vector2 screen) const
    {
        return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0.f, scale.y != 0 ? (screen.y - origin.y) / scale.y : 0.f};
    }
    /// The rectangle on screen in pixels.
    Rect ScreenRect() const;
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};  // fraction of the parent rectangle, (0,0) lower-left
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};      // fraction of this rectangle
    Vector2 anchoredPosition;       // pivot offset from the anchor reference point, canvas units
    Vector2 sizeDelta{100, 100};    // size minus the anchors' span, canvas units

    /// Where this element is now (walks up to its canvas once).
    UiFrame Frame() const;
    /// The frame of this element inside a parent whose frame is known (the UI
    /// system walks trees top-down with it).
    UiFrame ChildFrame(const UiFrame& parent) const;
    /// The frame of a root canvas: the whole screen.
    static UiFrame CanvasFrame(const Canvas& canvas);

    /// This element's rectangle in its own space (origin at the pivot), canvas units.
    Rect rect() const { return Frame().rect; }
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
    /// The rectangle on screen in pixels (lower-left origin), scale included.
    Rect ScreenRect() const { return Frame().ScreenRect(); }
    Vector2 LocalToScreen(Vector2 local) const { return Frame().ToScreen(local); }
    Vector2 ScreenToLocal(Vector2 screen) const { return Frame().ToLocal(screen); }
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }
    /// Screen pixels per canvas unit along each axis at this element (scales included).
    Vector2 ScreenScale() const { return Frame().scale; }

    /// The parent element, or nullptr at the top of a canvas.
    RectTransform* parentRect() const;
    /// The root canvas this element belongs to, or nullptr.
    Canvas* canvas() const;

    // Layout helpers.
    /// Fills the parent (anchors 0..1) with the given margins in canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Fixed size at one anchor point of the parent: Place({0, 1}, {10, -10}, {200, 40})
    /// puts a 200 x 40 box 10 units in from the top-left corner (pivot = anchor).
    void Place(Vector2 anchor, Vector2 position, Vector2 sizeUnits);
    /// Sets the size along the axes while keeping the anchors.
    void SetSize(Vector2 sizeUnits);
    /// Where the pivot is on screen, and moving it there (an information box
    /// that follows the pointer, a menu that opens next to it).
    Vector2 PivotScreenPosition() const { return Frame().origin; }
    void SetPivotScreenPosition(Vector2 screen);

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    Vector2 PivotInParent(const Rect& parentRect) const;
    Vector2 LocalScale2() const;
};

/// The RectTransform of an object, added when missing.
RectTransform& EnsureRect(GameObject& go);

}  // namespace plinthar
