#pragma once
// HumanBehaviour: a person as a whole, on its main part. Parts are separate
// bodies held by hinge joints; this component keeps them from colliding with
// each other, turns the whole body round, walks, jumps, and runs the
// whole-body operations (freeze, sicken, electrify, skin, rebuild).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui_event.h"
#include "living/living_behaviour.h"

namespace plinthar {

class Collider2D;
class Sprite;
class RagdollPart;
class RobotHelper;

/// A part whose target angle changes for walking.
struct AnimatedPart {
    Ref<RagdollPart> partBehaviour;
    int startTargetRotation = 0;   // standing angle
    int newTargetRotation = 0;     // walking angle for a body facing right
    static void Describe(TypeBuilder<AnimatedPart>& t);
};

/// Marks a per-part array of 0 and 1 that a save file writes as true and false.
struct AsBools {};

/// The saved record of one person (keys in file order), filled by the world
/// restore before the person starts. Per-part arrays follow `parts`; the bool
/// arrays hold 0 or 1 per part.
struct AndroidData {
    std::string prefabName;
    Vector3 savedHumanPosition;
    Vector3 savedHumanRotation;
    Vector3 savedHumanScale = Vector3::one();
    bool savedHumanFrozen = false;
    bool savedHumanBone = false;
    float savedHumanHealth = 100;
    std::string savedHumanCloth = "nope";
    std::string savedPose;
    std::vector<int> savedHandTokens;
    std::vector<Vector3> savedBodyPositions;
    std::vector<Vector3> savedBodyRotations;
    std::vector<std::string> savedBodyClothes;
    std::vector<int> savedBodyFrozen;
    std::vector<int> savedJoints;
    std::vector<float> savedPartHealth;
    std::vector<float> savedTargetRotation;
    std::vector<float> savedBalanceForce;
    std::vector<int> savedBodyBones;
    std::string savedCustomItem;  // the custom item file the person was built from ("" for none)
    static void Describe(TypeBuilder<AndroidData>& t);
    /// Calls f(key, member) (and AsBools{} for the 0/1 arrays) for every key, in file order.
    template <class F>
    static void Fields(F&& f)
    {
        f("prefabName", &AndroidData::prefabName);
        f("savedHumanPosition", &AndroidData::savedHumanPosition);
        f("savedHumanRotation", &AndroidData::savedHumanRotation);
        f("savedHumanScale", &AndroidData::savedHumanScale);
        f("savedHumanFrozen", &AndroidData::savedHumanFrozen);
        f("savedHumanBone", &AndroidData::savedHumanBone);
        f("savedHumanHealth", &AndroidData::savedHumanHealth);
        f("savedHumanCloth", &AndroidData::savedHumanCloth);
        f("savedPose", &AndroidData::savedPose);
        f("savedHandTokens", &AndroidData::savedHandTokens);
        f("savedBodyPositions", &AndroidData::savedBodyPositions);
        f("savedBodyRotations", &AndroidData::savedBodyRotations);
        f("savedBodyClothes", &AndroidData::savedBodyClothes);
        f("savedBodyFrozen", &AndroidData::savedBodyFrozen, AsBools{});
        f("savedJoints", &AndroidData::savedJoints, AsBools{});
        f("savedPartHealth", &AndroidData::savedPartHealth);
        f("savedTargetRotation", &AndroidData::savedTargetRotation);
        f("savedBalanceForce", &AndroidData::savedBalanceForce);
        f("savedBodyBones", &AndroidData::savedBodyBones, AsBools{});
        f("savedCustomItem", &AndroidData::savedCustomItem);
    }
};

/// What a custom person adds to its pictures.
struct EntityData {
    std::vector<int> rebakeCollider = std::vector<int>(9, 0);  // per picture slot: 1 traces a new collider
    bool showBones = true;
    static void Describe(TypeBuilder<EntityData>& t);
};

using OnFlip = UiEvent<>;

class HumanBehaviour final : public Component {
public:
    std::shared_ptr<Sprite> controlIcon;
    bool electrolyzeByWater = false;     // water short-circuits the body (a Big shock)
    bool isRobot = false;                // wears robot clothes
    AndroidData data;                    // saved state; empty for a new person
    std::vector<Ref<GameObject>> parts;  // body parts in slot order
    std::vector<Ref<GameObject>> tornedParts;  // torn off or killed through the main part
    std::vector<Ref<Collider2D>> colliders;
    std::vector<Ref<RagdollPart>> partsBehaviour;  // balancing parts, used by the jump
    std::vector<Ref<GameObject>> bones;  // bone pictures
    std::vector<Ref<Component>> singleParts;  // the 14 parts in slot order (physical objects)
    Ref<Component> clothesController;
    Ref<RobotHelper> helper;
    Ref<GameObject> electricityParticle;
    std::vector<Ref<GameObject>> spawnedElectricity;
    bool isControlled = false;
    bool isWalkingAnimation = false;
    std::vector<Ref<RagdollPart>> armsToControl;
    Ref<LivingBehaviour> livingBehaviour;
    OnFlip onFlip;
    std::vector<AnimatedPart> animatedParts;

    void SetAnimationParametres();
    void LoadAnimationParametres();
    void Jump();
    void Walk(float side);
    void WalkRight() { Walk(1); }
    void WalkLeft() { Walk(-1); }
    void StopWalking();
    void DisableCollision(Collider2D* collider, bool value);
    void FindToken();
    void ReverseJoints();
    void FlipObject(Transform& t);
    void RipTheSkin();
    void RipTheSkin(Collider2D* collider);
    void DeleteSprites();
    void DeleteSprites(Collider2D* collider);
    void FreezeParts();
    void SickParts(SicknessType type);
    void ShockParts();
    /// Nine pictures in slot order: head, upperBody, middleBody, lowerBody, arm, hand, leg, knee, foot.
    void RebuildHuman(const std::vector<std::shared_ptr<Sprite>>& sprites, const EntityData& entityData);

    /// Adds a part to the torn list unless it is there.
    void AddTorn(GameObject* part);
    bool IsTorn(const GameObject* part) const;
    bool electricitySpawned() const { return electricitySpawned_; }
    bool electricityCooldown() const { return electricityCooldown_; }

    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<HumanBehaviour>& t);

private:
    void DisableBodyCollision(bool detach);
    void MirrorLimits();
    void Restore();
    Routine ElectricityActive(float delaySeconds, bool on);
    bool electricitySpawned_ = false;
    bool electricityCooldown_ = false;
};

}  // namespace plinthar
