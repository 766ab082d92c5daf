/*
 * Works out once a frame whether the pointer is over UI and writes the answer to the shared
 * cameraBlocked and canDrag flags. Update and EnsureProbed both lead to Probe, so whichever comes
 * first in the frame does the work.
 */
#include "tools/probes/graphic_raycaster_manager.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "core/world/game_hooks.h"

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
    // The starting value is the largest uint64_t, so the first probe is not mistaken for a repeat.
    if (probedFrame == Time::frameCount()) return;
    probedFrame = Time::frameCount();

    // Over UI no drag starts; away from it dragging comes back, but never while
    // a window holds the permissions closed (AllowDragging).
    resultCount = static_cast<int>(RaycastAll(Input::mousePosition()).size());
    if (resultCount > 0) {
        WorldState::Current().cameraBlocked = true;
        DragHost::canDrag = false;
    } else {
        // canDrag is left alone here; a held or released button away from UI asks for it back
        // through AllowDragging.
        WorldState::Current().cameraBlocked = false;
    }
    if (Input::GetMouseButton(0)) {
        if (resultCount == 0) {
            AllowDragging();
            WorldState::Current().cameraBlocked = false;
        } else {
            // Also set when a held pointer slides onto UI, and kept until release even if it
            // slides off again.
            holding = true;
            WorldState::Current().cameraBlocked = true;
            DragHost::canDrag = false;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        holding = false;
        if (resultCount == 0) AllowDragging();
    }
}

void GraphicRaycasterManager::Describe(TypeBuilder<GraphicRaycasterManager>& t)
{
    t.Field("resultCount", &GraphicRaycasterManager::resultCount);
    t.Field("holding", &GraphicRaycasterManager::holding);
    t.Field("contextMenu", &GraphicRaycasterManager::contextMenu);
}

}  // namespace plinthar
