#include "tools/probes/graphic_raycaster_manager.h"

#include "core/camera/camera_move.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "tools/drag_tool.h"

namespace plinthar {

void GraphicRaycasterManager::Awake()
{
    Instance.Publish(this);
}

void GraphicRaycasterManager::OnDestroy()
{
    Instance.Withdraw(this);
}

void GraphicRaycasterManager::EnsureProbed()
{
    if (Instance) Instance->Probe();
}

void GraphicRaycasterManager::Update()
{
    Probe();
}

void GraphicRaycasterManager::Probe()
{
    if (probedFrame == Time::frameCount()) return;
    probedFrame = Time::frameCount();

    resultCount = static_cast<int>(RaycastAll(Input::mousePosition()).size());
    if (resultCount > 0) {
        CameraMove::blocked = true;
        DragTool::canDrag = false;
    } else {
        CameraMove::blocked = false;
    }
    if (Input::GetMouseButton(0)) {
        if (resultCount == 0) {
            DragTool::canDrag = true;
            CameraMove::blocked = false;
        } else {
            holding = true;
            CameraMove::blocked = true;
            DragTool::canDrag = false;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        holding = false;
        if (resultCount == 0) DragTool::canDrag = true;
    }
}

void GraphicRaycasterManager::Describe(TypeBuilder<GraphicRaycasterManager>& t)
{
    t.Field("resultCount", &GraphicRaycasterManager::resultCount);
    t.Field("holding", &GraphicRaycasterManager::holding);
    t.Field("contextMenu", &GraphicRaycasterManager::contextMenu);
}

}  // namespace plinthar
