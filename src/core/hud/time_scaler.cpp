/*
 * Grows its object every frame until the call scheduled in Awake ends it; meanwhile the ship's
 * sprite ignores sprite masks. End deletes the linked person's sprites, makes the ship visible
 * only outside masks and destroys the object.
 */
#include "core/hud/time_scaler.h"

#include "core/world/world_controller.h"
#include "living/human_behaviour.h"
#include "platform/core/code_names.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite_renderer.h"

namespace plinthar {

namespace {

SpriteRenderer* SpaceShip()
{
    // Null without a world controller or a ship; both callers test for it.
    return WorldController::Instance ? WorldController::Instance->spaceShip.Get() : nullptr;
}

}  // namespace

void TimeScaler::Awake()
{
    Invoke("TimeScaler.End"_op, time);
    if (SpriteRenderer* ship = SpaceShip()) ship->maskInteraction = SpriteMaskInteraction::None;
}

void TimeScaler::Update()
{
    Vector3 s = transform().localScale();
    // Scaled by frame time, so growth does not depend on the frame rate: speed 3 for 4 seconds
    // adds about 12.
    float grow = speed * Time::deltaTime();
    transform().SetLocalScale(Vector3{s.x + grow, s.y + grow, 0});
}

void TimeScaler::End()
{
    if (human)
        if (auto* h = human->GetComponent<HumanBehaviour>()) h->DeleteSprites();
    if (SpriteRenderer* ship = SpaceShip()) ship->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Destroy(&gameObject());
    Destroy(this);
}

void TimeScaler::Describe(TypeBuilder<TimeScaler>& t)
{
    t.Field("time", &TimeScaler::time);
    t.Field("speed", &TimeScaler::speed);
    t.Field("human", &TimeScaler::human);
    t.Operation("End", &TimeScaler::End);
}

}  // namespace plinthar
