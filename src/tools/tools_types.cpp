/*
 * Enters the tool components in the Registry, each under its class name as the key, and then calls
 * the installers for redoing pins and ropes. One call to RegisterToolsTypes does all of it; the
 * scenes built by code go in separately, through RegisterToolsScenes.
 */
#include "tools/tools_types.h"

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/joystick.h"
#include "platform/ui/selectable.h"
#include "tools/area_selection.h"
#include "tools/drag_tool.h"
#include "tools/probes/graphic_raycaster_manager.h"
#include "tools/joystick_rotator.h"
#include "tools/pin.h"
#include "tools/rope.h"
#include "tools/probes/pointer_effects.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

void RegisterToolsTypes()
{
    Registry::Register<RaycastController>("RaycastController");
    Registry::Register<GraphicRaycasterManager>("GraphicRaycasterManager");
    Registry::Register<PointerActivate>("PointerActivate");
    Registry::Register<PointerDeactivate>("PointerDeactivate");
    Registry::Register<PointerColorChange>("PointerColorChange");
    Registry::Register<PointerSound>("PointerSound");
    Registry::Register<PointerSelectBlock>("PointerSelectBlock");
    Registry::Register<JoystickRotator>("JoystickRotator");
    Registry::Register<DragTool>("DragTool");
    Registry::Register<Pin>("Pin");
    Registry::Register<AreaSelection>("AreaSelection");
    Registry::Register<Rope>("Rope");
    Registry::Register<RopeTool>("RopeTool");
    // The two redo installers enter no component themselves and run last, when Pin, Rope and
    // RopeTool are already in the registry.
    InstallPinRedo();
    InstallRopeRedo();
}

}  // namespace plinthar
