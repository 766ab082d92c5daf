#pragma once
// Campaign levels: a prepared scene with a goal zone and a target object; the
// player places only the items of the level's small inventory, each in a
// limited number, then presses start: every placed device switches on once,
// the building tools go away, and the level is won when the target reaches
// the goal. Stop puts the contraption back as it was built (the campaign
// autosave); completing a level opens the next one.
//
// Object paths (for scripts): "CampaignUI/Inventory/Content/<Template>Cell" (the
// cells), "CampaignUI/Start", "CampaignUI/Stop", "CampaignUI/Goal",
// "CampaignUI/Winner/Buttons/NextLevelButton", "CampaignUI/Winner/Buttons/MenuButton",
// "CampaignUI/Winner/Buttons/ReplayButton", "CampaignUI/Restart/Buttons/RestartButton".
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/spawner.h"
#include "core/world/context_menu_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace plinthar {

class Button;
class Collider2D;
class Text;
class Transform;
template <class T> class TypeBuilder;

/// One campaign level as the menus list it (assets/data/campaign_levels.json).
struct CampaignLevel {
    std::string mapName;         // localisation key of the level's name
    std::string mapDescription;  // localisation key of its goal
    std::string mapPreview;      // picture resource path
    std::string mapSceneName;    // the scene to load
    bool isComplete = false;     // per run
    bool isOpen = false;         // per run
    static void Describe(TypeBuilder<CampaignLevel>& t);
};

/// The campaign's levels in order, read once; their done and open flags follow
/// "A_to_B_levels_completed" (the first that many are done, the one after them is open).
std::vector<CampaignLevel> CampaignLevels();
/// The level whose scene is `scene`, or -1.
int CampaignLevelIndex(const std::string& scene);
/// The stored number of completed levels.
inline constexpr const char* kLevelsCompletedKey = "A_to_B_levels_completed";

/// One inventory entry, authored per level.
struct CampaignItem {
    std::string item;   // the catalogue item's template name
    int32_t count = 1;  // how many may be placed
    bool isTarget = false;
    static void Describe(TypeBuilder<CampaignItem>& t);
};

/// On each inventory cell (layer 5), and on each world object placed from one
/// or pre-placed in the level.
class CampaignObject final : public Component, public CampaignEntry {
public:
    std::string cObject;           // the item's template name
    int32_t count = 0;
    bool isTarget = false;
    Ref<Text> countText;           // the cell's count
    Ref<CampaignObject> campaignObject;  // the cell this object draws from; none on the cells

    /// A cell: true when it is one (on the UI layer).
    bool IsCell() const;
    void ShowCount();

    // CampaignEntry (on a cell).
    bool TakeOne() override;
    void MarkPlaced(GameObject& copy) override;

    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<CampaignObject>& t);
};

/// The level's inventory panel.
class CampaignInventory final : public Component {
public:
    static inline Published<CampaignInventory> Instance;
    Ref<Transform> content;                   // the cells' parent
    Ref<GameObject> targetPanel;
    std::vector<CampaignItem> items;
    std::vector<Ref<GameObject>> spawnedCells;

    /// Builds the cells again from `items` (counts as authored, or as a stopped run left them).
    void ReloadItems();
    /// The cell of the item `templateName`, or nullptr.
    CampaignObject* CellOf(const std::string& templateName) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<CampaignInventory>& t);
};

/// The goal zone: the level is won when `item` enters it during a run.
class CampaignTrigger final : public Component {
public:
    std::string item;  // template name of what must arrive
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<CampaignTrigger>& t);
};

/// The level's manager.
class CampaignManager final : public Component, public CampaignHost {
public:
    static inline PublishedAs<CampaignManager, &CampaignHost::Instance> Instance;
    static constexpr const char* kSaveName = "campaign_last";
    static constexpr const char* kSaveTag = "Campaign";

    std::string thisLevel, nextLevel;   // scene names; nextLevel "" on the last level
    std::string goalKey;                // localisation key of the goal line shown while building
    std::vector<std::string> allowedGameTools, ignoredGameTools;  // tool-bar buttons a run leaves alone
    std::vector<int32_t> contextButtonsToDisable{0, 3};  // context-menu actions kept during a run
    Ref<GameObject> restartWindow, winnerWindow, frameCollider, transition;
    Ref<Button> inspectionButton;
    std::vector<Ref<GameObject>> buttons;  // 0 start, 1 stop
    Ref<Text> goalText;

    static inline bool isCampaignStarted = false;
    static inline std::string savePath;
    static inline bool restoring = false;  // the stop button reloads the level

    void OnCampaignStarted();
    void OnCampaignEnded();
    void Restart();
    void NextLevel();
    void Complete();
    /// Back to the main menu.
    void ToMenu();
    /// Shows (true) or hides the start button.
    void SetTarget(bool value);
    bool completedThisRun() const { return completed_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<CampaignManager>& t);

private:
    void BuildInterface();
    void AllowBuilding(bool on);
    Routine PauseForBuilding();
    bool completed_ = false;
};

/// The level's opening flight: the camera flies to the goal and back.
class CampaignCameraToTarget final : public Component {
public:
    static constexpr const char* kShownKey = "CameraToTargetIsEnabled";
    float secondsOnTarget = 3, secondsOnBack = 2;
    Ref<Transform> target;      // what the camera chases
    bool justFollowTarget = false;
    bool openTutorial = true;
    Vector3 startPos, targetPos;
    float damping = 1, startDamping = 1;
    float m_OffsetZ = 0;
    Vector3 m_CurrentVelocity;
    bool isActive = false;      // the flight is coming back
    bool findPos = true;        // take targetPos from the goal zone
    bool flying = false;        // the flight is under way

    /// Deletes the flag, so the next visit flies again.
    void ResetCameraEnable();

    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<CampaignCameraToTarget>& t);

private:
    void SetUp();
    Routine Return();
    Ref<Transform> ownTarget_;
};

/// Binds `text` to `key` when the key has a translation, else shows `plain`.
void ShowKeyOrText(Text& text, const std::string& key, const std::string& plain);

void RegisterCampaignLevelTypes();

}  // namespace plinthar
