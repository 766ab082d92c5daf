#pragma once
// The farm and the forest: chickens (hens, roosters, chicks), eggs, pigs and
// piglets, and wolves. Each animal is one rigid body (the wolf adds two leg
// bodies) carrying a living state whose `move` flag is its walk switch.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace plinthar {

class LivingBehaviour;
class Rigidbody2D;
class AudioSource;
class AudioClip;
class Animator;
class Sprite;
class PhysicsMaterial2D;
class Collider2D;

/// Angle of a body in [0, 360).
float AnimalAngle(float degrees);
/// `go` is (part of) a chicken.
bool IsChicken(const GameObject& go);
/// Turns an animal round the way the context menu's flip does.
void TurnAnimal(GameObject& go);

class ChickenBehaviour final : public Component {
public:
    int currentVariable = 0;               // picture variant shown; saved
    std::string gender;                    // "Male": the chick grows into maleChicken
    bool small = false;                    // a chick
    Ref<GameObject> maleChicken, femaleChicken;
    bool walk = true;                      // follows the living state's move
    Ref<LivingBehaviour> living;
    float overlapRadius = 0.1f;            // ground probe radius
    float overlapY = 0.2f;                 // ground probe centre below the chicken
    Ref<Transform> checker;                // obstacle probe centre, in front
    float speed = 100, startSpeed = 0;
    std::vector<std::shared_ptr<Sprite>> variables;  // picture variants
    bool changeVariables = true;
    float soundPitch = 1;
    std::vector<std::shared_ptr<AudioClip>> defaultSounds;  // the first is the cluck
    Ref<GameObject> egg;                   // a hen lays these (none: lays nothing)
    float fleeSpeed = 2.5f;                // speed factor while running from a wolf

    bool canFlip() const { return canFlip_; }
    int groundSteps() const { return groundSteps_; }  // walking steps of the last frame
    int eggsLaid() const { return eggsLaid_; }

    void NextVariable();
    void BackSpeed() { speed = startSpeed; }
    /// Runs from `threat`: faces away from it, walks and speeds up for a while.
    void Flee(const GameObject& threat);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<ChickenBehaviour>& t);

private:
    Routine MakeSound();
    Routine Increase();
    Routine Lay();
    Routine CheckFlip();
    void TryMove();
    void ShowVariable();
    void RightItself();

    bool canFlip_ = true;
    int shownVariable_ = -1;
    int groundSteps_ = 0;
    int eggsLaid_ = 0;
    float obstacleWait_ = 0;               // seconds to the next look ahead
    std::vector<Collider2D*> ground_, ahead_;  // the probes' results, kept between frames
    // What lies near the feet, gathered a few times a second (or when the chicken
    // has moved off): the ground probe of each frame tests just these.
    std::vector<Ref<Collider2D>> nearFeet_;
    std::vector<Collider2D*> nearFeetLive_;
    Vector2 nearFeetAt_;
    float nearFeetWait_ = 0;               // seconds to the next gathering
    Ref<Rigidbody2D> rb_;
    Ref<AudioSource> aud_;
    void ProbeGround(Vector2 at);
};

class PigBehaviour final : public Component {
public:
    std::string gender;
    bool small = false;                    // a piglet
    Ref<GameObject> pig;                   // what the piglet grows into
    bool walk = true;
    Ref<LivingBehaviour> living;
    float speed = 100, startSpeed = 0;
    std::vector<std::shared_ptr<AudioClip>> defaultSounds;
    bool makeSound = true;
    std::shared_ptr<PhysicsMaterial2D> standMaterial, walkMaterial;
    Ref<Animator> anim;                    // optional, boolean parameter "Walk"
    Ref<AudioSource> aud;
    float fleeSpeed = 2.5f;

    void StopWalk();
    void BackSpeed() { speed = startSpeed; }
    void Flee(const GameObject& threat);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<PigBehaviour>& t);

private:
    Routine MakeSound();
    Routine Increase();
    void StartWalk();
    void SetSurface(const std::shared_ptr<PhysicsMaterial2D>& material);
    Ref<Rigidbody2D> rb_;
};

class WolfBehaviour final : public Component {
public:
    bool grounded = false;
    Ref<Transform> checker;                // obstacle probe centre
    float overlapRadius = 0.15f, overlapY = 0.3f;
    Ref<Transform> overlapChecker;         // ground probe is centred overlapY below it
    Ref<Transform> mouthTransform;         // bite probe centre
    Ref<Rigidbody2D> leftLeg, rightLeg;
    float biteDamage = 12;                 // wound dealt to other living things
    float sightRange = 6;                  // prey this near behind it makes the wolf turn
    std::vector<std::shared_ptr<AudioClip>> defaultSounds;  // the first is the growl

    ~WolfBehaviour() override;

    bool canFlip() const { return canFlip_; }
    int chickensEaten() const { return eaten_; }
    int bites() const { return bites_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<WolfBehaviour>& t);

private:
    Routine Move();
    Routine CheckFlip();
    Routine BiteCooldown();
    void Turn();
    bool OwnCollider(const Collider2D& c) const;
    void SetLegs(float leftAdd, float rightAdd);
    void LookForPrey();

    bool canFlip_ = true;
    bool canBite_ = true;
    int eaten_ = 0;
    int bites_ = 0;
    bool counted_ = false;                 // among the wolves about, from its waking
    float obstacleWait_ = 0, sightWait_ = 0;  // seconds to the next look ahead and around
    std::vector<Collider2D*> mouth_, ground_, ahead_, sight_;  // the probes' results, kept between frames
    Ref<Rigidbody2D> rb_;
};

class EggBehaviour final : public Component {
public:
    int hatchSeconds() const { return hatchSeconds_; }  // the wait drawn at start, 0 before
    void Start() override;
    static void Describe(TypeBuilder<EggBehaviour>& t);

private:
    Routine Hatch();
    int hatchSeconds_ = 0;
};

/// Registers the animal behaviours.
void RegisterAnimalTypes();

}  // namespace plinthar
