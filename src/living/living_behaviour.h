#pragma once
// LivingBehaviour: the living state of one body (an animal, or one part of a
// person): health, oxygen, bleeding, sickness, shocks, marks, death and revival.
// It is the one damage interface of living things: weapons, fire, water, syringes
// and blood cables call its operations or write its public fields directly.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class Rigidbody2D;
class SpriteRenderer;
class Material;
class Sprite;
class RobotHelper;

enum class SicknessType : int32_t { None = 0, Cold = 1, Pox = 2, Flu = 3, Zombie = 4 };
enum class ShockType : int32_t { Small = 0, Medium = 1, Big = 2 };

/// One row of a creature's sickness table: a roll n (1..100) with
/// minChance <= n <= maxChance gives `sickness` and runs the operation `voidName`.
struct SickChance {
    SicknessType sickness = SicknessType::None;
    int minChance = 0;
    int maxChance = 0;
    std::string voidName;  // starter operation of this component ("StartCold"), or empty
    static void Describe(TypeBuilder<SickChance>& t);
};

/// Parameterless events whose handlers the template binds ({"calls": [...]}).
using OnDie = UiEvent<>;
using OnAlive = UiEvent<>;

class LivingBehaviour final : public UpdateMember {
public:
    // What the frame step reads every frame comes first, side by side: in a crowd
    // every part's data is cold each frame, and each line it spans is a miss.
    float health = 100;                    // at or below 0 the body is dead
    float oxygen = 100;                    // drains while drowning
    Ref<Component> brain;                  // switched off on death, on again on revival
    Ref<LivingBehaviour> mainBrain;        // the body's main part; none on animals
    int antibiotics = 0;                   // doses received and not yet acted on
    SicknessType sicknessType = SicknessType::None;
    bool isZombie = false;
    bool isDissolving = false;

private:
    bool isDrowing = false;
    bool isDead_ = false;
    bool bleeding_ = false;                // a wound's tick or end of bleeding is still to come
    bool haveBlood_ = true;

public:
    std::shared_ptr<Sprite> controlIcon;   // shown while the player steers this body
    float decaySpeed = 0.005f;             // how fast a dead body takes deadColor
    bool isAndroid = false;                // a machine: blood bags leave its health alone
    bool canSick = true;
    bool canMove = true;                   // the context menu offers Walk / Stop
    bool injured = false;                  // bleeding is in progress
    bool move = false;                     // walks on its own (animals); saved
    bool head = false;                     // only the head drowns
    bool checkBloodCount = true;           // blood sprays follow the "BloodCount" preference
    std::vector<SickChance> sickChance;    // the table rolled once at initialisation
    Color deadColor = Color(0.55f, 0.6f, 0.55f, 1);
    Color zombieColor = Color(0.45f, 0.7f, 0.4f, 1);
    Ref<Transform> mouth;                  // where sneezes and coughs appear
    Ref<GameObject> blood;                 // wound mark; also the bone-hole template
    Ref<GameObject> bruise;                // bruise mark
    Ref<GameObject> bloodParticle;         // blood spray
    Ref<GameObject> electricityParticle;   // spark, carries an electricity zone
    Ref<GameObject> chickenpox;            // one pox spot
    Ref<SpriteRenderer> rend;              // the part's own sprite
    Ref<GameObject> sneeze, cough;         // symptom effects
    float physicHealth = 22;               // impact speed (m/s) above which a hit wounds
    float damageMultiplier = 1;            // scales wound and bruise damage
    bool boneShowed = false;               // skin removed: no more marks; saved
    Ref<RobotHelper> humanHelper;          // link to the person; none on animals
    std::vector<Ref<LivingBehaviour>> parts;  // on the main part: every part of the body
    OnDie onDie;
    OnAlive onAlive;
    bool isGrounded = false;               // written by animal behaviours

    // ---- operations ---------------------------------------------------------------
    /// Wound mark at `point`; with `particle` also a blood spray, damage and bleeding.
    void CreateWound(Vector2 point, float damage, bool particle);
    void CreateBruise(Vector2 point, float damage, bool particle = false);
    /// Cuts a hole in the skin at `point` through which the bone layer shows.
    void ShowBone(Vector3 point);
    void ShowBone();                       // at the part's own position (for data)
    void RipTheSkin();
    void StartDissolving();
    void DeleteSprite();
    void ElectricShock(ShockType type);
    void SpawnElectricity(ShockType type);
    void StartCold();
    void StartChickenpox();
    void StartFlu();
    void DeleteSickness();
    /// Oxygen lost and regained per second.
    void SetOxygenSpeed(float lost, float add) { oxygenLostSpeed = lost; oxygenAddSpeed = add; }
    void Drow(bool value) { isDrowing = value; }
    bool drowning() const { return isDrowing; }
    void Walk(float side);
    void Jump();
    void HumanoidWalk();

    // ---- read-only state for tests, the HUD and the dump ------------------------------
    bool isDead() const { return isDead_; }
    bool haveBlood() const { return haveBlood_; }
    bool electricityCooldown() const { return electricityCooldown_; }
    int chickenpoxCount() const { return chickenpoxCount_; }
    const std::string& sickVoidName() const { return sickVoidName_; }
    float oxygenLostSpeed = 3;   // per second while drowning
    float oxygenAddSpeed = 10;   // per second otherwise
    Ref<GameObject> burn;                  // burn mark of an electric shock
    Ref<GameObject> skeletSprite;          // skeleton picture shown when skinned
    Ref<GameObject> eyes;                  // removed with the skin
    std::shared_ptr<Material> dissolveMaterial;  // material with a "_Fade" parameter
    float dissolvingSpeed = 5;             // "_Fade" removed per second

    void Awake() override;
    void Init() override;
    void Run() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<LivingBehaviour>& t);

private:
    Routine LostBlood();
    /// Runs every wound's ticks and every wound's end of bleeding that are due
    /// by now, in time order (from the frame step, only while a wound bleeds).
    void Bleed();
    Routine ElectricityCooldown();
    Routine SpawnBurn(Ref<GameObject> burnTemplate);
    Routine Cold();
    Routine Flu();
    Routine Chickenpox();
    void MakeSymptom(bool sneezeSymptom);
    bool WearsMedicalMask() const;
    bool WearsAnything() const;
    /// `other` is another part of the same person as this part.
    bool PartOfThisBody(const GameObject& other) const;
    GameObject* PlaceMark(const GameObject* mark, Vector3 position, bool attach);
    /// The wound mark of a bleeding wound at `point`, attached to this part; a
    /// part that has its fill of marks moves its oldest one there instead of
    /// making another. False without a mark template.
    bool MarkWound(Vector2 point);
    void AddDecal(GameObject* mark);
    void RemoveSkinLayers();

    int chickenpoxCount_ = 0;
    bool electricityCooldown_ = false;
    bool isDissolved_ = false;
    std::string sickVoidName_;
    Ref<Rigidbody2D> rb_;
    std::vector<Ref<GameObject>> wounds_;  // this part's bleeding-wound marks, oldest first
    /// A wound that bleeds: `damage` again at game time `at`, then a second
    /// later while the part is still injured.
    struct BleedTick {
        float at;
        float damage;
    };
    std::vector<BleedTick> bleedTicks_;    // by time from bleedTick_: a wound's next tick is always the latest
    std::vector<float> bleedStops_;        // by time from bleedStop_: two seconds after each wound, injured clears
    size_t bleedTick_ = 0, bleedStop_ = 0;  // the first of each still to come
};

/// Marks a child sprite as a layered skin piece (removed when the bone shows).
class SkinLayer final : public Component {
public:
    static void Describe(TypeBuilder<SkinLayer>&) {}
};

/// Registers SicknessType, ShockType, SickChance, LivingBehaviour and SkinLayer.
void RegisterLivingBehaviourTypes();

}  // namespace plinthar
