#include "tools/probes/raycast_controller.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"

namespace plinthar {

void RaycastController::InstallPointerConversion()
{
    Input::SetConverters(
        [](Vector2 screen) {
            Camera* c = Camera::main();
            return c ? Vector2(c->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
        },
        [](Vector2 world) {
            Camera* c = Camera::main();
            return c ? Vector2(c->WorldToScreenPoint({world.x, world.y, 0})) : world;
        });
}

PointerHit::operator bool() const
{
    return static_cast<bool>(collider);
}

void RaycastController::UseRaycast()
{
    // The side-on camera looks straight along z, so its ray through the pointer
    // meets the world plane in a single point: what contains that point is
    // what lies under the pointer. Solid colliders win over trigger zones
    // (water, fire areas) that the item may be sitting in.
    // Items carried while time is paused have moved since the last physics step.
    if (Time::timeScale() <= 0) Physics2D::SyncTransforms();
    Vector2 p = Input::pointerWorldPosition();
    Collider2D* found = nullptr;
    for (Collider2D* c : Physics2D::OverlapPointAll(p, Physics2D::DefaultRaycastLayers)) {
        if (c->isTrigger && !Physics2D::queriesHitTriggers) continue;
        if (!found || (found->isTrigger && !c->isTrigger)) found = c;
        if (!found->isTrigger) break;
    }
    hit = {};
    hit.point = p;
    if (!found) return;
    hit.collider = found;
    hit.rigidbody = found->attachedRigidbody();
    hit.transform = &found->transform();
}

void RaycastController::Awake()
{
    InstallPointerConversion();
}

void RaycastController::Start()
{
    cam = Camera::main();
    UseRaycast();
}

void RaycastController::FixedUpdate()
{
    if (Time::timeScale() > 0) UseRaycast();
}

void RaycastController::Update()
{
    // No physics steps run in a paused world; the probe follows the pointer anyway.
    if (Time::timeScale() <= 0) UseRaycast();
}

void RaycastController::OnDestroy()
{
    hit = {};
}

void RaycastController::Describe(TypeBuilder<RaycastController>&) {}

}  // namespace plinthar
