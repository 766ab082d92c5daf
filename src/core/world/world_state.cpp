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
}

void OpenPermissions()
{
    WorldState& s = WorldState::Current();
    s.canDelete = s.useTools = s.selectingCanWork = true;
    // In the main menu nothing is ever dragged.
    if (SceneManager::GetActiveSceneName() != "MainMenu") s.canDrag = true;
}

}  // namespace plinthar
