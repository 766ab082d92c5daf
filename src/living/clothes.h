#pragma once
// Clothes: a cloth item dropped or thrown onto a body part snaps onto it and
// stays with it. Protective cloths change what the part suffers: a fireproof
// cloth put on directly takes away the part's fire damage, a space suit keeps
// the air in, a medical mask stops sickness symptoms and contagion, and the
// blast protection shields a person from bomb blasts (read by the explosions
// through the root part's clothes controller). A clothing set dresses every
// part of a person at once. Animals without a clothes controller take a mask
// or a space suit through two components that swap their picture. Eyes blink
// while their creature lives.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace plinthar {

class Sprite;
class LivingBehaviour;

enum class ClothType : int32_t { standart = 0, fireProof = 1, space = 2, medicalMask = 3, smallExplosiveDefend = 4 };

/// Picture and placement of a cloth on one kind of body part.
struct individualClothData {
    std::string objectName;  // the body part it fits
    std::shared_ptr<Sprite> wearedTexture;
    float offsetX = 0, offsetY = 0;
    float wearedSize = 1;
    std::vector<std::shared_ptr<Sprite>> childsTexture;  // one per extra object of the wearer
    static void Describe(TypeBuilder<individualClothData>& t);
};

class ClothBehaviour final : public Component {
public:
    ClothType clothType = ClothType::standart;
    bool changeParametres = true;  // can be put on by contact
    bool wearChilds = false;       // also re-skins the wearer's extra objects
    std::shared_ptr<Sprite> wearedTexture;
    float offsetX = 0, offsetY = 0;
    float wearedSize = 0;          // 0: the part's own scale when put on directly
    bool oneForAll = false;        // one picture fits every part; else `individual`
    std::vector<individualClothData> individual;
    bool human = false;            // worn by a person: a saved world brings it back with the person

    /// The entry for a part named `partName` (exactly, or containing the entry's name when `contains`).
    const individualClothData* EntryFor(const std::string& partName, bool contains) const;
    static void Describe(TypeBuilder<ClothBehaviour>& t);
};

class ClothesController final : public Component {
public:
    Ref<GameObject> wearedCloth;
    Ref<ClothBehaviour> wearedClothBeh;
    std::vector<Ref<GameObject>> objectToWear;  // extra objects re-skinned by wearChilds cloths

    /// Puts on the cloth template of that name at once (saved worlds, clothing sets).
    void SetDirectly(const std::string& clothName);
    /// What the part wears now (none when nothing).
    ClothType wornType() const;
    bool wears(ClothType type) const { return wearedClothBeh && wornType() == type; }

    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<ClothesController>& t);

private:
    void PutOnByContact(GameObject& cloth, ClothBehaviour& beh);
    void SetCloth(GameObject& cloth, ClothBehaviour& beh);
    void Settle(GameObject& cloth, ClothBehaviour& beh);
    bool facesLeft() const { return transform().localScale().x < 0; }
    bool isOtherObjectWeared_ = false;
};

/// A clothing set: dresses every part of a person it touches, then goes away.
class ClothSet final : public Component {
public:
    std::vector<Ref<GameObject>> humanClothes;
    std::vector<Ref<GameObject>> robotClothes;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<ClothSet>& t);
};

/// Dresses a whole person with a set (what HumanBehaviour.Wear_ClothSet does).
void WearClothSet(GameObject& person, const ClothSet& set);

/// An animal that takes a mask: an item on layer 13 touching it is used up.
class MaskBehaviour final : public Component {
public:
    std::shared_ptr<Sprite> maskTexture;
    bool isDressed = false;
    std::vector<Ref<Component>> scriptsToDisable;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<MaskBehaviour>& t);
};

/// An animal that takes a space suit: an item on layer 12 touching it is used up.
class SpaceSuitBehaviour final : public Component {
public:
    std::shared_ptr<Sprite> suitTexture;
    bool isDressed = false;
    std::vector<Ref<Component>> scriptsToDisable;
    bool dress = false;  // a child piece that follows its main object's suit
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<SpaceSuitBehaviour>& t);

private:
    void SwitchOff();
    Ref<GameObject> mainObject_;
};

/// Blinks a face's eyes while its creature lives.
class EyeBehaviour final : public Component {
public:
    float time = 4;            // seconds between blinks
    Ref<GameObject> eyes;      // the closed-eye picture
    Ref<LivingBehaviour> living;
    bool isClosed() const { return isClosed_; }
    void Eye(bool closed);
    void OpenEyes() { Eye(false); }
    void Start() override;
    static void Describe(TypeBuilder<EyeBehaviour>& t);

private:
    Routine WorkEyes();
    bool isClosed_ = false;
};

/// The cloth protection of a living part, for the damage a higher folder deals.
namespace clothes {
/// The part wears a cloth of that kind.
bool Wears(const GameObject& part, ClothType type);
/// A person is shielded from bomb blasts: its main part wears blast protection.
bool BlastProof(const GameObject& anyPart);
}  // namespace clothes

}  // namespace plinthar
