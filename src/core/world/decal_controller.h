#pragma once
// Keeps the number of blood, burn and wound marks and debris pieces bounded:
// once `decalLimit` are in the world the oldest half goes.
#include <vector>

#include "core/world/world_state.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class DecalController final : public Component {
public:
    static inline Published<DecalController> instance;
    /// Every mark and debris piece in the world, oldest first (the mark makers append).
    static std::vector<Ref<GameObject>> decals;
    /// Mark makers leave fewer marks on people while on (the "DebrisLimit" setting).
    static inline WorldField<&WorldState::robotLimit> robotLimit;

    int decalLimit = 100;  // scene data

    /// Appends a mark (also when there is no controller in the scene).
    static void Add(GameObject* mark);
    /// Drops destroyed entries; at `decalLimit` entries destroys the oldest half.
    void Trim();

    void Awake() override;
    void LateUpdate() override { Trim(); }
    void OnDestroy() override;
    static void Describe(TypeBuilder<DecalController>& t);
};

}  // namespace plinthar
