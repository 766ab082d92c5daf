#pragma once
// Keeps the number of blood, burn and wound marks and debris pieces bounded:
// once `decalLimit` are in the world the oldest goes as each new one comes.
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
    /// The template each entry of `decals` was copied from (nullptr: not to be taken over).
    static std::vector<const GameObject*> origins;
    /// Mark makers leave fewer marks on people while on (the "DebrisLimit" setting).
    static inline WorldField<&WorldState::robotLimit> robotLimit;

    int decalLimit = 100;  // scene data

    /// Appends a mark (also when there is no controller in the scene); `from`, the template
    /// it is a fresh copy of, lets a later mark of the same template take it over.
    static void Add(GameObject* mark, const GameObject* from = nullptr);
    /// The oldest mark when the next one would reach the limit and that mark is an untouched
    /// copy of `from`: it leaves the list for the caller to move to the new place and add
    /// again, so marks made at the limit move instead of being made and destroyed.
    static GameObject* TakeOldest(const GameObject* from);
    /// Drops destroyed entries; at `decalLimit` entries destroys the oldest down to `decalLimit - 1`.
    void Trim();

    void Awake() override;
    void LateUpdate() override { Trim(); }
    void OnDestroy() override;
    static void Describe(TypeBuilder<DecalController>& t);
};

}  // namespace plinthar
