#include "core/world/world_state.h"

#include <memory>

#include "platform/core/scene.h"

namespace plinthar {

WorldState& WorldState::Current()
{
    World& world = World::Get();
    if (auto* state = dynamic_cast<WorldState*>(world.attachment())) return *state;
    return static_cast<WorldState&>(world.Attach(std::make_unique<WorldState>()));
}

void ClosePermissions()
{
    WorldState& s = WorldState::Current();
    s.canDelete = s.canDrag = s.useTools = s.selectingCanWork = false;
    s.permissionsClosed = true;
}

void OpenPermissions()
{
    WorldState& s = WorldState::Current();
    s.canDelete = s.useTools = s.selectingCanWork = true;
    s.permissionsClosed = false;
    // In the main menu nothing is ever dragged.
    if (SceneManager::GetActiveSceneName() != "MainMenu") s.canDrag = true;
}

void AllowDragging()
{
    WorldState& s = WorldState::Current();
    // Closed permissions outlast their window only by mistake: once no
    // dialogue, slider window or pause menu is open they hold nothing back.
    const bool windowOpen = s.dialogueActive || s.paused;
    if (!(s.permissionsClosed && windowOpen)) s.canDrag = true;
}

}  // namespace plinthar
