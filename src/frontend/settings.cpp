/*
 * Turns the player's choices into stored preferences and into changes to sound, screen, physics
 * and HUD. BuildSettingsPanel creates the controls and ties their change events to the Set
 * methods, which write a preference and, where something live depends on it, pass the value on.
 * Start goes the other way: it fills controls from stored values or live state, without raising
 * those events. ApplyStored is static and needs no panel, so stored sound, decal, post-processing
 * and scale values can take effect in a scene that has none.
 */
#include "frontend/settings.h"

#include <algorithm>
#include <cmath>

#include "catalogue/inventory.h"
#include "core/dialogs/hint_handler.h"
#include "core/hud/ui_manager.h"
#include "core/world/decal_controller.h"
#include "core/world/physical_object.h"
#include "frontend/diagnostics.h"
#include "frontend/localization.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/render_system.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// Flags are kept as the integers 1 and 0. The readers in this code compare with 1, so any other
// stored number counts as off.
void StoreFlag(const char* key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }

}  // namespace

// The preference key doubles as the mixer's parameter name. The linear slider value becomes
// decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.0001 gives -80 dB. The lower bound keeps zero out
// of log10, which would return minus infinity. Without a mixer the call does nothing.
void Settings::ApplyVolume(const char* parameter, float linear)
{
    if (auto mixer = AudioMixer::Main()) mixer->SetFloat(parameter, 20 * std::log10(std::max(linear, kMinVolume)));
}

void Settings::ApplyStored()
{
    for (const char* key : {kMusic, kEffects, kAmbient}) {
        // Once written here, the key also passes the HasKey test in Start, so the slider there
        // shows the same full volume.
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, 1);
        ApplyVolume(key, PlayerPrefs::GetFloat(key, 1));
    }
    if (!PlayerPrefs::HasKey(kDebrisLimit)) PlayerPrefs::SetInt(kDebrisLimit, 0);
    DecalController::robotLimit = PlayerPrefs::GetInt(kDebrisLimit) == 1;
    // Post-processing and interface scale are touched only after a choice was stored; until then
    // the renderer and the canvas keep the state they already have.
    if (PlayerPrefs::HasKey(kPostProcessing)) RenderSystem::SetPostProcessing(PlayerPrefs::GetInt(kPostProcessing) == 1);
    if (PlayerPrefs::HasKey(kUiScale)) Canvas::SetUiScale(ClampUiScale(PlayerPrefs::GetFloat(kUiScale, 1)));
}

// Limits the scale to 0.75 to 2, so 3 becomes 2 and 0.1 becomes 0.75. The finite test has to come
// first because std::clamp hands NaN back unchanged; an infinite value also gives 1, not the
// nearest limit.
float Settings::ClampUiScale(float s) { return std::isfinite(s) ? std::clamp(s, kMinUiScale, kMaxUiScale) : 1.f; }

void Settings::SetUiScale(float s)
{
    // Clamping before the write keeps the stored scale and the one on the canvas equal.
    s = ClampUiScale(s);
    PlayerPrefs::SetFloat(kUiScale, s);
    Canvas::SetUiScale(s);
}

void Settings::SetShowFps(bool on)
{
    PlayerPrefs::SetInt(kShowFps, on ? 1 : 0);
    // The readout is recognised by its canvas name alone, so the name must match the one the
    // overlay is created with. Old readouts go in both cases, which keeps a second switch-on from
    // adding to them.
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->gameObject().name == "Frame Rate") Destroy(&c->gameObject());
    if (on) AddFrameRateOverlay();
}

int Settings::StartLanguage()
{
    // A stored number other than 1 reads as English, so the result is a valid index into the
    // two-entry language list whatever the preference holds.
    if (PlayerPrefs::HasKey(kLanguage)) return PlayerPrefs::GetInt(kLanguage) == 1 ? 1 : 0;
    const std::string system = Application::systemLanguage();
    return system == "ru" || system == "uk" ? 1 : 0;
}

// Fills the controls through the WithoutNotify setters. With the notifying ones, opening the
// screen would run the Set methods and store values the player never chose.
void Settings::Start()
{
    currentRefreshRate = Application::currentScreenMode().refreshRate;
    // The dropdown's index is used directly as an index into this vector, so modes without a real
    // size are dropped here, before the names are made. Filtering later would shift the two lists
    // against each other.
    resolutions.clear();
    for (const ScreenMode& mode : Application::screenModes())
        if (mode.width > 0 && mode.height > 0) resolutions.push_back(mode);
    // SetResolution ignores every call until this is set.
    modesRead = true;
    if (resolutionDropdown) {
        resolutionDropdown->ClearOptions();
        std::vector<std::string> names;
        // A display that does not say its refresh rate gets none shown, not "0Hz".
        for (const ScreenMode& mode : resolutions)
            names.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height) +
                            (mode.refreshRate > 0 ? " " + std::to_string(mode.refreshRate) + "Hz" : ""));
        resolutionDropdown->AddOptions(names);
        // The stored number is a position in the list just built; with nothing stored the first
        // mode is shown.
        resolutionDropdown->SetValueWithoutNotify(PlayerPrefs::GetInt(kResolution, 0));
        resolutionDropdown->RefreshShownValue();
        // Without a display there is nothing to choose from.
        resolutionDropdown->SetInteractable(!resolutions.empty());
    }
    const int lang = StartLanguage();
    if (language) language->SetValueWithoutNotify(lang);
    // The second argument is true only for a language the player has stored. One derived from the
    // system goes through the one-argument call.
    if (PlayerPrefs::HasKey(kLanguage)) LangsList::SetLanguage(lang, true);
    else LangsList::SetLanguage(lang);

    // The table holds pointers to the Ref members, so the loop works on the members themselves,
    // and one body serves all three volumes.
    const std::pair<const char*, Ref<Slider>*> volumes[] = {{kMusic, &musicSlider}, {kEffects, &effectsSlider},
                                                           {kAmbient, &ambientSlider}};
    for (const auto& [key, slider] : volumes) {
        if (!PlayerPrefs::HasKey(key)) continue;
        const float v = PlayerPrefs::GetFloat(key);
        // A missing slider skips only the display; the volume below is still applied.
        if (*slider) (*slider)->SetValueWithoutNotify(v);
        ApplyVolume(key, v);
    }
    // Without a choice yet the catalogue drags, and the list says so.
    if (spawnModeType) spawnModeType->SetValueWithoutNotify(PlayerPrefs::GetInt(kSpawnMode, 1) == 0 ? 0 : 1);
    // With no stored choice the list keeps the entry the builder selected.
    if (collisionDetectionType && PlayerPrefs::HasKey(kCollision))
        collisionDetectionType->SetValueWithoutNotify(PlayerPrefs::GetInt(kCollision));

    if (!PlayerPrefs::HasKey(kDebrisLimit)) PlayerPrefs::SetInt(kDebrisLimit, 0);
    const bool limit = PlayerPrefs::GetInt(kDebrisLimit) == 1;
    DecalController::robotLimit = limit;
    // Entries are addressed by position, and the size tests allow for a list shorter than the ten
    // toggles BuildSettingsPanel adds.
    if (toggles.size() > 5 && toggles[5]) toggles[5]->SetIsOnWithoutNotify(limit);

    // A stored choice drives both the toggle and the renderer. Without one the direction reverses:
    // the toggle copies the renderer's current state and nothing is stored.
    if (PlayerPrefs::HasKey(kPostProcessing)) {
        const bool pp = PlayerPrefs::GetInt(kPostProcessing) == 1;
        if (toggles.size() > 7 && toggles[7]) toggles[7]->SetIsOnWithoutNotify(pp);
        RenderSystem::SetPostProcessing(pp);
    } else if (toggles.size() > 7 && toggles[7]) {
        toggles[7]->SetIsOnWithoutNotify(RenderSystem::postProcessing());
    }
    // The default amount is written only when the slider is really on show, so a hidden slider
    // leaves the preference untouched.
    if (bloodSlider && bloodSlider->gameObject().activeInHierarchy()) {
        if (!PlayerPrefs::HasKey(kBloodCount)) PlayerPrefs::SetFloat(kBloodCount, kDefaultBloodCount);
        bloodSlider->SetValueWithoutNotify(PlayerPrefs::GetFloat(kBloodCount, kDefaultBloodCount));
    }
    // This shows the window's actual state, not the stored flag, since the two can differ.
    if (fullscreenToggle) fullscreenToggle->SetIsOnWithoutNotify(Application::fullScreen());
    if (uiScaleSlider) uiScaleSlider->SetValueWithoutNotify(Canvas::UiScale());
    if (toggles.size() > 1 && toggles[1]) toggles[1]->SetIsOnWithoutNotify(HintHandler::hintEnabled);
}

void Settings::SetMusicVolume(float v)
{
    // The linear slider value is stored, not the decibels, so Start can put it back on the slider
    // as it is. The other two volumes work the same way.
    PlayerPrefs::SetFloat(kMusic, v);
    ApplyVolume(kMusic, v);
}

void Settings::SetEffectsVolume(float v)
{
    PlayerPrefs::SetFloat(kEffects, v);
    ApplyVolume(kEffects, v);
}

void Settings::SetAmbientVolume(float v)
{
    PlayerPrefs::SetFloat(kAmbient, v);
    ApplyVolume(kAmbient, v);
}

void Settings::SetLanguage()
{
    if (!language) return;
    // The list's order is the stored meaning: 0 is English and 1 is Russian, as in StartLanguage.
    PlayerPrefs::SetInt(kLanguage, language->value);
    LangsList::SetLanguage(language->value, true);
}

void Settings::SetCollisionDetection()
{
    if (!collisionDetectionType) return;
    const int index = collisionDetectionType->value;
    PlayerPrefs::SetInt(kCollision, index);
    // Index 0 is Continuous and any other index Discrete, which must match the order of the
    // dropdown's options.
    const auto mode = index == 0 ? CollisionDetectionMode2D::Continuous : CollisionDetectionMode2D::Discrete;
    // Only objects found at this moment are changed, and bodies already in the wanted mode are
    // left alone.
    for (PhysicalObject* p : FindObjectsOfType<PhysicalObject>())
        if (p->rb && p->rb->collisionDetectionMode != mode) p->rb->SetCollisionDetectionMode(mode);
}

void Settings::SetInventoryMode()
{
    if (!spawnModeType) return;
    PlayerPrefs::SetInt(kSpawnMode, spawnModeType->value);
    // Without a live inventory only the preference changes.
    if (Inventory* inv = Inventory::inventory) inv->ChangeMode(spawnModeType->value);
}

void Settings::SetFullScreen(bool on)
{
    StoreFlag(kFullScreen, on);
    Application::SetFullScreen(on);
}

void Settings::SetResolution(int index)
{
    // With three modes, 0 to 2 pass while -1 and 3 return before anything is stored. The sign is
    // tested before the cast to size_t below, which would turn -1 into a huge index.
    if (!modesRead || index < 0 || index >= int(resolutions.size())) return;
    const ScreenMode& mode = resolutions[size_t(index)];
    // The index has a meaning only against the current display's mode list; width and height
    // describe the size by themselves.
    PlayerPrefs::SetInt(kResolution, index);
    PlayerPrefs::SetInt(kWidth, mode.width);
    PlayerPrefs::SetInt(kHeight, mode.height);
    Application::SetResolution(mode.width, mode.height, Application::fullScreen());
}

void Settings::SetHint(bool on)
{
    StoreFlag(kHints, on);
    HintHandler::hintEnabled = on;
    if (!on)
        if (HintHandler* h = HintHandler::Instance) h->CloseHint();
}

void Settings::SetPP(bool on)
{
    StoreFlag(kPostProcessing, on);
    RenderSystem::SetPostProcessing(on);
}

// Only stores the choice; no live object is told from here.
void Settings::SetCameraSmooth(bool on) { StoreFlag(kCameraSmooth, on); }

void Settings::SetTimeControl(bool on)
{
    StoreFlag(kTimeControl, on);
    // The HUD groups are addressed by number: 1 for tools, 2 for time control and 3 for missions.
    // When no UIManager exists, only the preference is written.
    if (UIManager* ui = UIManager::Instance) ui->EnableElement(2, on);
}

void Settings::SetTools(bool on)
{
    StoreFlag(kTools, on);
    if (UIManager* ui = UIManager::Instance) ui->EnableElement(1, on);
}

void Settings::SetMissions(bool on)
{
    StoreFlag(kMissions, on);
    if (UIManager* ui = UIManager::Instance) ui->EnableElement(3, on);
}

void Settings::SetUI(bool on)
{
    StoreFlag(kAllUi, on);
    if (UIManager* ui = UIManager::Instance) ui->EnableAllElements(on);
}

void Settings::RobotBloodLimit(bool on)
{
    StoreFlag(kDebrisLimit, on);
    DecalController::robotLimit = on;
}

void Settings::Describe(TypeBuilder<Settings>& t)
{
    // The registered names are plain strings, so renaming a member in C++ does not rename it here.
    t.Field("musicSlider", &Settings::musicSlider);
    t.Field("effectsSlider", &Settings::effectsSlider);
    t.Field("ambientSlider", &Settings::ambientSlider);
    t.Field("bloodSlider", &Settings::bloodSlider);
    t.Field("uiScaleSlider", &Settings::uiScaleSlider);
    t.Field("collisionDetectionType", &Settings::collisionDetectionType);
    t.Field("resolutionDropdown", &Settings::resolutionDropdown);
    t.Field("language", &Settings::language);
    t.Field("spawnModeType", &Settings::spawnModeType);
    t.Field("fullscreenToggle", &Settings::fullscreenToggle);
    t.Field("currentRefreshRate", &Settings::currentRefreshRate);
    t.Operation("SetLanguage", &Settings::SetLanguage);
    t.Operation("SetCollisionDetection", &Settings::SetCollisionDetection);
    t.Operation("SetInventoryMode", &Settings::SetInventoryMode);
}

// ---- the panel -------------------------------------------------------------------------------

Settings* BuildSettingsPanel(GameObject* panel)
{
    auto* s = panel->AddComponent<Settings>();
    // The listeners below copy this Ref and test it before each call, so an event that arrives
    // when the component is gone does nothing.
    Ref<Settings> self = s;
    // Rows run down from the panel's top edge in steps of 52: -92, -144, -196 and so on. Sliders
    // and dropdowns fill the left column, toggles the right.
    constexpr float kRow = 52, kTop = -92, kLeftX = -222, kRightX = 222, kWidth = 400;

    // A label sits 100 left of its column's x and its control 100 right. Both are 196 wide, so the
    // 200 between them leaves a gap of 4.
    auto label = [&](const char* name, const char* key, float x, float y) {
        GameObject* go = UiFactory::Label(panel, std::string(name) + "Label", key, {0.5f, 1}, {x - 100, y}, {196, 40}, 20);
        if (Text* t = go->GetComponent<Text>()) {
            t->SetKey(key);
            t->raycastTarget = false;
            t->wrap = false;
            t->minFontSize = 13;
        }
    };
    auto slider = [&](const char* name, const char* key, float y, float min, float max, void (Settings::*set)(float)) {
        label(name, key, kLeftX, y);
        GameObject* go = UiFactory::Slider(panel, name, {0.5f, 1}, {kLeftX + 100, y}, {196, 36}, min, max);
        Slider* sl = go->GetComponent<Slider>();
        // The starting value is set silently and before the listener is attached, so building the
        // panel stores nothing. The blood slider passes a null setter and attaches its own
        // listener.
        sl->SetValueWithoutNotify(max);
        if (set) sl->onValueChanged.AddListener([self, set](float v) { if (self) ((*self).*set)(v); });
        return Ref<Slider>(sl);
    };
    auto dropdown = [&](const char* name, const char* key, float y, std::vector<std::string> options) {
        label(name, key, kLeftX, y);
        GameObject* go = UiFactory::Dropdown(panel, name, options, {0.5f, 1}, {kLeftX + 100, y}, {196, 44});
        Dropdown* dd = go->GetComponent<Dropdown>();
        // A long choice ("1920x1080 144Hz", a translated mode) shrinks onto its one line.
        if (Text* caption = dd->captionText.Get()) {
            caption->wrap = false;
            caption->minFontSize = 13;
        }
        return Ref<Dropdown>(dd);
    };
    auto toggle = [&](const char* name, const char* key, float y, void (Settings::*set)(bool)) {
        GameObject* go = UiFactory::Toggle(panel, name, key, {0.5f, 1}, {kRightX, y}, {kWidth, 44});
        if (Text* t = go->GetComponentInChildren<Text>(true)) t->SetKey(key);
        Toggle* tg = go->GetComponent<Toggle>();
        tg->SetIsOnWithoutNotify(true);
        tg->onValueChanged.AddListener([self, set](bool on) { if (self) ((*self).*set)(on); });
        return Ref<Toggle>(tg);
    };

    float y = kTop;
    // Each later call lowers y inside its argument list, so the order of these statements is the
    // order of the rows.
    s->musicSlider = slider("Music", "Music", y, Settings::kMinVolume, 1, &Settings::SetMusicVolume);
    s->effectsSlider = slider("Effects", "Effects", y -= kRow, Settings::kMinVolume, 1, &Settings::SetEffectsVolume);
    s->ambientSlider = slider("Ambient", "Ambient", y -= kRow, Settings::kMinVolume, 1, &Settings::SetAmbientVolume);
    s->bloodSlider = slider("Blood", "Blood", y -= kRow, 0, 10, nullptr);
    s->bloodSlider->wholeNumbers = true;
    // The blood amount is stored as the player moves its slider.
    s->bloodSlider->onValueChanged.AddListener([](float v) { PlayerPrefs::SetFloat(Settings::kBloodCount, v); });
    s->uiScaleSlider = slider("UiScale", "Interface scale", y -= kRow, Settings::kMinUiScale, Settings::kMaxUiScale, &Settings::SetUiScale);
    s->uiScaleSlider->SetValueWithoutNotify(Canvas::UiScale());
    s->language = dropdown("Language", "Language", y -= kRow, {"English", "Русский"});
    s->language->onValueChanged.AddListener([self](int) { if (self) self->SetLanguage(); });
    // The list starts empty; Start fills it once the display's modes are read.
    s->resolutionDropdown = dropdown("Resolution", "Resolution", y -= kRow, {});
    s->resolutionDropdown->onValueChanged.AddListener([self](int i) { if (self) self->SetResolution(i); });
    s->collisionDetectionType = dropdown("Collision", "Collisions", y -= kRow, {"Continuous", "Discrete"});
    s->collisionDetectionType->translateOptions = true;
    s->collisionDetectionType->SetValueWithoutNotify(1);  // new bodies start discrete
    s->collisionDetectionType->onValueChanged.AddListener([self](int) { if (self) self->SetCollisionDetection(); });
    // Index 0 is tap and 1 is drag; SetInventoryMode stores that index and hands it to the
    // inventory unchanged.
    s->spawnModeType = dropdown("SpawnMode", "Spawn mode", y -= kRow, {"Tap to place", "Drag to place"});
    s->spawnModeType->translateOptions = true;
    s->spawnModeType->RefreshShownValue();
    s->spawnModeType->onValueChanged.AddListener([self](int) { if (self) self->SetInventoryMode(); });

    // The toggles in the order the screen keeps them (5 is the decal limit, 7 post-processing).
    y = kTop;
    s->fullscreenToggle = toggle("FullScreen", "Full screen", y, &Settings::SetFullScreen);
    // Start finds entries 1, 5 and 7 by position, so a toggle inserted before them would make it
    // fill the wrong ones.
    s->toggles.push_back(s->fullscreenToggle);
    s->toggles.push_back(toggle("Hints", "Hints", y -= kRow, &Settings::SetHint));
    s->toggles.push_back(toggle("CameraSmooth", "Smooth camera", y -= kRow, &Settings::SetCameraSmooth));
    s->toggles.push_back(toggle("TimeControl", "Time control", y -= kRow, &Settings::SetTimeControl));
    s->toggles.push_back(toggle("Tools", "Tools", y -= kRow, &Settings::SetTools));
    s->toggles.push_back(toggle("DebrisLimit", "Limit blood marks", y -= kRow, &Settings::RobotBloodLimit));
    s->toggles.push_back(toggle("Missions", "Missions", y -= kRow, &Settings::SetMissions));
    s->toggles.push_back(toggle("PostProcessing", "Post-processing", y -= kRow, &Settings::SetPP));
    s->toggles.push_back(toggle("AllUI", "Show the interface", y -= kRow, &Settings::SetUI));
    s->toggles.push_back(toggle("ShowFPS", "Frame rate", y -= kRow, &Settings::SetShowFps));
    // This relies on the frame-rate toggle being last. Start does not fill it, so its stored
    // state, off by default, is read here.
    s->toggles.back()->SetIsOnWithoutNotify(PlayerPrefs::GetInt(Settings::kShowFps, 0) == 1);
    return s;
}

}  // namespace plinthar
