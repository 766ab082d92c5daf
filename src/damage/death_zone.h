#pragma once
// DeathZone: the world's edge. A trigger area below (or beside) the playing
// field: a body that falls into it is let go by the drag tool if it is being
// dragged, then removed, so nothing falls for ever and nothing out of sight
// still counts.
#include "platform/core/engine.h"

namespace plinthar {

class Collider2D;

class DeathZone final : public Component {
public:
    Ref<GameObject> gameManager;  // the scene's "Game Manager", which carries the drag tool (found at start)

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<DeathZone>& t);
};

}  // namespace plinthar
