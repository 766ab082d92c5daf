#pragma once
// The smaller creatures and props beside the farm: a wyvern that flies straight
// on and levels itself, a pig hidden in the scenery that peeks out and can be
// knocked loose with a tap, and a training dummy: a ragdoll without a living
// state that turns round by mirroring its own joints.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace plinthar {

class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class Rigidbody2D;

class WyvernBehavior final : public Component {
public:
    float force = 5;            // flying speed
    float rotationForce = 60;   // self-righting torque per second
    void FixedUpdate() override;
    static void Describe(TypeBuilder<WyvernBehavior>& t);
};

class StrangePig final : public Component {
public:
    Ref<Animator> animator;           // the peeking animation
    Ref<Rigidbody2D> pigRigidbody;
    bool isPushed = false;
    Ref<Collider2D> hiddenColliderIn; // the scenery the pig hides in
    Ref<Collider2D> pigCollider;
    Ref<Component> pigDestructionBehaviour;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> pushAudio;
    float pushForce = 100;
    float startDelay = 5;
    std::string animationTrigger = "Pig Looks";

    /// The player's tap: the pig tumbles out of its hiding place.
    void Push();
    void Awake() override;
    void OnMouseDown() override { Push(); }
    static void Describe(TypeBuilder<StrangePig>& t);

private:
    Routine StartPigAnimation();
    Routine StartIgnoreCollision();
};

class Dummy final : public Component {
public:
    std::vector<Ref<Collider2D>> colliders;  // its body parts
    bool reverseJointByStart = false;        // turn round once when made

    /// Turns the dummy round (the context menu's flip).
    void ReverseJoints();
    /// The dummy that `part` belongs to, or nullptr.
    static Dummy* Of(const GameObject& part);

    ~Dummy() override;

    void Awake() override;
    void Start() override;
    static void Describe(TypeBuilder<Dummy>& t);

private:
    bool turned_ = false;
    bool listed_ = false;  // in the list of awake dummies that Of() looks through
};

void RegisterCreatureTypes();

}  // namespace plinthar
