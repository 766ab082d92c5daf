#pragma once
// The small devices whose job is to start signals (push, pressure and contact
// buttons, the remote controller, the one-shot fuse) and the plain lamp that
// lights while switched on, so a player can see a circuit work.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace plinthar {

class Collider2D;
template <class T> class TypeBuilder;

/// Push button: its own Activate calls Activate, which sends a signal with a 0.1 s cooldown.
class StandartButtonBehaviour final : public Component {
public:
    static constexpr float kCooldownSeconds = 0.1f;
    void Activate();
    static void Describe(TypeBuilder<StandartButtonBehaviour>& t);

private:
    Routine Cooldown();
    bool activated = false;  // cooldown latch
};

/// Pressure button: a trigger on a child of the device fires when the cap part enters it.
class ButtonCheck final : public Component {
public:
    static constexpr float kCooldownSeconds = 0.1f;
    Ref<GameObject> Button;     // the moving cap
    Ref<GameObject> indicator;  // a sprite coloured red while pressed
    Color _indicatorColor = Color::white();
    bool called = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<ButtonCheck>& t);

private:
    Routine Release();
};

/// Contact button: a trigger on a child of the device fires whenever a body enters it.
class SensorButtonBehaviour final : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<SensorButtonBehaviour>& t) { (void)t; }
};

/// Remote controller: when activated, opens its trigger for 0.1 s of real time.
class RemoteControllerBehaviour final : public Component {
public:
    static constexpr float kOpenSeconds = 0.1f;
    Ref<Collider2D> trigger;  // on a child, normally inactive and flattened
    void Activate();
    static void Describe(TypeBuilder<RemoteControllerBehaviour>& t);

private:
    Routine Close();
};

/// On the remote controller's trigger: steps every display it touches to its next entry.
class RemoteControllerTrigger final : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<RemoteControllerTrigger>& t) { (void)t; }
};

/// One-shot fuse: on activation leaves its particles and removes itself.
class ActivationFuseBehaviour final : public Component {
public:
    Ref<GameObject> particles;  // template
    void Activate();
    static void Describe(TypeBuilder<ActivationFuseBehaviour>& t);
};

/// Marks a button; no behaviour of its own.
class ButtonBehaviour final : public Component {
public:
    static void Describe(TypeBuilder<ButtonBehaviour>& t) { (void)t; }
};

/// A light that is on exactly while its device is switched on.
class FlashlightBehaviour final : public Component {
public:
    bool isEnabled = false;
    Ref<GameObject> lightObj;  // the light (and its glow)
    void Activate();
    void Start() override;
    void FixedUpdate() override;
    static void Describe(TypeBuilder<FlashlightBehaviour>& t);

private:
    void Show();
};

}  // namespace plinthar
