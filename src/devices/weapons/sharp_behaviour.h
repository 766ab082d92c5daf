#pragma once
// Knives, spears, arrows and syringes: things that stick in point first. A fast
// enough touch of the pointed collider on something that takes blades welds the
// item to it with a joint that breaks above `strength`; a knife also wounds a
// living thing; a loaded syringe empties into it and, a second later, gives its
// drug. A blade that comes loose cannot stick again for a moment.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace plinthar {

class AudioClip;
class AudioSource;
class Collider2D;
class FixedJoint2D;
class LivingBehaviour;
class Rigidbody2D;
template <class T> class TypeBuilder;

enum class SharpType : int32_t { Knife = 0, Syringe = 1 };
enum class SyringeType : int32_t {
    None = 0,
    Antibiotic = 1,
    Death = 2,
    Blood = 3,
    Fireproof = 4,
    Nitroglycerine = 5,
    RandomSick = 6,
    PhysicDamageProof = 7,
    FleshEating = 8,
    Freezer = 9,
    Zombie = 10,
};

class SharpBehaviour final : public Component {
public:
    static constexpr float kStickDelay = 0.05f;      // game seconds from the touch to the weld
    static constexpr float kLooseSeconds = 0.4f;     // no sticking after coming loose
    static constexpr float kDrugDelay = 1;           // game seconds in the body before the drug acts
    static constexpr float kDrainPerSecond = 0.8f;   // fluid level lost per second while injecting

    SharpType sharpType = SharpType::Knife;
    float sharpThreshold = 2;
    float damage = 25;
    float strength = 200;
    Ref<Collider2D> sharpCollider;   // only touches of this collider stick
    std::shared_ptr<AudioClip> sound;
    Ref<AudioSource> audSource;
    Ref<FixedJoint2D> joint;         // the weld while stuck
    Ref<Rigidbody2D> handle;         // the body that carries the weld
    SyringeType syringeType = SyringeType::None;
    Ref<Transform> fluid;            // horizontal scale: the drug left
    bool push = false;               // injecting now
    bool isEmpty = false;
    bool cooldown = false;

    /// Comes loose: stops injecting and cools down.
    void BreakJoint();
    /// Applies a drug to a living thing (every part of a whole person).
    static void ApplyDrug(SyringeType drug, LivingBehaviour& living);
    /// The body it is stuck in, or null.
    Rigidbody2D* stuckIn() const;
    /// A loaded world puts the blade back in `other`: welded where it lies now,
    /// once everything restored with it has been laid out (its next frame step).
    void StickOnLoad(Rigidbody2D& other);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnJointBreak2D(Joint2D& broken) override;
    static void Describe(TypeBuilder<SharpBehaviour>& t);

private:
    Routine StickAfter(Ref<Rigidbody2D> other);
    Routine Drug(Ref<LivingBehaviour> target);
    Routine CoolDown();
    /// Drops a weld whose other body went away (destroyed, or torn from under it).
    void CheckWeld();
    /// Welds the handle to `other` where both lie now; false when either is gone.
    bool Weld(Rigidbody2D* other);
    float FluidLevel() const;
    void SetFluidLevel(float level);

    Ref<Rigidbody2D> stuckTo_;
    Ref<Rigidbody2D> loadedIn_;  // the weld a loaded world asks for, not made yet
    bool stuck_ = false;
    bool sticking_ = false;  // a weld is on its way
    float level_ = 1;        // fluid level when there is no fluid picture
};

}  // namespace plinthar
