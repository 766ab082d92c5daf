/*
 * Turns what happens in the game world into signals and numbers. A SensorTrigger watches a trigger
 * area and, on a hit, sends an activation from the sensor held in mainObject. The motion sensor
 * normally uses the area in its first child; when a data cable brings the text "laser", Link moves
 * detection to the beam of the laser pointer at the far end, and Unlink moves it back once the
 * cable end is gone. The two meters round a reading each frame and pass it to their DataBehaviour
 * and label.
 */
#include "devices/logic/sensors.h"

#include <cmath>

#include "core/menu/device_fields.h"
#include "core/world/game_hooks.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/logic/data_input.h"
#include "devices/logic/logic_devices.h"
#include "living/living_behaviour.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace plinthar {

namespace {

constexpr const char* kLaserText = "laser";

/// Rounded to the nearest whole number, halves to the even neighbour, never "-0".
float Whole(float v)
{
    // Ties go to even: 2.5 gives 2 and 3.5 gives 4. -0.4 rounds to negative zero, which equals 0
    // and is replaced, or DataNumberText would print "-0".
    float r = std::nearbyint(v);
    return r == 0 ? 0.f : r;
}

void MarkFloat(bool sendData, Ref<DataBehaviour>& data, Component& self)
{
    if (!sendData) return;
    if (!data) data = self.GetComponent<DataBehaviour>();
    if (DataBehaviour* d = data.Get()) {
        d->checkFloat = true;
        d->checkInt = d->checkString = false;
    }
}

void ShowNumber(const Ref<WorldText>& label, float v)
{
    if (WorldText* t = label.Get()) {
        std::string s = DataNumberText(v);
        if (t->text != s) t->text = std::move(s);
    }
}

/// The beam of a laser pointer: the sprite in its `laser` field, whichever way the field is kept.
GameObject* BeamOf(Component* laser)
{
    if (auto* go = FieldOf<Ref<GameObject>>(laser, "LaserPointerBehaviour.laser"_field)) return go->Get();
    if (auto* sr = FieldOf<Ref<SpriteRenderer>>(laser, "LaserPointerBehaviour.laser"_field))
        return sr->Get() ? &(*sr)->gameObject() : nullptr;
    return nullptr;
}

void TintBeam(GameObject* beam, Color c)
{
    if (auto* sr = beam ? beam->GetComponent<SpriteRenderer>() : nullptr) sr->color = c;
}

}  // namespace

// ---- motion sensor ---------------------------------------------------------------

Collider2D* MotionSensorBehaviour::OwnArea() const
{
    const Transform& self = transform();
    // The area has to stay the first child; other children are not searched.
    if (self.childCount() == 0) return nullptr;
    return self.GetChild(0)->gameObject().GetComponent<BoxCollider2D>();
}

void MotionSensorBehaviour::Start()
{
    if (!trigger) trigger = OwnArea();
    if (Collider2D* area = trigger.Get()) {
        if (auto* st = area->GetComponent<SensorTrigger>()) {
            // The type set on the area replaces the sensor's own, and Link later copies it onto
            // the beam.
            sensorType = st->sensorType;
            if (!st->mainObject) st->mainObject = &gameObject();
        }
        area->SetEnabled(isEnabled);
    }
    ShowIdle();
}

void MotionSensorBehaviour::ShowIdle()
{
    if (SpriteRenderer* sr = indicator.Get()) sr->color = isEnabled ? Color::green() : Color::red();
}

void MotionSensorBehaviour::Activate()
{
    isEnabled = !isEnabled;
    // While a laser is linked, trigger is the beam's box, so the switch acts on whichever area is
    // in use.
    if (Collider2D* area = trigger.Get()) area->SetEnabled(isEnabled);
    ShowIdle();
}

void MotionSensorBehaviour::Update()
{
    const bool had = dataObject && !dataObject->IsDestroying();
    if (!had) {
        // Unlink has to come first: it clears data, and would otherwise wipe the text that
        // ReadDataEnd has just read from a new end.
        if (connectedLaser) Unlink();
        ReadDataEnd(&transform(), dataObject, data);
    } else if (dataObject->name != data) {
        data = dataObject->name;
    }
    // connectedLaser limits Link to one run per cable end. A later change of the text does not
    // unlink; the loss of the end does.
    if (dataObject && !connectedLaser && data == kLaserText) Link();
}

void MotionSensorBehaviour::Link()
{
    // Set even if no laser is found below, or every frame would search the data cables again.
    connectedLaser = true;
    Collider2D* own = OwnArea();
    if (own)
        if (auto* st = own->GetComponent<SensorTrigger>()) st->SetEnabled(false);
    // The laser pointer is the item at the other end of the data cable that ends here.
    Component* laser = nullptr;
    for (DataCableBehaviour* cable : FindObjectsOfType<DataCableBehaviour>()) {
        if (cable->IsDestroying()) continue;
        Transform* other = nullptr;
        if (cable->first.Get() && &cable->first->gameObject() == dataObject.Get()) other = cable->second.Get();
        else if (cable->second.Get() && &cable->second->gameObject() == dataObject.Get()) other = cable->first.Get();
        GameObject* item = other ? ItemOfEnd(other) : nullptr;
        if (item && (laser = item->GetComponent("LaserPointerBehaviour"_type))) break;
    }
    GameObject* beam = BeamOf(laser);
    auto* box = beam ? beam->GetComponent<BoxCollider2D>() : nullptr;
    if (!box) return;  // no laser at the far end: no detection area until the cable goes
    l = laser;
    beam_ = box;
    TintBeam(beam, Color::blue());
    trigger = box;
    auto* st = beam->GetComponent<SensorTrigger>();
    // A SensorTrigger already on the beam is taken over, so that the beam does not get a second
    // one.
    if (!st) st = beam->AddComponent<SensorTrigger>();
    st->SetEnabled(true);
    st->mainObject = &gameObject();
    st->sensorType = sensorType;
}

void MotionSensorBehaviour::Unlink()
{
    connectedLaser = false;
    l.Reset();
    beam_.Reset();
    data.clear();
    trigger = OwnArea();
    if (Collider2D* area = trigger.Get()) {
        if (auto* st = area->GetComponent<SensorTrigger>()) {
            st->SetEnabled(true);
            st->mainObject = &gameObject();
        }
        // While linked, Activate switched the beam's box and not this collider, which may now be
        // out of step with isEnabled.
        area->SetEnabled(isEnabled);
    }
}

void MotionSensorBehaviour::OnDestroy()
{
    // The beam is not part of the sensor and may outlive it: its SensorTrigger would be left with
    // no sensor to signal for.
    if (!connectedLaser) return;
    GameObject* beam = beam_ ? &beam_->gameObject() : nullptr;
    if (!beam || beam->IsDestroying()) return;
    if (auto* st = beam->GetComponent<SensorTrigger>()) Destroy(st);
    TintBeam(beam, Color::red());
}

void MotionSensorBehaviour::Describe(TypeBuilder<MotionSensorBehaviour>& t)
{
    t.Field("trigger", &MotionSensorBehaviour::trigger);
    t.Field("isEnabled", &MotionSensorBehaviour::isEnabled);
    t.Field("indicator", &MotionSensorBehaviour::indicator);
    t.Field("dataObject", &MotionSensorBehaviour::dataObject);
    t.Field("data", &MotionSensorBehaviour::data);
    t.Field("connectedLaser", &MotionSensorBehaviour::connectedLaser);
    t.Field("l", &MotionSensorBehaviour::l);
    t.Field("sensorType", &MotionSensorBehaviour::sensorType);
    t.Operation("Activate", &MotionSensorBehaviour::Activate);
}

// ---- detection area --------------------------------------------------------------

void SensorTrigger::OnTriggerStay2D(Collider2D& other)
{
    // Link disables this component on the sensor's own area but leaves the collider on, so the
    // enabled() test is what silences it.
    if (!canDetect || !enabled()) return;
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    GameObject* sensor = mainObject.Get();
    Transform* parent = transform().parent();
    GameObject& item = body->gameObject();
    // The sensor and the item carrying the area do not set it off. For the sensor's own area both
    // are the same object; for a beam they can differ.
    if ((parent && &item == &parent->gameObject()) || &item == sensor) return;

    bool detect = false;
    // The bound is on the squared speed: 1e-10 stands for a speed of 0.00001, below which a body
    // counts as resting.
    if (sensorType == SensorType::motion) detect = body->velocity().sqrMagnitude() >= 1e-10f;
    else detect = other.gameObject().GetComponent<LivingBehaviour>() || item.GetComponent<LivingBehaviour>();
    if (detect && sensor) {
        Signal::CableActivate(sensor->transform());
        if (auto* s = sensor->GetComponent<MotionSensorBehaviour>())
            if (SpriteRenderer* sr = s->indicator.Get()) sr->color = Color::blue();
    }
    // A body that gets this far starts the pause, detected or not; the next test waits until Pause
    // sets canDetect again.
    canDetect = false;
    StartRoutine(Pause());
}

Routine SensorTrigger::Pause()
{
    co_await WaitForSeconds(kFlashSeconds);
    // Looked up after the wait, as the sensor may be gone by then. ShowIdle picks the colour from
    // isEnabled, so a sensor switched off during the flash turns red.
    if (GameObject* sensor = mainObject.Get())
        if (auto* s = sensor->GetComponent<MotionSensorBehaviour>()) s->ShowIdle();
    co_await WaitForSeconds(kPauseSeconds - kFlashSeconds);
    canDetect = true;
}

void SensorTrigger::Describe(TypeBuilder<SensorTrigger>& t)
{
    t.Field("canDetect", &SensorTrigger::canDetect);
    t.Field("mainObject", &SensorTrigger::mainObject);
    t.Field("sensorType", &SensorTrigger::sensorType);
}

// ---- meters ----------------------------------------------------------------------

void SpeedometerBehaviour::Start()
{
    if (!rb) rb = GetComponent<Rigidbody2D>();
    MarkFloat(sendData, data, *this);
}

void SpeedometerBehaviour::Update()
{
    // A velocity of 2.4 gives 8.64 and reads 9. Without a body the last reading stays.
    if (Rigidbody2D* body = rb.Get()) speed = Whole(body->velocity().magnitude() * 3.6f);
    ReportMission(MissionEvent::Value, "Speedometer", speed);  // a speed mission follows the reading
    if (sendData)
        if (DataBehaviour* d = data.Get()) d->floatValue = speed;
    ShowNumber(valueText, speed);
}

void SpeedometerBehaviour::Describe(TypeBuilder<SpeedometerBehaviour>& t)
{
    t.Field("speed", &SpeedometerBehaviour::speed);
    t.Field("sendData", &SpeedometerBehaviour::sendData);
    t.Field("data", &SpeedometerBehaviour::data);
    t.Field("rb", &SpeedometerBehaviour::rb);
    t.Field("valueText", &SpeedometerBehaviour::valueText);
}

void HeightMeterBehaviour::Start() { MarkFloat(sendData, data, *this); }

void HeightMeterBehaviour::Update()
{
    // This is the world y, not the distance to the ground: 12.7 reads 13, and -0.3 reads 0.
    height = Whole(transform().position().y);
    if (sendData)
        if (DataBehaviour* d = data.Get()) d->floatValue = height;
    ShowNumber(valueText, height);
}

void HeightMeterBehaviour::Describe(TypeBuilder<HeightMeterBehaviour>& t)
{
    t.Field("height", &HeightMeterBehaviour::height);
    t.Field("sendData", &HeightMeterBehaviour::sendData);
    t.Field("data", &HeightMeterBehaviour::data);
    t.Field("valueText", &HeightMeterBehaviour::valueText);
}

}  // namespace plinthar
