/*
 * Runs a list of tasks one at a time. Reports of game events reach MissionManager::Report, which
 * passes them to the current mission, and Mission::Apply matches them against the mission's kind
 * and adds progress. MissionManager::Update later notices the change, redraws the bar and moves on
 * through NextMission when the mission is complete. The list is one static store that outlives
 * scenes, while a count in PlayerPrefs says how many leading missions are done. For that reason
 * the run state has to be reset before UpdateInfo applies the stored count.
 */
#include "campaign/missions.h"

#include <cmath>

#include "campaign/campaign_level.h"
#include "catalogue/inventory.h"
#include "core/dialogs/dialogue_system.h"
#include "core/hud/ui_manager.h"
#include "core/world/world_controller.h"
#include "creator/creators.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/record_text.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// The value that is measured and not summed: Apply overwrites the progress with each reading, and
// Percent and the slider take that progress as a percentage already.
constexpr const char* kSpeedometer = "Speedometer";

// Equal needs a target that the steps land on exactly. Steps of 10 reach 30 as 10, 20, 30, but
// pass a target of 25 without completing, and later reports are then refused. AtLeast also accepts
// an overshoot.
enum class Rule { Equal, AtLeast };

// The step and the completion rule of a named event of a reachValue mission.
struct ValueRule {
    const char* name;
    // Reported amounts can be of any size and may jump past the target, so the rows that use them
    // are paired with AtLeast.
    float step;  // < 0: the reported amount
    Rule rule;
};
// Names are matched exactly, including case and spaces; a Value event whose name has no row here
// makes no progress, apart from those Apply handles before the lookup. With a step of 10 and a
// target of 100, "Pin" needs ten reports.
constexpr ValueRule kValueRules[] = {
    {"Activation gun", 10, Rule::Equal},  {"Blood push", -1, Rule::AtLeast},       {"Blood pull", -1, Rule::AtLeast},
    {"Ten syringes", 10, Rule::AtLeast},  {"Death syringe", 100, Rule::Equal},     {"Fireproof syringe", 100, Rule::Equal},
    {"Pig in space", 100, Rule::Equal},   {"Pin", 10, Rule::Equal},                {"Plate break", 5, Rule::Equal},
    {"Medical Scanner", 5, Rule::Equal},  {"Chicken sick", 100, Rule::Equal},      {"Firework", 100, Rule::Equal},
    {"Fire bomb", 100, Rule::Equal},
};

// Exact float comparison works for Equal because its steps are whole numbers, which add up without
// rounding at these sizes.
bool Reached(float progress, float target, Rule rule) { return rule == Rule::Equal ? progress == target : progress >= target; }

}  // namespace

// ---- Mission --------------------------------------------------------------------------

void Mission::Complete()
{
    // From here on Apply refuses reports for this mission. The move to the next one is left to
    // MissionManager::Update.
    isComplete = true;
    // Only a secret mission with a named reward goes on to unlock something in the inventory.
    if (!secretMission || secretItem.empty()) return;
    // Without an inventory the unlock is skipped, but the mission still counts as complete. Each
    // entry with the reward's name is opened; ResetRunState closes them again.
    if (Inventory* inv = Inventory::inventory)
        for (Item& item : inv->items)
            if (item.prefabName == secretItem) item.isClose = false;
}

bool Mission::Hears(MissionEvent event) const
{
    // Height is the one event filtered here, so a caller can find out beforehand whether a height
    // is wanted. For other events the matching is left to Apply.
    if (event == MissionEvent::Height) return !isComplete && type == MissionType::reachHeight;
    return true;
}

bool Mission::Apply(MissionEvent event, const std::string& name, float amount, const std::string& other)
{
    // Returns true when the report was taken and false when it was ignored. A finished mission
    // takes nothing more, so its progress stays as it was.
    if (isComplete) return false;
    // Without isSpecificItem a report about any object matches.
    const bool itemMatches = !isSpecificItem || name == specificItem;
    // The common rule: below the target, add the step; complete on reaching it.
    auto step = [this](float s, Rule rule) {
        // At or past the target the report is refused and does not complete the mission; this is
        // where step and count differ.
        if (missionProgress >= targetFloat) return false;
        missionProgress += s;
        if (Reached(missionProgress, targetFloat, rule)) Complete();
        return true;
    };
    // Counting kinds that also complete when the target was reached already.
    auto count = [this]() {
        // A target of 0 completes on the first matching event, because 0 already reaches it.
        if (missionProgress >= targetFloat) {
            Complete();
            return true;
        }
        missionProgress += 1;
        // An exact test is enough here, since the branch above catches an overshoot: with a target
        // of 2.5 the third event brings 3, and the fourth completes the mission.
        if (missionProgress == targetFloat) Complete();
        return true;
    };
    switch (type) {
    case MissionType::damageEntity:
        if (!itemMatches) return false;
        if (damage == damageType::physDamage && event == MissionEvent::PhysicalDamage) return step(amount, Rule::AtLeast);
        // Fire amounts are scaled up: with a target of 100, reports adding up to 2 complete the
        // mission.
        if (damage == damageType::fireDamage && event == MissionEvent::FireDamage) return step(amount * 50, Rule::AtLeast);
        return false;
    case MissionType::reachHeight:
        // Height is not accumulated. One report at or above the target completes the mission, and
        // missionProgress is left untouched.
        if (event != MissionEvent::Height || !itemMatches || amount < targetFloat) return false;
        Complete();
        return true;
    case MissionType::instantiate:
        return event == MissionEvent::Spawned && itemMatches && count();
    case MissionType::destruction:
        return event == MissionEvent::Destroyed && itemMatches && count();
    case MissionType::save:
        // The name is ignored, so any save counts.
        return event == MissionEvent::Saved && count();
    case MissionType::FireExtinguishing:
        return event == MissionEvent::FireOut && itemMatches && step(1, Rule::Equal);
    case MissionType::Activate: {
        // Without a specific activating item a plain tap is what counts; otherwise exactly one of
        // the three device events does, and taps no longer do.
        MissionEvent wanted = MissionEvent::Tapped;
        if (isSpecificActivatingItem) {
            switch (specificActivatingItem) {
            case activateType::button: wanted = MissionEvent::ButtonPressed; break;
            case activateType::numericTimer: wanted = MissionEvent::TimerFinished; break;
            case activateType::graphicTimer: wanted = MissionEvent::PulseFired; break;
            }
        }
        return event == wanted && itemMatches && step(1, Rule::Equal);
    }
    case MissionType::Explosive:
        return event == MissionEvent::Exploded && itemMatches && step(1, Rule::Equal);
    case MissionType::dress:
        // Both the clothing and the wearer must match, whatever isSpecificItem says.
        return event == MissionEvent::Dressed && name == specificItem && other == EntityForDress && step(1, Rule::Equal);
    case MissionType::reachValue: {
        // A broken plate arrives as the destruction of an object named "Plate".
        const bool plate = event == MissionEvent::Destroyed && name == "Plate";
        if (event != MissionEvent::Value && !plate) return false;
        // Renaming the event lets it use its row in the table: at 5 a plate, a target of 100 takes
        // twenty plates.
        const std::string& what = plate ? std::string("Plate break") : name;
        // The tool and syringe flags are tested before otherType and return at once, so for such
        // missions otherType and the table play no part.
        if (toolMission) return toolType == ToolType::fixedCable && what == "Fixed cable" && step(10, Rule::Equal);
        // Each heal adds 25, so a target of 100 takes four.
        if (syringeMission) return syringeType == SyringeMission::heal && what == "Heal" && step(25, Rule::Equal);
        if (what != otherType) return false;
        if (otherType == kSpeedometer) {
            // The progress is a display value while completion tests the raw reading. With a
            // target of 300, a reading of 150 shows 50 and a reading of 300 shows 100 and
            // completes. A slower reading lowers the progress again.
            missionProgress = amount / 3;
            if (amount >= targetFloat) Complete();
            return true;
        }
        // The name already equals otherType here, so the table only supplies the step and the
        // rule.
        for (const ValueRule& r : kValueRules)
            if (what == r.name) return step(r.step < 0 ? amount : r.step, r.rule);
        return false;
    }
    case MissionType::missionCompleting:
    case MissionType::strangeStar:
    case MissionType::end:
        return false;  // no report completes these
    }
    return false;
}

float Mission::Percent() const
{
    // The speedometer's progress is already scaled by Apply and must not be divided by the target
    // again.
    if (otherType == kSpeedometer) return missionProgress;
    // Progress 30 of 40 gives 75. A target of 0 gives 0 and avoids the division.
    return targetFloat != 0 ? missionProgress / targetFloat * 100 : 0;
}

void Mission::Describe(TypeBuilder<Mission>& t)
{
    t.Field("localizationTag", &Mission::localizationTag);
    t.Field("unlockAchievement", &Mission::unlockAchievement);
    t.Field("achievementID", &Mission::achievementID);
    t.Field("secretMission", &Mission::secretMission);
    t.Field("secretItem", &Mission::secretItem);
    t.Field("currentMission", &Mission::currentMission);
    t.Field("missionTitle", &Mission::missionTitle);
    t.Field("missionDescription", &Mission::missionDescription);
    t.Field("isComplete", &Mission::isComplete);
    // The described name differs from the member's name here, and again for damageType below, so
    // renaming the member must not change the string.
    t.Field("_Type", &Mission::type);
    t.Field("targetFloat", &Mission::targetFloat);
    t.Field("missionProgress", &Mission::missionProgress);
    t.Field("specificItem", &Mission::specificItem);
    t.Field("damageType", &Mission::damage);
    t.Field("isSpecificItem", &Mission::isSpecificItem);
    t.Field("EntityForDress", &Mission::EntityForDress);
    t.Field("isSpecificActivatingItem", &Mission::isSpecificActivatingItem);
    t.Field("specificActivatingItem", &Mission::specificActivatingItem);
    t.Field("toolMission", &Mission::toolMission);
    t.Field("syringeMission", &Mission::syringeMission);
    t.Field("syringeType", &Mission::syringeType);
    t.Field("toolType", &Mission::toolType);
    t.Field("otherType", &Mission::otherType);
}

// ---- the list --------------------------------------------------------------------------

namespace {
// Kept apart from the store because an empty list is a valid outcome: a failed read is not tried
// again at each call of Missions.
bool& Loaded()
{
    static bool loaded = false;
    return loaded;
}
// The store lives as long as the program, so flags and progress survive a scene change until
// ResetRunState clears them. Pointers into it, such as those from current(), do not survive
// another LoadMissions.
std::vector<Mission>& MissionStore()
{
    static std::vector<Mission> missions;
    return missions;
}
}  // namespace

void LoadMissions(const std::string& file)
{
    // Set before the read, so that a failure also counts as loaded.
    Loaded() = true;
    std::vector<Mission>& out = MissionStore();
    // Cleared before anything can fail, so an unreadable file leaves no missions of an earlier
    // load behind.
    out.clear();
    // A path with a leading slash is taken as it is; other names are looked up among the
    // resources.
    const std::string path = !file.empty() && file.front() == '/' ? file : Resources::FindFile(file);
    std::string text;
    if (path.empty() || !Files::ReadText(path, text)) {
        Log::Once(LogLevel::Error, "missions: \"" + file + "\" cannot be read; there are no missions");
        return;
    }
    std::vector<std::string> errors;
    ReadRecordArray(text, file, out, errors);
    for (const std::string& e : errors) Log::Once(LogLevel::Error, e);
}

std::vector<Mission>& Missions()
{
    // The first caller triggers the load, so no set-up call is needed before using the list.
    if (!Loaded()) LoadMissions();
    return MissionStore();
}

// ---- MissionPanel ----------------------------------------------------------------------

void MissionPanel::Update()
{
    const MissionManager* manager = MissionManager::Instance;
    const std::vector<Mission>& list = Missions();
    // An entry without a manager or with an index outside the list keeps its present look.
    if (!manager || mission < 0 || size_t(mission) >= list.size()) return;
    const bool done = list[size_t(mission)].isComplete;
    // With mission 2 current, entries 0 and 1 show as done, entry 2 shows no mark, and entries
    // from 3 on show as closed unless they are complete.
    const bool later = !done && mission > manager->currentIndex;
    // This runs every frame, so the object is switched only when its state really differs.
    if (CompletedMission && CompletedMission->activeSelf() != done) CompletedMission->SetActive(done);
    if (CloseMission && CloseMission->activeSelf() != later) CloseMission->SetActive(later);
}

void MissionPanel::Describe(TypeBuilder<MissionPanel>& t)
{
    t.Field("mission", &MissionPanel::mission);
    t.Field("NumberMission", &MissionPanel::NumberMission);
    t.Field("TitleMission", &MissionPanel::TitleMission);
    t.Field("DescriptionMission", &MissionPanel::DescriptionMission);
    t.Field("CloseMission", &MissionPanel::CloseMission);
    t.Field("CompletedMission", &MissionPanel::CompletedMission);
}

// ---- MissionManager --------------------------------------------------------------------

Mission* MissionManager::current()
{
    std::vector<Mission>& list = Missions();
    // An empty list gives nullptr, so callers have to check the result.
    if (currentIndex < 0 || size_t(currentIndex) >= list.size()) return nullptr;
    return &list[size_t(currentIndex)];
}

void MissionManager::Awake()
{
    // Published twice: under its own type for code that needs the manager, such as MissionPanel,
    // and as MissionHost for code that knows only the interface.
    Instance.Publish(this);
    MissionHost::currentMission.Publish(this);
}

void MissionManager::OnDestroy()
{
    // Mirrors Awake. Both entries have to go, or later lookups could reach a destroyed manager.
    Instance.Withdraw(this);
    MissionHost::currentMission.Withdraw(this);
}

// Clears the shared list and the inventory marks but leaves PlayerPrefs alone, so a caller that
// wants progress back at zero must also write the stored count.
void MissionManager::ResetRunState()
{
    for (Mission& m : Missions()) {
        m.isComplete = false;
        m.missionProgress = 0;
        m.currentMission = false;
        // Only missions with a secret item touch the inventory: the reward is closed again and the
        // mission's specific item loses its new mark.
        if (!m.secretItem.empty())
            if (Inventory* inv = Inventory::inventory)
                for (Item& item : inv->items) {
                    if (item.prefabName == m.secretItem) item.isClose = true;
                    if (item.prefabName == m.specificItem) item.isNew = false;
                }
    }
    completedMissions.clear();
    currentIndex = 0;
}

void MissionManager::Start()
{
    // Stays true until the first Update.
    isStart = true;
    // The very first run starts from no progress. (The reset is made in place:
    // reloading the scene here would throw away what the first frame placed.)
    if (!PlayerPrefs::HasKey(kFirstStartKey)) {
        PlayerPrefs::SetInt(kCompletedKey, 0);
        PlayerPrefs::SetInt(kFirstStartKey, 1);
    }
    // The list may still hold flags from the previous scene. UpdateInfo only sets completion and
    // does not clear it, so the reset has to come first.
    ResetRunState();
    // Built only when no popup was supplied, and before UpdateInfo, which writes into its labels.
    if (!missionPopupAnim) BuildInterface();
    // This first call is needed for its completion flags, which the loop below reads.
    UpdateInfo();
    // The stored count marks the first missions complete: go straight to the first open one.
    const int n = int(Missions().size());
    // With a stored count of 3 and ten missions, indexes 0 to 2 are passed and 3 becomes current.
    // The bound keeps the index on the last entry even if that one is complete.
    while (currentIndex + 1 < n && Missions()[size_t(currentIndex)].isComplete) {
        completedMissions.push_back(currentIndex);
        Missions()[size_t(currentIndex)].currentMission = false;
        ++currentIndex;
    }
    // Called again because the labels still show mission 0 and a counter of 0.
    UpdateInfo();

    // The list: one entry a mission.
    if (GameObject* templ = missionPanel.Get()) {
        // Without a content window the copies go beside the template.
        Transform* parent = missionsContentWindow ? missionsContentWindow.Get() : templ->transform().parent();
        missionNumberForeach = 1;
        for (size_t i = 0; i < Missions().size(); ++i) {
            const Mission& m = Missions()[i];
            GameObject* go = Instantiate(templ, parent);
            go->name = "Mission" + std::to_string(i + 1);
            // The copy is switched on explicitly, in case the template is inactive.
            go->SetActive(true);
            auto* entry = go->GetComponent<MissionPanel>();
            if (!entry) continue;
            entry->mission = int(i);
            if (entry->NumberMission) entry->NumberMission->SetText("#" + std::to_string(missionNumberForeach++));
            if (entry->TitleMission) ShowKeyOrText(*entry->TitleMission, m.TitleKey(), m.missionTitle);
            if (entry->DescriptionMission) ShowKeyOrText(*entry->DescriptionMission, m.DescriptionKey(), m.missionDescription);
        }
        // The template has served its purpose once the copies exist; left in place it would show
        // as an extra entry.
        Destroy(templ);
        missionPanel.Reset();
    }
    // Both values start equal, so the first Update sees no change and does not redraw needlessly.
    if (Mission* m = current()) currentProgress = newProgress = m->missionProgress;
}

void MissionManager::UpdateInfo()
{
    std::vector<Mission>& list = Missions();
    if (PlayerPrefs::HasKey(kCompletedKey)) {
        completedMissionsCount = PlayerPrefs::GetInt(kCompletedKey);
        // Completion is stored as a count, which works because missions are finished in list
        // order. The size check covers a stored count larger than the list.
        for (int i = 0; i < completedMissionsCount && size_t(i) < list.size(); ++i) list[size_t(i)].isComplete = true;
    }
    // The closing entry is not counted: 41 entries show as 40 tasks. The lower bound keeps an
    // empty list at 0 instead of -1.
    missionsCount = std::max(0, int(list.size()) - 1);
    Mission* m = current();
    if (!m) return;
    m->currentMission = true;
    auto write = [](Text* text, const std::string& key, const std::string& plain) {
        if (text) ShowKeyOrText(*text, key, plain);
    };
    write(currentMissionTitle.Get(), m->TitleKey(), m->missionTitle);
    write(currentMissionDescription.Get(), m->DescriptionKey(), m->missionDescription);
    // The counter uses this run's list of passed missions and not the stored count, so that list
    // must be up to date before the call.
    const std::string counter = std::to_string(int(completedMissions.size())) + "/" + std::to_string(missionsCount);
    for (const Ref<Text>& t : missionsCountText)
        if (t) t->SetText(counter);
    // For a mission without a specific item the box is hidden, which also hides the previous
    // mission's text.
    if (missionSpecificItem) missionSpecificItem->SetActive(m->isSpecificItem);
    if (SpecificItemText && m->isSpecificItem) SpecificItemText->SetText(m->specificItem);
    UpdateSliderProgress();
}

void MissionManager::UpdateSliderProgress()
{
    Mission* m = current();
    if (!m) return;
    percent = m->Percent();
    // Rounds to the nearest whole number, with halves going to the even one in the default mode: 1
    // of 8 is 12.5 and shows 12%.
    if (progressPercentText) progressPercentText->SetText(std::to_string(int(std::nearbyint(percent))) + "%");
    if (Slider* s = missionProgressSlider.Get()) {
        // The range is set before the value, so that the value is not judged against the previous
        // mission's range.
        s->SetRange(0, m->otherType == kSpeedometer ? 100 : m->targetFloat);
        s->SetValueWithoutNotify(m->missionProgress);
    }
}

void MissionManager::Report(MissionEvent event, const std::string& name, float amount, const std::string& other)
{
    // Only the current mission hears the report; nothing is saved up for later ones. The result
    // can be dropped because Update detects the progress by comparison.
    if (Mission* m = current()) m->Apply(event, name, amount, other);
}

bool MissionManager::Hears(MissionEvent event)
{
    const Mission* m = current();
    return m && m->Hears(event);
}

void MissionManager::Update()
{
    isStart = false;
    Mission* m = current();
    if (!m) return;
    newProgress = m->missionProgress;
    // Several reports between two updates cause a single redraw.
    if (newProgress != currentProgress) {
        UpdateSliderProgress();
        currentProgress = newProgress;
    }
    // The switch happens here and not inside Report, so the current mission does not change while
    // a report is being handled. The closing mission can stay complete, since NextMission then
    // returns at once.
    if (m->isComplete) NextMission();
}

void MissionManager::NextMission()
{
    const int n = int(Missions().size());
    // The closing mission of the list stays current.
    if (currentIndex + 1 >= n) return;
    // The finished index is recorded and its flag cleared before currentIndex moves on, as
    // current() depends on that index.
    completedMissions.push_back(currentIndex);
    if (Mission* m = current()) m->currentMission = false;
    ++currentIndex;
    completedMissionsCount = int(completedMissions.size());
    // Must be stored before UpdateInfo, which reads the count back from PlayerPrefs and would
    // otherwise restore the old one.
    PlayerPrefs::SetInt(kCompletedKey, completedMissionsCount);
    UpdateInfo();
    // Takes over the new mission's progress, so that Update does not mistake the change of mission
    // for a change of progress.
    if (Mission* m = current()) currentProgress = newProgress = m->missionProgress;
    Log::Info("Task complete: " + std::to_string(completedMissionsCount) + "/" + std::to_string(missionsCount));
    if (missionCompleteAnim) {
        missionCompleteAnim->SetActive(true);
        StartRoutine(HideCompleteLater());
    }
    // With the popup open the player already sees the new task. With it closed, the notice stays
    // up until the popup is next opened.
    if (missionPopupAnim && !missionPopupAnim->activeSelf()) {
        isNewMissionCheck = false;
        if (missionNewAnim) missionNewAnim->SetActive(true);
    }
}

Routine MissionManager::HideCompleteLater()
{
    co_await WaitForSeconds(kCompleteShownSeconds);
    // The reference is tested again because the object may have gone during the wait.
    if (missionCompleteAnim) missionCompleteAnim->SetActive(false);
}

Routine MissionManager::HideNewLater()
{
    co_await WaitForSeconds(kNewHiddenAfterSeconds);
    if (missionNewAnim) missionNewAnim->SetActive(false);
}

// Toggles the popup, using its active state as the record of whether it is open.
void MissionManager::missionPopup()
{
    if (!missionPopupAnim) return;
    if (missionPopupAnim->activeSelf()) {
        missionPopupAnim->SetActive(false);
        return;
    }
    missionPopupAnim->SetActive(true);
    // Brings the bar and the percentage up to date at the moment they become visible.
    UpdateSliderProgress();
    // The first opening after a new mission counts as having seen it; further openings do not
    // start the timer again.
    if (!isNewMissionCheck) {
        isNewMissionCheck = true;
        StartRoutine(HideNewLater());
    }
}

void MissionManager::ResetMissionProgress()
{
    DialogueSystem* dialogue = DialogueSystem::controller;
    if (!dialogue) {
        // With no dialogue available the reset goes ahead without a question.
        ResetConfirmed();
        return;
    }
    if (blockPanel) blockPanel->SetActive(true);
    // The dialogue is shared, so handlers left by its previous user have to go before new ones are
    // added, or the apply button would run them too.
    dialogue->ClearListeners();
    dialogue->CallConfirmDialogueWindow("Do you really want to reset tasks progress?", true);
    // The listeners hold a Ref and not a bare pointer, because the manager may be destroyed while
    // the dialogue is open; the Ref then tests false.
    Ref<MissionManager> self = this;
    if (dialogue->applyButton)
        dialogue->applyButton->onClick.AddListener([self] {
            if (self) self->ResetConfirmed();
        });
    if (dialogue->closeButton)
        dialogue->closeButton->onClick.AddListener([self] {
            // Only declining has to lift the panel; after a confirmed reset the scene reload
            // replaces the interface.
            if (self && self->blockPanel) self->blockPanel->SetActive(false);
        });
}

void MissionManager::ResetConfirmed()
{
    ResetRunState();
    // Written before UpdateInfo, which would otherwise mark the missions complete again from the
    // old count.
    PlayerPrefs::SetInt(kCompletedKey, 0);
    UpdateInfo();
    // The reload runs Start again, which rebuilds the interface and its list from the cleared
    // state.
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

void MissionManager::CompleteAllMissions()
{
    if (currentIndex + 1 != missionsCount) {
        // Stores each mission but the closing one as done: for 41 entries it stores 40, and after
        // the reload Start walks on to index 40.
        PlayerPrefs::SetInt(kCompletedKey, missionsCount);
        UpdateInfo();
        SceneManager::LoadScene(SceneManager::GetActiveSceneName());
    }
    Log::Info("All Mission Complete");
}

void MissionManager::AddToWorldScene()
{
    WorldController* world = WorldController::Instance;
    // This runs after every scene load, so it has to turn away scenes without a world, the main
    // menu and game types other than the sandbox.
    if (!world || world->worldType == WorldType::MainMenu || world->gameType != GameType::Sandbox) return;
    // The item editor runs as a sandbox world, but its tasks are the sandbox's, not its own.
    if (FindObjectOfType<ItemCreator>(true)) return;
    // A missing setting reads as 1, so missions are on by default.
    if (PlayerPrefs::GetInt("Enable Missions", 1) == 0) return;
    // An existing manager is kept, so repeated calls add no second one. The new one has no popup
    // assigned, and its Start therefore builds the interface.
    if (!FindObjectOfType<MissionManager>(true)) GameObject::Create("Missions")->AddComponent<MissionManager>();
}

// Creates the whole interface in code and stores its parts in the same references that UpdateInfo,
// NextMission and the popup use. It leaves the labels empty, so UpdateInfo has to follow.
void MissionManager::BuildInterface()
{
    using UiFactory::KeyedButton;
    using UiFactory::KeyedLabel;
    using UiFactory::Label;
    using UiFactory::Panel;
    GameObject* canvas = UiFactory::Canvas("MissionsUI", 5);
    // The HUD's third element group: the HUD settings show and hide it with the others.
    if (UIManager* ui = UIManager::Instance.Get()) {
        // The list is grown before index 3 is used, and a slot that is already filled is left
        // alone.
        if (ui->elements.size() < 4) ui->elements.resize(4);
        if (!ui->elements[3]) ui->elements[3] = canvas;
    }
    Ref<MissionManager> self = this;

    plinthar::Button* toggle = KeyedButton(canvas, "TasksButton", "Tasks", {1, 0.5f}, {-70, 0}, {120, UiStyle::controlHeight});
    toggle->onClick.AddListener([self] {
        if (self) self->missionPopup();
    });
    GameObject* counterOnButton = Label(canvas, "TasksCount", "", {1, 0.5f}, {-70, -40}, {120, 28}, 18);
    counterOnButton->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;  // under the middle of the button
    // The counter appears twice, here and in the popup; UpdateInfo writes the same text to both.
    missionsCountText.push_back(counterOnButton->GetComponent<Text>());

    GameObject* popup = Panel(canvas, "MissionPanel", {1, 0.5f}, {-290, 0}, {420, 420});
    Text* header = KeyedLabel(popup, "Header", "Tasks", {0.5f, 1}, {0, -26}, {380, 34}, UiStyle::titleSize);
    header->bold = true;
    header->alignment = TextAnchor::MiddleCenter;  // a window's title sits over its middle
    currentMissionTitle = KeyedLabel(popup, "Title", "", {0.5f, 1}, {0, -70}, {380, 30});
    currentMissionTitle->bold = true;
    currentMissionDescription = KeyedLabel(popup, "Description", "", {0.5f, 1}, {0, -118}, {380, 56}, 18);
    GameObject* slider = UiFactory::Slider(popup, "Progress", {0.5f, 1}, {-30, -166}, {300, 28});
    missionProgressSlider = slider->GetComponent<plinthar::Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    if (missionProgressSlider) missionProgressSlider->interactable = false;
    progressPercentText = Label(popup, "Percent", "0%", {0.5f, 1}, {160, -166}, {70, 28})->GetComponent<Text>();
    missionsCountText.push_back(Label(popup, "Count", "", {0.5f, 1}, {0, -200}, {380, 26}, 18)->GetComponent<Text>());
    GameObject* specific = Panel(popup, "SpecificItem", {0.5f, 1}, {0, -232}, {380, 30});
    SpecificItemText = Label(specific, "Item", "", {0.5f, 0.5f}, {0, 0}, {360, 26}, 18)->GetComponent<Text>();
    missionSpecificItem = specific;

    GameObject* list = UiFactory::ScrollView(popup, "List", {0.5f, 0}, {0, 74}, {380, 116});
    missionsContentWindow = &UiFactory::ScrollContent(list)->transform();
    // This entry is the template: Start copies it once for each mission and then destroys it.
    GameObject* entry = Panel(&missionsContentWindow->gameObject(), "MissionEntry", {0.5f, 1}, {0, 0}, {360, 52});
    auto* panel = entry->AddComponent<MissionPanel>();
    panel->NumberMission = Label(entry, "Number", "", {0, 0.5f}, {8, 0}, {50, 26}, 18)->GetComponent<Text>();
    panel->TitleMission = KeyedLabel(entry, "Title", "", {0, 0.5f}, {60, 11}, {260, 24}, 18);
    panel->DescriptionMission = KeyedLabel(entry, "Description", "", {0, 0.5f}, {60, -12}, {260, 22}, 13);
    panel->DescriptionMission->minFontSize = 9;
    panel->DescriptionMission->fitHeight = true;
    // The two marks share one place. MissionPanel::Update shows at most one of them, since a
    // completed mission does not count as closed.
    panel->CompletedMission = Label(entry, "Done", "+", {1, 0.5f}, {-6, 0}, {30, 30});
    panel->CloseMission = Label(entry, "Locked", "-", {1, 0.5f}, {-6, 0}, {30, 30});
    missionPanel = entry;

    plinthar::Button* reset = KeyedButton(popup, "Reset", "Reset tasks", {0.5f, 0}, {0, 32}, {220, 40});
    reset->onClick.AddListener([self] {
        if (self) self->ResetMissionProgress();
    });
    // Starts closed, so the first missionPopup call opens it.
    popup->SetActive(false);
    missionPopupAnim = popup;

    GameObject* complete = Panel(canvas, "MissionComplete", {0.5f, 1}, {0, -140}, {360, 60});
    Text* completeText = KeyedLabel(complete, "Text", "Task complete!", {0.5f, 0.5f}, {0, 0}, {340, 40}, UiStyle::titleSize);
    completeText->bold = true;
    completeText->alignment = TextAnchor::MiddleCenter;
    complete->SetActive(false);
    missionCompleteAnim = complete;

    GameObject* fresh = Panel(canvas, "MissionNew", {1, 0.5f}, {-70, 50}, {120, 34});
    KeyedLabel(fresh, "Text", "New task", {0.5f, 0.5f}, {0, 0}, {110, 28}, 18)->alignment = TextAnchor::MiddleCenter;
    fresh->SetActive(false);
    missionNewAnim = fresh;

    // Covers the interface while the reset question is open.
    GameObject* block = Panel(canvas, "Block", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    if (auto* img = block->GetComponent<Image>()) img->color = UiStyle::shade;
    block->SetActive(false);
    blockPanel = block;
}

void MissionManager::Describe(TypeBuilder<MissionManager>& t)
{
    t.Field("blockPanel", &MissionManager::blockPanel);
    // If scene data fills this reference, Start skips BuildInterface and the other parts stay as
    // the data left them.
    t.Field("missionPopupAnim", &MissionManager::missionPopupAnim);
    t.Field("missionCompleteAnim", &MissionManager::missionCompleteAnim);
    t.Field("missionNewAnim", &MissionManager::missionNewAnim);
    t.Field("missionSpecificItem", &MissionManager::missionSpecificItem);
    t.Field("missionProgressSlider", &MissionManager::missionProgressSlider);
    t.Field("progressPercentText", &MissionManager::progressPercentText);
    t.Field("currentMissionTitle", &MissionManager::currentMissionTitle);
    t.Field("currentMissionDescription", &MissionManager::currentMissionDescription);
    t.Field("missionsCount", &MissionManager::missionsCount);
    t.Field("currentIndex", &MissionManager::currentIndex);
    t.Field("percent", &MissionManager::percent);
    t.Field("isNewMissionCheck", &MissionManager::isNewMissionCheck);
    t.Operation("missionPopup", &MissionManager::missionPopup);
    t.Operation("ResetMissionProgress", &MissionManager::ResetMissionProgress);
    t.Operation("ResetConfirmed", &MissionManager::ResetConfirmed);
    t.Operation("CompleteAllMissions", &MissionManager::CompleteAllMissions);
    t.Operation("NextMission", &MissionManager::NextMission);
    t.Operation("UpdateInfo", &MissionManager::UpdateInfo);
    t.Operation("UpdateSliderProgress", &MissionManager::UpdateSliderProgress);
}

void RegisterMissionTypes()
{
    // The strings are the names by which the values are known outside the code, so renaming an
    // enumerator must leave its string alone. The enum's registered name matches the _Type field
    // of Mission.
    Registry::RegisterEnum<MissionType>("_Type", {{"damageEntity", MissionType::damageEntity},
                                                  {"reachHeight", MissionType::reachHeight},
                                                  {"instantiate", MissionType::instantiate},
                                                  {"destruction", MissionType::destruction},
                                                  {"save", MissionType::save},
                                                  {"missionCompleting", MissionType::missionCompleting},
                                                  {"FireExtinguishing", MissionType::FireExtinguishing},
                                                  {"Activate", MissionType::Activate},
                                                  {"Explosive", MissionType::Explosive},
                                                  {"dress", MissionType::dress},
                                                  {"strangeStar", MissionType::strangeStar},
                                                  {"end", MissionType::end},
                                                  {"reachValue", MissionType::reachValue}});
    Registry::RegisterEnum<damageType>("damageType", {{"physDamage", damageType::physDamage}, {"fireDamage", damageType::fireDamage}});
    Registry::RegisterEnum<activateType>("activateType", {{"button", activateType::button},
                                                         {"numericTimer", activateType::numericTimer},
                                                         {"graphicTimer", activateType::graphicTimer}});
    Registry::RegisterEnum<SyringeMission>("SyringeMission", {{"heal", SyringeMission::heal}});
    Registry::RegisterEnum<ToolType>("ToolType", {{"fixedPin", ToolType::fixedPin}, {"fixedCable", ToolType::fixedCable}});
    Registry::Register<Mission>("Mission");
    Registry::Register<MissionPanel>("MissionPanel");
    Registry::Register<MissionManager>("MissionManager");
}

}  // namespace plinthar
