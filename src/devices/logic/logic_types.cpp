/*
 * Makes the circuit devices and sensors known by name to the Registry and hooks them into the item
 * menu. RegisterLogicTypes does it in one call: types first, then the menu rows, then the value
 * and slider edits. The hooks hold no state of their own: they look up the component on the item
 * they are given, then test it, write its fields or call its methods, and the device's own Update
 * picks the change up.
 */
#include "devices/logic/logic_types.h"

#include "core/world/menu_rows.h"
#include "devices/logic/logic_devices.h"
#include "devices/logic/sensors.h"
#include "platform/core/engine.h"

namespace plinthar {

namespace {

// Menu actions get a pointer that may be null, while the shows tests get a reference; this covers
// a null item and one without the component.
template <class T> T* On(GameObject* item) { return item ? item->GetComponent<T>() : nullptr; }

void AddLogicMenuRows()
{
    MenuRow page(MenuSlot::kNextDisplay, "Next page");
    page.shows = [](GameObject& item) {
        auto* d = item.GetComponent<Display>();
        // With a single entry NextData would return to the same one, so the row appears from two
        // entries on.
        return d && d->datas.size() > 1;
    };
    page.action = [](GameObject* item) {
        if (auto* d = On<Display>(item)) d->NextData();
    };
    MenuRows::Add(std::move(page));

    MenuRow mode(MenuSlot::kComparatorMode, "Change mode");
    mode.shows = [](GameObject& item) { return item.GetComponent<ComparatorBehaviour>() != nullptr; };
    mode.action = [](GameObject* item) {
        if (auto* c = On<ComparatorBehaviour>(item)) c->ChangeMode();
    };
    MenuRows::Add(std::move(mode));
}

void AddLogicEdits()
{
    // The value dialogue: first match wins, as the menu has always chosen.
    ValueEdit timer;
    timer.takes = [](GameObject& item) { return item.GetComponent<TimerBehaviour>() != nullptr; };
    timer.limit = 3;
    timer.number = [](GameObject& item, int n) {
        // A timer started at 10 and now at 6 that is given 20 counts on to 0, and Finish then
        // restores 20.
        auto* t = item.GetComponent<TimerBehaviour>();
        if (!t) return;
        // A running timer keeps its count and restores the new value when it ends.
        (t->isEnabled ? t->savedTime : t->time) = n;
    };
    ItemEdits::AddValue("timer", std::move(timer));

    ValueEdit generator;
    generator.takes = [](GameObject& item) { return item.GetComponent<GeneratorBehaviour>() != nullptr; };
    generator.limit = 5;
    generator.number = [](GameObject& item, int n) {
        if (auto* g = item.GetComponent<GeneratorBehaviour>()) {
            // The force is set before Restart, so the boost after the off phase uses it; a stopped
            // generator takes it at its next start.
            g->force = float(n);
            g->Restart();
        }
    };
    ItemEdits::AddValue("generator", std::move(generator));

    ValueEdit text;
    text.takes = [](GameObject& item) { return item.GetComponent<TextContainerBehaviour>() != nullptr; };
    text.title = "Enter text";
    text.type = "text";
    text.limit = 80;
    text.text = [](GameObject& item, const std::string& s) {
        if (auto* c = item.GetComponent<TextContainerBehaviour>()) c->text = s;
    };
    ItemEdits::AddValue("text container", std::move(text));

    ValueEdit value;
    value.takes = [](GameObject& item) { return item.GetComponent<ValueContainerBehaviour>() != nullptr; };
    value.limit = 7;
    value.number = [](GameObject& item, int n) {
        if (auto* c = item.GetComponent<ValueContainerBehaviour>()) c->value = float(n);
    };
    ItemEdits::AddValue("value container", std::move(value));

    SliderEdit pulse;
    pulse.takes = [](GameObject& item) {
        auto* t = item.GetComponent<TimerBehaviour>();
        return t && t->graphicTimer;
    };
    // The bar grows to 1.62 for each pulse, so the range runs from one pulse in 32.4 seconds at
    // 0.05 to one in 0.54 seconds at 3.
    pulse.min = 0.05f;
    pulse.max = 3;
    pulse.get = [](GameObject& item) { return item.GetComponent<TimerBehaviour>()->graphicTime; };
    pulse.set = [](GameObject& item, float v) {
        if (auto* t = item.GetComponent<TimerBehaviour>()) t->graphicTime = v;
    };
    ItemEdits::AddSlider("pulse timer", std::move(pulse));
}

}  // namespace

void RegisterLogicTypes()
{
    Registry::RegisterEnum<SensorType>("SensorType", {{"motion", SensorType::motion}, {"life", SensorType::life}});
    Registry::Register<TimerBehaviour>("TimerBehaviour");
    Registry::Register<GeneratorBehaviour>("GeneratorBehaviour");
    Registry::Register<ComparatorBehaviour>("ComparatorBehaviour");
    Registry::Register<Display>("Display");
    Registry::Register<ValueContainerBehaviour>("ValueContainerBehaviour");
    Registry::Register<TextContainerBehaviour>("TextContainerBehaviour");
    Registry::Register<MotionSensorBehaviour>("MotionSensorBehaviour");
    Registry::Register<SensorTrigger>("SensorTrigger");
    Registry::Register<SpeedometerBehaviour>("SpeedometerBehaviour");
    Registry::Register<HeightMeterBehaviour>("HeightMeterBehaviour");
    AddLogicMenuRows();
    AddLogicEdits();
}

}  // namespace plinthar
