// The in-game manager: start-up, the per-frame checks and the permissions.
// The menu itself is in context_menu.cpp, which rows show in menu_entries.cpp,
// the object actions in item_actions.cpp and the dialogues and the slider
// window in value_dialogues.cpp.
#include "core/menu/manager.h"

#include <cmath>

#include "catalogue/spawner.h"
#include "core/camera/camera_move.h"
#include "core/dialogs/dialogue_system.h"
#include "core/menu/context_menu.h"
#include "core/menu/item_actions.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

// ---- start-up ----------------------------------------------------------------

void Manager::Awake()
{
    ContextMenuHost::s.Publish(this);
    contextMenuOpened = false;
    if (!advancedPanel) BuildMenu();
    if (!followButton) BuildFollowButton();
    buttons.resize(kEntryCount);
    translator.assign(kEntryCount, Ref<Text>());
    for (int i = 0; i < kEntryCount; ++i) translator[size_t(i)] = EntryLabel(buttons[size_t(i)].Get());
    StartRoutine(ShowCashButtons());
}

Routine Manager::ShowCashButtons()
{
    // Laid out and drawn once, unseen, so that their first real showing does
    // not stall; meanwhile they let presses through to what lies below (the
    // catalogue) and nobody sees a menu flash at the start of a world.
    std::vector<Ref<GameObject>> shown = cashButtons;
    shown.push_back(advancedPanel);
    std::vector<Ref<Graphic>> passed;
    std::vector<std::pair<Ref<Graphic>, float>> faded;
    for (auto& b : shown) {
        if (!b) continue;
        b->SetActive(true);
        for (Graphic* g : b->GetComponentsInChildren<Graphic>(true)) {
            faded.emplace_back(g, g->color.a);
            g->color.a = 0;
            if (g->raycastTarget) {
                g->raycastTarget = false;
                passed.emplace_back(g);
            }
        }
    }
    co_await WaitForSecondsRealtime(0.1f);
    for (auto& g : passed)
        if (g) g->raycastTarget = true;
    for (auto& [g, alpha] : faded)
        if (g) g->color.a = alpha;
    if (advancedPanel && !contextMenuOpened) advancedPanel->SetActive(false);
    for (auto& b : cashButtons)
        if (b) b->SetActive(false);
}

void Manager::Start()
{
    // The slider window: the scene's own, the dialogue canvas's, or one built here.
    if (!sliderChangePanel)
        if (DialogueSystem* d = DialogueSystem::controller.Get()) sliderChangePanel = d->sizeWindow;
    if (!sliderChangePanel) BuildSliderWindow();
    BindSliderWindow();
    if (!cam) cam = Camera::main();
    if (!spawner) spawner = Spawner::Instance.Get();
    Application::SetTargetFrameRate(kFrameCap);
    StartRoutine(StartSounds());
}

Routine Manager::StartSounds()
{
    co_await WaitForSeconds(kSoundDelaySeconds);
    for (AudioSource* a : FindObjectsOfType<AudioSource>(true))
        if (a->gameObject().name != "BackgroundMusic") a->SetEnabled(true);
}

void Manager::OnDestroy()
{
    ContextMenuHost::s.Withdraw(this);
    contextMenuOpened = false;
}

void Manager::Update()
{
    // An item that goes away (undone, deleted, burnt up) takes its menu with it.
    if (contextMenuOpened && menuHasItem && (!menuItem || menuItem->IsDestroying())) HideContextMenu();
    // Panning the view closes the menu (a camera that follows an item is no pan).
    if (contextMenuOpened && cam) {
        CameraMove* move = CameraMove::instance.Get();
        const bool following = move && move->followCamera && move->followCamera->isFollowing;
        Vector3 d = cam->transform().position() - menuCameraAt;
        if (!following && std::fabs(d.x) + std::fabs(d.y) > 1e-3f) HideContextMenu();
    }
    if (!Input::GetKeyDown("F")) return;
    if (UISystem* ui = UISystem::Current(); ui && ui->selected()) return;  // typing into a field
    RaycastController::UseRaycast();
    const PointerHit& hit = RaycastController::hit;
    if (!hit) return;
    GameObject* item = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.transform->gameObject();
    SwitchActivation(*item);
}

// ---- permissions ---------------------------------------------------------------

void Manager::ClosePermissions() { plinthar::ClosePermissions(); }

void Manager::OpenPermissions() { plinthar::OpenPermissions(); }

void Manager::Describe(TypeBuilder<Manager>& t)
{
    t.Field("advancedPanel", &Manager::advancedPanel);
    t.Field("buttons", &Manager::buttons);
    t.Field("cashButtons", &Manager::cashButtons);
    t.Field("followButton", &Manager::followButton);
    t.Field("sliderChangePanel", &Manager::sliderChangePanel);
    t.Field("sizeSlider", &Manager::sizeSlider);
    t.Field("sliderChange", &Manager::sliderChange);
    t.Field("spawner", &Manager::spawner);
    t.Field("toDisable", &Manager::toDisable);
    t.Operation("Delete", &Manager::Delete);
    t.Operation("Freeze", &Manager::Freeze);
    t.Operation("Activate", &Manager::Activate);
    t.Operation("Follow", &Manager::Follow);
    t.Operation("OffGravity", &Manager::OffGravity);
    t.Operation("DisableCollision", &Manager::DisableCollision);
    t.Operation("FlipObject", &Manager::FlipObject);
    t.Operation("ChangeSize", &Manager::ChangeSize);
    t.Operation("SliderChangeDone", &Manager::SliderChangeDone);
    t.Operation("ResizeCancel", &Manager::ResizeCancel);
    t.Operation("Reverse", &Manager::Reverse);
    t.Operation("NextDisplayData", &Manager::NextDisplayData);
    t.Operation("NextVariable", &Manager::NextVariable);
    t.Operation("ChangeMode", &Manager::ChangeMode);
    t.Operation("DisableScript", &Manager::DisableScript);
    t.Operation("TurnBool", &Manager::TurnBool);
    t.Operation("Inspect", &Manager::Inspect);
    t.Operation("ControlHuman", &Manager::ControlHuman);
    t.Operation("ControlAnimal", &Manager::ControlAnimal);
    t.Operation("StopFollow", &Manager::StopFollow);
    t.Operation("ShowContextMenu", &Manager::ShowContextMenu);
    t.Operation("HideContextMenu", &Manager::HideContextMenu);
}

}  // namespace plinthar
