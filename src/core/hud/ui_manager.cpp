/*
 * Drives the HUD of a world scene: which groups and canvases show, which placement mode is on, and
 * the buttons that empty the world. The mode buttons go through SwitchMode or moveTool, which
 * reset icons and mode, set the drag tool, light one icon and then hand the mode to Tools. The
 * clearing buttons destroy what they find and sound the click. The hotkey flag and the placement
 * mode live in WorldState, so other code can read them without this object.
 */
#include "core/hud/ui_manager.h"

#include "catalogue/spawner.h"
#include "core/world/audio_manager.h"
#include "core/dialogs/dialogue_system.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "core/world/world_controller.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/core/resources.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "tools/drag_tool.h"
#include "tools/select_click_tool.h"
#include "tools/tools_modes.h"
#include "tools/probes/pointer_effects.h"

#include <algorithm>

namespace plinthar {

namespace {

void SetDragToolOn(bool on)
{
    if (DragTool::dragTool) DragTool::dragTool->SetEnabled(on);
}

// The pins of the world: objects named "Pin" (their sprites may sit on children).
std::vector<SpriteRenderer*> PinSprites()
{
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* sr : FindObjectsOfType<SpriteRenderer>(true)) {
        for (const Transform* t = &sr->transform(); t; t = t->parent()) {
            // The walk starts at the sprite's own object and stops at the first match, so a sprite
            // under nested pins is listed once.
            if (t->gameObject().name == "Pin") { out.push_back(sr); break; }
        }
    }
    return out;
}

}  // namespace

void UIManager::Awake()
{
    HudHost::Instance.Publish(this);
}

void UIManager::Start()
{
    if (Camera* c = Camera::main()) cam = c;
    canSpawnMenu = true;
    useTools = true;
    SetDragToolOn(true);
    if (CurrentGameType() == GameType::Campaign) StartRoutine(ResetCampaignTools());
}

void UIManager::OnDestroy()
{
    HudHost::Instance.Withdraw(this);
}

Routine UIManager::ResetCampaignTools()
{
    // The campaign starts in the move mode with no click tool.
    co_await WaitForSeconds(0.1f);
    if (auto* select = GetComponent<SelectClickTool>()) select->Select();
    co_await WaitForSeconds(0.4f);
    // Looked up again, since the component may have gone during the wait.
    if (auto* select = GetComponent<SelectClickTool>()) {
        select->tool = ClickTool::None;
        select->Select();
    }
    // Comes last, about half a second after the start, so the move mode replaces whatever
    // placement was set by then.
    moveTool();
}

void UIManager::Update()
{
    if (cutterObject) {
        Vector2 p = Input::pointerWorldPosition();
        cutterObject->transform().SetPosition(Vector3{p.x, p.y, 0});
    }
    // Only the pin key waits for useTools; the cutter preview above follows the pointer even while
    // a window is open.
    if (useTools && Input::GetKeyDown(kPinKey)) {
        hidden = !hidden;
        SetPinsVisible(!hidden);
    }
}

void UIManager::SetPinsVisible(bool visible)
{
    // The pins are searched for on every call, so those added since the last toggle are included.
    for (SpriteRenderer* sr : PinSprites()) sr->SetEnabled(visible);
}

void UIManager::EnableElement(int num, bool value)
{
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    if (num < 0 || size_t(num) >= elements.size() || !elements[size_t(num)]) return;
    elements[size_t(num)]->SetActive(value);
}

void UIManager::EnableAllElements(bool value)
{
    for (auto& e : elements)
        if (e) e->SetActive(value);
}

void UIManager::SetActiveUI(bool value, int variable)
{
    if (variable == 1 && dialogueCanvas) dialogueCanvas->SetActive(value);
    if (variable != 0) return;
    if (standartCanvas) standartCanvas->SetActive(value);
    // The catalogue is part of the normal HUD, on a canvas of its own.
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->gameObject().name == "Catalogue") c->gameObject().SetActive(value);
    // The missions' group goes with the HUD (a save's thumbnail shows the world
    // alone) and comes back only if this hid it: the HUD settings may keep it off.
    if (GameObject* missions = elements.size() > 3 ? elements[3].Get() : nullptr) {
        // A second hide in a row finds the group already off and leaves the flag set, so the next
        // show still brings it back. A group that was off before the first hide never sets the
        // flag and stays off.
        if (!value && missions->activeSelf()) {
            missions->SetActive(false);
            missionsHidden_ = true;
        } else if (value && missionsHidden_) {
            missions->SetActive(true);
            missionsHidden_ = false;
        }
    }
}

void UIManager::HelpPanel()
{
    // The panel's own state decides the toggle, not isHelp or the stored preference; both are then
    // written from it.
    bool shown = promptPanel && promptPanel->activeSelf();
    if (promptPanel) promptPanel->SetActive(!shown);
    PlayerPrefs::SetInt(kHelpPref, shown ? 0 : 1);
    if (promptButton) promptButton->color = shown ? Color::Bytes(214, 64, 56) : Color::Bytes(76, 175, 80);
    isHelp = !shown;
}

void UIManager::CuttersPreview()
{
    if (cutterObject) return;
    const GameObject* tpl = Templates::Find(cutterPreview);
    Vector2 p = Input::pointerWorldPosition();
    if (tpl) cutterObject = Instantiate(tpl, Vector3{p.x, p.y, 0}, 0);
    else {
        // Without a template the preview is the tool bar's cutter icon under the pointer.
        cutterObject = GameObject::Create("Cutter Preview");
        cutterObject->transform().SetPosition(Vector3{p.x, p.y, 0});
        cutterObject->transform().SetLocalScale(Vector3{0.6f, 0.6f, 1});
        auto* sr = cutterObject->AddComponent<SpriteRenderer>();
        sr->sprite = Resources::Load<Sprite>(kCutterSprite);
        sr->sortingOrder = 100;
    }
}

void UIManager::DestroyCutters()
{
    if (cutterObject) Destroy(cutterObject.Get());
    // Emptied at once, so CuttersPreview can make a new preview without depending on when the
    // destruction takes effect.
    cutterObject = nullptr;
}

void UIManager::PlayClick()
{
    if (clickSound) AudioManager::PlayOnManager(clickSound);
}

void UIManager::ShowInfo(const std::string& key)
{
    if (!infoText) return;
    infoText->SetKey(key);
    infoText->gameObject().SetActive(true);
    // Stops the timer of the previous message, which would hide this one early: with messages at 0
    // and 2 seconds, the text would vanish at 2.5 instead of 4.5.
    StopRoutine(infoRoutine);
    infoRoutine = StartRoutine(HideInfoLater());
}

Routine UIManager::HideInfoLater()
{
    // Real time, so the message also goes away while the game is paused at time scale 0.
    co_await WaitForSecondsRealtime(kInfoSeconds);
    if (infoText) infoText->gameObject().SetActive(false);
}

void UIManager::RestartWorld() { SceneManager::LoadScene(SceneManager::GetActiveSceneName()); }

void UIManager::ClearWorld()
{
    ClearDebris();
    // Read before the loop, because destroying items may shrink the list.
    bool any = !Selecting::units.empty();
    // Loops over a copy, so items leaving Selecting::units as they are destroyed cannot upset the
    // iteration.
    for (PhysicalObject* p : std::vector<PhysicalObject*>(Selecting::units))
        if (p) Destroy(&p->gameObject());
    for (LineRenderer* line : FindObjectsOfType<LineRenderer>(true)) Destroy(&line->gameObject());
    // Takes the place of the debris message, as both use the same text; if there were no items,
    // the debris message stays.
    if (any) ShowInfo("World was cleared");
    PlayClick();
    // Drops the spawner's entries, which would otherwise outlive the items just destroyed.
    if (Spawner::Instance) Spawner::Instance->spawned.clear();
}

void UIManager::ClearLiving()
{
    std::vector<GameObject*> doomed;
    auto add = [&doomed](GameObject* go) {
        // One object can turn up more than once, for example with several living parts on it; it
        // must be listed and destroyed only once.
        if (std::find(doomed.begin(), doomed.end(), go) == doomed.end()) doomed.push_back(go);
    };
    for (HumanBehaviour* h : FindObjectsOfType<HumanBehaviour>(true)) add(&h->gameObject());
    for (LivingBehaviour* l : FindObjectsOfType<LivingBehaviour>(true)) {
        if (l->GetComponentInParent<HumanBehaviour>()) continue;  // its person goes as a whole
        add(&l->gameObject());
    }
    for (GameObject* go : doomed) {
        // Taken off the spawner's list first, while the pointer still refers to a live object.
        if (Spawner::Instance) Spawner::Instance->RemoveSpawned(go);
        Destroy(go);
    }
    PlayClick();
}

void UIManager::ClearDebris()
{
    std::vector<GameObject*> debris = GameObject::FindGameObjectsWithTag("Debris");
    for (GameObject* go : debris) Destroy(go);
    if (!debris.empty()) ShowInfo("Debris was cleared");
    PlayClick();
}

// ---- placement modes ----------------------------------------------------------

void UIManager::DisableAll()
{
    placement = PlacementMode::None;
}

void UIManager::DisableAllPointers()
{
    for (auto& p : pointers)
        if (p) p->SetActive(false);
    PlayClick();
}

// Switches the icons off itself instead of calling DisableAllPointers, which would sound another
// click. An index outside the list, or an empty slot, leaves every icon off.
void UIManager::EnablePointer(int index)
{
    for (auto& p : pointers)
        if (p) p->SetActive(false);
    if (index >= 0 && size_t(index) < pointers.size() && pointers[size_t(index)]) pointers[size_t(index)]->SetActive(true);
}

// The reset comes first because it would wipe the new mode and icon. Tools is told last, when
// placement, drag tool and icon already agree; without a Tools instance the rest still takes
// effect.
void UIManager::SwitchMode(PlacementMode mode, int pointer)
{
    DisableAllPointers();
    DisableAll();
    placement = mode;
    // Stays off until moveTool turns it on again.
    if (mode != PlacementMode::Move) SetDragToolOn(false);
    EnablePointer(pointer);
    if (Tools::instance) Tools::ApplyPlacement(mode);
}

// Separate from SwitchMode because it has to turn the drag tool on, which SwitchMode never does.
void UIManager::moveTool()
{
    DisableAllPointers();
    DisableAll();
    placement = PlacementMode::Move;
    SetDragToolOn(true);
    EnablePointer(0);
    if (Tools::instance) Tools::ApplyPlacement(PlacementMode::Move);
}

// The second argument is the icon's position in pointers, which does not follow the order of these
// methods: rope is 4, blood cable 3.
void UIManager::pinTool() { SwitchMode(PlacementMode::Pin, 1); }
void UIManager::fixedPinTool() { SwitchMode(PlacementMode::FixedPin, 2); }
void UIManager::RopeTool() { SwitchMode(PlacementMode::Rope, 4); }
void UIManager::DataCableTool() { SwitchMode(PlacementMode::DataCable, 5); }
void UIManager::FixedCableTool() { SwitchMode(PlacementMode::FixedCable, 6); }
void UIManager::BloodCableTool() { SwitchMode(PlacementMode::BloodCable, 3); }

void UIManager::Describe(TypeBuilder<UIManager>& t)
{
    t.Field("elements", &UIManager::elements);
    t.Field("canSpawnMenu", &UIManager::canSpawnMenu);
    t.Field("standartCanvas", &UIManager::standartCanvas);
    t.Field("dialogueCanvas", &UIManager::dialogueCanvas);
    t.Field("promptPanel", &UIManager::promptPanel);
    t.Field("promptButton", &UIManager::promptButton);
    t.Field("isHelp", &UIManager::isHelp);
    t.Field("pointers", &UIManager::pointers);
    t.Field("cutterPreview", &UIManager::cutterPreview);
    t.Field("infoText", &UIManager::infoText);
    t.Field("clickSound", &UIManager::clickSound);
    t.Operation("HelpPanel", &UIManager::HelpPanel);
    t.Operation("CuttersPreview", &UIManager::CuttersPreview);
    t.Operation("DestroyCutters", &UIManager::DestroyCutters);
    t.Operation("RestartWorld", &UIManager::RestartWorld);
    t.Operation("ClearWorld", &UIManager::ClearWorld);
    t.Operation("ClearLiving", &UIManager::ClearLiving);
    t.Operation("ClearDebris", &UIManager::ClearDebris);
    t.Operation("moveTool", &UIManager::moveTool);
    t.Operation("pinTool", &UIManager::pinTool);
    t.Operation("fixedPinTool", &UIManager::fixedPinTool);
    t.Operation("RopeTool", &UIManager::RopeTool);
    t.Operation("DataCableTool", &UIManager::DataCableTool);
    t.Operation("FixedCableTool", &UIManager::FixedCableTool);
    t.Operation("BloodCableTool", &UIManager::BloodCableTool);
    t.Operation("DisableAll", &UIManager::DisableAll);
    t.Operation("DisableAllPointers", &UIManager::DisableAllPointers);
}

}  // namespace plinthar
