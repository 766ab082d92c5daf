/*
 * Turns presses, touches and activations into cable signals or small visible effects. The two
 * buttons that sit on a child of their device signal from the parent's transform, while the push
 * button signals from its own. Where a repeat has to be held off, a bool latch is set and a
 * routine clears it after a delay. The remote controller opens a trigger collider for a moment,
 * and a second component on that trigger steps the displays it meets.
 */
#include "devices/switches.h"

#include "core/world/game_hooks.h"
#include "devices/activate.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace plinthar {

namespace {

SpriteRenderer* SpriteOf(GameObject* go) { return go ? go->GetComponentInChildren<SpriteRenderer>(true) : nullptr; }

/// The number of entries of a list field, or 0.
size_t ListSize(Component* c, std::string_view field)
{
    if (!c || !c->type()) return 0;
    const FieldInfo* f = c->type()->FindField(field);
    // An unknown field and a field that is no list both count as 0, so a caller cannot tell them
    // from an empty list.
    if (!f || !f->codec || !f->codec->listSize) return 0;
    return f->codec->listSize(f->address(c));
}

}  // namespace

// ---- push button ---------------------------------------------------------------

void StandartButtonBehaviour::Activate()
{
    if (activated) return;
    Signal::CableActivate(transform());
    activated = true;
    StartRoutine(Cooldown());
    // A cable looping back to this button must not press it again.
    if (auto* own = GetComponent<plinthar::Activate>()) own->activated = false;
}

Routine StandartButtonBehaviour::Cooldown()
{
    co_await WaitForSeconds(kCooldownSeconds);
    activated = false;
}

void StandartButtonBehaviour::Describe(TypeBuilder<StandartButtonBehaviour>& t)
{
    t.Operation("Activate", &StandartButtonBehaviour::Activate);
}

// ---- pressure button -----------------------------------------------------------

void ButtonCheck::Start()
{
    // Read once at the start, because Release has to put this colour back after a press has
    // painted the indicator red. Without a sprite the field keeps the value it had.
    if (SpriteRenderer* sr = SpriteOf(indicator.Get())) _indicatorColor = sr->color;
}

void ButtonCheck::OnTriggerEnter2D(Collider2D& other)
{
    // The cap is recognised by its name, not by identity, so the two names must stay equal.
    // Further entries are dropped until Release clears `called`.
    if (called || !Button || other.gameObject().name != Button->name) return;
    if (SpriteRenderer* sr = SpriteOf(indicator.Get())) sr->color = Color::red();
    if (Transform* device = transform().parent()) Signal::CableActivate(*device);
    // The mission is told the name of the topmost object, not of this child.
    ReportMission(MissionEvent::ButtonPressed, transform().root().gameObject().name);
    called = true;
    StartRoutine(Release());
}

Routine ButtonCheck::Release()
{
    co_await WaitForSeconds(kCooldownSeconds);
    if (SpriteRenderer* sr = SpriteOf(indicator.Get())) sr->color = _indicatorColor;
    called = false;
}

void ButtonCheck::Describe(TypeBuilder<ButtonCheck>& t)
{
    t.Field("Button", &ButtonCheck::Button);
    t.Field("indicator", &ButtonCheck::indicator);
    t.Field("_indicatorColor", &ButtonCheck::_indicatorColor);
    t.Field("called", &ButtonCheck::called);
}

// ---- contact button ------------------------------------------------------------

void SensorButtonBehaviour::OnTriggerEnter2D(Collider2D& other)
{
    // Colliders without a body do not count. There is no latch here, so two bodies entering one
    // after the other send two signals.
    if (!other.attachedRigidbody()) return;
    if (Transform* device = transform().parent()) Signal::CableActivate(*device);
}

// ---- remote controller ---------------------------------------------------------

void RemoteControllerBehaviour::Activate()
{
    if (!trigger) return;
    Transform& t = trigger->transform();
    trigger->gameObject().SetActive(true);
    Vector3 s = t.localScale();
    t.SetLocalScale({s.x, 1, s.z});
    // Each activation starts its own Close. A second one 0.06 s after the first does not prolong
    // the opening: the first Close still shuts the trigger at 0.1 s.
    StartRoutine(Close());
}

Routine RemoteControllerBehaviour::Close()
{
    co_await WaitForSecondsRealtime(kOpenSeconds);  // the same in slow motion and pause
    // The trigger may have been destroyed during the wait.
    if (!trigger) co_return;
    Transform& t = trigger->transform();
    Vector3 s = t.localScale();
    t.SetLocalScale({s.x, 0, s.z});
    trigger->gameObject().SetActive(false);
}

void RemoteControllerBehaviour::Describe(TypeBuilder<RemoteControllerBehaviour>& t)
{
    t.Field("trigger", &RemoteControllerBehaviour::trigger);
    t.Operation("Activate", &RemoteControllerBehaviour::Activate);
}

void RemoteControllerTrigger::OnTriggerEnter2D(Collider2D& other)
{
    Component* display = other.gameObject().GetComponent("Display"_type);
    // The display is reached by registered names, so its header is not needed here. One without
    // entries has nothing to step to and is left alone.
    if (display && ListSize(display, "Display.datas"_field) >= 1) Registry::Invoke(display, "Display.NextData"_op);
}

// ---- fuse ----------------------------------------------------------------------

void ActivationFuseBehaviour::Activate()
{
    // An object already on its way out must not leave its particles a second time.
    if (gameObject().IsDestroying()) return;
    if (particles) Instantiate(particles.Get(), transform().position(), 0);
    Destroy(&gameObject());
}

void ActivationFuseBehaviour::Describe(TypeBuilder<ActivationFuseBehaviour>& t)
{
    t.Field("particles", &ActivationFuseBehaviour::particles);
    t.Operation("Activate", &ActivationFuseBehaviour::Activate);
}

// ---- lamp ----------------------------------------------------------------------

void FlashlightBehaviour::Activate()
{
    isEnabled = !isEnabled;
    Show();
}

void FlashlightBehaviour::Start() { Show(); }
// Checked at each fixed step, so that a change of isEnabled made without Activate, for example
// through its registered field, reaches the light too.
void FlashlightBehaviour::FixedUpdate() { Show(); }

void FlashlightBehaviour::Show()
{
    if (GameObject* light = lightObj.Get(); light && light->activeSelf() != isEnabled) light->SetActive(isEnabled);
}

void FlashlightBehaviour::Describe(TypeBuilder<FlashlightBehaviour>& t)
{
    t.Field("isEnabled", &FlashlightBehaviour::isEnabled);
    t.Field("lightObj", &FlashlightBehaviour::lightObj);
    t.Operation("Activate", &FlashlightBehaviour::Activate);
}

}  // namespace plinthar
