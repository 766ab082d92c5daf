#pragma once
// ExplosionLight: an explosion's flash. Its point light starts at radius 0 and
// grows; with smoothEnd it shrinks again after reaching `limit` and removes its
// object at 0, staying where the explosion happened.
#include "platform/core/engine.h"

namespace plinthar {

class Light2D;

class ExplosionLight final : public Component {
public:
    float speed = 5;        // radius change per second
    float limit = 10;       // radius at which it starts shrinking
    Ref<Light2D> _light;    // the light whose outer radius is animated
    bool smoothEnd = false;

    void Awake() override;
    void Update() override;
    /// Sets the light's radius back to 0.
    void ResetRadius();
    static void Describe(TypeBuilder<ExplosionLight>& t);

private:
    bool isFadeUp = false;  // shrinking
};

}  // namespace plinthar
