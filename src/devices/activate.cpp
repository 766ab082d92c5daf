#include "devices/activate.h"

#include <algorithm>
#include <cmath>

#include "core/world/game_hooks.h"
#include "devices/cables.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/line_renderer.h"

namespace plinthar {

namespace {

const OperationInfo* OperationOf(const Component* c, const std::string& name)
{
    if (!c || !c->type() || name.empty()) return nullptr;
    return c->type()->FindOperation(name);
}

}  // namespace

void Activate::CallActivate()
{
    activated = true;
    pendingPropagation_ = 0;
}

bool Activate::CallActivateBySignal(uint64_t propagation)
{
    if (propagation != 0 && propagation == lastPropagation_) return false;  // it already took part
    activated = true;
    pendingPropagation_ = propagation;
    return true;
}

void Activate::Awake()
{
    if (!aud) aud = GetComponent<AudioSource>();
}

Component* Activate::Target()
{
    if (OperationOf(script.Get(), voidName)) return script.Get();
    // A template names the object of its behaviour; the component is the one
    // that has the operation.
    GameObject& owner = script ? script->gameObject() : gameObject();
    for (const auto& c : owner.components())
        if (!c->IsDestroying() && OperationOf(c.get(), voidName)) {
            script = c.get();
            return c.get();
        }
    Log::Once(LogLevel::Error, "device \"" + gameObject().name + "\": no operation \"" + voidName +
                                   "\" to switch it (Activate.voidName)");
    return nullptr;
}

void Activate::Update()
{
    if (!activated) return;
    callPending_ = true;  // runs after this step, in LateUpdate
    activated = false;
    // A fresh switch starts a propagation of its own: signals it sends never come back to it.
    lastPropagation_ = pendingPropagation_ ? pendingPropagation_ : ++next_;
    pendingPropagation_ = 0;
    if (activateType == ActivateType::Tap) ReportMission(MissionEvent::Tapped, gameObject().name);
    if (audioClip && aud) {
        if (secondAudioClip) StartRoutine(RunningSound());
        else aud->PlayOneShot(audioClip);
    }
    if (isEnabled) {
        isEnabled = false;
        if (audioClip && aud) {
            aud->Stop();
            aud->clip.reset();
            aud->loop = false;
        }
    } else {
        isEnabled = true;
    }
}

void Activate::LateUpdate()
{
    if (!callPending_) return;
    callPending_ = false;
    Component* target = Target();
    const OperationInfo* op = OperationOf(target, voidName);
    if (!op) return;
    const uint64_t outer = running_;
    running_ = lastPropagation_;
    op->call(target);
    running_ = outer;
}

Routine Activate::RunningSound()
{
    aud->clip = audioClip;
    aud->loop = false;
    aud->Play();
    co_await WaitForSeconds(audioClip->length);
    if (!isEnabled || !aud) co_return;
    aud->clip = secondAudioClip;
    aud->loop = true;
    aud->Play();
}

void Activate::Describe(TypeBuilder<Activate>& t)
{
    t.Field("activateType", &Activate::activateType);
    t.Field("script", &Activate::script);
    t.Field("voidName", &Activate::voidName);
    t.Field("activated", &Activate::activated);
    t.Field("isEnabled", &Activate::isEnabled);
    t.Field("aud", &Activate::aud);
    t.Field("audioClip", &Activate::audioClip);
    t.Field("secondAudioClip", &Activate::secondAudioClip);
    t.Operation("CallActivate", &Activate::CallActivate);
}

// ---- signals -------------------------------------------------------------------

namespace {

Color Blend(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

}  // namespace

void Signal::CableActivate(Transform& mainObject) { CableActivate(mainObject, Activate::running_); }

void Signal::CableActivate(Transform& mainObject, uint64_t propagation)
{
    // A copy: a device reached here may not change the list, but a destroyed
    // cable drops out of it at the end of the frame.
    const std::vector<SignalCableBehaviour*> cables = SignalCableBehaviour::All();
    // Sent from a device's operation: the same propagation; from a sensor or trigger: a new one.
    if (propagation == 0) propagation = ++Activate::next_;
    for (SignalCableBehaviour* cable : cables) {
        if (cable->IsDestroying()) continue;
        Transform* from = cable->first.Get();
        Transform* to = cable->second.Get();
        if (!from || !to || from->parent() != &mainObject || !to->parent()) continue;
        auto* receiver = to->parent()->gameObject().GetComponent<Activate>();
        if (!receiver) continue;
        if (!receiver->CallActivateBySignal(propagation)) continue;
        cable->Flash(Blend(Color::white(), Color::green(), PingPong(Time::deltaTime(), 4)),
                     Blend(Color::white(), Color::green(), PingPong(Time::deltaTime(), 5)));
    }
}

}  // namespace plinthar
