#pragma once
// Fire. A burnable item carries FireDamage, a fire health of its own. A hit of
// fire (a flame touching it, flame particles, a request) costs it 50 × damage;
// an item that can ignite then grows a flame 1 to 1.5 s later. The flame
// (FireBehaviour on the flame object, FireTrigger on its trigger area) follows
// the item, burns it at most every 0.25 s and sets alight whatever burnable
// touches it. When the fire health is gone the item burns out as its template
// says. Living items lose health with it, people take the burning pose and
// get burn marks. Water, the extinguisher's spray and anything on the
// "Extinguish" layer put flames out.
//
// Other subsystems set an item alight with FireDamage::SetAlight, or by the
// registered name "FireDamage" and its "Damage" operation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace plinthar {

class Collider2D;
class FireTrigger;
class LivingBehaviour;
class Rigidbody2D;
class RobotHelper;
class Sprite;

/// What happens when an item burns out.
enum class FireDestroyType : int32_t { Destroy = 0, NewObject = 1, ChangeTexture = 2, TextureAndNewObject = 3, Activate = 4, None = 5 };

class FireDamage final : public Component {
public:
    float health = 100;           // fire health; burns out at 0 or less; saved
    float damage = 0;             // each hit removes 50 × damage
    Ref<GameObject> firePrefab;   // the flame (from the world's shared templates)
    Ref<GameObject> fire;         // the flame burning on the item now
    FireDestroyType type = FireDestroyType::None;
    bool useVfx = false;
    Ref<GameObject> vfx;          // effect placed when the item burns out
    bool destroyCollider = false; // remove oldCollider on burn-out
    bool newCollider = false;     // enable _newCollider on burn-out
    bool destroyJoint = false;    // remove the item's joints on burn-out
    bool destroyScript = false;   // remove `scripts` on burn-out
    bool spawnFire = false;       // the item can ignite; without it it only takes damage
    bool isEntity = false;        // a living thing
    bool fireSpawned = false;     // a flame has been started; saved
    Ref<Component> script;        // Activate type: the component whose operation runs
    std::string voidName;         // ... and the operation's name
    std::vector<Ref<GameObject>> debris;     // NewObject
    std::shared_ptr<Sprite> newTexture;      // ChangeTexture
    std::vector<Ref<GameObject>> newDebris;  // TextureAndNewObject
    std::shared_ptr<Sprite> texture;         // TextureAndNewObject
    Ref<Collider2D> oldCollider, _newCollider;
    std::vector<Ref<Component>> scripts;

    /// Fire health one hit costs per unit of `damage`.
    static constexpr float kHitDamage = 50;
    /// Seconds after ignition before the item can ignite again.
    static constexpr float kCooldownSeconds = 2.5f;
    /// Seconds between the burn marks of a burning living thing.
    static constexpr float kBurnMarkSeconds = 4.35f;

    /// One hit of fire.
    void Damage();
    /// The item is no longer on fire (its flame went out).
    void StopBurning();
    bool burning() const { return burning_; }
    bool burntOut() const { return burntOut_; }

    /// One hit of fire on whatever `item` belongs to (the object or the object
    /// of its collider's body); false when it cannot burn.
    static bool SetAlight(GameObject& item);
    /// The fire damage of an object or of the object its body sits on.
    static FireDamage* Of(GameObject& item);
    /// True once a flame has burnt on an item of the current world: until then
    /// there is nothing for water to put out.
    static bool AnyFlameLit();

    void Start() override;
    void Update() override;
    /// Flame particles (tagged "Fire") hitting an item that is not burning set it alight.
    void OnParticleCollision(GameObject& other, const ParticleCollisionEvent& e) override;
    static void Describe(TypeBuilder<FireDamage>& t);

private:
    Routine SpawnFire();
    Routine SpawnBurn();
    Routine FireCooldown();
    void BurnOut();

    Ref<Rigidbody2D> rb;
    Ref<GameObject> burn;            // burn mark of living items
    Ref<LivingBehaviour> living;
    Ref<RobotHelper> humanHelper;
    bool fireCooldown = false;
    bool burning_ = false;
    bool burntOut_ = false;
};

/// On the flame object's root: follows its target and goes out on request.
class FireBehaviour final : public Component {
public:
    Ref<Transform> target;           // the burning item
    Ref<Transform> t;                // its own transform
    Ref<FireTrigger> fireTrigger;

    /// Puts this flame out (the item may ignite again later).
    void Done();

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<FireBehaviour>& t);

    /// Layer whose colliders put a flame out at a touch.
    static constexpr int kExtinguishLayer = 9;

private:
    bool done_ = false;
};

/// On the flame's trigger area: burns the linked item and what touches the flame.
class FireTrigger final : public Component {
public:
    Ref<FireDamage> fireDamage;      // the item this flame burns; none for a flame placed without one

    static constexpr float kCooldownSeconds = 0.25f;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    static void Describe(TypeBuilder<FireTrigger>& t);

private:
    Routine Cooldown();
    bool cooldown = false;
};

/// On an extinguisher's spray: a flame sprayed for 2 s without a break goes out.
class ExtinguisherTrigger final : public Component {
public:
    static constexpr float kExtinguishSeconds = 2;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<ExtinguisherTrigger>& t);

private:
    static FireBehaviour* FlameOf(Collider2D& other);
    Routine Extinguish(Ref<FireBehaviour> flame);
    Ref<FireBehaviour> fire;         // the flame touched last
    std::vector<Ref<FireBehaviour>> sprayed_;  // flames waiting to go out
    std::vector<RoutineHandle> waiting_;
};

/// On a particle effect: the first living thing its particles reach gets burn marks where they hit.
class BurnCheck final : public Component {
public:
    Ref<GameObject> burnPrefab;
    bool spawnBurn = true;           // marks are still to be made

    void OnParticleCollision(GameObject& other, const ParticleCollisionEvent& e) override;
    static void Describe(TypeBuilder<BurnCheck>& t);
};

}  // namespace plinthar
