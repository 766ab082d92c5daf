#include "core/world/world_controller.h"

#include "platform/render/sprite_renderer.h"

namespace plinthar {


// Scenes list their world records first, so every item woken by the same load sees them.
void WorldController::Awake() { Instance.Publish(this); }

void WorldController::OnDestroy()
{
    Instance.Withdraw(this);
}

void WorldController::Describe(TypeBuilder<WorldController>& t)
{
    t.Field("worldType", &WorldController::worldType);
    t.Field("gameType", &WorldController::gameType);
    t.Field("spaceShip", &WorldController::spaceShip);
}

WorldType CurrentWorldType() { return WorldController::Instance ? WorldController::Instance->worldType : WorldType::Ground; }
GameType CurrentGameType() { return WorldController::Instance ? WorldController::Instance->gameType : GameType::Sandbox; }

}  // namespace plinthar
