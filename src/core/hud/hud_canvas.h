#pragma once
// The in-game HUD built by code: the HUD canvas (tool bar, time bar, catalogue,
// menu and help buttons, status and notification lines, hint bubble, stats
// panel), the dialogue canvas (input dialogue, slider window, information
// window) and the pause menu. It sits on the object that carries the HUD's
// managers and fills in their fields when it wakes, so it must come first on
// that object.
//
// Object paths (for scripts): "HUD/ToolBar/Move" ... "HUD/ToolBar/Poses",
// "HUD/PosePanel/Idle" ... "HUD/PosePanel/Point",
// "HUD/TimeBar/Pause", "HUD/TimeBar/Slow", "HUD/TimeBar/Percent",
// "HUD/CatalogueButton", "HUD/MenuButton", "HUD/HelpButton",
// "Dialogues/Dialogue/Apply", "Dialogues/Dialogue/Close", "Dialogues/Dialogue/Input",
// "Dialogues/SizeWindow/Slider", "Dialogues/SizeWindow/Done", "Dialogues/SizeWindow/Cancel",
// "PauseMenu/Panel/Resume" ... "PauseMenu/Panel/ClearWorld".
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class Image;
template <class T> class TypeBuilder;

class HudCanvas final : public Component {
public:
    static constexpr float kDesktopButton = 52;   // tool-bar button side on a desktop window, canvas units
    static constexpr float kTouchButtonPixels = 56; // at least this many pixels on a touch or phone-sized screen

    bool touchSized = false;            // controls were sized for fingers
    float buttonSize = kDesktopButton;  // the tool-bar button side used

    Ref<GameObject> hud, dialogues, pauseMenu, catalogueButton, cablePanel, posePanel;
    Ref<Image> clickHighlight;          // ring round the chosen click tool

    /// Shows or hides the catalogue panel (when the HUD allows it).
    void ToggleCatalogue();
    void ToggleCables();
    void TogglePoses();
    /// Marks the tool button `name` as the chosen click tool.
    void HighlightTool(const std::string& name);

    /// Keeps only the tool-bar buttons named (a campaign run): the rest and the
    /// selection ring go, the kept ones close up, and a bar left empty goes whole.
    void ShowOnlyTools(const std::vector<std::string>& names);

    /// Lays the catalogue's description bar along the top between the catalogue
    /// panel and the time bar, so that it never covers another HUD element.
    void FitDescriptionBar();

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<HudCanvas>& t);

private:
    void Build();
    void BuildToolBar(GameObject* canvas);
    void BuildTimeBar(GameObject* canvas);
    void BuildPanels(GameObject* canvas);
    void BuildDialogues();
    void BuildPauseMenu();
    void Wire();
    GameObject* ToolButton(GameObject* parent, const std::string& name, const char* icon, Vector2 anchor, Vector2 position);

    std::vector<Ref<GameObject>> toolButtons_;
    Ref<GameObject> cablesRing_;  // the cable button's ring, on while a cable kind is in use
};

}  // namespace plinthar
