#pragma once
// A 2D point light: a soft additive disc, full intensity inside the inner
// radius and fading to nothing at the outer radius. Game code animates the
// radius and intensity (a muzzle flash, a flickering fire).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

template <class T> class TypeBuilder;

class Light2D final : public Component {
public:
    Color color = Color::white();
    float intensity = 1;
    float pointLightInnerRadius = 0;   // world units
    float pointLightOuterRadius = 1;   // world units
    float falloffIntensity = 0.5f;     // 0 linear edge .. 1 sharp edge

    Light2D();
    ~Light2D() override;
    static void Describe(TypeBuilder<Light2D>& t);
};

}  // namespace plinthar
