/*
 * Animates a light's outer radius frame by frame from 0. With smoothEnd it grows to the limit,
 * shrinks at the same speed and then removes its object; with speed 5 and limit 10 that takes
 * about two seconds each way. Without smoothEnd it only grows, and nothing here ends it.
 */
#include "damage/explosion_light.h"

#include "platform/render/light2d.h"

namespace plinthar {

void ExplosionLight::Awake()
{
    if (!_light) _light = gameObject().GetComponent<Light2D>();
    ResetRadius();
    // Detached with its world place kept, so removing the exploding parent does not take the light
    // away before it has faded.
    if (smoothEnd && transform().parent()) transform().SetParent(nullptr, true);
}

void ExplosionLight::ResetRadius()
{
    if (Light2D* light = _light.Get()) light->pointLightOuterRadius = 0;
}

void ExplosionLight::Update()
{
    Light2D* light = _light.Get();
    if (!light) return;
    const float step = speed * Time::deltaTime();
    if (!isFadeUp) {
        light->pointLightOuterRadius += step;
        if (smoothEnd && light->pointLightOuterRadius >= limit) isFadeUp = true;
        return;
    }
    light->pointLightOuterRadius -= step;
    if (light->pointLightOuterRadius <= 0) {
        light->pointLightOuterRadius = 0;
        Destroy(&gameObject());
    }
}

void ExplosionLight::Describe(TypeBuilder<ExplosionLight>& t)
{
    t.Field("speed", &ExplosionLight::speed);
    t.Field("limit", &ExplosionLight::limit);
    t.Field("_light", &ExplosionLight::_light);
    t.Field("smoothEnd", &ExplosionLight::smoothEnd);
    t.Operation("ResetRadius", &ExplosionLight::ResetRadius);
}

}  // namespace plinthar
