#pragma once
// Tools: the current tool of the player. Two things make it up: the placement
// mode (move, pin, fixed pin, rope and the three cable kinds), held as static
// flags with a highlighted pointer icon each, and the click tool, which says
// what a press on an item does. Tools carries out the click actions, places
// pins and gives poses; each tool button's SelectClickTool switches to its tool.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/world/world_state.h"
#include "core/world/game_hooks.h"
#include "core/world/world_state.h"
#include "tools/click_tool.h"
#include "living/pose_state.h"
#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class AudioClip;
class DragTool;
template <class T> class TypeBuilder;

class Tools final : public Component, public ToolsHost {
public:
    /// The scene's tool modes, published when enabled.
    static inline PublishedAs<Tools, &ToolsHost::instance> instance;
    // Placement modes: at most one is set.
    static inline WorldField<&WorldState::moveTool> moveTool;
    static inline WorldField<&WorldState::pinTool> pinTool;
    static inline WorldField<&WorldState::fixedPinTool> fixedPinTool;
    static inline WorldField<&WorldState::ropeTool> ropeTool;
    static inline WorldField<&WorldState::dataCableTool> dataCableTool;
    static inline WorldField<&WorldState::fixedCableTool> fixedCableTool;
    static inline WorldField<&WorldState::bloodCableTool> bloodCableTool;
    /// The kind of the next pin: "default" or "fixed".
    static inline WorldField<&WorldState::pinType> pinType;
    static constexpr float kCameraBackSeconds = 0.1f;  // real seconds the camera stays off after a delete press

    ClickTool currentClickTool = ClickTool::None;
    Ref<DragTool> dragTool;
    Ref<Component> cableTool;                 // the cable tool (switched on and off, given the cable kind)
    Ref<GameObject> pin;                      // the pin template
    Ref<GameObject> gameManager;              // the object that carries the drag tool
    std::vector<Ref<GameObject>> wireDeleters;  // cut markers of every cable
    bool isWireRemover = false;
    Pose selectedPose;                        // chosen on the pose panel; given by a press when no name is chosen
    std::string selectedPose_String;          // pose given by a press; "" = no pose giving
    std::string selectedPose_CallType = "SetTrigger";

    void SelectCable(int id);
    void SelectWireRemover(bool value);
    /// A pose name to give; it replaces a chosen pose record.
    void ChoosePose(const std::string& name)
    {
        selectedPose_String = name;
        selectedPose = Pose{};
    }
    void SetCallType(const std::string& type) { selectedPose_CallType = type; }
    /// Gives the stored pose record to the person part under the pointer.
    void SelectPose();
    /// Switches the click tool: the click sound, no placement mode, no drag tool.
    void ChangeTool(bool sound);

    /// Sets the placement flags for a mode the HUD switched to (the HUD calls it).
    static void ApplyPlacement(PlacementMode mode);
    /// Switches to the move mode through the HUD (its icon and sound) or, without one, directly.
    static void MoveMode();
    static void DisableAll();
    /// Tells the player that the chosen tool does not work in this build yet.
    static void SayNotAvailable();
    static constexpr const char* kNotAvailableKey = "This tool is not available yet";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(TypeBuilder<Tools>& t);

private:
    void ClickAction();
    void GivePose();
    void PlacePin();
    Routine CameraBack();
    std::shared_ptr<AudioClip> pinSetSound;
};

void RegisterClickToolTypes();
/// Scene set-up (run after each scene load, see InstallSceneSetup): a world
/// scene that lists no tool modes gets them, on the drag tool's object.
void AddToolModesToWorldScene();

}  // namespace plinthar
