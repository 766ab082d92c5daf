#pragma once
// The main menu: the version label, a row of panels of which one is open at a
// time (play, sandbox worlds with the saved worlds, campaign levels, missions,
// news, credits, settings), links to the community pages and quitting. Also the
// fade overlay every scene starts with.
#include <string>
#include <vector>

#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class Button;
class GameObject;
class Image;
class Text;
class Transform;
class DialogueSystem;
template <class T> class TypeBuilder;

/// A world or campaign level the menu can start.
struct Map {
    std::string mapName;
    std::string mapDescription;
    std::string mapPreview;    // picture resource path
    std::string mapSceneName;  // scene to load
    bool isComplete = false;
    bool isOpen = false;
};

/// One map or level cell.
class CampaignLevelCell final : public Component {
public:
    Ref<Text> mapName, mapDesc;
    Ref<Image> mapImage;
    Ref<GameObject> closedPanel;  // the lock overlay
    static void Describe(TypeBuilder<CampaignLevelCell>& t);
};

/// The fade overlay: fades the scene in when it starts and out before a scene change.
class Transition final : public Component {
public:
    Ref<GameObject> transition;  // the overlay (an Image covering the screen)
    float transitionTime = 1;    // real seconds of the fade in
    bool openTransition = true;  // fade in when the scene starts

    /// Covers the screen at once.
    void Show();
    /// Fades to black over `seconds` of game time.
    void FadeOut(float seconds);
    void Hide();

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Transition>& t);

private:
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool realTime_ = true, active_ = false;
    void SetAlpha(float a);
};

/// The version label; keeps the version string every save records.
class GameVersion final : public Component {
public:
    static const std::string& currentVersion();
    Ref<Text> versionText;
    void Start() override;
    static void Describe(TypeBuilder<GameVersion>& t);
};

class Menu final : public Component {
public:
    static inline Published<Menu> Instance;

    static constexpr int kFrameRateCap = 61;
    static constexpr const char* kLevelsCompletedKey = "A_to_B_levels_completed";

    Ref<Transition> transition;
    float loadCooldown = 1;  // game seconds between the start of the fade and the load
    std::vector<Ref<GameObject>> gamemodes;  // the two game-mode choices of the play panel
    Ref<GameObject> MapCell, levelCell_A_to_B;
    std::vector<Map> maps, levels_A_to_B;
    Ref<Transform> mapsContent, levelsContent_A_to_B;
    Ref<GameObject> blockPanel;
    Ref<GameObject> missionContent, newsContent, playContent, settingsContent, creditsContent, sandboxContent,
        campaignContent, modsContent;
    Ref<DialogueSystem> dialogue;
    std::string discordUrl, storeUrl, videoUrl;  // the community pages

    void PlayButton(const Map* map);
    void GoToPlay();
    void GoToSandbox();
    void GoToCampaign();
    void GoToMission();
    void GoToNews();
    void GoToCredits();
    void GoToSettings();
    void GoToMods();
    void BlockPanelActive(bool on);
    void ButtonClickSound();
    void Quit();
    void QuitConfirm();
    void DiscordServer();
    void Steam();
    void YouTube();
    void OpenURL(const std::string& url);

    /// The panel open now ("" when none).
    std::string OpenPanel() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Menu>& t);

private:
    void Open(GameObject* panel, bool showModes);
    Routine LoadAfterFade(std::string scene);
    std::vector<GameObject*> Panels() const;
};

/// Builds the main menu scene's layout and components (registered as the builder of "MainMenu").
void BuildMainMenu();

}  // namespace plinthar
