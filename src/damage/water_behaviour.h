#pragma once
// WaterBehaviour: the water of a sea world, a trigger area whose top is the
// surface. Whatever enters makes a splash and is marked submerged, so its
// physical object floats it (or lets it sink) by the zone's level, depth and
// displacement; a person goes into the drowning pose and its head starts to
// lose oxygen; an android that water short-circuits gets a big shock; flames
// go out, there and while they stay in. Leaving gives the body its own drag
// back and lets the head breathe.
// One per sea world, published as the world's water zone.
#include <vector>

#include "core/world/game_hooks.h"
#include "platform/core/engine.h"

namespace plinthar {

class Collider2D;
class FireDamage;

class WaterBehaviour final : public Component, public WaterZone {
public:
    static inline PublishedAs<WaterBehaviour, &WaterZone::Instance> Instance;
    WaterBehaviour();
    float angularDrag = 0.5f;   // kept with the others; the physical object sets its own water drag
    Ref<GameObject> splash;     // effect placed where a collider enters

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    /// Puts out the flames of whatever is inside (checked every step, from what
    /// entering recorded: a sea of body parts asks nothing of each part).
    void FixedUpdate() override;
    void OnTriggerExit2D(Collider2D& other) override;
    static void Describe(TypeBuilder<WaterBehaviour>& t);

    /// Oxygen a drowning head loses and a breathing one regains, per second.
    static constexpr float kOxygenLost = 3;
    static constexpr float kOxygenRegained = 10;

private:
    struct Inside {
        Ref<GameObject> body;
        int colliders = 0;      // its colliders inside
        Ref<FireDamage> fire;   // its fire, looked up once on entering
    };
    /// Counts the colliders of `go` inside; true when this was its first (+1) or last (-1).
    bool Count(GameObject& go, int change);
    std::vector<Inside> inside_;  // what is in the water, per body object (not saved)
};

}  // namespace plinthar
