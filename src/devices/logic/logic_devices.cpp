/*
 * Runs the circuit devices, each from its own per-frame Update. Values come in as the names of
 * data cable ends: the timer and comparator adopt one end per input through ReadDataEnd, while the
 * display gathers those hanging from it. Results go out as activations along signal cables, as
 * speed written straight into a powered item, or as a value copied into a DataBehaviour. A signal
 * can loop back into its sender, so the countdown's end and the comparator change their state
 * before they send.
 */
#include "devices/logic/logic_devices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/menu/device_fields.h"
#include "core/world/game_hooks.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/logic/data_input.h"
#include "living/living_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/core/parse.h"
#include "platform/core/random.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace plinthar {

namespace {

Color Blend(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

void Tint(const Ref<SpriteRenderer>& sr, Color c)
{
    if (SpriteRenderer* s = sr.Get()) s->color = c;
}

void Show(const Ref<WorldText>& label, const std::string& text)
{
    if (WorldText* t = label.Get(); t && t->text != text) t->text = text;
}

/// A number as a data cable carries it, read the way a comparison needs it.
std::optional<double> NumberOf(const std::string& text)
{
    // Works on a copy so that a comma can stand for the decimal point: "2,5" is read as 2.5.
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    return ParseDouble(t);
}

}  // namespace

std::string DataNumberText(double v)
{
    // Seven significant digits hide the noise of a float widened to double: 0.1f is printed as
    // 0.1, and 1234567.8 as 1234568.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

// ---- timer -----------------------------------------------------------------------

void TimerBehaviour::ActivateTimer()
{
    // Stopping only clears the flag: a Countdown under way goes on until it runs out or Update
    // ends it at the next start.
    if (isEnabled) {
        isEnabled = false;
        return;
    }
    isEnabled = true;
    // Started again as it ends (its own signal looping back): from its start value, not from 0.
    if (countdownMark && time <= 0) time = savedTime;
    else savedTime = time;
    countdownMark = false;  // a new countdown starts on the next frame
}

void TimerBehaviour::Activate() { Signal::CableActivate(transform()); }

void TimerBehaviour::Update()
{
    // A start value from a data cable: a text that is not a whole number changes nothing.
    if (ReadDataEnd(&transform(), dataObject, data))
        if (auto n = ParseInt(data)) time = *n;
    if (timerText) {
        std::string t = std::to_string(time);
        if (t != shown_) Show(timerText, shown_ = std::move(t));
    }
    if (!isEnabled) return;

    if (graphicTimer) {
        timerLine = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
        Transform* bar = timerLine.Get();
        if (!bar) return;
        // At the default graphicTime of 0.5 the bar needs 1.62 / 0.5 = 3.24 seconds from empty to
        // full. min cuts the last step, so the bar stops at exactly kBarFull and the pulse leaves
        // in that same frame.
        Vector3 s = bar->localScale();
        if (s.x < kBarFull) {
            // A rate below zero leaves the bar where it is: it never pulses, nor runs backwards.
            s.x = std::min(kBarFull, s.x + std::max(0.f, graphicTime) * Time::deltaTime());
            bar->SetLocalScale(s);
        }
        if (s.x >= kBarFull) {
            Signal::CableActivate(transform());
            bar->SetLocalScale({0, s.y, s.z});
            ReportMission(MissionEvent::PulseFired, gameObject().name);
        }
        return;
    }
    if (numberTimer) {
        // The mark keeps Update from starting a Countdown in every frame; ActivateTimer clears it
        // for the next run.
        if (!countdownMark) {
            countdownMark = true;
            // A countdown left running by a stop ends here, so a restarted timer counts one a second.
            StopRoutine(countdown_);
            countdown_ = StartRoutine(Countdown());
        }
        // Finish clears isEnabled before its first wait, so it starts once per run. A start value
        // of 0 lands here on the first frame, without a second's wait.
        if (time <= 0) StartRoutine(Finish());
    }
}

Routine TimerBehaviour::Countdown()
{
    // Counts in its own i and writes time after each second: from 3 it gives 2, 1, 0 and ends. A
    // positive number that a data cable puts into time meanwhile lasts until the next tick writes
    // over it.
    int i = time;
    for (;;) {
        co_await WaitForSeconds(1);
        if (i != 0) {
            --i;
            time = i;
        }
        if (i <= 0) co_return;
    }
}

Routine TimerBehaviour::Finish()
{
    // Runs at once up to its first wait: the timer stops before the next frame looks at it.
    isEnabled = false;
    Signal::CableActivate(transform());
    ReportMission(MissionEvent::TimerFinished, gameObject().name);
    co_await WaitForSeconds(1);
    time = savedTime;
}

void TimerBehaviour::Describe(TypeBuilder<TimerBehaviour>& t)
{
    t.Field("graphicTimer", &TimerBehaviour::graphicTimer);
    t.Field("numberTimer", &TimerBehaviour::numberTimer);
    t.Field("dataObject", &TimerBehaviour::dataObject);
    t.Field("data", &TimerBehaviour::data);
    t.Field("timerLine", &TimerBehaviour::timerLine);
    t.Field("graphicTime", &TimerBehaviour::graphicTime);
    t.Field("time", &TimerBehaviour::time);
    t.Field("timerText", &TimerBehaviour::timerText);
    t.Field("countdownMark", &TimerBehaviour::countdownMark);
    t.Field("savedTime", &TimerBehaviour::savedTime);
    t.Field("activateTrigger", &TimerBehaviour::activateTrigger);
    t.Field("isEnabled", &TimerBehaviour::isEnabled);
    t.Operation("ActivateTimer", &TimerBehaviour::ActivateTimer);
    t.Operation("Activate", &TimerBehaviour::Activate);
}

// ---- generator -------------------------------------------------------------------

void GeneratorBehaviour::Start()
{
    if (!aud) aud = GetComponent<AudioSource>();
    ShowState();
}

void GeneratorBehaviour::Activate()
{
    isEnabled = !isEnabled;
    ShowState();
}

void GeneratorBehaviour::ShowState()
{
    Tint(indicator, isEnabled ? Color::green() : Color::black());
    if (ParticleSystem* p = particle.Get()) {
        if (isEnabled && !p->isPlaying()) p->Play();
        else if (!isEnabled && p->isPlaying()) p->Stop();
    }
}

void GeneratorBehaviour::Restart()
{
    if (!isEnabled) return;
    Activate();
    StartRoutine(SwitchOnLater());
}

Routine GeneratorBehaviour::SwitchOnLater()
{
    co_await WaitForSeconds(float(kRestartSeconds));
    // The generator may have been switched on during the wait; Activate toggles, so calling it
    // then would turn it off.
    if (!isEnabled) Activate();
}

void GeneratorBehaviour::Update()
{
    // A negative force would never lift a device to the limit tested below and would drag its
    // speed down further each frame.
    force = std::max(0.f, force);
    const float dt = Time::deltaTime();
    Transform& self = transform();
    for (SignalCableBehaviour* cable : SignalCableBehaviour::All()) {
        if (cable->IsDestroying()) continue;
        Transform* from = cable->first.Get();
        Transform* to = cable->second.Get();
        // Power runs from the first end to the second: a cable counts if its first end hangs
        // directly under this generator.
        if (!from || from->parent() != &self) continue;
        Component* powered = to && to->parent() ? to->parent()->gameObject().GetComponent("Speed"_type) : nullptr;
        float* speed = FieldOf<float>(powered, "Speed.speed"_field);
        float* startSpeed = FieldOf<float>(powered, "Speed.startSpeed"_field);
        LineRenderer* line = cable->lr.Get();
        if (isEnabled) {
            cableColor = cable->activateColor;
            // Only a device below startSpeed + 1 is boosted, so the force does not pile up: with
            // startSpeed 0 and force 250 the speed goes from 0 to 250 and stays there. A new force
            // therefore needs an off phase first, which puts speed back to startSpeed.
            if (speed && startSpeed && *speed < *startSpeed + 1) *speed += force;
            if (line) {
                line->startColor = Blend(Color::white(), Color::blue(), PingPong(dt, 4));
                line->endColor = Blend(Color::white(), Color::blue(), PingPong(dt, 5));
            }
        } else {
            if (speed && startSpeed && *speed > *startSpeed) *speed = *startSpeed;
            if (line) {
                line->startColor = Blend(Color::blue(), cableColor, PingPong(dt, 4));
                line->endColor = Blend(Color::blue(), cableColor, PingPong(dt, 5));
            }
        }
    }
}

void GeneratorBehaviour::OnCollisionEnter2D(const Collision2D& c)
{
    if (!isEnabled || !c.gameObject) return;
    auto* living = c.gameObject->GetComponent<LivingBehaviour>();
    if (!living) return;
    living->ElectricShock(ShockType::Medium);
    if (shock && aud) aud->PlayOneShot(shock);
    Transform& t = living->transform();
    // A body at x 3 beside a generator at x 5 gets -1, so an upright one is thrown away from it;
    // the force runs along the body's own right axis.
    const float side = t.position().x < transform().position().x ? -1.f : 1.f;
    if (auto* body = living->GetComponent<Rigidbody2D>())
        body->AddForce(t.right() * side * float(Random::RangeExclusive(4800, 7600)));
}

void GeneratorBehaviour::Describe(TypeBuilder<GeneratorBehaviour>& t)
{
    t.Field("force", &GeneratorBehaviour::force);
    t.Field("shock", &GeneratorBehaviour::shock);
    t.Field("aud", &GeneratorBehaviour::aud);
    t.Field("cableColor", &GeneratorBehaviour::cableColor);
    t.Field("indicator", &GeneratorBehaviour::indicator);
    t.Field("particle", &GeneratorBehaviour::particle);
    t.Field("isEnabled", &GeneratorBehaviour::isEnabled);
    t.Operation("Activate", &GeneratorBehaviour::Activate);
    t.Operation("Restart", &GeneratorBehaviour::Restart);
}

// ---- comparator ------------------------------------------------------------------

void ComparatorBehaviour::Start()
{
    Tint(indicator, isEnabled ? Color::green() : Color::red());
    ShowMode();
}

void ComparatorBehaviour::ShowMode()
{
    if (mode.empty()) return;
    // Brings an index outside the list back to 0. Update calls ShowMode right before it indexes
    // mode and relies on this.
    if (currentMode < 0 || currentMode >= int(mode.size())) currentMode = 0;
    Show(modeText, mode[size_t(currentMode)]);
}

void ComparatorBehaviour::ChangeMode()
{
    if (mode.empty()) return;
    currentMode = currentMode + 1 >= int(mode.size()) || currentMode < 0 ? 0 : currentMode + 1;
    ShowMode();
}

void ComparatorBehaviour::Send()
{
    // Two sends in one frame would reach a toggling device as one request and
    // leave it on while the comparison is false: the second waits a frame.
    if (sentFrame_ == Time::frameCount() && sentFrame_ != 0) {
        waiting_.push_back(Activate::RunningPropagation());
        return;
    }
    sentFrame_ = Time::frameCount();
    if (outputObject) Signal::CableActivate(*outputObject);
}

void ComparatorBehaviour::CloseTruePhase()
{
    // A true phase sends twice, at its start and at its end, so a toggling device ends as it
    // began. If the start was never sent, there is nothing to take back. The mark is cleared
    // before Send, so a signal looping back cannot close the phase again.
    output = false;
    if (!calledActivate) return;
    calledActivate = false;
    Send();
}

void ComparatorBehaviour::Activate()
{
    // The phase is closed on the way off, or a device it toggled on would stay on with nothing
    // left to toggle it back.
    if (isEnabled) {
        CloseTruePhase();
        isEnabled = false;
        Tint(indicator, Color::red());
    } else {
        isEnabled = true;
        Tint(indicator, Color::green());
    }
}

void ComparatorBehaviour::Update()
{
    // Lets out one held-back signal per frame. The entry is removed and the frame marked before
    // sending, so a Send caused by this very signal waits for a later frame.
    if (!waiting_.empty() && sentFrame_ != Time::frameCount()) {
        const uint64_t propagation = waiting_.front();
        waiting_.erase(waiting_.begin());
        sentFrame_ = Time::frameCount();
        if (outputObject) Signal::CableActivate(*outputObject, propagation);
    }
    ReadDataEnd(firstValue.Get(), firstDataObject, firstData);
    ReadDataEnd(secondValue.Get(), secondDataObject, secondData);
    // The comparison at the end of Update sets output, and this sends one frame later: with ">"
    // and the values 5 and 3, frame 100 sets output and frame 101 sends. When the 5 becomes 2,
    // CloseTruePhase sends the second signal.
    if (output && !calledActivate) {
        Tint(indicator, Color::blue());
        calledActivate = true;  // first: a cable looping back sees the phase as sent
        Send();
    }
    // ReadDataEnd leaves the old text in place once a cable is gone, so the ends are tested and
    // not the texts. With an input missing, the last verdict stands.
    if (!isEnabled || !firstDataObject || !secondDataObject) return;
    const auto a = NumberOf(firstData);
    const auto b = NumberOf(secondData);
    if (!a || !b || mode.empty()) return;  // a value that is not a number: no verdict this frame
    ShowMode();
    const std::string& m = mode[size_t(currentMode)];
    bool holds;
    // Both sides are parsed from text, so "=" can test for exact equality: "2,50" and "2.5" match.
    // A mode with another text leaves output as it was.
    if (m == ">") holds = *a > *b;
    else if (m == "<") holds = *a < *b;
    else if (m == "=") holds = *a == *b;
    else return;
    if (holds) output = true;
    else CloseTruePhase();
}

void ComparatorBehaviour::Describe(TypeBuilder<ComparatorBehaviour>& t)
{
    t.Field("isEnabled", &ComparatorBehaviour::isEnabled);
    t.Field("indicator", &ComparatorBehaviour::indicator);
    t.Field("firstValue", &ComparatorBehaviour::firstValue);
    t.Field("secondValue", &ComparatorBehaviour::secondValue);
    t.Field("outputObject", &ComparatorBehaviour::outputObject);
    t.Field("output", &ComparatorBehaviour::output);
    t.Field("calledActivate", &ComparatorBehaviour::calledActivate);
    t.Field("firstDataObject", &ComparatorBehaviour::firstDataObject);
    t.Field("secondDataObject", &ComparatorBehaviour::secondDataObject);
    t.Field("firstData", &ComparatorBehaviour::firstData);
    t.Field("secondData", &ComparatorBehaviour::secondData);
    t.Field("mode", &ComparatorBehaviour::mode);
    t.Field("currentMode", &ComparatorBehaviour::currentMode);
    t.Field("modeText", &ComparatorBehaviour::modeText);
    t.Operation("Activate", &ComparatorBehaviour::Activate);
    t.Operation("ChangeMode", &ComparatorBehaviour::ChangeMode);
}

// ---- display ---------------------------------------------------------------------

void Display::Start() { ShowState(); }

void Display::ShowState()
{
    // The text object and the indicator are opposites: one is active while the other is not.
    if (WorldText* t = textObject.Get(); t && t->gameObject().activeSelf() != isEnabled) t->gameObject().SetActive(isEnabled);
    if (GameObject* i = indicator.Get(); i && i->activeSelf() == isEnabled) i->SetActive(!isEnabled);
}

void Display::Activate()
{
    isEnabled = !isEnabled;
    ShowState();
}

void Display::NextData()
{
    // With no entry there is nothing to step to.
    currentData = datas.empty() || currentData + 1 >= int(datas.size()) || currentData < 0 ? 0 : currentData + 1;
}

void Display::RemoveEntries(GameObject* end)
{
    // Only the entry of this end: another cable that carries the same text stays.
    for (size_t i = datas.size(); i-- > 0;) {
        // Walking from the back keeps the indexes still to visit valid after an erase. Both lists
        // lose the same index, which keeps them parallel. A null end removes nothing, but the
        // tidying below still runs.
        if (!end || dataObjects[i].Get() != end) continue;
        datas.erase(datas.begin() + long(i));
        dataObjects.erase(dataObjects.begin() + long(i));
    }
    if (datas.empty()) text.clear();
    // If the third of three entries was shown and goes, index 2 is past the end and the first
    // entry is next.
    if (currentData >= int(datas.size())) currentData = 0;
}

void Display::Update()
{
    if (!isEnabled) return;
    Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.GetChild(i)->gameObject();
        if (child.IsDestroying() || !child.CompareTag("DataConnection")) continue;
        const bool known = std::any_of(dataObjects.begin(), dataObjects.end(), [&](const Ref<GameObject>& r) { return r.Get() == &child; });
        if (known) continue;
        dataObjects.emplace_back(&child);
        datas.push_back(child.name);
    }
    dataObjects.resize(datas.size());  // a hand-edited pair of lists stays parallel
    // An entry whose end has gone keeps its last text until RemoveEntries drops it.
    for (size_t i = 0; i < datas.size(); ++i)
        if (GameObject* e = dataObjects[i].Get(); e && !e->IsDestroying() && datas[i] != e->name) datas[i] = e->name;
    // The label gets the text picked by the previous Update; what is picked below shows one frame
    // later.
    Show(textObject, text);
    if (currentData < 0 || currentData >= int(datas.size())) currentData = 0;
    if (!datas.empty()) text = datas[size_t(currentData)];
}

void Display::Describe(TypeBuilder<Display>& t)
{
    t.Field("isEnabled", &Display::isEnabled);
    t.Field("textObject", &Display::textObject);
    t.Field("text", &Display::text);
    t.Field("indicator", &Display::indicator);
    t.Field("dataObjects", &Display::dataObjects);
    t.Field("datas", &Display::datas);
    t.Field("currentData", &Display::currentData);
    t.Operation("NextData", &Display::NextData);
    t.Operation("Activate", &Display::Activate);
}

// ---- containers ------------------------------------------------------------------

void ValueContainerBehaviour::Start()
{
    // sendData has to be set by now: Update tests it each frame, but only Start finds the
    // DataBehaviour and marks its type.
    if (!sendData) return;
    if (!data) data = GetComponent<DataBehaviour>();
    if (DataBehaviour* d = data.Get()) {
        // Of the three type flags just the float one stays set, matching the floatValue that
        // Update fills.
        d->checkFloat = true;
        d->checkInt = d->checkString = false;
    }
}

void ValueContainerBehaviour::Update()
{
    if (sendData)
        if (DataBehaviour* d = data.Get()) d->floatValue = value;
    Show(valueText, DataNumberText(value));
}

void ValueContainerBehaviour::Describe(TypeBuilder<ValueContainerBehaviour>& t)
{
    t.Field("value", &ValueContainerBehaviour::value);
    t.Field("sendData", &ValueContainerBehaviour::sendData);
    t.Field("data", &ValueContainerBehaviour::data);
    t.Field("valueText", &ValueContainerBehaviour::valueText);
}

void TextContainerBehaviour::Start()
{
    if (!sendData) return;
    if (!data) data = GetComponent<DataBehaviour>();
    if (DataBehaviour* d = data.Get()) {
        // The string flag goes with stringValue, which Update fills here.
        d->checkString = true;
        d->checkInt = d->checkFloat = false;
    }
}

void TextContainerBehaviour::Update()
{
    if (sendData)
        if (DataBehaviour* d = data.Get()) d->stringValue = text;
    Show(valueText, text);
}

void TextContainerBehaviour::Describe(TypeBuilder<TextContainerBehaviour>& t)
{
    t.Field("text", &TextContainerBehaviour::text);
    t.Field("sendData", &TextContainerBehaviour::sendData);
    t.Field("data", &TextContainerBehaviour::data);
    t.Field("valueText", &TextContainerBehaviour::valueText);
}

}  // namespace plinthar
