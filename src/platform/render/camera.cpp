/*
 * Keeps a list of live cameras and converts points between world, screen and viewport space for an
 * orthographic view. The static conversions take the camera position, size, screen and viewport as
 * arguments, and the member versions feed them this camera's current values. Viewport conversions
 * to and from world space go by way of screen points, so they share the same arithmetic.
 */
#include "platform/render/camera.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "platform/render/render_internal.h"
#include "platform/render/render_system.h"

namespace plinthar {

// Being constructed is enough to be listed, so templates and disabled cameras are in the list as
// well and main has to filter them out.
Camera::Camera() { render_internal::Add(render_internal::lists().cameras, this); }
Camera::~Camera() { render_internal::Remove(render_internal::lists().cameras, this); }

Camera* Camera::main()
{
    Camera* first = nullptr;
    for (Camera* c : render_internal::lists().cameras) {
        GameObject& go = c->gameObject();
        if (go.IsTemplate() || go.IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (go.CompareTag("MainCamera")) return c;
        // Remembers the first usable camera in list order but keeps looking, as a tagged one
        // further on takes precedence.
        if (!first) first = c;
    }
    return first;
}

Vector2 Camera::ScreenSize()
{
    if (RenderSystem* r = RenderSystem::Current(); r && r->ok()) return r->drawableSize();
    const PlatformOptions& o = CurrentPlatformOptions();
    return {float(o.width), float(o.height)};
}

// Adding 0.5 before the cast rounds to the nearest pixel: 1281 pixels at half width give 641.
int Camera::pixelWidth() const { return int(ScreenSize().x * rect.width + 0.5f); }
int Camera::pixelHeight() const { return int(ScreenSize().y * rect.height + 0.5f); }

float Camera::aspect() const
{
    Vector2 s = ScreenSize();
    float h = s.y * rect.height;
    return h > 0 ? s.x * rect.width / h : 1.f;
}

Rect Camera::WorldRect() const
{
    Vector2 p = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

// With size 5 on a full 1280 by 720 screen, half the width is 5 * 1280 / 720, about 8.89 units. A
// point 5 units above the camera gets vy = 1 and lands at y = 720.
Vector2 Camera::WorldToScreen(Vector2 world, Vector2 cameraPos, float size, Vector2 screen, Rect vp)
{
    float w = screen.x * vp.width, h = screen.y * vp.height;
    float halfH = size, halfW = h > 0 ? size * w / h : size;
    float vx = (world.x - cameraPos.x) / (2 * halfW) + 0.5f;
    float vy = (world.y - cameraPos.y) / (2 * halfH) + 0.5f;
    return {screen.x * vp.x + vx * w, screen.y * vp.y + vy * h};
}

Vector2 Camera::ScreenToWorld(Vector2 pt, Vector2 cameraPos, float size, Vector2 screen, Rect vp)
{
    float w = screen.x * vp.width, h = screen.y * vp.height;
    // A viewport without area has no inverse, so the camera's own position is returned instead of
    // dividing by zero.
    if (w <= 0 || h <= 0) return cameraPos;
    float halfH = size, halfW = size * w / h;
    float vx = (pt.x - screen.x * vp.x) / w, vy = (pt.y - screen.y * vp.y) / h;
    return {cameraPos.x + (vx - 0.5f) * 2 * halfW, cameraPos.y + (vy - 0.5f) * 2 * halfH};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 cam = transform().position();
    Vector2 s = WorldToScreen(world, cam, orthographicSize, ScreenSize(), rect);
    // z carries the distance from the camera's z, which ScreenToWorldPoint adds back, so a round
    // trip keeps the depth.
    return {s.x, s.y, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    Vector3 cam = transform().position();
    Vector2 w = ScreenToWorld(screen, cam, orthographicSize, ScreenSize(), rect);
    return {w.x, w.y, cam.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    Vector2 s = ScreenSize();
    float w = s.x * rect.width, h = s.y * rect.height;
    // For a viewport on the right half of a 1280 pixel screen, x = 960 gives (960 - 640) / 640 =
    // 0.5. An axis without extent gives 0.
    return {w > 0 ? (screen.x - s.x * rect.x) / w : 0, h > 0 ? (screen.y - s.y * rect.y) / h : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const
{
    Vector2 s = ScreenSize();
    return {s.x * rect.x + v.x * s.x * rect.width, s.y * rect.y + v.y * s.y * rect.height, v.z};
}

void Camera::Describe(TypeBuilder<Camera>& t)
{
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("rect", &Camera::rect);
    t.Field("depth", &Camera::depth);
}

}  // namespace plinthar
