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

#include "core/game_hooks.h"
#include "tools/click_tool.h"
#include "living/pose_state.h"
#include "platform/core/component.h"

namespace plinthar {

class AudioClip;
class DragTool;
template <class T> class TypeBuilder;

/// Pointer icons of the placement modes, by position in `pointers`.
enum PointerIcon : int { kMovePointer = 0, kPinPointer = 1, kFixedPinPointer = 2, kBloodCablePointer = 3,
                         kRopePointer = 4, kDataCablePointer = 5, kFixedCablePointer = 6 };

class Tools final : public Component, public ToolsHost {
public:
    /// The scene's tool modes, published when enabled.
    static inline Tools* instance = nullptr;
    // Placement modes: at most one is set.
    static inline bool moveTool = true, pinTool = false, fixedPinTool = false, ropeTool = false, dataCableTool = false,
                       fixedCableTool = false, bloodCableTool = false;
    /// The kind of the next pin: "default" or "fixed".
    static inline std::string pinType = "default";
    static constexpr float kCameraBackSeconds = 0.1f;  // real seconds the camera stays off after a delete press

    ClickTool currentClickTool = ClickTool::None;
    Ref<DragTool> dragTool;
    Ref<Component> cableTool;                 // the cable tool (switched on and off, given the cable kind)
    Ref<GameObject> pin;                      // the pin template
    Ref<GameObject> gameManager;              // the object that carries the drag tool
    std::vector<Ref<GameObject>> wireDeleters;  // cut markers of every cable
    std::vector<Ref<GameObject>> pointers;    // highlight icons of the placement modes (PointerIcon order)
    bool isWireRemover = false;
    Pose selectedPose;                        // chosen on the pose panel
    std::string selectedPose_String;          // pose given by a press; "" = no pose giving
    std::string selectedPose_CallType = "SetTrigger";
    std::shared_ptr<AudioClip> clickSound;    // the tool buttons' click

    void SelectCable(int id);
    void SelectWireRemover(bool value);
    void ChoosePose(const std::string& name) { selectedPose_String = name; }
    void SetCallType(const std::string& type) { selectedPose_CallType = type; }
    /// Gives the stored pose record to the person part under the pointer.
    void SelectPose();
    /// Switches the click tool: the click sound, no placement mode, no drag tool.
    void ChangeTool(bool sound);

    // Placement modes (the HUD's mode buttons call these).
    static void MoveMode();
    static void PinMode();
    static void FixedPinMode();
    static void RopeMode();
    static void DataCableMode();
    static void FixedCableMode();
    static void BloodCableMode();
    static void DisableAll();
    /// Hides every pointer icon and plays the click sound.
    static void DisableAllPointers();
    static void EnablePointer(int index);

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

}  // namespace plinthar
