/*
 * Shows the health and oxygen of one chosen living body in a panel. ShowStats stores the body,
 * fills the picture and both sliders and opens the panel; Update then carries over changed values
 * until HideStats lets the body go. Other code reaches it through StatsHost.
 */
#include "core/hud/stats_controller.h"

#include "living/living_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace plinthar {

void StatsController::Awake()
{
    StatsHost::controller.Publish(this);
}

void StatsController::OnDestroy()
{
    StatsHost::controller.Withdraw(this);
    isEnabled = false;
}

// The cast gives null when no body is stored or the stored one is gone, and Update then leaves the
// sliders alone.
LivingBehaviour* StatsController::inspected() const { return dynamic_cast<LivingBehaviour*>(living.Get()); }

void StatsController::ShowStats(LivingBehaviour* target)
{
    // A null target keeps the current display as it is; clearing it takes HideStats.
    if (!target) return;
    living = target;
    isEnabled = true;
    if (objectSprite) {
        auto* sr = target->GetComponent<SpriteRenderer>();
        objectSprite->sprite = sr && sr->sprite ? sr->sprite->path : std::string();
    }
    // The sliders only display here, so they are set without telling their listeners, which would
    // take the change for player input.
    if (healthSlider) healthSlider->SetValueWithoutNotify(target->health);
    if (oxygenSlider) oxygenSlider->SetValueWithoutNotify(target->oxygen);
    if (statsPanel) statsPanel->SetActive(true);
}

void StatsController::HideStats()
{
    if (statsPanel && statsPanel->activeSelf()) statsPanel->SetActive(false);
    living = nullptr;
    isEnabled = false;
}

void StatsController::Update()
{
    if (!isEnabled) return;
    LivingBehaviour* l = inspected();
    if (!l) return;
    if (healthSlider && healthSlider->value != l->health) healthSlider->SetValueWithoutNotify(l->health);
    if (oxygenSlider && oxygenSlider->value != l->oxygen) oxygenSlider->SetValueWithoutNotify(l->oxygen);
}

void StatsController::Describe(TypeBuilder<StatsController>& t)
{
    t.Field("statsPanel", &StatsController::statsPanel);
    t.Field("objectSprite", &StatsController::objectSprite);
    t.Field("healthSlider", &StatsController::healthSlider);
    t.Field("oxygenSlider", &StatsController::oxygenSlider);
    t.Operation("HideStats", &StatsController::HideStats);
}

}  // namespace plinthar
