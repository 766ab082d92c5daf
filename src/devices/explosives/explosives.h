#pragma once
// Explosives and pyrotechnics. BombBehaviour serves every bomb: the dynamite
// stick (a burning fuse), the grenade (its pin flies off), the timer bomb (a
// countdown display), the mine (goes off at a touch), the power charge and the
// black hole (pulls everything in for 15 s). An explosion pushes every body in
// its radius away, wears down breakables, tears nearby ragdolls apart and sets
// off nearby bombs 0.1 s later; a bomb explodes once. Fireworks fly up and
// burst harmlessly; the cannon pushes out its piston for a moment.
//
// Bullets, fire and breaking call BombBehaviour::Explosive (also by the
// registered name "BombBehaviour" and its "Explosive" operation).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class AudioClip;
class Collider2D;
class ParticleSystem;
class PointEffector2D;
class Rigidbody2D;
class TextMesh;

enum class BombType : int32_t { dynamite = 0, grenade = 1, timer = 2, blackHole = 3, power = 4, mine = 5 };

/// Raised when a bomb starts to explode.
using OnExplosive = UiEvent<>;

class BombBehaviour final : public Component {
public:
    bool isEnabled = false;          // armed
    BombType bombType = BombType::dynamite;
    float force = 100;               // explosion strength; the black hole's pull
    float time = 3;                  // seconds from arming; the timer bomb's count
    float radius = 4;                // explosion radius; the black hole's radius
    Ref<GameObject> particle;        // explosion effect
    std::shared_ptr<AudioClip> sound;
    bool debug = false;              // development aid only
    Ref<ParticleSystem> fire;        // dynamite fuse flame
    Ref<GameObject> cotter;          // grenade pin
    Ref<Component> timerText;        // timer display: a component with a "text" field, when there is one
    std::string shownTime;           // what the timer display shows
    Ref<PointEffector2D> pointEffector;  // the black hole's attractor once made
    OnExplosive onExplosive;

    /// Seconds a bomb caught in another's explosion waits before it goes off.
    static constexpr float kChainDelay = 0.1f;
    /// Seconds a black hole's attractor stays.
    static constexpr float kHoleSeconds = 15;
    /// Bodies whose centre is this close lose their breakable joints and limbs.
    static constexpr float kTearDistance = 3;
    /// Torn limbs of one frame that show their tear effect.
    static constexpr int kTearSpraysPerFrame = 16;
    /// Fastest a blast sends any body (m/s).
    static constexpr float kMaxBlastSpeed = 10;
    /// Force on a grenade's pin as it flies off.
    static constexpr float kPinForce = 215;

    /// Arms the bomb (the device's operation).
    void Activate();
    /// Explodes now; a bomb explodes once.
    void Explosive();
    bool exploded() const { return explosived; }

    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<BombBehaviour>& t);

    /// Explosions run so far (for tests and the bench).
    static inline uint64_t explosions = 0;

private:
    Routine ThrowPin();
    void ShowTime();
    /// Pushes, wears down and tears what is within the radius; sets off other bombs.
    void Blast(Vector2 at);
    bool explosived = false;
    Ref<GameObject> hole;
    Ref<GameObject> _particle;
    float armedAt_ = 0;              // game time of arming
    float nextTick_ = 0;             // timer bomb: game time of its next count
    bool chained_ = false;           // already set to go off by another bomb
    static inline uint64_t tearFrame_ = 0;  // the frame the tears below were counted in
    static inline int tearsThisFrame_ = 0;
};

class FireworkBehaviour final : public Component {
public:
    bool isEnabled = false;          // lit
    float force = 30;                // thrust along its up axis
    float explosiveTime = 2;         // seconds of flight
    Ref<GameObject> particles;       // the trail, inactive until lit
    Ref<GameObject> explosiveParticle;  // the burst
    std::shared_ptr<AudioClip> start, explosive;
    Ref<Rigidbody2D> rb;

    void Activate();
    void Update() override;
    static void Describe(TypeBuilder<FireworkBehaviour>& t);

private:
    void Burst();
    float litAt_ = 0;
    bool burst_ = false;
};

class CannonBehaviour final : public Component {
public:
    Ref<ParticleSystem> particles;   // shot smoke
    Ref<GameObject> pusher;          // a collider pushed out for a moment, inactive at rest
    bool canShoot = true;
    float shotImpulse = 0;           // N·s given along the barrel to what the pusher touches

    static constexpr float kPushSeconds = 0.8f;

    void Activate();
    void Awake() override;
    static void Describe(TypeBuilder<CannonBehaviour>& t);

private:
    Routine Retract();
};

/// Registers the explosives (called by the devices' list).
void RegisterExplosivesTypes();

}  // namespace plinthar
