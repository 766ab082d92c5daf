#pragma once
// WaterBehaviour: the water of a sea world, a trigger area whose top is the
// surface. Whatever enters makes a splash and is marked submerged, so its
// physical object floats it (or lets it sink) by the zone's level, depth and
// displacement; a person goes into the drowning pose and its head starts to
// lose oxygen; an android that water short-circuits gets a big shock; flames
// go out, there and while they stay in. Leaving gives the body its own drag
// back and lets the head breathe.
// One per sea world, published as the world's water zone.
#include <deque>
#include <unordered_map>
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
    /// Game seconds a splash shows when its template names no removal time of its own.
    static constexpr float kSplashSeconds = 1.2f;
    /// Finished splashes kept put away for the next ones; more are removed.
    static constexpr size_t kSpareSplashes = 16;
    /// Fixed steps between two looks for bodies removed while in the water.
    static constexpr int kStepsBetweenSweeps = 50;

private:
    struct Inside {
        const GameObject* key = nullptr;  // the body object it was counted under
        Ref<GameObject> body;
        int colliders = 0;      // its colliders inside
        Ref<FireDamage> fire;   // its fire, looked up once on entering
    };
    struct Splash {
        Ref<GameObject> effect;
        const GameObject* from = nullptr;  // its template
        float endsAt = 0;                  // game time at which it has finished showing
    };
    /// Counts the colliders of `go` inside; true when this was its first (+1) or last (-1).
    bool Count(GameObject& go, int change);
    /// Drops entry `i` of inside_.
    void Forget(size_t i);
    /// Drops the bodies removed while in the water (they never left it).
    void ForgetRemoved();
    /// Shows a splash at `at`: a finished one played again, or a new one.
    void PlaySplash(const GameObject& effect, Vector3 at);
    /// Puts away (or removes) the splashes that have finished showing.
    void RetireSplashes();
    std::vector<Inside> inside_;  // what is in the water, per body object (not saved)
    std::unordered_map<const GameObject*, size_t> index_;  // body object -> its entry in inside_
    int stepsToSweep_ = 0;        // fixed steps until the next ForgetRemoved
    // Bodies bobbing at the surface splash every few frames: a splash that has
    // finished is put away inactive (no drops to move, nothing to save) and shown
    // again, instead of making and removing an object each time.
    std::deque<Splash> showing_;          // oldest first
    std::vector<Ref<GameObject>> spare_;  // finished, inactive
    const GameObject* splashFrom_ = nullptr;  // the template the splashes above were made from
    float splashSeconds_ = kSplashSeconds;    // its own removal time
};

}  // namespace plinthar
