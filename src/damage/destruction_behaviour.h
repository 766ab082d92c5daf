#pragma once
// DestructionBehaviour: a breakable item's structural health. Hard impacts,
// shots, explosions, blades and animals wear it down; at zero the item breaks
// the way its template says (vanishes with an effect, falls apart into debris
// pieces that fly on with its motion, swaps its picture, or both), plays its
// break sound, lets go of a drag, puts out its flame and sets off a bomb inside.
// An item breaks once: the component removes itself afterwards.
//
// Other subsystems hit a breakable through DestructionBehaviour::Hit (a shot:
// damage times weaponDamageMultiplier) or AddDamage, or by the registered name
// "DestructionBehaviour" with its "health" field and "Destroy" operation.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace plinthar {

class AudioClip;
class RobotHelper;
class Sprite;

/// How an item breaks.
enum class DestroyType : int32_t { Destroy = 0, NewObject = 1, ChangeTexture = 2, TextureAndNewObject = 3, Nothing = 4 };

class DestructionBehaviour final : public Component {
public:
    float health = 100;                  // breaks at 0 or less; saved
    float weaponDamageMultiplier = 1;    // factor on the damage of a shot
    DestroyType type = DestroyType::Destroy;
    Ref<GameObject> fire;                // the flame burning on the item (set by the fire)
    bool useVfx = false;
    Ref<GameObject> vfx;                 // effect placed where the item breaks
    bool sizeByParent = false;           // pieces take the item's size less the difference
    float sizeByParentDifference = 0;
    bool useBlood = false;
    Ref<GameObject> bloodVfx;            // blood spray when breaking
    bool isEntity = false;               // a living thing
    float destructForce = 20;            // impact speed (m/s) above which a contact costs 100
    std::vector<Ref<Component>> destroyScripts;  // removed when the item breaks
    Ref<RobotHelper> humanHelper;        // the person, when the item is a body part
    std::vector<Ref<GameObject>> debris;         // pieces of NewObject
    std::shared_ptr<Sprite> newTexture;          // picture of ChangeTexture
    std::vector<Ref<GameObject>> newDebris;      // pieces of TextureAndNewObject
    std::shared_ptr<Sprite> texture;             // picture of TextureAndNewObject
    std::shared_ptr<AudioClip> destructionSound;

    /// Structural damage of one impact faster than destructForce.
    static constexpr float kImpactDamage = 100;
    /// Layer and tag of every debris piece.
    static constexpr int kDebrisLayer = 10;

    /// Lowers health by `damage`; the item breaks on its next frame step at 0.
    void AddDamage(float damage);
    /// Breaks the item now.
    void Destroy();
    bool broken() const { return broken_; }

    /// A shot of `damage` on whatever `item` belongs to: the breakable on the
    /// object or on the object of its body loses damage × weaponDamageMultiplier.
    /// False when the item is not breakable (nothing happens then).
    static bool Hit(GameObject& item, float damage);
    /// The breakable of an object or of the object its collider's body sits on.
    static DestructionBehaviour* Of(GameObject& item);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<DestructionBehaviour>& t);

private:
    /// Places one piece as a breaking item sheds it.
    GameObject* PlacePiece(const GameObject& piece, bool layerItself);
    void PlaceBlood();
    bool broken_ = false;
};

/// Before its first frame sets its object's scale to the target's horizontal
/// scale less `difference` on every axis, then removes itself.
class SizeByParent final : public Component {
public:
    float difference = 0;
    Ref<GameObject> target;
    void Start() override;
    static void Describe(TypeBuilder<SizeByParent>& t);
};

}  // namespace plinthar
