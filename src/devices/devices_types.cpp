#include "devices/devices_types.h"

#include "catalogue/spawner.h"
#include "core/world/world_controller.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/switches.h"
#include "platform/core/engine.h"
#include "tools/tools_modes.h"

namespace plinthar {

void RegisterDevicesTypes()
{
    Registry::RegisterEnum<ActivateType>("ActivateType", std::vector<std::string>{"Tap", "Hold"});
    Registry::RegisterEnum<CableType>("CableType", std::vector<std::string>{"Fixed", "Signal", "Data", "Blood"});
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

    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // Undoing a cable: the cable's own removal takes its joint, ends and handle with it.
    Spawner::undoHandlers.push_back([](GameObject& entry) { return entry.GetComponent<CableEnds>() != nullptr; });
    SceneManager::OnSceneLoaded([](const std::string&) {
        WorldController* world = WorldController::Instance;
        if (!world || world->worldType == WorldType::MainMenu) return;
        if (Tools* tools = FindObjectOfType<Tools>(true)) CableTool::AddTo(*tools);
    });
}

}  // namespace plinthar
