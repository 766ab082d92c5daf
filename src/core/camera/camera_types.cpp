/*
 * Enters the six camera components in the type registry, each under a string equal to its class
 * name. The three camera headers are included because Register needs the complete class as its
 * template argument.
 */
#include "core/camera/camera_types.h"

#include "core/camera/camera_move.h"
#include "core/camera/camera_parallax.h"
#include "core/camera/camera_zoom.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace plinthar {

void RegisterCameraTypes()
{
    Registry::Register<CameraMove>("CameraMove");
    Registry::Register<FollowCamera>("FollowCamera");
    Registry::Register<CameraZoom>("CameraZoom");
    Registry::Register<Parallax>("Parallax");
    Registry::Register<CameraParallax>("CameraParallax");
    Registry::Register<MoveBackground>("MoveBackground");
}

}  // namespace plinthar
