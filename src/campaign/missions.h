#pragma once
// Missions (called tasks in the interface): one fixed, ordered list shared by
// every scene of a run, of which exactly one is current. The other subsystems
// report what happens in the world (ReportMission, core/world/game_hooks.h);
// the mission manager of a sandbox world applies each report to the current
// mission, shows it with a progress bar, and moves on to the next one when it
// completes. Only the number of completed missions is kept between runs.
#include <cstdint>
#include <string>
#include <vector>

#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace plinthar {

class GameObject;
class Slider;
class Text;
class Transform;
template <class T> class TypeBuilder;

/// The kind of a mission (registered as "_Type").
enum class MissionType : int32_t {
    damageEntity = 0,
    reachHeight = 1,
    instantiate = 2,
    destruction = 3,
    save = 4,
    missionCompleting = 5,
    FireExtinguishing = 6,
    Activate = 7,
    Explosive = 8,
    dress = 9,
    strangeStar = 10,
    end = 11,
    reachValue = 12,
};
enum class damageType : int32_t { physDamage = 0, fireDamage = 1 };
/// Which device must do the activating for an Activate mission.
enum class activateType : int32_t { button = 0, numericTimer = 1, graphicTimer = 2 };
enum class SyringeMission : int32_t { heal = 0 };
enum class ToolType : int32_t { fixedPin = 0, fixedCable = 1 };

/// One mission of the list (game data, assets/data/missions.json). Catalogue
/// items are named by their template name.
struct Mission {
    std::string localizationTag;  // key of the translated title (TAG) and description (TAG + "_desc"); "" for the plain texts
    bool unlockAchievement = false;
    std::string achievementID;
    bool secretMission = false;
    std::string secretItem;       // the catalogue item completing it opens
    bool currentMission = false;
    std::string missionTitle, missionDescription;
    bool isComplete = false;
    MissionType type = MissionType::instantiate;  // registered as "_Type"
    float targetFloat = 1;
    float missionProgress = 0;
    std::string specificItem;     // only this item counts (for dress: the piece of clothing)
    damageType damage = damageType::physDamage;   // registered as "damageType"
    bool isSpecificItem = false;
    std::string EntityForDress;
    bool isSpecificActivatingItem = false;
    activateType specificActivatingItem = activateType::button;
    bool toolMission = false;
    bool syringeMission = false;
    SyringeMission syringeType = SyringeMission::heal;
    ToolType toolType = ToolType::fixedPin;
    std::string otherType;        // for reachValue: the name of the event that counts

    /// Marks it complete; a secret mission opens its item in the scene's catalogue.
    void Complete();
    /// Applies one report (see the mission table); true when it changed the mission.
    bool Apply(MissionEvent event, const std::string& name, float amount, const std::string& other);
    /// False when no report of `event` can change it now (heights count only for an open height mission).
    bool Hears(MissionEvent event) const;
    /// Percent shown: progress over target ("Speedometer" progress already is one).
    float Percent() const;
    /// The title and description keys (localizationTag based), "" without a tag.
    std::string TitleKey() const { return localizationTag; }
    std::string DescriptionKey() const { return localizationTag.empty() ? std::string() : localizationTag + "_desc"; }

    static void Describe(TypeBuilder<Mission>& t);
};

/// The run's list of missions, read from the data file on first use.
std::vector<Mission>& Missions();
/// Reads the list again from `file` (a path inside the assets, or a file of its own); errors are logged.
void LoadMissions(const std::string& file = "data/missions.json");

/// One entry of the missions list.
class MissionPanel final : public Component {
public:
    int mission = -1;  // index into Missions()
    Ref<Text> NumberMission, TitleMission, DescriptionMission;
    Ref<GameObject> CloseMission, CompletedMission;  // the lock and the done mark

    void Update() override;
    static void Describe(TypeBuilder<MissionPanel>& t);
};

/// The mission manager of a sandbox world scene.
class MissionManager final : public Component, public MissionHost {
public:
    static inline Published<MissionManager> Instance;
    static constexpr const char* kFirstStartKey = "Missions_FirstStart";
    static constexpr const char* kCompletedKey = "MissionsComplete";
    static constexpr float kCompleteShownSeconds = 3;
    static constexpr float kNewHiddenAfterSeconds = 1;

    // The interface (built by code when the scene gives none).
    Ref<GameObject> blockPanel, missionPopupAnim, missionCompleteAnim, missionNewAnim, missionSpecificItem;
    Ref<Slider> missionProgressSlider;
    Ref<Text> progressPercentText, currentMissionTitle, currentMissionDescription, SpecificItemText;
    std::vector<Ref<Text>> missionsCountText;
    Ref<GameObject> missionPanel;              // the list-entry template
    Ref<Transform> missionsContentWindow;      // the list's parent

    int missionsCount = 0;                     // missions - 1: the closing mission is not counted
    static inline int completedMissionsCount = 0;
    std::vector<int> completedMissions;        // indices, in order
    int currentIndex = 0;
    int missionNumberForeach = 1;
    float currentProgress = 0, newProgress = 0, percent = 0;
    bool isNewMissionCheck = true;
    bool isStart = false;

    /// The current mission, or nullptr when the list is empty.
    Mission* current();

    // MissionHost: a report for the current mission.
    void Report(MissionEvent event, const std::string& name, float amount, const std::string& other) override;
    bool Hears(MissionEvent event) override;

    void missionPopup();
    /// Asks "Do you really want to reset tasks progress?"; on yes resets and reloads the scene.
    void ResetMissionProgress();
    void ResetConfirmed();
    void CompleteAllMissions();
    void NextMission();
    void UpdateInfo();
    void UpdateSliderProgress();

    /// Scene set-up: every sandbox world scene gets a manager when it lists none.
    static void AddToWorldScene();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<MissionManager>& t);

private:
    void BuildInterface();
    void ResetRunState();
    Routine HideCompleteLater();
    Routine HideNewLater();
    std::string shownTitleKey_;
};

/// The missions' types, in this folder's registration list.
void RegisterMissionTypes();

}  // namespace plinthar
