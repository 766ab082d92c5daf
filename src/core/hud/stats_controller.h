#pragma once
// The stats panel: health and oxygen of the one inspected living thing.
#include "core/world/world_state.h"
#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class Image;
class LivingBehaviour;
class Slider;
template <class T> class TypeBuilder;

class StatsController final : public Component, public StatsHost {
public:
    static inline PublishedAs<StatsController, &StatsHost::controller> controller;
    static inline WorldField<&WorldState::statsShown> isEnabled;  // the panel shows a living thing

    Ref<GameObject> statsPanel;
    Ref<Image> objectSprite;   // icon of the inspected item
    Ref<Slider> healthSlider, oxygenSlider;
    // `living` (from StatsHost): the inspected living state.

    /// Inspects `living`, replacing any earlier one.
    void ShowStats(LivingBehaviour* living) override;
    void HideStats() override;
    /// The inspected living thing, or nullptr.
    LivingBehaviour* inspected() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<StatsController>& t);
};

}  // namespace plinthar
