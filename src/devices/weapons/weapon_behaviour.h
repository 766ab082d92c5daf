#pragma once
// Guns, their bullets and loose ammunition. One WeaponBehaviour serves every
// gun: its Activate operation fires one volley, either instant rays (pistols,
// rifles, shotguns, the shock gun) or launched bullets (the projectile guns, the
// gravity, impulse and activation guns, the syringe launcher). Launched bullets
// carry BulletBehaviour, which decides what a hit does; ammunition boxes carry
// AmmoBehaviour and turn a gun they touch into a projectile gun of their kind.
//
// Breakable things plug in by name: a hit object that carries
// "DestructionBehaviour" loses `damage` x its `weaponDamageMultiplier` from its
// `health` field, and a "BombBehaviour" that is hit has its "Explosive"
// operation run. Nothing here knows those types otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace plinthar {

class AudioClip;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class LivingBehaviour;
struct RaycastHit2D;
enum class ShockType : int32_t;
template <class T> class TypeBuilder;

enum class ShotType : int32_t { Bullet = 0, Raycast = 1 };
enum class WeaponType : int32_t { gravity = 0, impulse = 1, activate = 2, syringe = 3, firearm = 4, shotgun = 5, shock = 6 };
enum class AmmoType : int32_t { Standart = 0, Explosive = 1, Fire = 2 };

class WeaponBehaviour final : public Component {
public:
    static constexpr float kBulletLifetime = 8;         // game seconds a launched bullet lives
    static constexpr float kFlashSeconds = 0.05f;       // real seconds the muzzle light shows
    static constexpr float kExplosiveDelay = 0.025f;    // game seconds before a round is armed
    static constexpr float kSideRayOffset = 0.3f;       // the shotgun's side rays, above and below
    static constexpr float kPointBlank = 2;             // a fractioning ray this close also breaks bodies
    static constexpr float kPointBlankDamage = 500;
    static constexpr float kHitParticleSeconds = 2;
    static constexpr float kTracerSeconds = 0.06f;      // real seconds a ray's tracer shows
    static constexpr float kFirstLook = 3;              // metres from the muzzle a ray looks along first

    WeaponType weaponType = WeaponType::firearm;
    AmmoType ammoType = AmmoType::Standart;
    ShotType shotType = ShotType::Raycast;
    ShockType shockType{};
    Ref<GameObject> bullet;            // projectile template; any template for ray guns
    Ref<Transform> bulletPos;          // the muzzle
    Ref<GameObject> _light;            // muzzle flash light
    Ref<ParticleSystem> shootParticle; // played on each shot
    Ref<GameObject> hitParticle;       // template spawned on living things a ray hits
    int bulletCount = 1;
    float force = 0;
    float damage = 0;
    float spread = 750;                // recoil strength (the push is twice this)
    float cooldownTime = 0.8f;
    float throwForce = 0;
    bool leaveWound = true;
    bool changableAmmo = true;
    bool isFraction = false;
    float distance = 40;
    std::string livingBehaviourMethod; // living-state operation run on each body a ray hits
    bool cooldown = false;
    std::shared_ptr<AudioClip> shoot;
    Ref<SpriteRenderer> indicator;
    Ref<GameObject> objectInside;      // the loaded syringe
    Ref<GameObject> smokeParticle;     // templates: ray impacts on things that do not live
    Ref<GameObject> sparksParticle;
    Ref<Component> grabbingHand;       // the hand holding the gun, kept by the hands
    Ref<Rigidbody2D> rb;
    // This game's own additions.
    bool automatic = false;            // keeps firing while switched on
    Ref<GameObject> tracer;            // template: a line from the muzzle to a ray's end
    Ref<GameObject> pixel;             // template: bullet hole a ray leaves in things that do not live
    int shots = 0;                     // volleys fired

    /// Fires one volley (the gun's activation operation).
    void Activate();
    /// Recoil: a push of `force` x frame time against the muzzle.
    void CreateSpread(float force);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<WeaponBehaviour>& t);

private:
    void CastRay(Vector2 origin, Vector2 direction, float length, float facing);
    void ApplyRayHit(const RaycastHit2D& hit, float facing);
    void Launch(int index, float facing);
    void ShowTracer(Vector2 from, Vector2 to);
    bool SwitchedOn() const;
    Routine CooldownRoutine();
    Routine LightRoutine();
    Routine ExplosiveRound(Ref<GameObject> round);
};

class BulletBehaviour final : public Component {
public:
    WeaponType weaponType = WeaponType::firearm;
    Ref<GameObject> particle;        // impact effect template
    float damage = 0;
    float throwForce = 0;
    Ref<GameObject> pixel;           // bullet-hole decal template
    Ref<Transform> woundPos;         // where decals go
    Ref<Component> bomb;             // set by explosive ammunition
    std::shared_ptr<AudioClip> impactSound;  // played where the bullet hits

    static constexpr float kContactWound = 8;
    static constexpr float kImpulseRadius = 5;
    static constexpr float kImpulseStrength = 1500;

    // Set by the gun for a round the world keeps for the next shot (never saved).
    const GameObject* keptFrom = nullptr;  // the template it goes back to the round store as; null: destroyed when done
    double retireAt = 0;                   // game time its flight ends
    Ref<GameObject> launcher;              // the gun that fired it last, whose colliders it passes

    void OnEnable() override { spent_ = false; }
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<BulletBehaviour>& t);

private:
    void ImpactEffect();
    void Done();
    bool spent_ = false;  // hit once and on its way out
};

/// Plain rounds are kept once spent: switched off under the world's round
/// store, and switched on again at the muzzle of the next gun that launches one
/// of the same template, so a burst of fire makes and removes no objects. Lives
/// on an object of its own, made on first use.
class RoundStore final : public Component {
public:
    static constexpr size_t kKeptRounds = 64;  // spent rounds waiting at most; more are destroyed

    /// A kept round of `from`, switched on at `at` and at rest, or null when none waits.
    static GameObject* Take(const GameObject& from, Vector3 at, float rotationDegrees);
    /// Follows a launched round of `from`: it comes back when spent or after `lifetimeSeconds` of game time.
    static void Follow(BulletBehaviour& round, const GameObject& from, float lifetimeSeconds);
    /// A followed round is done: it is kept at the end of the frame. False when the store
    /// does not follow it, and the caller removes it.
    static bool GiveBack(BulletBehaviour& round);

    void LateUpdate() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<RoundStore>&) {}

private:
    struct Flight {
        Ref<BulletBehaviour> round;
        double retireAt;  // a round taken again since carries a later time: this entry is spent
    };
    static RoundStore& Current();
    void Keep(BulletBehaviour& round);
    std::vector<Flight> flying_;                // in launch order, which is the order their flights end
    size_t landed_ = 0;                         // entries of flying_ before this one are done
    std::vector<Ref<BulletBehaviour>> spent_;   // done this frame
    std::vector<Ref<BulletBehaviour>> kept_;    // switched off under the store, oldest first
};

/// A ray's tracer line: shown for a moment, then hidden until a gun fires
/// again and takes it (the world's tracers are kept, never remade).
class TracerLine final : public Component {
public:
    double hideAt = 0;  // real time
    void Update() override;
    static void Describe(TypeBuilder<TracerLine>& t);
};

/// Marks a launched projectile: bodies never lose their balance to one.
class Bullet final : public Component {
public:
    static void Describe(TypeBuilder<Bullet>&) {}
};

class AmmoBehaviour final : public Component {
public:
    AmmoType ammoType = AmmoType::Standart;
    std::shared_ptr<AudioClip> reloadSound;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<AmmoBehaviour>& t);

private:
    bool used_ = false;
};

/// Helpers the sharp things share with the guns.
namespace weapons {
/// The living state of the object a collider belongs to (its own, or its body's), or null.
LivingBehaviour* LivingOf(GameObject* go);
/// The object whose body a collider moves (the collider's own object without a body).
GameObject* OwnerOf(Collider2D* collider);
/// A copy of `effect` at `at`, removed after `seconds` (0: left to the template).
GameObject* SpawnEffect(const GameObject* effect, Vector2 at, float rotationDegrees, float seconds = 0);
/// A bullet hole from `pixel` on `target`, drawn just above its picture.
void LeaveHole(const GameObject* pixel, Vector2 at, Transform& target);
/// Breakable things: the hook the destruction component plugs into. Lowers the
/// breakable health of `go` by `extra` + `damage` x its weapon multiplier;
/// returns whether `go` has one.
bool DamageBreakable(GameObject& go, float damage, float extra = 0);
/// Runs a bomb on `go` at once; returns whether it had one.
bool Detonate(GameObject& go);
/// Sets a whole-number or enumeration field by name; false when `c` has none.
bool SetWholeField(Component* c, std::string_view field, int64_t value);
/// Makes `bomb` the power charge that explosive rounds and nitroglycerine carry.
void MakePowerCharge(Component& bomb);
/// The bomb kind of those charges.
constexpr int64_t kPowerBomb = 4;
}  // namespace weapons

}  // namespace plinthar
