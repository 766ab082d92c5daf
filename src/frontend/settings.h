#pragma once
// The settings screen and the stored preferences behind it: sound volumes,
// language, screen mode, collision quality, the catalogue's spawn mode, HUD
// groups, hints, camera smoothing, post-processing, the decal limit and the
// blood amount. Every change applies at once and is stored.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/application.h"

namespace plinthar {

class Dropdown;
class GameObject;
class Slider;
class Text;
class Toggle;
template <class T> class TypeBuilder;

class Settings final : public Component {
public:
    /// The stored-preference keys, as the files keep them.
    static constexpr const char* kMusic = "MusicVolume";
    static constexpr const char* kEffects = "EffectsVolume";
    static constexpr const char* kAmbient = "AmbientVolume";
    static constexpr const char* kLanguage = "Language";
    static constexpr const char* kResolution = "ResolutionIndex";
    static constexpr const char* kWidth = "Width";
    static constexpr const char* kHeight = "Height";
    static constexpr const char* kFullScreen = "FullScreen";
    static constexpr const char* kCollision = "CollisionDetection";
    static constexpr const char* kSpawnMode = "SpawnMode";  // the catalogue reads it too (Inventory::kSpawnModeKey)
    static constexpr const char* kHints = "Hints";
    static constexpr const char* kPostProcessing = "PP";
    static constexpr const char* kCameraSmooth = "CameraSmooth";
    static constexpr const char* kTimeControl = "Time Control";
    static constexpr const char* kTools = "Tools";
    static constexpr const char* kMissions = "Enable Missions";
    static constexpr const char* kAllUi = "All UI";
    static constexpr const char* kDebrisLimit = "DebrisLimit";
    static constexpr const char* kBloodCount = "BloodCount";
    static constexpr float kDefaultBloodCount = 2;
    static constexpr const char* kUiScale = "UIScale";  // the interface's scale (small and high-density screens)
    static constexpr const char* kShowFps = "ShowFPS";  // the frame-rate readout in every scene
    static constexpr float kMinUiScale = 0.75f, kMaxUiScale = 2.f;
    static constexpr float kMinVolume = 0.0001f;  // the sliders' lower end: -80 dB, never minus infinity

    Ref<Slider> musicSlider, effectsSlider, ambientSlider, bloodSlider, uiScaleSlider;
    Ref<Dropdown> collisionDetectionType, resolutionDropdown, language, spawnModeType;
    Ref<Toggle> fullscreenToggle;
    std::vector<Ref<Toggle>> toggles;  // entry 5: decal limit, entry 7: post-processing
    int currentRefreshRate = 0;

    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);
    void SetAmbientVolume(float v);
    void SetLanguage();
    void SetCollisionDetection();
    void SetInventoryMode();
    void SetFullScreen(bool on);
    void SetResolution(int index);
    void SetHint(bool on);
    void SetPP(bool on);
    void SetCameraSmooth(bool on);
    void SetTimeControl(bool on);
    void SetTools(bool on);
    void SetMissions(bool on);
    void SetUI(bool on);
    void RobotBloodLimit(bool on);
    void SetUiScale(float s);
    void SetShowFps(bool on);
    static float ClampUiScale(float s);

    /// The sound volumes and the decal limit as stored, applied to the mixer and
    /// the world (every scene start). The first start of the game stores full
    /// volumes, so that sound is heard before the player opens the screen.
    static void ApplyStored();
    /// The language index the game starts in: the stored one, else Russian (1)
    /// for a Russian or Ukrainian system and English (0) for any other.
    static int StartLanguage();
    static void ApplyVolume(const char* parameter, float linear);

    void Start() override;
    static void Describe(TypeBuilder<Settings>& t);

private:
    std::vector<ScreenMode> resolutions;
    bool modesRead = false;
};

/// Builds the settings controls inside `panel` (a menu panel with a title at the top).
Settings* BuildSettingsPanel(GameObject* panel);

}  // namespace plinthar
