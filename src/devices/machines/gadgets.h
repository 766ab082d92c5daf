#pragma once
// The remaining items with behaviour of their own: the stove, the radio, the
// laser pointer, doors and hatches, the spray devices (extinguisher,
// flamethrower, liquid gun), the medical scanner, the purple portal and the
// crystal that opens it, balloons, bottles that spill, splat objects, and the
// small helpers (keyboard shortcuts, light flicker, spinners).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class Animator;
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Collider2D;
class DataBehaviour;
class HingeJoint2D;
class Light2D;
class ParticleSystem;
class SpriteRenderer;
class Sprite;
class Text;
class Transform;
class Collision2D;
template <class T> class TypeBuilder;

/// A stove: its flame burns while switched on.
class StoveBehaviour final : public Component {
public:
    bool isEnabled = false;
    Ref<GameObject> particles;  // the flame
    void Activate();
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<StoveBehaviour>& t);
};

/// A radio: plays its tune while switched on.
class RadioBehaviour final : public Component {
public:
    std::shared_ptr<AudioClip> sound;
    Ref<GameObject> indicator;
    std::shared_ptr<AudioMixerGroup> musicGroup;  // where the tune plays (the music volume)
    void Activate();
    bool playing() const;
    static void Describe(TypeBuilder<RadioBehaviour>& t);

private:
    Ref<AudioSource> aud_;
};

/// A laser pointer: shows its beam while on; the beam can serve a motion sensor.
class LaserPointerBehaviour final : public Component {
public:
    Ref<SpriteRenderer> laser;  // the beam, with its box collider
    bool isEnabled = false;
    bool sendData = false;
    void Activate();
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<LaserPointerBehaviour>& t);

private:
    void ShowBeam();
    Ref<DataBehaviour> data_;
};

/// A door on a hinge: each activation swings it open or shut.
class JointDoor final : public Component {
public:
    float openAngle = -120;
    float closeAngle = 0;
    Ref<HingeJoint2D> joint;
    bool isEnabled = false;  // open
    Ref<Transform> par;      // its parent
    void Activate();
    static void Describe(TypeBuilder<JointDoor>& t);
};

/// A hatch whose two leaves slide shut and open.
class MechanicalHatchBehaviour final : public Component {
public:
    bool isEnabled = false;  // open
    std::vector<Ref<Transform>> doors;
    std::vector<Ref<SpriteRenderer>> indicator;
    void Activate();
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<MechanicalHatchBehaviour>& t);

private:
    std::vector<float> startSizes_;  // each leaf's width as made (a leaf without a physical object)
};

/// A button in a scene that opens and shuts an animated door.
class DoorButton final : public Component {
public:
    bool isTrue = true;  // open
    Ref<GameObject> door;
    bool disableCollider = false;
    bool bigDoor = false;
    std::string cursorPointer;
    void Update() override;
    static void Describe(TypeBuilder<DoorButton>& t);

private:
    Ref<Animator> anim_;
};

/// What the extinguisher and the flamethrower share: a spray that runs while
/// switched on, or while a second finger rests on the screen as it is held.
class SprayDevice : public Component {
public:
    Ref<GameObject> particles;
    bool isEnabled = false;
    std::shared_ptr<AudioClip> sound;
    void Activate();
    void Start() override;
    void Update() override;
    bool toggled() const { return toggle_; }

protected:
    virtual void Apply(bool on);
    Ref<ParticleSystem> ps_;
    Ref<AudioSource> source_;
    bool toggle_ = false;  // switched on by an activation
};

class ExtinguisherBehaviour final : public SprayDevice {
public:
    Ref<GameObject> trigger;  // the spray area
    static void Describe(TypeBuilder<ExtinguisherBehaviour>& t);

protected:
    void Apply(bool on) override;
};

class FlamethrowerBehaviour final : public SprayDevice {
public:
    std::string soundPath;
    bool zeroVolume = false;
    /// Also sets alight every item its flame reaches.
    void Update() override;
    static void Describe(TypeBuilder<FlamethrowerBehaviour>& t);
};

/// A water pistol: fires drops while held with F down, refills from water it touches.
class LiquidGunBehaviour final : public Component {
public:
    static constexpr float kShotCost = 0.05f;
    static constexpr float kRefill = 0.02f;
    static constexpr float kDropLife = 12;
    Ref<Transform> spawnPoint;
    Ref<GameObject> liquidPrefab;  // template: one drop
    Ref<GameObject> waterLine;     // the tank gauge; its horizontal scale is the level
    float shootForce = 40;
    Vector3 lineScale;
    Vector3 startLineScale;
    void Start() override;
    void Update() override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnTriggerStay2D(Collider2D& other) override;
    /// Fires one drop (what holding F does each frame).
    void Shoot();
    static void Describe(TypeBuilder<LiquidGunBehaviour>& t);

private:
    void Refill(GameObject& water);
    void ShowLevel();
};

/// A medical scanner: shows the state of the living thing in its area.
class MedicalScannerBehaviour final : public Component {
public:
    Ref<Text> displayText;
    Ref<SpriteRenderer> screen;  // tinted by the state shown
    std::string status;          // the key shown now ("" = nothing in the area)
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    static void Describe(TypeBuilder<MedicalScannerBehaviour>& t);

private:
    void Show(const std::string& key);
};

/// The purple portal: releases motionless creatures for a while, then closes.
class PurplePortalBehaviour final : public Component {
public:
    static constexpr float kOpenSeconds = 8;
    static constexpr float kSpawnEvery = 1;
    static constexpr float kPush = 550;
    std::vector<Ref<GameObject>> entities;          // templates
    std::vector<std::shared_ptr<Sprite>> sprites;   // parallel to entities
    Ref<GameObject> purpleBoom;                     // template: the closing burst
    void Start() override;
    void Update() override;
    bool closing() const { return close_; }
    static void Describe(TypeBuilder<PurplePortalBehaviour>& t);

private:
    Routine SpawnLoop();
    Routine CloseLater();
    void SpawnOne();
    bool close_ = false;
};

/// The crystal that turns a living thing it hits into a purple portal.
class DragoliteBehaviour final : public Component {
public:
    Ref<GameObject> purplePortal;  // template
    Ref<GameObject> purpleBoom;    // template
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<DragoliteBehaviour>& t);
};

/// A balloon: comes in a random colour.
class BallonBehaviour final : public Component {
public:
    /// Picks the colour when made, so a loaded world's saved colour replaces it.
    void Awake() override;
    static void Describe(TypeBuilder<BallonBehaviour>& t);

private:
    std::vector<Color> allColors_;
};

/// A bottle: spills once it is tipped over far enough.
class BottleLiquidBehaviour final : public Component {
public:
    Vector3 zRot;
    void Update() override;
    static void Describe(TypeBuilder<BottleLiquidBehaviour>& t);
};

/// Leaves a mark where it first hits something and goes.
class SpotObject final : public Component {
public:
    Ref<GameObject> spot;          // template: the mark
    Ref<GameObject> spotParticle;  // template, optional
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Describe(TypeBuilder<SpotObject>& t);

private:
    bool done_ = false;
};

/// Marks a chainsaw.
class ChainsawBehaviour final : public Component {
public:
    static void Describe(TypeBuilder<ChainsawBehaviour>& t) { (void)t; }
};

/// One key combination and what it does.
struct Shortcut {
    std::string Bttn_0;  // held
    std::string Bttn_1;  // pressed
    UiEvent<> Action;
    static void Describe(TypeBuilder<Shortcut>& t);
};

class ShortcutBehaviour final : public Component {
public:
    std::vector<Shortcut> Shortcuts;
    void Update() override;
    static void Describe(TypeBuilder<ShortcutBehaviour>& t);
};

/// A light whose brightness flickers.
class OscillateLightBrightness final : public Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<OscillateLightBrightness>& t);

private:
    Ref<Light2D> light_;
    float lower_ = 0, upper_ = 0;
};

/// Spins its object (fan blades, the portal's swirl).
class FanRotate final : public Component {
public:
    float speed = 180;  // degrees per second
    bool randomDirection = false;
    bool zRotate = true;
    bool xRotate = false;
    Ref<Component> rb;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<FanRotate>& t);
};

}  // namespace plinthar
