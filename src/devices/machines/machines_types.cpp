/*
 * Hands the component types of this folder to the engine's Registry under string names and adds
 * one menu row that flips a device's direction. RegisterMachinesTypes does the registering and
 * then calls AddReverseRow, which gives MenuRows a pair of lambdas: one decides whether the row
 * applies to an object, the other carries it out. Both look for WheelBehaviour and
 * ConveyorBehaviour, so another reversible device has to be added to both.
 */
#include "devices/machines/machines_types.h"

#include "core/world/menu_rows.h"
#include "devices/machines/gadgets.h"
#include "devices/machines/motors.h"
#include "platform/core/engine.h"

namespace plinthar {

namespace {

/// Reverse: a motor wheel turns the other way, a conveyor runs its rollers backwards.
void AddReverseRow()
{
    MenuRow reverse(MenuSlot::kReverse, "Reverse");
    // Neither lambda captures anything, so the row holds no reference to this function's locals
    // once it returns.
    reverse.shows = [](GameObject& item) {
        return item.GetComponent<WheelBehaviour>() != nullptr || item.GetComponent<ConveyorBehaviour>() != nullptr;
    };
    reverse.action = [](GameObject* item) {
        if (!item) return;
        // For the wheel only the flag flips; WheelBehaviour::Update turns it into a motor
        // direction on its next run. An object with both components reverses just its wheel.
        if (auto* wheel = item->GetComponent<WheelBehaviour>()) wheel->isReversed = !wheel->isReversed;
        else if (auto* conveyor = item->GetComponent<ConveyorBehaviour>()) conveyor->Reverse();
    };
    // The row is moved away here, so both lambdas must be set before this call.
    MenuRows::Add(std::move(reverse));
}

}  // namespace

void RegisterMachinesTypes()
{
    Registry::Register<Speed>("Speed");
    Registry::Register<WheelBehaviour>("WheelBehaviour");
    Registry::Register<CarBehaviour>("CarBehaviour");
    Registry::Register<BoatBehaviour>("BoatBehaviour");
    Registry::Register<ThrusterBehaviour>("ThrusterBehaviour");
    Registry::Register<AirPropellerBehaviour>("AirPropellerBehaviour");
    Registry::Register<ConveyorBehaviour>("ConveyorBehaviour");
    Registry::Register<PistonBehaviour>("PistonBehaviour");
    Registry::Register<PusherBehaviour>("PusherBehaviour");
    Registry::Register<WindGeneratorBehaviour>("WindGeneratorBehaviour");
    Registry::Register<StabilizerBehaviour>("StabilizerBehaviour");

    Registry::Register<StoveBehaviour>("StoveBehaviour");
    Registry::Register<RadioBehaviour>("RadioBehaviour");
    Registry::Register<LaserPointerBehaviour>("LaserPointerBehaviour");
    Registry::Register<JointDoor>("JointDoor");
    Registry::Register<MechanicalHatchBehaviour>("MechanicalHatchBehaviour");
    Registry::Register<DoorButton>("DoorButton");
    Registry::Register<ExtinguisherBehaviour>("ExtinguisherBehaviour");
    Registry::Register<FlamethrowerBehaviour>("FlamethrowerBehaviour");
    Registry::Register<LiquidGunBehaviour>("LiquidGunBehaviour");
    Registry::Register<MedicalScannerBehaviour>("MedicalScannerBehaviour");
    Registry::Register<PurplePortalBehaviour>("PurplePortalBehaviour");
    Registry::Register<DragoliteBehaviour>("DragoliteBehaviour");
    Registry::Register<BallonBehaviour>("BallonBehaviour");
    Registry::Register<BottleLiquidBehaviour>("BottleLiquidBehaviour");
    Registry::Register<SpotObject>("SpotObject");
    Registry::Register<ChainsawBehaviour>("ChainsawBehaviour");
    Registry::Register<Shortcut>("Shortcut");
    Registry::Register<ShortcutBehaviour>("ShortcutBehaviour");
    Registry::Register<OscillateLightBrightness>("OscillateLightBrightness");
    Registry::Register<FanRotate>("FanRotate");

    AddReverseRow();
}

}  // namespace plinthar
