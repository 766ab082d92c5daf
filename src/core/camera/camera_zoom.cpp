/*
 * Changes the camera's orthographic size from a two-finger pinch or the mouse wheel. Update reads
 * both inputs each frame: a pinch switches panning off and goes through Zoom, while a wheel turn
 * goes through WheelZoom, which also moves the camera. Once the pinch ends, ResumePanning waits a
 * moment before it clears the shared zooming flag and switches panning on again.
 */
#include "core/camera/camera_zoom.h"

#include <algorithm>

#include "core/camera/camera_move.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "core/world/context_menu_hooks.h"
#include "core/world/game_hooks.h"
#include "tools/probes/graphic_raycaster_manager.h"

namespace plinthar {

namespace {
// Every step ends within the limits, however large it is (a fast wheel spin or
// a quick pinch is one big step).
float WithinLimits(float size, float lowest, float highest) { return std::max(lowest, std::min(size, highest)); }
}  // namespace

void CameraZoom::Awake()
{
    cam = GetComponent<Camera>();
    if (!cam) cam = Camera::main();
}

void CameraZoom::OnDestroy()
{
    // The flag is static and outlives this component, so being destroyed in mid-pinch must not
    // leave it set.
    zooming = false;
}

bool CameraZoom::Zoom(float amount)
{
    if (!cam) return false;
    float size = cam->orthographicSize;
    // Only a size already past the limit refuses the step. At exactly minOrtho a step inwards is
    // accepted, clamped back to the same size, and still returns true.
    if (amount < 0 && size < minOrtho) return false;
    if (amount > 0 && size > maxOrtho) return false;
    zooming = true;
    cam->orthographicSize = WithinLimits(size + amount, minOrtho, maxOrtho);
    return true;
}

void CameraZoom::WheelZoom(float notches, Vector2 screen)
{
    if (!cam || notches == 0) return;
    float size = cam->orthographicSize;
    // The step scales with the current size, so each notch feels alike at any zoom: at size 10 one
    // notch up gives -1 * 0.1 * 10 = -1, hence size 9.
    float amount = -notches * wheelZoomStep * size;
    if (amount < 0 && size < minOrtho) return;
    if (amount > 0 && size > maxOrtho) return;
    // The world point under the pointer is taken before and after the size change, and the camera
    // moves by the difference to bring it back. Clamp has the last word on the position, so the
    // point can still shift there.
    Vector2 before = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    cam->orthographicSize = WithinLimits(size + amount, minOrtho, maxOrtho);
    Vector2 after = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector3 p = cam->transform().position();
    Vector2 next{p.x + before.x - after.x, p.y + before.y - after.y};
    if (CameraMove::instance) next = CameraMove::instance->Clamp(next);
    cam->transform().SetPosition({next.x, next.y, p.z});
}

Routine CameraZoom::ResumePanning()
{
    resuming = true;
    // Real time, so panning also returns while game time is paused.
    co_await WaitForSecondsRealtime(0.4);
    zooming = false;
    resuming = false;
    if (CameraMove::instance) CameraMove::instance->SetEnabled(true);
}

void CameraZoom::Update()
{
    bool dragging = DragHost::dragTool && DragHost::dragTool->isDrag;
    // The second finger on a control stick is steering, not pinching.
    const bool steering = ControlHost::Instance && !ControlHost::Instance->usedJoysticks.empty();
    if (Input::touchCount() == 2 && !dragging && !steering) {
        if (CameraMove::instance) CameraMove::instance->SetEnabled(false);
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        // Subtracting each finger's delta gives its position one step earlier. Fingers spreading
        // from 100 to 150 pixels give (100 - 150) * 0.1 = -5, a smaller size and so a closer view.
        float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        float now = Vector2::Distance(a.position, b.position);
        Zoom((before - now) * TouchZoomSpeed);
    } else if (zooming && !resuming) {
        // The resuming flag keeps the following frames from starting a second wait.
        StartRoutine(ResumePanning());
    }

    // The wheel is the desktop's pinch; over UI it scrolls lists instead.
    float notches = Input::mouseScrollDelta().y;
    if (notches != 0 && Input::touchCount() == 0) {
        GraphicRaycasterManager::EnsureProbed();
        const GraphicRaycasterManager* ui = GraphicRaycasterManager::Instance.Get();
        if (!ui || ui->resultCount == 0) WheelZoom(notches, Input::mousePosition());
    }
}

void CameraZoom::Describe(TypeBuilder<CameraZoom>& t)
{
    t.Field("TouchZoomSpeed", &CameraZoom::TouchZoomSpeed);
    t.Field("minOrtho", &CameraZoom::minOrtho);
    t.Field("maxOrtho", &CameraZoom::maxOrtho);
    t.Field("wheelZoomStep", &CameraZoom::wheelZoomStep);
}

}  // namespace plinthar
