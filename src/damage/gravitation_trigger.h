#pragma once
// GravitationTrigger: a weightless, airless area (open space). A body inside
// has no gravity and a little drag; a head that wears no space suit loses
// oxygen five times as fast as under water. Leaving gives the body its own
// gravity and drag back (a living part leaves drag to the ragdoll) and lets
// the head breathe.
#include "platform/core/engine.h"

namespace plinthar {

class Collider2D;

class GravitationTrigger final : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    static void Describe(TypeBuilder<GravitationTrigger>&) {}

    /// Oxygen an unsuited head loses in airless space and regains, per second.
    static constexpr float kOxygenLost = 15;
    static constexpr float kOxygenRegained = 10;
};

}  // namespace plinthar
