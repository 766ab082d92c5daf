#pragma once
// PhysicalObject: the component every placed item carries (props, devices,
// every limb of a ragdoll, animals). It remembers the item's start state, opens
// the context menu on press-and-hold or double press, plays contact sounds,
// floats the item in a sea world, checks the reach-a-height mission, lights
// fires on request and keeps the global item list and the drag, follow and
// stats state tidy when the item is destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/core/update_manager.h"

namespace plinthar {

class Rigidbody2D;
class SpriteRenderer;
class Sprite;
class AudioSource;
class AudioClip;
class Transform;
class WaterZone;

/// Which value-editing entry the context menu offers for an item.
enum class ObjectType : int32_t {
    None = 0,
    ChangeValue = 1,
    ChangeForce = 2,
    ChangeText = 3,
    Comparator = 4,
    GraphicTimer = 5,
    Reverse = 6,
    NonScalable = 7,  // the resize entry is hidden
};

class PhysicalObject final : public UpdateMember {
public:
    bool isFullyDisabled = false;          // template: does nothing but leave the lists on destruction
    ObjectType objectType = ObjectType::None;  // template
    Ref<Rigidbody2D> rb;                   // the body on the same object
    bool isEntity = false;                 // template: a living thing
    bool isFloating = false;               // template: floats upright at the surface in a sea world
    Ref<Transform> parent;                 // transform parent at creation (when parentSave)
    float startSize = 1;                   // local scale x at creation
    float startMass = 1;
    float startGravity = 1;
    float startDrag = 0;
    float startAngularDrag = 0.05f;
    bool startFreezedRotation = false;
    int startLayer = 0;
    std::shared_ptr<Sprite> startSprite;
    bool numberFinded = false;             // number has been worked out
    int number = 0;                        // index of the item's catalogue record
    Ref<SpriteRenderer> _renderer;
    float floatage = 1;                    // buoyancy factor: 0 once a floating item sank, 0.1 deep down
    bool sumberged = false;                // inside the water zone (set by the zone)
    bool kickFromParent = false;           // template: detach from the parent when first enabled
    bool sharpExposure = false;            // template: sharp objects may stick in
    Color startColor = Color::white();     // the item's own tint
    bool fireSpawned = false;              // a fire burns on the item
    Ref<Component> living;                 // the living state of a living item
    Ref<AudioSource> aud;
    std::shared_ptr<AudioClip> kickSound;  // template: the contact sound

    /// Attaches a fire (the shared fire template) that follows the item.
    void SpawnFire();
    /// Works out `number` from the catalogue.
    void FindNumber();
    /// True while the sea's water sets the body's drag before every physics step (see FixedRun).
    bool WaterSetsDrag() const;
    /// Brings every item back into the Run list when a mission has started waiting
    /// for heights (run at the start of each Run pass).
    static void WatchHeights();

    void Awake() override;
    void Init() override;
    void Run() override;
    void FixedRun() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<PhysicalObject>& t);

    /// Speed (m/s) a contact must exceed to make a sound.
    static constexpr float kSoundSpeed = 10;
    /// Game seconds after a contact sound before the next may start.
    static constexpr float kSoundGap = 0.3f;
    /// Fastest rise (m/s) of a body in the water.
    static constexpr float kMaxRiseSpeed = 5;
    /// Real seconds within which a second press counts as a double press.
    static constexpr float kDoublePressSeconds = 0.25f;
    bool isPlayingSound() const { return isPlayingSound_; }

private:
    Routine SoundGap();
    Routine ResetClicks();

    bool parentSave = true;                // template
    bool deleteParent = false;             // template
    float lagMass = 0;                     // mass floor in water: 0.1 in a sea world
    bool randomSound = false;              // template
    std::vector<std::shared_ptr<AudioClip>> kickSounds;  // template
    bool isPlayingSound_ = false;          // a contact sound started less than kSoundGap ago
    RoutineHandle holdRoutine_;            // the press-and-hold routine, stopped on release
    Vector2 setStartScale;                 // template: replaces the local scale at creation when not zero
    float startPosZ = 0;                   // template: replaces the z position at creation when not 0
    WaterZone* water = nullptr;            // the world's water zone in a sea world
};

}  // namespace plinthar
