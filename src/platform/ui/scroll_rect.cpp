/*
 * Moves a content rectangle behind a view in answer to drags, wheel notches, scrollbars and its
 * own velocity. Extents measures both rectangles in the view's space, OutOfBounds turns that into
 * the correction needed to get back inside, and MoveContent applies movements to anchoredPosition.
 * Pointer handlers place the content as events arrive; LateUpdate then samples the drag speed, or,
 * with no drag, runs the spring, inertia and clamping. These paths finish in Notify, which
 * refreshes the scrollbars and raises onValueChanged only if the normalized position differs from
 * the last one reported.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace plinthar {

namespace {

// Moves an axis of `o` back inside: the axis grows from `lo` when it is short of the view.
float AxisOffset(float cmin, float cmax, float vmin, float vmax, bool startAtMax)
{
    float csize = cmax - cmin, vsize = vmax - vmin;
    // Content that fits has no scroll range, so it is pinned to its starting edge: the top for y
    // (startAtMax), the left for x.
    if (csize <= vsize) return startAtMax ? vmax - cmax : vmin - cmin;
    // A gap at the low edge is closed by moving back: content 20..320 in a view 0..100 gives -20.
    if (cmin > vmin) return vmin - cmin;
    if (cmax < vmax) return vmax - cmax;
    return 0;
}

// A stretch past the edge that grows ever slower, as a finger pulling a rubber band.
float Rubber(float beyond, float viewSize)
{
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it: 50 past the edge of a 100 unit view
    // shows as about 21.6, since 1 - 1 / 1.275 is 0.216. The sign of beyond is kept.
    return (1 - 1 / (std::abs(beyond) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(beyond);
}

}  // namespace

RectTransform* ScrollRect::view() const
{
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Returns false, leaving the outputs unwritten, when there is no content or no view; callers must
// check before using them.
bool ScrollRect::Extents(Vector2& cmin, Vector2& cmax, Vector2& vmin, Vector2& vmax) const
{
    RectTransform* c = content.Get();
    RectTransform* v = view();
    if (!c || !v) return false;
    Rect vr = v->rect();
    vmin = vr.min();
    vmax = vr.max();
    Rect cr = c->rect();
    // Going through screen space makes the two rectangles comparable whatever their pivots and
    // scales.
    Vector2 a = v->ScreenToLocal(c->LocalToScreen(cr.min()));
    Vector2 b = v->ScreenToLocal(c->LocalToScreen(cr.max()));
    // A negative scale swaps the corners, so the minimum and maximum are sorted again.
    cmin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    cmax = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

// Zero on an axis means nothing to correct. An axis that may not scroll reports zero too, so it is
// never pulled into place.
Vector2 ScrollRect::OutOfBounds() const
{
    Vector2 cmin, cmax, vmin, vmax;
    if (!Extents(cmin, cmax, vmin, vmax)) return {};
    return {horizontal ? AxisOffset(cmin.x, cmax.x, vmin.x, vmax.x, false) : 0.f,
            vertical ? AxisOffset(cmin.y, cmax.y, vmin.y, vmax.y, true) : 0.f};
}

void ScrollRect::MoveContent(Vector2 delta)
{
    RectTransform* c = content.Get();
    RectTransform* v = view();
    if (!c || !v) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // The delta is in the view's units; the content moves in its parent's.
    Vector2 vs = v->ScreenScale();
    RectTransform* parent = c->parentRect();
    Vector2 ps = parent ? parent->ScreenScale() : Vector2{1, 1};
    // Keeps the on-screen distance equal: with a view scale of 2 and a parent scale of 1, a delta
    // of 10 becomes 20. A zero parent scale skips the division.
    if (ps.x != 0) delta.x *= vs.x / ps.x;
    if (ps.y != 0) delta.y *= vs.y / ps.y;
    c->anchoredPosition += delta;
}

void ScrollRect::SetContentPosition(Vector2 p)
{
    if (RectTransform* c = content.Get()) {
        Vector2 cur = c->anchoredPosition;
        c->anchoredPosition = {horizontal ? p.x : cur.x, vertical ? p.y : cur.y};
    }
}

Vector2 ScrollRect::normalizedPosition() const
{
    Vector2 cmin, cmax, vmin, vmax;
    if (!Extents(cmin, cmax, vmin, vmax)) return {0, 1};
    auto axis = [](float cmn, float cmx, float vmn, float vmx, float whenShort) {
        // Only the part of the content that does not fit can scroll. Content -100..300 in a view
        // 0..200 has a range of 200 and sits at 100 / 200 = 0.5. The result is not clamped, so an
        // overstretched view reports values outside 0..1.
        float range = (cmx - cmn) - (vmx - vmn);
        return range <= 0 ? whenShort : (vmn - cmn) / range;
    };
    return {axis(cmin.x, cmax.x, vmin.x, vmax.x, 0), axis(cmin.y, cmax.y, vmin.y, vmax.y, 1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 n)
{
    Vector2 cmin, cmax, vmin, vmax;
    if (!Extents(cmin, cmax, vmin, vmax)) return;
    Vector2 delta;
    float rx = (cmax.x - cmin.x) - (vmax.x - vmin.x), ry = (cmax.y - cmin.y) - (vmax.y - vmin.y);
    // Inverts normalizedPosition: the wanted low edge lies n * range below the view's, and the
    // delta is the way there from the current edge. With a range of 200, n = 0.25 puts it 50 below
    // vmin. Axes without range stay put.
    if (rx > 0) delta.x = (vmin.x - Mathf::Clamp01(n.x) * rx) - cmin.x;
    if (ry > 0) delta.y = (vmin.y - Mathf::Clamp01(n.y) * ry) - cmin.y;
    MoveContent(delta);
    velocity = {};
    Notify();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::OnBeginDrag(const PointerEventData& e)
{
    RectTransform* v = view();
    if (e.button != PointerButton::Left || !v || !content) return;
    dragging_ = true;
    velocity = {};
    // Measured from the press, not from the current pointer, so the OnDrag call below also covers
    // the distance travelled before the drag was recognised.
    pointerStart_ = v->ScreenToLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition;
    OnDrag(e);
}

void ScrollRect::OnDrag(const PointerEventData& e)
{
    RectTransform* v = view();
    if (!dragging_ || !v || !content) return;
    Vector2 delta = v->ScreenToLocal(e.position) - pointerStart_;
    // Each event restarts from the position at the beginning of the drag and applies the whole
    // pointer travel, so edge corrections from earlier events do not accumulate.
    SetContentPosition(contentStart_);
    MoveContent(delta);
    Vector2 o = OutOfBounds();
    if (movementType == MovementType::Clamped) {
        MoveContent(o);
    } else if (movementType == MovementType::Elastic && (o.x != 0 || o.y != 0)) {
        Vector2 size = v->size();
        // Adding o brings the content back to the edge, and Rubber then lets it out again by the
        // damped amount. The content lies past the edge by -o, hence the sign.
        MoveContent(o + Vector2{Rubber(-o.x, size.x), Rubber(-o.y, size.y)});
    }
    Notify();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e)
{
    Vector2 d = e.scrollDelta;
    Vector2 move;
    if (vertical) move.y = -d.y * scrollSensitivity;
    // A view that scrolls only horizontally also takes the vertical wheel when there is no
    // sideways movement; if vertical is on as well, the vertical wheel stays with the y axis.
    if (horizontal) move.x = (d.x != 0 || vertical ? -d.x : d.y) * scrollSensitivity;
    MoveContent(move);
    // The wheel stops hard at the edges even in Elastic mode; only drags and inertia can
    // overstretch.
    if (movementType != MovementType::Unrestricted) MoveContent(OutOfBounds());
    velocity = {};
    Notify();
}

void ScrollRect::Start()
{
    // The bars may outlive the view: they reach it through a checked handle.
    Ref<ScrollRect> self(this);
    if (Scrollbar* h = horizontalScrollbar.Get())
        h->onValueChanged.AddListener([self](float x) { if (self && !self->updatingBars_) self->SetHorizontalNormalizedPosition(x); });
    if (Scrollbar* v = verticalScrollbar.Get())
        v->onValueChanged.AddListener([self](float y) { if (self && !self->updatingBars_) self->SetVerticalNormalizedPosition(y); });
    if (content) prevPosition_ = content->anchoredPosition;
    if (movementType != MovementType::Unrestricted) MoveContent(OutOfBounds());
    Notify();
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Time that stands still would divide by zero in the velocity below.
    if (dt <= 0) return;
    if (dragging_) {
        Vector2 now = c->anchoredPosition;
        Vector2 frameVelocity = (now - prevPosition_) / dt;
        // Blends over several frames so that one uneven frame does not decide the fling: at dt
        // 0.02 the new sample weighs 0.2. The value left at release is what inertia continues
        // from.
        velocity = Vector2::Lerp(velocity, frameVelocity, std::min(1.f, dt * 10));
    } else {
        Vector2 o = OutOfBounds();
        if (movementType == MovementType::Elastic && (o.x != 0 || o.y != 0)) {
            // Covers dt / elasticity of the remaining distance per frame, 0.2 of it for dt 0.02
            // and elasticity 0.1. Below half a unit it snaps, because a proportional step alone
            // would never quite arrive.
            float k = elasticity > 0 ? Mathf::Clamp01(dt / elasticity) : 1.f;
            Vector2 step = o * k;
            if (std::abs(o.x) < 0.5f) step.x = o.x;
            if (std::abs(o.y) < 0.5f) step.y = o.y;
            MoveContent(step);
            if (o.x != 0) velocity.x = 0;
            if (o.y != 0) velocity.y = 0;
        }
        if (inertia) {
            // Raising to the power dt makes the slowdown independent of the frame rate: after one
            // second in total, decelerationRate of the speed is left.
            velocity *= std::pow(decelerationRate, dt);
            if (std::abs(velocity.x) < 1) velocity.x = 0;
            if (std::abs(velocity.y) < 1) velocity.y = 0;
            MoveContent(velocity * dt);
        } else {
            velocity = {};
        }
        if (movementType == MovementType::Clamped) {
            // Measured afresh, because inertia has just moved the content.
            o = OutOfBounds();
            MoveContent(o);
            if (o.x != 0) velocity.x = 0;
            if (o.y != 0) velocity.y = 0;
        }
    }
    // Updated outside drags too, so the first sample of a new drag does not include earlier
    // movement.
    prevPosition_ = c->anchoredPosition;
    Notify();
}

void ScrollRect::Notify()
{
    Vector2 n = normalizedPosition();
    Vector2 cmin, cmax, vmin, vmax;
    if (Extents(cmin, cmax, vmin, vmax)) {
        // While this flag is set, the listeners added in Start ignore the bars, so a refresh
        // cannot move the content in return.
        updatingBars_ = true;
        if (Scrollbar* h = horizontalScrollbar.Get()) {
            // The handle covers the visible share of the content: a view of 200 over content of
            // 400 gives 0.5. Ratios above 1 are clamped by SetSize.
            h->SetSize(cmax.x > cmin.x ? (vmax.x - vmin.x) / (cmax.x - cmin.x) : 1.f);
            h->SetValueWithoutNotify(n.x);
        }
        if (Scrollbar* v = verticalScrollbar.Get()) {
            v->SetSize(cmax.y > cmin.y ? (vmax.y - vmin.y) / (cmax.y - cmin.y) : 1.f);
            v->SetValueWithoutNotify(n.y);
        }
        updatingBars_ = false;
    }
    if (n != lastNotified_) {
        // Stored before the listeners run, so a listener that causes another Notify at the same
        // position does not raise the event again.
        lastNotified_ = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t)
{
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
    t.Operation("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace plinthar
