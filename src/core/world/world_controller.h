#pragma once
// The world records every world scene carries: what kind of world it is and
// in which game mode it is played. One per scene; nothing in it changes while
// the scene runs.
#include <cstdint>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class SpriteRenderer;

enum class WorldType : int32_t { Ground = 0, Space = 1, Sea = 2, MainMenu = 3 };
enum class GameType : int32_t { Sandbox = 0, Campaign = 1 };

class WorldController final : public Component {
public:
    /// The current scene's record; nullptr in a scene without one.
    static inline Published<WorldController> Instance;

    WorldType worldType = WorldType::Ground;
    GameType gameType = GameType::Sandbox;
    Ref<SpriteRenderer> spaceShip;  // the space ship's sprite in a space world, else none

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<WorldController>& t);
};

/// The current world type; Ground when the scene has no world controller.
WorldType CurrentWorldType();
/// The current game type; Sandbox when the scene has no world controller.
GameType CurrentGameType();

}  // namespace plinthar
