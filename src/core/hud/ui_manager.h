#pragma once
// The in-game HUD of a world scene: its element groups (1 tool bar, 2 time bar,
// 3 mission panel), the normal and the dialogue canvas, the help panel, the
// "H" hotkey that hides and shows every pin, the wire-cutter preview, the world
// buttons and the placement-mode buttons of the tool bar.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/world/world_state.h"
#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace plinthar {

class AudioClip;
class Camera;
class Image;
class Text;
template <class T> class TypeBuilder;

/// The placement mode chosen on the tool bar; at most one at a time.


class UIManager final : public Component, public HudHost {
public:
    static inline PublishedAs<UIManager, &HudHost::Instance> Instance;
    /// The hotkeys work (cleared while a dialogue or slider window is open).
    static inline WorldField<&WorldState::useTools> useTools;

    /// The current placement mode (None after DisableAll).
    static inline WorldField<&WorldState::placement> placement;
    /// Told of every placement-mode switch, after the icons and the drag tool;
    /// the tool-mode controller sets its mode flags and the cable tool from it.

    static constexpr const char* kPinKey = "H";     // hides / shows every pin
    static constexpr const char* kHelpPref = "Help";
    static constexpr const char* kCutterSprite = "Sprites/hud/WireRemover";  // preview without a template
    static constexpr float kInfoSeconds = 2.5f;  // real seconds the status line stays

    std::vector<Ref<GameObject>> elements;  // HUD groups by position: 1 tool bar, 2 time bar, 3 mission panel; slots may be empty
    bool canSpawnMenu = true;               // the catalogue may be opened
    Ref<GameObject> standartCanvas;         // the normal HUD canvas
    Ref<GameObject> dialogueCanvas;         // the canvas that holds dialogues
    Ref<GameObject> promptPanel;            // the help panel
    Ref<Image> promptButton;                // the button that toggles it (red: hidden, green: shown)
    bool isHelp = false;                    // the help panel is shown
    std::vector<Ref<GameObject>> pointers;  // placement-mode icons: 0 move, 1 pin, 2 fixed pin, 3 blood cable, 4 rope, 5 data cable, 6 fixed cable
    std::string cutterPreview;              // template of the wire-cutter preview
    Ref<Text> infoText;                     // one-line status ("World was cleared")
    std::shared_ptr<AudioClip> clickSound;

    /// Shows or hides element group `num` (nothing for an empty or missing slot).
    void EnableElement(int num, bool value);
    /// Shows or hides every non-empty group.
    void EnableAllElements(bool value);
    /// `variable` 1: the dialogue canvas, 0: the normal HUD canvas; other values do nothing.
    void SetActiveUI(bool value, int variable) override;
    void HelpPanel();
    /// Creates the wire-cutter preview at the pointer (one at most).
    void CuttersPreview();
    void DestroyCutters() override;
    GameObject* cutters() const { return cutterObject.Get(); }
    bool pinsHidden() const { return hidden; }

    // World buttons.
    void RestartWorld();
    /// Removes debris, every item and every cable or rope; starts a new undo list.
    void ClearWorld();
    /// Removes every person and every other living thing.
    void ClearLiving();
    void ClearDebris();

    // Placement modes of the tool bar; each hides the pointer icons (with the
    // click) and clears every placement flag first.
    void moveTool() override;
    void pinTool();
    void fixedPinTool();
    void RopeTool();
    void DataCableTool();
    void FixedCableTool();
    void BloodCableTool();
    void DisableAll() override;
    void DisableAllPointers() override;
    void EnablePointer(int index);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<UIManager>& t);

private:
    void PlayClick();
    void SwitchMode(PlacementMode mode, int pointer);
    void ShowInfo(const std::string& key);
    void SetPinsVisible(bool visible);
    Routine ResetCampaignTools();
    Routine HideInfoLater();
    RoutineHandle infoRoutine;

    bool hidden = false;  // pins are hidden
    bool missionsHidden_ = false;  // SetActiveUI hid the missions' group with the HUD and owes it back
    Ref<Camera> cam;
    Ref<GameObject> cutterObject;
};

}  // namespace plinthar
