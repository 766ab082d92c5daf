#pragma once
// ScrollRect: a scroll view. The content (usually a child of the viewport) is
// dragged, wheeled and flung inside the viewport; it stops at its edges
// (Clamped), springs back past them (Elastic) or moves freely (Unrestricted).
// Positions are reported as 0..1 per axis: x 0 shows the left edge, y 1 the top.
// Scrollbars follow the content and move it when dragged.
//
// The content is expected to be a direct child of the viewport with scale 1.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class RectTransform;
class Scrollbar;
template <class T> class TypeBuilder;

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                         public IScrollHandler, public IPointerDownHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;        // none: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;            // seconds to spring most of the way back (Elastic)
    bool inertia = true;                // keeps moving after a fling
    float decelerationRate = 0.135f;    // fraction of the speed left after one second
    float scrollSensitivity = 30;       // canvas units per wheel notch
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<Vector2> onValueChanged;    // the normalized position, on every move

    Vector2 velocity;                   // canvas units per second

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void OnPointerDown(const PointerEventData&) override { velocity = {}; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void Start() override;
    /// Inertia and springing back, on real time so that menus scroll while paused.
    void LateUpdate() override;

    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* view() const;
    /// Content and view extents in the view's space: {cmin, cmax, vmin, vmax} per axis.
    bool Extents(Vector2& cmin, Vector2& cmax, Vector2& vmin, Vector2& vmax) const;
    /// How far the content must move to be back within bounds.
    Vector2 OutOfBounds() const;
    void MoveContent(Vector2 delta);
    void SetContentPosition(Vector2 p);
    void Notify();

    bool dragging_ = false;
    Vector2 pointerStart_;   // press point in the view's space
    Vector2 contentStart_;   // content anchoredPosition when the drag began
    Vector2 prevPosition_;   // content position at the last LateUpdate
    Vector2 lastNotified_{-1, -1};
    bool updatingBars_ = false;
};

}  // namespace plinthar
