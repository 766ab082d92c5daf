/*
 * Builds the main menu scene by code and runs it: choice of world and level, panels, the quit
 * question and the black fade around scene loads. BuildMainMenu creates the objects and hands them
 * to one Menu, whose Start clones the cell templates, so templates and content areas must be set
 * before it runs. A click on a cell goes through PlayButton to LoadAfterFade, which fades by
 * Transition and then loads. Panels are built hidden; Open shows one and hides the others. Button
 * handlers reach their targets through a Ref or Menu::Instance and test them first.
 */
#include "frontend/main_menu.h"

#include <algorithm>
#include <memory>

#include "campaign/campaign_level.h"
#include "core/dialogs/dialogue_system.h"
#include "core/hud/pause.h"
#include "core/world/audio_manager.h"
#include "core/world/world_controller.h"
#include "frontend/diagnostics.h"
#include "frontend/mod_list.h"
#include "frontend/save_list.h"
#include "frontend/settings.h"
#include "frontend/ui_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// Used both to recognise the menu scene and as the scene PlayButton loads when it gets no map.
constexpr const char* kMenuScene = "MainMenu";

bool InMainMenu() { return SceneManager::GetActiveSceneName() == kMenuScene; }

// The RectTransform is added here because callers fetch it straight away, without a test, to place
// the object.
GameObject* ChildOf(GameObject* parent, const std::string& name)
{
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->layer = 5;
    go->AddComponent<RectTransform>();
    return go;
}

using UiFactory::KeyedButton;
using UiFactory::KeyedLabel;

// With raycast true the picture stops clicks, as the shade and the fade need; pictures inside a
// cell pass false so that the cell's button gets the click.
Image* Flat(GameObject* go, Color c, bool raycast)
{
    auto* img = go->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

/// A cell without a preview picture (a level that has none): the
/// name goes to the top, the lock's word under it and the description, which
/// for a level is a whole sentence, takes the rest, so none of them overlap.
void LayOutWithoutPreview(CampaignLevelCell& cell)
{
    // The sky is a backdrop for the preview and would be an empty blue box without it.
    if (cell.mapImage) cell.mapImage->gameObject().SetActive(false);
    if (Transform* sky = cell.transform().Find("Sky")) sky->gameObject().SetActive(false);
    // Measured down from the cell's top, the name takes 8 to 56, the lock's word 58 to 90 and the
    // description 90 to 194, which fits a cell 200 high.
    if (cell.mapName)
        if (auto* rt = cell.mapName->GetComponent<RectTransform>()) rt->Place({0.5f, 1}, {0, -8}, {184, 48});
    if (cell.mapDesc)
        if (auto* rt = cell.mapDesc->GetComponent<RectTransform>()) rt->Place({0.5f, 1}, {0, -90}, {184, 104});
    if (cell.closedPanel)
        if (Transform* word = cell.closedPanel->transform().Find("Text"))
            if (auto* rt = word->gameObject().GetComponent<RectTransform>()) rt->Place({0.5f, 1}, {0, -58}, {180, 32});
}

/// A campaign level's cell with its preview: the picture on top with the lock's
/// word over its middle, the name under it and the description, a whole
/// sentence, in the rest of the taller cell.
void LayOutLevelWithPreview(CampaignLevelCell& cell)
{
    // The preview ends at 8 + 104 = 112 from the top. The name follows from 116 to 146 and the
    // description from 148 to 242, inside the campaign grid's cell height of 250.
    if (cell.mapName)
        if (auto* rt = cell.mapName->GetComponent<RectTransform>()) rt->Place({0.5f, 1}, {0, -116}, {184, 30});
    if (cell.mapDesc)
        if (auto* rt = cell.mapDesc->GetComponent<RectTransform>()) rt->Place({0.5f, 1}, {0, -148}, {184, 94});
    if (cell.closedPanel)
        if (Transform* word = cell.closedPanel->transform().Find("Text")) {
            if (auto* rt = word->gameObject().GetComponent<RectTransform>()) rt->Place({0.5f, 1}, {0, -44}, {180, 32});
            if (auto* text = word->gameObject().GetComponent<Text>()) {
                text->color = Color::white();  // light on the shaded picture
                text->bold = true;
            }
        }
}

}  // namespace

// ---- CampaignLevelCell ------------------------------------------------------------------

void CampaignLevelCell::Describe(TypeBuilder<CampaignLevelCell>& t)
{
    t.Field("mapName", &CampaignLevelCell::mapName);
    t.Field("mapDesc", &CampaignLevelCell::mapDesc);
    t.Field("mapImage", &CampaignLevelCell::mapImage);
    t.Field("closedPanel", &CampaignLevelCell::closedPanel);
}

// ---- Transition ---------------------------------------------------------------------------

void Transition::SetAlpha(float a)
{
    // Sets the darkness and, with it, whether the picture stops clicks. It reads active_ and to_,
    // so callers must set those two before calling it.
    if (!transition) return;
    if (auto* img = transition->GetComponent<Image>()) {
        img->color.a = std::clamp(a, 0.f, 1.f);
        // Fading in lets the menu be used at once; a fade before a load holds every click.
        img->raycastTarget = !(active_ && to_ <= 0);
    }
}

void Transition::Start()
{
    // Does nothing when the opening fade is switched off or no picture is assigned.
    if (!openTransition || !transition) return;
    // Every scene opens from black.
    transition->SetActive(true);
    from_ = 1;
    to_ = 0;
    duration_ = transitionTime;
    elapsed_ = 0;
    // The opening fade runs on real time, so a scene that starts with time stopped still becomes
    // visible.
    realTime_ = true;
    active_ = true;
    // Called at once so that the first picture is already black and does not wait for Update.
    SetAlpha(1);
}


void Transition::Show()
{
    // Cleared first, which stops a running fade from changing the black screen again and makes
    // SetAlpha treat the picture as one that holds clicks.
    active_ = false;
    if (!transition) return;
    transition->SetActive(true);
    SetAlpha(1);
}

// Fades from clear to black over the given seconds. The picture stays on at the end, so the screen
// remains black until the next scene replaces it or Hide is called.
void Transition::FadeOut(float seconds)
{
    if (!transition) return;
    transition->SetActive(true);
    from_ = 0;
    to_ = 1;
    duration_ = seconds;
    elapsed_ = 0;
    // This fade follows game time and stands still while the time scale is 0.
    realTime_ = false;
    active_ = true;
    SetAlpha(0);
}

void Transition::Hide()
{
    // Stopping the fade as well keeps Update from working on a picture that is switched off.
    active_ = false;
    if (transition) transition->SetActive(false);
}

void Transition::Update()
{
    if (!active_) return;
    elapsed_ += realTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // k is the finished share of the fade, capped at 1. In a two-second opening fade, after half a
    // second k is 0.25 and the alpha is 1 + (0 - 1) * 0.25 = 0.75. A duration of zero or less
    // finishes on the first Update.
    float k = duration_ > 0 ? std::min(1.f, elapsed_ / duration_) : 1.f;
    // The last value is written while active_ is still true, so the end of an opening fade does
    // not hold clicks for a frame.
    SetAlpha(from_ + (to_ - from_) * k);
    if (k < 1) return;
    active_ = false;
    // A finished opening fade switches its picture off; a finished fade to black keeps it.
    if (to_ <= 0 && transition) transition->SetActive(false);
}

void Transition::Describe(TypeBuilder<Transition>& t)
{
    t.Field("transition", &Transition::transition);
    t.Field("transitionTime", &Transition::transitionTime);
    t.Field("openTransition", &Transition::openTransition);
}

// ---- GameVersion ----------------------------------------------------------------------------

const std::string& GameVersion::currentVersion() { return Application::version(); }

void GameVersion::Start()
{
    if (versionText) versionText->SetText("Plinthar Alpha " + currentVersion());
}

void GameVersion::Describe(TypeBuilder<GameVersion>& t) { t.Field("versionText", &GameVersion::versionText); }

// ---- Menu -------------------------------------------------------------------------------------

void Menu::Awake() { Instance.Publish(this); }

// The dialogue's buttons find the menu through Instance, so it is withdrawn together with the
// object.
void Menu::OnDestroy() { Instance.Withdraw(this); }

// Prepares progress and fills the world and level lists. It relies on BuildMainMenu having set the
// templates, content areas and worlds. The level list is read from the campaign only when nobody
// filled it before.
void Menu::Start()
{
    // The campaign's levels come from the campaign's own list.
    if (levels_A_to_B.empty())
        for (const CampaignLevel& l : CampaignLevels())
            levels_A_to_B.push_back({l.mapName, l.mapDescription, l.mapPreview, l.mapSceneName, l.isComplete, l.isOpen});
    Files::CreateFolder(DataFolder() + "/Custom Items");
    // Panel choice and the progress flags are handled in the menu scene alone; the lists below are
    // filled wherever a Menu starts.
    if (InMainMenu()) {
        // Opens the Play panel first, as the builder leaves the panels hidden.
        GoToPlay();
        if (creditsContent) creditsContent->SetActive(false);
        // The campaign's opening camera flight shows again after a visit to the menu.
        if (PlayerPrefs::HasKey("CameraToTargetIsEnabled")) PlayerPrefs::DeleteKey("CameraToTargetIsEnabled");
        if (!PlayerPrefs::HasKey(kLevelsCompletedKey)) PlayerPrefs::SetInt(kLevelsCompletedKey, 0);
        const int completed = PlayerPrefs::GetInt(kLevelsCompletedKey);
        if (completed <= 0)
            for (size_t i = 0; i + 1 < levels_A_to_B.size(); ++i) {
                levels_A_to_B[i].isComplete = false;
                levels_A_to_B[i].isOpen = i == 0;
            }
        // The stored number counts finished levels from the start of the list, so 2 marks levels 0
        // and 1. The second test guards against a number larger than the list.
        for (int i = 0; i < completed && i < int(levels_A_to_B.size()); ++i) levels_A_to_B[size_t(i)].isComplete = true;
    }
    // These belong to Pause itself and outlast a scene, so a save chosen earlier is forgotten when
    // the menu starts.
    Pause::saveData.reset();
    Pause::saveMapName.clear();

    // Makes one cell per map by copying the template, fills in its texts and picture and connects
    // its button. The locks flag turns on locking and the level layout; it is false for the
    // sandbox worlds.
    auto fill = [this](const Ref<GameObject>& templ, Transform* content, std::vector<Map>& list, bool locks) {
        if (!templ) return;
        // Without a content area the copies go beside the template.
        Transform* parent = content ? content : templ->transform().parent();
        const int completed = PlayerPrefs::GetInt(kLevelsCompletedKey);
        for (size_t k = 0; k < list.size(); ++k) {
            GameObject* go = Instantiate(templ.Get(), parent);
            // The object carries the scene's name, or the map's display name when no scene is set.
            go->name = list[k].mapSceneName.empty() ? list[k].mapName : list[k].mapSceneName;
            auto* cell = go->GetComponent<CampaignLevelCell>();
            Button* button = go->GetComponent<Button>();
            // A level opens once those before it are finished: with 0 completed only index 0 is
            // open, and with 2 completed indexes 0 to 2 are open and 3 is locked.
            const bool locked = locks && int(k) > completed;
            if (cell) {
                if (cell->closedPanel) cell->closedPanel->SetActive(locked);
                if (cell->mapName) cell->mapName->SetKey(list[k].mapName);
                if (cell->mapDesc) cell->mapDesc->SetKey(list[k].mapDescription);
                if (cell->mapImage) cell->mapImage->sprite = list[k].mapPreview;
                // The layout depends on the picture. A sandbox world with a preview keeps the
                // template's own layout.
                if (list[k].mapPreview.empty()) LayOutWithoutPreview(*cell);
                else if (locks) LayOutLevelWithPreview(*cell);
            }
            if (button) {
                // This is what keeps a locked level from being started; the lock picture lets
                // clicks through.
                if (locked) button->SetInteractable(false);
                Ref<Menu> self = this;
                const size_t index = k;
                // The handler keeps the list's address and an index rather than a pointer to one
                // map, so a list that has grown or shrunk is still read correctly. The lists are
                // members of the menu, which is why self is tested before the list is touched.
                std::vector<Map>* maps = &list;
                button->onClick.AddListener([self, maps, index] {
                    if (self && index < maps->size()) self->PlayButton(&(*maps)[index]);
                });
            }
            go->SetActive(true);
        }
        // The template lies in the same row as its copies and would show as an extra, empty cell.
        // It is hidden after the copying is done.
        templ->SetActive(false);
    };
    fill(MapCell, mapsContent.Get(), maps, false);
    fill(levelCell_A_to_B, levelsContent_A_to_B.Get(), levels_A_to_B, true);

    // A game left while paused leaves the time scale at 0, and the fade before a load, which
    // follows game time, would not advance.
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
    Application::SetTargetFrameRate(kFrameRateCap);
}

// Called by the cells with their map; a null map leads back to the menu scene.
void Menu::PlayButton(const Map* map)
{
    StartRoutine(LoadAfterFade(map ? map->mapSceneName : std::string(kMenuScene)));
}

// The scene name is taken by value because the routine goes on after PlayButton has returned; a
// reference to its temporary string would no longer be valid after the wait.
Routine Menu::LoadAfterFade(std::string scene)
{
    // The fade and the wait use the same time, so the screen is meant to be black when loading
    // starts. Without a transition the wait still takes place.
    if (transition) transition->FadeOut(loadCooldown);
    co_await WaitForSeconds(loadCooldown);
    SceneManager::LoadScene(scene);
}

// Lists the panels that are set, leaving out missing ones so that callers need no null test.
// Credits is not among them; Open and OpenPanel handle it separately.
std::vector<GameObject*> Menu::Panels() const
{
    std::vector<GameObject*> out;
    for (const Ref<GameObject>* p :
         {&playContent, &sandboxContent, &campaignContent, &missionContent, &newsContent, &modsContent, &settingsContent})
        if (*p) out.push_back(p->Get());
    return out;
}

// Shows the given panel, hides the others and switches the mode buttons by showModes, which only
// GoToPlay sets to true. A null panel closes whatever is open.
void Menu::Open(GameObject* panel, bool showModes)
{
    for (const Ref<GameObject>& mode : gamemodes)
        if (mode) mode->SetActive(showModes);
    for (GameObject* p : Panels()) p->SetActive(p == panel);
    if (creditsContent) creditsContent->SetActive(panel == creditsContent.Get());
}

void Menu::GoToPlay() { Open(playContent.Get(), true); }
void Menu::GoToSandbox() { Open(sandboxContent.Get(), false); }
void Menu::GoToCampaign() { Open(campaignContent.Get(), false); }
void Menu::GoToMission() { Open(missionContent.Get(), false); }
void Menu::GoToNews() { Open(newsContent.Get(), false); }
void Menu::GoToCredits() { Open(creditsContent.Get(), false); }
void Menu::GoToSettings() { Open(settingsContent.Get(), false); }
void Menu::GoToMods() { Open(modsContent.Get(), false); }

// Returns the name of the first panel that is switched on, with credits looked at last, or an
// empty string when none is.
std::string Menu::OpenPanel() const
{
    for (GameObject* p : Panels())
        if (p->activeSelf()) return p->name;
    if (creditsContent && creditsContent->activeSelf()) return creditsContent->name;
    return {};
}

void Menu::BlockPanelActive(bool on)
{
    if (blockPanel) blockPanel->SetActive(on);
}

void Menu::ButtonClickSound()
{
    // The clip is loaded at the first click and kept for the run; if loading fails, later clicks
    // stay silent and do not try again.
    static std::shared_ptr<AudioClip> click = Resources::Load<AudioClip>("Sounds/MouseClick");
    if (click) AudioManager::PlayOnManager(click);
}

void Menu::Quit()
{
    // The menu's own dialogue comes first, then the shared one. With neither, or without a confirm
    // button, there is no way to ask, so the game quits at once.
    DialogueSystem* d = dialogue ? dialogue.Get() : DialogueSystem::controller.Get();
    if (!d || !d->applyButton) {
        QuitConfirm();
        return;
    }
    // Handlers of an earlier question are removed first, so that a "Yes" does not also carry out
    // an old request.
    d->ClearListeners();
    d->CallConfirmDialogueWindow("Do you really want to exit?", true);
    // The block keeps the menu's buttons from being pressed while the question is open.
    BlockPanelActive(true);
    Ref<Menu> self = this;
    d->applyButton->onClick.AddListener([self] { if (self) self->QuitConfirm(); });
}

void Menu::QuitConfirm() { Application::Quit(); }

void Menu::OpenURL(const std::string& url)
{
    if (!Application::OpenURL(url)) Log::Warning("The address could not be opened: " + url);
}

void Menu::DiscordServer() { OpenURL(discordUrl); }
void Menu::Steam() { OpenURL(storeUrl); }
void Menu::YouTube() { OpenURL(videoUrl); }

void Menu::Describe(TypeBuilder<Menu>& t)
{
    t.Field("transition", &Menu::transition);
    t.Field("loadCooldown", &Menu::loadCooldown);
    t.Field("blockPanel", &Menu::blockPanel);
    t.Field("discordUrl", &Menu::discordUrl);
    t.Field("storeUrl", &Menu::storeUrl);
    t.Field("videoUrl", &Menu::videoUrl);
    t.Operation("GoToPlay", &Menu::GoToPlay);
    t.Operation("GoToSandbox", &Menu::GoToSandbox);
    t.Operation("GoToCampaign", &Menu::GoToCampaign);
    t.Operation("GoToMission", &Menu::GoToMission);
    t.Operation("GoToNews", &Menu::GoToNews);
    t.Operation("GoToCredits", &Menu::GoToCredits);
    t.Operation("GoToSettings", &Menu::GoToSettings);
    t.Operation("GoToMods", &Menu::GoToMods);
    t.Operation("ButtonClickSound", &Menu::ButtonClickSound);
    t.Operation("Quit", &Menu::Quit);
    t.Operation("QuitConfirm", &Menu::QuitConfirm);
    t.Operation("DiscordServer", &Menu::DiscordServer);
    t.Operation("Steam", &Menu::Steam);
    t.Operation("YouTube", &Menu::YouTube);
}

// ---- the scene -----------------------------------------------------------------------------------

namespace {

// A quit and delete question in the game's dialogue look.
DialogueSystem* BuildDialogue(GameObject* canvas, GameObject* owner)
{
    // The dialogue component goes on the owner, not on the window, because the window is hidden
    // until a question is asked.
    auto* d = owner->AddComponent<DialogueSystem>();
    GameObject* shade = ChildOf(canvas, "Shade");
    shade->GetComponent<RectTransform>()->Stretch();
    Flat(shade, UiStyle::shade, true);
    const float rowH = UiStyle::controlHeight;
    // The height grows with the style's control height: two rows plus 100 for the margins and the
    // gap between them.
    GameObject* window = UiFactory::Panel(canvas, "Dialogue", {0.5f, 0.5f}, {0, 0}, {560, 100 + 2 * rowH});
    GameObject* input = UiFactory::InputField(window, "Input", "", {0.5f, 1}, {0, -28}, {500, rowH});
    Text* question = KeyedLabel(window, "Question", "", {0.5f, 1}, {0, -20}, {500, rowH + 16});
    question->alignment = TextAnchor::MiddleCenter;
    Button* apply = KeyedButton(window, "Apply", "Yes", {0.5f, 0}, {-130, 24}, {220, rowH});
    Button* close = KeyedButton(window, "Close", "No", {0.5f, 0}, {130, 24}, {220, rowH});
    if (auto* img = close->GetComponent<Image>()) img->color = UiStyle::muted;
    // Window and shade start hidden, so the scene does not open with a question.
    window->SetActive(false);
    shade->SetActive(false);
    d->inputField = input->GetComponent<InputField>();
    d->dialogueObject = window;
    d->confirmText = question;
    d->applyButton = apply;
    d->closeButton = close;
    Ref<DialogueSystem> dialogue = d;
    // The menu is looked up at the moment of the click, so the dialogue can be built without
    // knowing it.
    close->onClick.AddListener([dialogue] {
        if (dialogue) dialogue->CloseDialogue();
        if (Menu* m = Menu::Instance) m->BlockPanelActive(false);
    });
    // "Yes" also has to lift the block, or the menu would stay closed to clicks after a confirmed
    // question that does not quit the game.
    apply->onClick.AddListener([] {
        if (Menu* m = Menu::Instance) m->BlockPanelActive(false);
    });
    return d;
}

// A map cell template: preview, name and description; the whole cell is the button.
GameObject* BuildMapCellTemplate(GameObject* parent, const char* name)
{
    GameObject* go = UiFactory::Button(parent, name, "", {0, 1}, {0, 0}, {200, 200});
    // The button's own label is empty and gives way to the name and description below.
    if (Transform* label = go->transform().Find("Label")) label->gameObject().SetActive(false);
    auto* cell = go->AddComponent<CampaignLevelCell>();
    // The worlds' far pictures leave their sky clear: a sky behind them, not the button's colour.
    GameObject* sky = ChildOf(go, "Sky");
    sky->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -8}, {184, 104});
    Flat(sky, Color(0.557f, 0.765f, 0.902f, 1), false);
    // Created after the sky and with the same place and size, so it lies exactly over it.
    GameObject* preview = ChildOf(go, "Preview");
    preview->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -8}, {184, 104});
    cell->mapImage = Flat(preview, Color::white(), false);
    cell->mapName = KeyedLabel(go, "Name", "", {0.5f, 0}, {0, 50}, {184, 32}, UiStyle::fontSize);
    cell->mapName->bold = true;
    cell->mapName->alignment = TextAnchor::MiddleCenter;
    cell->mapName->color = Color::white();
    cell->mapName->wrap = false;  // a long name (a translation) shrinks to one line rather than run into the description
    cell->mapName->minFontSize = 14;
    cell->mapDesc = KeyedLabel(go, "Description", "", {0.5f, 0}, {0, 8}, {184, 40}, 15);
    cell->mapDesc->alignment = TextAnchor::MiddleCenter;
    cell->mapDesc->color = Color::white();
    cell->mapDesc->minFontSize = 11;
    cell->mapDesc->fitHeight = true;
    // The lock is the last child and fills the cell, which puts its shade over the picture and the
    // texts.
    GameObject* lock = ChildOf(go, "Closed");
    lock->GetComponent<RectTransform>()->Stretch();
    Flat(lock, UiStyle::shade, false);
    KeyedLabel(lock, "Text", "Locked", {0.5f, 0.5f}, {0, 0}, {180, 40})->alignment = TextAnchor::MiddleCenter;
    // Cells start unlocked; Menu::Start switches the panel on per copy.
    lock->SetActive(false);
    cell->closedPanel = lock;
    return go;
}

// Creates a strip hung from the parent's top centre whose layout group places the children side by
// side with gaps of 16. The campaign later turns its strip into a grid.
GameObject* Row(GameObject* parent, const std::string& name, Vector2 position, Vector2 size)
{
    GameObject* row = ChildOf(parent, name);
    row->GetComponent<RectTransform>()->Place({0.5f, 1}, position, size);
    auto* group = row->AddComponent<LayoutGroup>();
    group->kind = LayoutKind::Horizontal;
    group->spacing = 16;
    group->stretchAcross = false;
    return row;
}

}  // namespace

// Creates the scene's objects in one pass: world, camera, the menu with its panels, then the
// dialogue and fade canvases. Menu::Start works with what is stored in the Menu here, so a panel
// left out of it would not be shown or hidden by Open.
void BuildMainMenu()
{
    GameObject* world = GameObject::Create("World");
    world->AddComponent<WorldController>()->worldType = WorldType::MainMenu;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Bytes(150, 196, 226);

    GameObject* canvas = UiFactory::Canvas("Menu Canvas");
    GameObject* menuObject = ChildOf(canvas, "Menu");
    menuObject->GetComponent<RectTransform>()->Stretch();
    Menu* menu = menuObject->AddComponent<Menu>();
    // The button handlers copy this Ref, not the raw pointer, and can therefore tell when the menu
    // is gone.
    Ref<Menu> m = menu;

    // Title and version on the left above the panel buttons.
    Text* title = KeyedLabel(menuObject, "Title", "", {0, 1}, {30, -24}, {280, 64}, 48);
    // The title is a fixed name, so its key is cleared and a change of language leaves it alone.
    title->localizationKey.clear();
    title->SetText("Plinthar");
    title->bold = true;
    title->color = Color::white();
    Text* version = KeyedLabel(menuObject, "Version", "", {0, 0}, {30, 16}, {280, 28}, 16);
    version->localizationKey.clear();
    version->color = Color::white();
    menuObject->AddComponent<GameVersion>()->versionText = version;

    // Each entry pairs a button with the Menu method it calls, so one loop builds the whole
    // column. A new panel button needs an entry here and a method of that form.
    struct NavEntry { const char* name; const char* key; void (Menu::*go)(); };
    const NavEntry nav[] = {
        {"Play", "Play", &Menu::GoToPlay},          {"Sandbox", "Sandbox", &Menu::GoToSandbox},
        {"Campaign", "Campaign", &Menu::GoToCampaign}, {"Missions", "Missions", &Menu::GoToMission},
        {"News", "News", &Menu::GoToNews},          {"Mods", "Mods", &Menu::GoToMods},
        {"Settings", "Settings", &Menu::GoToSettings},
        {"Credits", "Credits", &Menu::GoToCredits},
    };
    GameObject* navPanel = ChildOf(menuObject, "Navigation");
    navPanel->GetComponent<RectTransform>()->Place({0, 1}, {20, -110}, {280, 560});
    float y = -30;
    auto* rows = navPanel->AddComponent<BtnAnim>();  // the buttons come in one after another
    for (const NavEntry& e : nav) {
        Button* b = KeyedButton(navPanel, e.name, e.key, {0.5f, 1}, {0, y}, {260, UiStyle::controlHeight});
        // The order of this list is the order in which the buttons come in; Quit is added after
        // the loop and so comes last.
        rows->Btn.emplace_back(&b->gameObject());
        // Copied out of the entry because the table is local to this function, while the handler
        // runs long after it has returned.
        auto go = e.go;
        b->onClick.AddListener([m, go] {
            if (!m) return;
            m->ButtonClickSound();
            ((*m).*go)();
        });
        // Each step is a button's height plus a gap of 10. Quit is moved down by another 12, which
        // sets it apart by 22.
        y -= UiStyle::controlHeight + 10;
    }
    Button* quit = KeyedButton(navPanel, "Quit", "Quit", {0.5f, 1}, {0, y - 12}, {260, UiStyle::controlHeight});
    if (auto* img = quit->GetComponent<Image>()) img->color = Color::Bytes(92, 110, 130);
    quit->onClick.AddListener([m] { if (m) m->Quit(); });
    rows->Btn.emplace_back(&quit->gameObject());

    // The panels share the area right of the buttons.
    const Vector2 panelSize{900, 640};
    // Makes an empty titled panel in the shared place and returns it hidden. The reference
    // captures are fine here because the lambda is used only while this function runs.
    auto panel = [&](const char* name, const char* titleKey) {
        GameObject* p = UiFactory::Panel(menuObject, name, {1, 0.5f}, {-20, 0}, panelSize);
        Text* t = KeyedLabel(p, "Title", titleKey, {0.5f, 1}, {0, -34}, {820, 44}, UiStyle::titleSize);
        t->bold = true;
        t->alignment = TextAnchor::MiddleCenter;
        auto* grow = p->AddComponent<UIButtonsAnimation>();  // a panel opens by growing out of its middle
        grow->startAnimation = startAnimationType::scale;
        grow->startDuration = 0.25f;
        grow->startEaseType = EaseType::OutCubic;
        grow->followsPointer = false;  // a panel under the pointer keeps its size and never covers the buttons
        p->SetActive(false);
        return p;
    };

    // Play: the two game modes.
    GameObject* play = panel("PlayPanel", "Choose a game mode");
    for (int i = 0; i < 2; ++i) {
        Button* b = KeyedButton(play, i == 0 ? "SandboxMode" : "CampaignMode", i == 0 ? "Sandbox" : "Campaign", {0.5f, 0.5f},
                                {i == 0 ? -200.f : 200.f, 0}, {340, 160});
        if (Text* label = b->GetComponentInChildren<Text>(true)) label->fontSize = UiStyle::titleSize;
        if (i == 0) b->onClick.AddListener([m] { if (m) m->GoToSandbox(); });
        else b->onClick.AddListener([m] { if (m) m->GoToCampaign(); });
        // Both buttons are children of the Play panel and are also listed as modes, so Open
        // switches them together with it.
        menu->gamemodes.push_back(&b->gameObject());
    }
    menu->playContent = play;

    // Sandbox: the worlds in a row, the saved worlds under them.
    GameObject* sandbox = panel("SandboxPanel", "Sandbox");
    // Three cells of 200 and two gaps of 16 make a width of 632, which fits the three worlds
    // exactly; a fourth needs more room.
    GameObject* mapsRow = Row(sandbox, "Maps", {0, -78}, {3 * 200 + 2 * 16, 200});
    menu->MapCell = BuildMapCellTemplate(mapsRow, "MapCell");
    menu->mapsContent = &mapsRow->transform();
    // Each entry gives the name key, the description key, the preview picture and the scene to
    // load, in that order. Name and description are translation keys as well as the English texts.
    menu->maps = {
        {"Ground", "Grass, soil and open sky", "Sprites/backgrounds/GroundFar", "Ground"},
        {"Sea", "Water, waves and the sea bed", "Sprites/backgrounds/SeaFar", "Sea"},
        {"Space", "No air and no gravity", "Sprites/backgrounds/SpaceStars", "Space"},
    };
    KeyedLabel(sandbox, "SavesTitle", "Saved worlds", {0.5f, 1}, {0, -306}, {820, 34}, UiStyle::fontSize)->bold = true;
    GameObject* saves = UiFactory::ScrollView(sandbox, "Saves", {0.5f, 0}, {0, 24}, {820, 256});
    GameObject* savesContent = UiFactory::ScrollContent(saves);
    if (auto* g = savesContent->GetComponent<LayoutGroup>()) g->spacing = 8;
    // On the menu's own object, so the list is built when the menu starts, the panel shown or not.
    auto* list = menuObject->AddComponent<SaveList>();
    list->savesContent = &savesContent->transform();
    menu->sandboxContent = sandbox;

    // Campaign: its levels, four to a row.
    GameObject* campaign = panel("CampaignPanel", "Campaign");
    // Four columns of 190 with three gaps of 16 make 808, and two rows of 250 with one gap make
    // 516. More than eight levels would need a larger area.
    GameObject* levelsRow = Row(campaign, "Levels", {0, -90}, {808, 2 * 250 + 16});
    if (auto* grid = levelsRow->GetComponent<LayoutGroup>()) {
        grid->kind = LayoutKind::Grid;
        grid->cellSize = {190, 250};  // the preview, the name and a sentence of description
    }
    // The level list is left empty here, which is the sign for Menu::Start to take it from the
    // campaign.
    menu->levelCell_A_to_B = BuildMapCellTemplate(levelsRow, "LevelCell");
    menu->levelsContent_A_to_B = &levelsRow->transform();
    menu->campaignContent = campaign;

    GameObject* missions = panel("MissionsPanel", "Missions");
    KeyedLabel(missions, "Text", "Missions appear here once the sandbox hands them out.", {0.5f, 0.5f}, {0, 0}, {800, 80})
        ->alignment = TextAnchor::MiddleCenter;
    menu->missionContent = missions;

    GameObject* news = panel("NewsPanel", "News");
    KeyedLabel(news, "Text", "Follow the game's pages for news.", {0.5f, 0.5f}, {0, 60}, {800, 60})->alignment =
        TextAnchor::MiddleCenter;
    struct Link { const char* name; const char* key; void (Menu::*open)(); };
    const Link links[] = {{"Chat", "Chat server", &Menu::DiscordServer},
                          {"Store", "Store page", &Menu::Steam},
                          {"Videos", "Videos", &Menu::YouTube}};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at -270, 0 and 270; with buttons 250 wide this leaves gaps of 20.
        Button* b = KeyedButton(news, links[i].name, links[i].key, {0.5f, 0.5f}, {-270.f + 270.f * float(i), -40}, {250, 56});
        auto open = links[i].open;
        b->onClick.AddListener([m, open] { if (m) ((*m).*open)(); });
    }
    menu->newsContent = news;

    GameObject* mods = panel("ModsPanel", "Mods");
    BuildModsPanel(mods);
    menu->modsContent = mods;

    GameObject* settings = panel("SettingsPanel", "Settings");
    BuildSettingsPanel(settings);
    menu->settingsContent = settings;

    GameObject* credits = panel("CreditsPanel", "Credits");
    KeyedLabel(credits, "Text", "Made with care by the Plinthar team.", {0.5f, 1}, {0, -100}, {800, 50})->alignment =
        TextAnchor::MiddleCenter;
    BuildFeedbackForm(credits, {0, 100});
    // The log of this run, newest line first.
    KeyedLabel(credits, "LogTitle", "Log", {0.5f, 0}, {0, 286}, {820, 30}, 18)->bold = true;
    GameObject* logView = UiFactory::ScrollView(credits, "Log", {0.5f, 0}, {0, 24}, {820, 256});
    GameObject* logContent = UiFactory::ScrollContent(logView);
    // LogViever copies this line for each message, so its size, font and alignment apply to the
    // whole log.
    Text* lineTemplate = KeyedLabel(logContent, "LineTemplate", "", {0, 1}, {0, 0}, {800, 24}, 15);
    lineTemplate->localizationKey.clear();
    lineTemplate->alignment = TextAnchor::MiddleLeft;
    lineTemplate->wrap = false;
    // The template stays hidden in the list; the viewer switches on its copies.
    lineTemplate->gameObject().SetActive(false);
    auto* logViewer = logView->AddComponent<LogViever>();
    logViewer->messagesContent = &logContent->transform();
    logViewer->textPrefab = &lineTemplate->gameObject();
    menu->creditsContent = credits;
    menu->discordUrl = "https://plinthar.example/chat";
    menu->storeUrl = "https://plinthar.example/store";
    menu->videoUrl = "https://plinthar.example/videos";

    // Questions, the block behind them and the fade cover everything.
    GameObject* dialogues = UiFactory::Canvas("Dialogues", 20);
    GameObject* block = ChildOf(dialogues, "Block");
    block->GetComponent<RectTransform>()->Stretch();
    // Fully transparent but open to raycasts: the player sees no change, yet clicks no longer
    // reach the menu behind it.
    Flat(block, Color::Bytes(0, 0, 0, 0), true);
    block->SetActive(false);
    menu->blockPanel = block;
    menu->dialogue = BuildDialogue(dialogues, dialogues);

    GameObject* fadeCanvas = UiFactory::Canvas("Transition", 40);
    GameObject* fade = ChildOf(fadeCanvas, "Fade");
    fade->GetComponent<RectTransform>()->Stretch();
    Flat(fade, Color::Bytes(0, 0, 0, 255), true);
    // Hidden until Transition::Start or FadeOut needs it.
    fade->SetActive(false);
    // The component sits on the canvas and not on the fade picture, because it switches that
    // picture on and off itself.
    auto* transition = fadeCanvas->AddComponent<Transition>();
    transition->transition = fade;
    menu->transition = transition;
    // Comes last, when the menu canvas has its buttons. The dialogue and fade canvases are not
    // passed to it, and the cells that Menu::Start copies do not exist yet.
    AnimateButtons(*canvas);
}

}  // namespace plinthar
