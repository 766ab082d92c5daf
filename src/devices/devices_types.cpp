/*
 * Puts the device components into the type registry under fixed names, adds the menu rows for
 * switching and blood flow, and ties cables into undo and into a world scene. RegisterDevicesTypes
 * does the first two and passes explosives and logic on to their own functions. The blood rows
 * hold only a mode number: they look up the item's bag on each call and change its push and pull
 * flags. The cable tool has its own entry point because it needs a world whose Tools object
 * already exists.
 */
#include "devices/devices_types.h"

#include "catalogue/spawner.h"
#include "core/menu/manager.h"
#include "core/world/menu_rows.h"
#include "core/world/world_controller.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/explosives/explosives.h"
#include "devices/logic/logic_types.h"
#include "devices/switches.h"
#include "platform/core/engine.h"
#include "tools/tools_modes.h"

namespace plinthar {

namespace {

/// The menu's device rows: switching, and the blood bag's three modes.
void AddDeviceMenuRows()
{
    MenuRow activate(MenuSlot::kActivate, "Activate");
    activate.action = [](GameObject*) {
        if (Manager* m = Manager::s) m->Activate();  // every selected item, else the menu's item
    };
    MenuRows::Add(std::move(activate));

    struct Mode { int slot; const char* key; int mode; };  // 0 push, 1 pull, 2 stop
    for (Mode m : {Mode{MenuSlot::kBloodPush, "Push blood", 0}, Mode{MenuSlot::kBloodPull, "Pull blood", 1},
                   Mode{MenuSlot::kBloodStop, "Stop blood", 2}}) {
        MenuRow row(m.slot, m.key);
        // The row keeps its lambdas after this loop pass has ended, so they capture a plain copy
        // by value.
        const int mode = m.mode;
        row.shows = [mode](GameObject& item) {
            auto* bag = item.GetComponent<BloodBagBehaviour>();
            if (!bag) return false;
            // The mode already running is hidden: while isPushing is set, the bag offers pull and
            // stop. Stop shows on any bag, even an idle one.
            return mode == 2 || !(mode == 0 ? bag->isPushing : bag->isPulling);
        };
        row.action = [mode](GameObject* item) {
            auto* bag = item ? item->GetComponent<BloodBagBehaviour>() : nullptr;
            if (!bag || !bag->connected) return;  // a bag without a cable has no mode
            if (mode == 0) bag->Push();
            else if (mode == 1) bag->Pull();
            else bag->StopFlow();
        };
        MenuRows::Add(std::move(row));
    }
}

}  // namespace

void RegisterDevicesTypes()
{
    Registry::RegisterEnum<ActivateType>("ActivateType", {{"Tap", ActivateType::Tap}, {"Hold", ActivateType::Hold}});
    Registry::RegisterEnum<CableType>("CableType", {{"Fixed", CableType::Fixed}, {"Signal", CableType::Signal},
                                                    {"Data", CableType::Data}, {"Blood", CableType::Blood}});
    Registry::Register<Activate>("Activate");
    Registry::Register<StandartButtonBehaviour>("StandartButtonBehaviour");
    Registry::Register<ButtonCheck>("ButtonCheck");
    Registry::Register<SensorButtonBehaviour>("SensorButtonBehaviour");
    Registry::Register<RemoteControllerBehaviour>("RemoteControllerBehaviour");
    Registry::Register<RemoteControllerTrigger>("RemoteControllerTrigger");
    Registry::Register<ActivationFuseBehaviour>("ActivationFuseBehaviour");
    Registry::Register<ButtonBehaviour>("ButtonBehaviour");
    Registry::Register<FlashlightBehaviour>("FlashlightBehaviour");
    Registry::Register<FixedCable>("FixedCable");
    Registry::Register<SignalCableBehaviour>("SignalCableBehaviour");
    Registry::Register<DataCableBehaviour>("DataCableBehaviour");
    Registry::Register<BloodCable>("BloodCable");
    Registry::Register<DataBehaviour>("DataBehaviour");
    Registry::Register<WireDeleter>("WireDeleter");
    Registry::Register<BloodBagBehaviour>("BloodBagBehaviour");
    Registry::Register<Cable>("Cable");
    Registry::Register<CableTool>("CableTool");

    RegisterExplosivesTypes();
    RegisterLogicTypes();

    AddDeviceMenuRows();
}

// Asking for the shared base CableEnds lets one handler serve all four cable kinds. Each call
// appends another handler without looking for an earlier one, so call this once.
void InstallCableUndo()
{
    // Undoing a cable: the cable's own removal takes its joint, ends and handle with it.
    Spawner::undoHandlers.push_back([](GameObject& entry) { return entry.GetComponent<CableEnds>() != nullptr; });
}

void AddCableToolToWorldScene()
{
    WorldController* world = WorldController::Instance;
    // The main menu gets no cable tool, nor does a scene without a world controller.
    if (!world || world->worldType == WorldType::MainMenu) return;
    if (Tools* tools = FindObjectOfType<Tools>(true)) CableTool::AddTo(*tools);
}

}  // namespace plinthar
