#pragma once
// The world's floor of last resort: whatever falls below `depth` (out past the
// walls, through a gap) is removed, so nothing falls for ever and nothing
// out of sight is still counted. One per world scene.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class KillDepth final : public Component {
public:
    float depth = -20;            // world y below which a body is removed (scene data)
    float checkSeconds = 0.25f;   // game seconds between two looks

    /// Removes every body below `depth` now (its whole item); returns how many items went.
    int RemoveFallen();

    void FixedUpdate() override;
    static void Describe(TypeBuilder<KillDepth>& t);

private:
    float sinceCheck_ = 0;
};

}  // namespace plinthar
