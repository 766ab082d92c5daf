#pragma once
// Joystick: an on-screen stick. While a finger or the mouse holds it, x and y
// report the stick's direction in -1..1 (magnitude at most 1); at rest, and
// inside the dead zone, both read 0. Snapping turns an axis into -1, 0 or 1:
// it reads 0 while the stick points within 22.5 degrees of the other axis.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_event.h"

namespace plinthar {

class RectTransform;
template <class T> class TypeBuilder;

enum class AxisOptions : uint8_t { Both, Horizontal, Vertical };

class Joystick final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float handleRange = 1;       // how far the handle travels, in background radii
    float deadZone = 0;          // magnitudes below this read as 0
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> handle;   // moved with the stick; a child of the background

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    /// True while held (even inside the dead zone).
    bool held() const { return held_; }
    /// The raw stick input before snapping (dead zone applied).
    Vector2 input() const { return input_; }

    /// Moves the stick as a pointer at `screen` would (the background is this object's rectangle).
    void SetFromScreen(Vector2 screen);
    void Release();

    void OnPointerDown(const PointerEventData& e) override { held_ = true; SetFromScreen(e.position); }
    void OnDrag(const PointerEventData& e) override { if (held_) SetFromScreen(e.position); }
    void OnPointerUp(const PointerEventData&) override { Release(); }
    void OnDisable() override { Release(); }

    static void Describe(TypeBuilder<Joystick>& t);

private:
    float Snap(float value, bool horizontalAxis) const;
    Vector2 input_;
    bool held_ = false;
};

}  // namespace plinthar
