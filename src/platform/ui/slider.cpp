/*
 * Turns pointer positions into values for sliders and scrollbars and draws those values by moving
 * the anchors of the fill and handle. TrackFraction maps a screen point to 0..1 along the track,
 * and SetSpan does the reverse by anchoring a rectangle between two fractions, both honouring the
 * direction. In each control a new value passes through Constrain, is stored, updates the visuals
 * and only then reaches the listeners, and only if it changed. The WithoutNotify variants skip
 * that last step, which lets an owner such as a scroll view push values in without hearing them
 * back.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace plinthar {

namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Position of a screen point along the track of `rt`, as 0..1 in the control's direction.
float TrackFraction(const RectTransform& rt, Vector2 screen, SliderDirection d)
{
    Rect r = rt.rect();
    Vector2 local = rt.ScreenToLocal(screen);
    // The rectangle's origin is at its pivot, so r.x is subtracted first: for a 200 wide track
    // with a centred pivot, local x 50 gives (50 + 100) / 200 = 0.75, or 0.25 for RightToLeft. A
    // track without length gives 0 before the reversal.
    float f = Horizontal(d) ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    f = Mathf::Clamp01(f);
    return Reversed(d) ? 1 - f : f;
}

// Anchors `rt` along the track between fractions a..b of its parent.
void SetSpan(RectTransform& rt, SliderDirection d, float a, float b)
{
    // Mirrors the span and swaps its ends so that a stays the lower one: 0..0.3 becomes 0.7..1.
    // Both ends are computed before either is overwritten.
    if (Reversed(d)) { float na = 1 - b, nb = 1 - a; a = na; b = nb; }
    if (Horizontal(d)) {
        rt.anchorMin = {a, 0};
        rt.anchorMax = {b, 1};
    } else {
        rt.anchorMin = {0, a};
        rt.anchorMax = {1, b};
    }
}

}  // namespace

// ---- Slider -------------------------------------------------------------------------

float Slider::Constrain(float v) const
{
    // Clamping cannot be relied on to remove NaN, so it is replaced first; infinities also become
    // minValue.
    if (!std::isfinite(v)) v = minValue;
    // The bounds are sorted because minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v)
{
    value = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v)
{
    float nv = Constrain(v);
    // Compared after constraining: with wholeNumbers and a value of 4, setting 4.3 gives 4 again
    // and raises no event.
    bool changed = nv != value;
    value = nv;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const
{
    // An empty range has no position to compute and would divide by zero.
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n))); }

void Slider::SetRange(float min, float max)
{
    minValue = min;
    maxValue = max;
    // Fits the current value into the new range and notifies if that changes it: 80 becomes 50
    // when the range shrinks to 0..50.
    SetValue(value);
}

void Slider::FromPointer(Vector2 screen)
{
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The fill's or the handle's parent is the track when there is one.
    RectTransform* track = rt;
    // The handle's parent wins over the fill's, and the control's own rectangle is the last
    // resort. Measuring on the parent matters because UpdateVisuals anchors the parts to it, so
    // the handle lands under the pointer.
    if (RectTransform* h = handleRect.Get(); h && h->parentRect()) track = h->parentRect();
    else if (RectTransform* f = fillRect.Get(); f && f->parentRect()) track = f->parentRect();
    SetNormalizedValue(TrackFraction(*track, screen, direction));
}

void Slider::OnPointerDown(const PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable() && e.button == PointerButton::Left) FromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e)
{
    if (IsInteractable() && e.button == PointerButton::Left) FromPointer(e.position);
}

void Slider::Start()
{
    Selectable::Start();
    value = Constrain(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    float n = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        SetSpan(*f, direction, 0, n);
        // With no extra size or offset, the anchors alone decide the rectangle, so the fill
        // follows the track when it is resized.
        f->sizeDelta = {0, 0};
        f->anchoredPosition = {0, 0};
    }
    if (RectTransform* h = handleRect.Get()) {
        // Both anchors meet at n, so the span along the track is zero and sizeDelta alone gives
        // the handle its length there.
        SetSpan(*h, direction, n, n);
        // The handle keeps its own length along the track and fills across it.
        if (Horizontal(direction)) h->sizeDelta.y = 0;
        else h->sizeDelta.x = 0;
        h->anchoredPosition = {0, 0};
    }
}

void Slider::Describe(TypeBuilder<Slider>& t)
{
    t.Base<Selectable>();
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
}

// ---- Scrollbar ----------------------------------------------------------------------

float Scrollbar::Constrain(float v) const
{
    if (!std::isfinite(v)) v = 0;
    v = Mathf::Clamp01(v);
    // Snaps to evenly spaced stops with both ends included: with 5 steps, 0.6 becomes round(2.4) /
    // 4 = 0.5. One step or fewer means continuous movement and also avoids a division by zero.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v)
{
    value = Constrain(v);
    UpdateVisuals();
}

void Scrollbar::SetValue(float v)
{
    float nv = Constrain(v);
    bool changed = nv != value;
    value = nv;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float s)
{
    size = Mathf::Clamp01(std::isfinite(s) ? s : 1.f);
    UpdateVisuals();
}

void Scrollbar::OnPointerDown(const PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || e.button != PointerButton::Left) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    float f = TrackFraction(*rt, e.position, direction);
    // The handle's low end travels only over the part of the track it does not cover. With value
    // 0.5 and size 0.2 it spans 0.4..0.6.
    float start = value * (1 - size);
    if (f >= start && f <= start + size) {
        grabOffset_ = f - start;  // pressed on the handle: drag it from where it was grabbed
    } else {
        grabOffset_ = size / 2;   // pressed on the track: jump there
        // Centres the handle on the pointer: with size 0.2, a press at 0.7 gives (0.7 - 0.1) / 0.8
        // = 0.75. Later drags keep the same offset.
        SetValue(size < 1 ? (f - grabOffset_) / (1 - size) : 0);
    }
}

void Scrollbar::OnBeginDrag(const PointerEventData& e) { OnDrag(e); }

void Scrollbar::OnDrag(const PointerEventData& e)
{
    if (!IsInteractable() || e.button != PointerButton::Left) return;
    auto* rt = GetComponent<RectTransform>();
    // A handle that fills the track has nowhere to go, and 1 - size would be zero in the division
    // below.
    if (!rt || size >= 1) return;
    float f = TrackFraction(*rt, e.position, direction);
    // Inverts start = value * (1 - size), with the grab offset removed so the handle does not jump
    // to the pointer. Results past the ends are clamped by Constrain.
    SetValue((f - grabOffset_) / (1 - size));
}

void Scrollbar::Start()
{
    Selectable::Start();
    value = Constrain(value);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* h = handleRect.Get();
    if (!h) return;
    float start = value * (1 - size);
    // The handle's length comes from size alone, so unlike the slider's handle it is anchored over
    // a real span and any sizeDelta is cleared.
    SetSpan(*h, direction, start, start + size);
    h->sizeDelta = {0, 0};
    h->anchoredPosition = {0, 0};
}

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t)
{
    t.Base<Selectable>();
    t.Field("value", &Scrollbar::value);
    t.Field("size", &Scrollbar::size);
    t.Field("numberOfSteps", &Scrollbar::numberOfSteps);
    t.Field("direction", &Scrollbar::direction);
    t.Field("handleRect", &Scrollbar::handleRect);
    t.Field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace plinthar
