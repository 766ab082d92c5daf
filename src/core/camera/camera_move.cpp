/*
 * Moves the camera by hand or after a target, with both ways sharing one border clamp. CameraMove
 * compares the world point under the pointer with the one grabbed at the press and shifts the
 * camera by the difference. FollowCamera centres on its target each frame and raises isFollowing,
 * which makes CameraMove::Update return early so that the two do not compete.
 */
#include "core/camera/camera_move.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "core/world/game_hooks.h"
#include "tools/probes/raycast_controller.h"
#include "tools/probes/graphic_raycaster_manager.h"

namespace plinthar {

Vector2 CameraMove::Clamp(Vector2 p) const
{
    // The minus borders are stored as positive distances and negated here: with both x borders at
    // 50, an x of -70 becomes -50.
    return {Mathf::Clamp(p.x, -xBorderMinus, xBorderPlus), Mathf::Clamp(p.y, -yBorderMinus, yBorderPlus)};
}

Vector2 CameraMove::PointerWorld() const
{
    // Through the camera as it stands now, so that once the camera has moved by
    // the pointer's offset the same screen point reads the grabbed world point.
    Vector2 screen = Input::mousePosition();
    if (cam) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return Input::pointerWorldPosition();
}

void CameraMove::Awake()
{
    CameraHost::instance.Publish(this);
    if (!cam) cam = GetComponent<Camera>();
    if (!followCamera) followCamera = GetComponent<FollowCamera>();
    RaycastController::InstallPointerConversion();
}

void CameraMove::OnEnable()
{
    // Switching movement back on never jumps: the pan starts afresh from here.
    startPoint = PointerWorld();
    target = transform().position();
}

void CameraMove::OnDestroy()
{
    CameraHost::instance.Withdraw(this);
}

void CameraMove::Update()
{
    if (fullyDisabled || (followCamera && followCamera->isFollowing)) return;
    // The probe runs before its results are read, so that the UI state below is this frame's.
    GraphicRaycasterManager::EnsureProbed();
    const GraphicRaycasterManager* ui = GraphicRaycasterManager::Instance.Get();
    bool overUi = ui && ui->resultCount > 0;
    bool pressOnUi = ui && ui->holding;
    bool dragging = DragHost::dragTool && DragHost::dragTool->isDrag;
    bool manyTouches = Input::touchCount() > 1;

    if (Input::GetMouseButtonDown(0) && !overUi && !pressOnUi && !manyTouches && !dragging && !blocked) {
        // The grabbed point is taken once per press and stays fixed while the button is held.
        startPoint = PointerWorld();
        canMove = true;
    }
    if (!canMove || overUi || pressOnUi || manyTouches || dragging || blocked || !Input::GetMouseButton(0)) return;

    Vector3 p = transform().position();
    Vector2 offset = PointerWorld() - startPoint;
    // The camera moves against the pointer. Grabbed at x 10 and now reading 12, the offset is 2,
    // so a camera at 0 goes to -2 and the pointer reads 10 again. At the border the clamp wins and
    // the grabbed point slips.
    Vector2 next = Clamp({p.x - offset.x, p.y - offset.y});
    // The z is kept, since only x and y are panned.
    transform().SetPosition({next.x, next.y, p.z});
}

void CameraMove::Describe(TypeBuilder<CameraMove>& t)
{
    t.Field("fullyDisabled", &CameraMove::fullyDisabled);
    t.Field("canMove", &CameraMove::canMove);
    t.Field("xBorderMinus", &CameraMove::xBorderMinus);
    t.Field("xBorderPlus", &CameraMove::xBorderPlus);
    t.Field("yBorderMinus", &CameraMove::yBorderMinus);
    t.Field("yBorderPlus", &CameraMove::yBorderPlus);
    t.Field("cam", &CameraMove::cam);
    t.Field("followCamera", &CameraMove::followCamera);
}

void FollowCamera::Awake()
{
    if (!camMove) camMove = GetComponent<CameraMove>();
}

void FollowCamera::Update()
{
    // Looked up again in case the mover was added to the object after this component woke.
    if (!camMove) camMove = GetComponent<CameraMove>();
    if (camMove) {
        // The sandbox core reads the follow state through the camera mover.
        camMove->isFollowing = static_cast<bool>(target);
        camMove->followTarget = target;
    }
    if (!target) {
        // Without a target the flag drops, which lets CameraMove pan again.
        isFollowing = false;
        return;
    }
    Vector3 p = transform().position();
    Vector2 t = target->position();
    // Near the border the camera stops while the target may go on, so it need not stay centred.
    if (camMove) t = camMove->Clamp(t);
    transform().SetPosition({t.x, t.y, p.z});
    isFollowing = true;
}

void FollowCamera::OnDisable()
{
    // Update no longer runs once this is switched off, so both flags are cleared here; left set,
    // isFollowing would keep panning blocked.
    isFollowing = false;
    if (camMove) camMove->isFollowing = false;
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t)
{
    t.Field("target", &FollowCamera::target);
    t.Field("isFollowing", &FollowCamera::isFollowing);
    t.Field("camMove", &FollowCamera::camMove);
}

}  // namespace plinthar
