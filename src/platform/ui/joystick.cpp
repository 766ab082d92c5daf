/*
 * Turns a pointer position into a stick vector. SetFromScreen stores it in input_ and moves the
 * handle to match, Horizontal and Vertical read it, through Snap when asked, and Release puts both
 * back to rest.
 */
#include "platform/ui/joystick.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace plinthar {

void Joystick::SetFromScreen(Vector2 screen)
{
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    float radius = std::min(r.width, r.height) / 2;
    if (radius <= 0) return;
    Vector2 v = (rt->ScreenToLocal(screen) - r.center()) / radius;
    // The unused axis is dropped before the length is taken, so it counts neither for the clamp
    // nor for the dead zone.
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    float m = v.magnitude();
    if (m > 1) v = v / m;
    input_ = m < deadZone ? Vector2{} : v;
    // The handle follows the clamped vector: at radius 50, a pointer 100 to the right gives (1, 0)
    // and an offset of 50 * handleRange.
    if (RectTransform* h = handle.Get()) h->anchoredPosition = input_ * radius * handleRange;
}

void Joystick::Release()
{
    held_ = false;
    input_ = {};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {};
}

float Joystick::Snap(float value, bool horizontalAxis) const
{
    if (value == 0) return 0;
    if (axisOptions == AxisOptions::Both) {
        // Angle from straight up: near vertical the x axis is 0, near horizontal the y axis.
        float angle = std::abs(Vector2::SignedAngle(Vector2::up(), input_));
        // Input (0.3, 0.9) lies about 18 degrees from up, so x snaps to 0 and y to 1.
        if (horizontalAxis && (angle < 22.5f || angle > 157.5f)) return 0;
        if (!horizontalAxis && angle > 67.5f && angle < 112.5f) return 0;
    }
    return value > 0 ? 1.f : -1.f;
}

float Joystick::Horizontal() const { return snapX ? Snap(input_.x, true) : input_.x; }
float Joystick::Vertical() const { return snapY ? Snap(input_.y, false) : input_.y; }

void Joystick::Describe(TypeBuilder<Joystick>& t)
{
    t.Field("handleRange", &Joystick::handleRange);
    t.Field("deadZone", &Joystick::deadZone);
    t.Field("axisOptions", &Joystick::axisOptions);
    t.Field("snapX", &Joystick::snapX);
    t.Field("snapY", &Joystick::snapY);
    t.Field("handle", &Joystick::handle);
}

}  // namespace plinthar
