#pragma once
// ElectricityTrigger: a shock area, carried by a living thing's spark and by
// shock devices. A living thing that touches it gets a shock of the area's type.
#include "living/living_behaviour.h"
#include "platform/core/engine.h"

namespace plinthar {

class Collider2D;

class ElectricityTrigger final : public Component {
public:
    ShockType shockType = ShockType::Small;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<ElectricityTrigger>& t);
};

}  // namespace plinthar
