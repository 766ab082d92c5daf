/*
 * Holds the player's current tool and placement mode and turns a press in the world into the
 * matching action. Update probes under the pointer once per press, then runs the click tool, hands
 * out a chosen pose and places a pin, all from that same hit. The placement flags are cleared
 * together before one is set, so choosing a mode ends the one before. The drag and cable tools are
 * separate components that are switched on and off to suit the mode.
 */
#include "tools/tools_modes.h"

#include "catalogue/spawner.h"
#include "core/world/audio_manager.h"
#include "core/world/game_hooks.h"
#include "core/world/global_vars.h"
#include "core/camera/camera_move.h"
#include "core/dialogs/notification.h"
#include "core/world/context_menu_hooks.h"
#include "core/menu/manager.h"
#include "core/world/physical_object.h"
#include "living/robot_helper.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/core/templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"
#include "tools/drag_tool.h"
#include "tools/probes/item_links.h"
#include "tools/probes/raycast_controller.h"
#include "tools/rope.h"

namespace plinthar {

namespace {

/// The object the probe found under the pointer and its body (both null when nothing is there).
struct Pressed {
    GameObject* object = nullptr;  // the collider's object
    Rigidbody2D* body = nullptr;
};

Pressed UnderPointer()
{
    // Reads the stored hit without probing, so a caller that needs the present pointer position
    // must call UseRaycast first.
    const PointerHit& hit = RaycastController::hit;
    if (!hit) return {};
    return {&hit.transform->gameObject(), hit.rigidbody.Get()};
}

bool PressOnUi()
{
    UISystem* ui = UISystem::Current();
    return ui && (ui->IsPressHeldOnUi() || IsPointOverUi(Input::mousePosition()));
}

void SetDragTool(bool on)
{
    // Prefers the drag tool set on Tools and falls back to the shared one, so dragging can be
    // switched even when no Tools instance exists.
    if (Tools* t = Tools::instance; t && t->dragTool) t->dragTool->SetEnabled(on);
    else if (DragTool* d = DragTool::dragTool.Get()) d->SetEnabled(on);
}

void SetCableTool(bool on)
{
    if (Tools* t = Tools::instance; t && t->cableTool) t->cableTool->SetEnabled(on);
}

/// A mode the player chose whose machinery this build lacks says so instead of
/// silently doing nothing: pins need the pin template, cables the cable tool,
/// ropes the rope tool.
bool PlacementAvailable(PlacementMode mode)
{
    Tools* t = Tools::instance;
    switch (mode) {
    case PlacementMode::Pin:
    case PlacementMode::FixedPin: return t && t->pin;
    case PlacementMode::Rope: return bool(RopeTool::instance);
    case PlacementMode::DataCable:
    case PlacementMode::FixedCable:
    case PlacementMode::BloodCable: return t && t->cableTool;
    case PlacementMode::Move:
    case PlacementMode::None: return true;
    }
    return true;
}


}  // namespace

void Tools::OnEnable()
{
    ToolsHost::instance.Publish(this);
    if (!dragTool) dragTool = DragTool::dragTool.Get();
    // The pin template: the scene's shared one, else the loaded template named "Pin".
    GlobalVars* vars = GlobalVars::Instance.Get();
    if (!pin && vars && vars->pin) pin = vars->pin;
    if (!pin) pin = Templates::Find("Pin");
    // Hands the template back to the shared variables when they have none, so others that look
    // there find the same pin.
    if (vars && !vars->pin && pin) vars->pin = pin;
    // Each time the component is enabled, it starts out in the move mode.
    moveTool = true;
    pinTool = fixedPinTool = dataCableTool = fixedCableTool = bloodCableTool = false;
}

void Tools::OnDisable()
{
    ToolsHost::instance.Withdraw(this);
}

void Tools::Update()
{
    // A press on the UI is not meant for the world behind it, so it neither probes nor acts.
    if (Input::GetMouseButtonDown(0) && !PressOnUi()) {
        RaycastController::UseRaycast();
        ClickAction();
        // A pose name chosen on the pose panel, or else a pose record, goes to the person pressed.
        if (!selectedPose_String.empty()) GivePose();
        else if (!selectedPose.poseName.empty()) SelectPose();
    }
    // The same press has passed the branch above, so the probe is already fresh for PlacePin.
    if ((pinTool || fixedPinTool) && Input::GetMouseButtonDown(0) && !PressOnUi()) PlacePin();
}

void Tools::ClickAction()
{
    Pressed p = UnderPointer();
    if (!p.object || !p.body) return;  // only items with a body take clicks
    // Acts on the object that carries the body, which may differ from the one that carries the
    // collider. A press on one part thus reaches the whole item.
    GameObject& item = p.body->gameObject();
    switch (currentClickTool) {
    case ClickTool::Activation:
        if (Component* activation = ActivationOf(item)) Registry::Invoke(activation, "Activate.CallActivate"_op);
        break;
    case ClickTool::Delete:
        // An object with a body but no PhysicalObject is not deleted.
        if (!item.GetComponent<PhysicalObject>()) break;
        // Holds the camera still so that the deleting press doesn't also pan the view; CameraBack
        // releases it after a short wait.
        if (CameraMove::instance) CameraMove::instance->SetMovementEnabled(false);
        if (ContextMenuHost::s) ContextMenuHost::s->contextClicks = 0;  // the press is no double press
        if (Spawner* sp = Spawner::Instance) {
            auto& list = sp->spawned;
            // The entry is taken out while the item still exists and can be compared with its
            // reference.
            std::erase_if(list, [&item](const Ref<GameObject>& r) { return r == &item; });
        }
        Destroy(&item);
        // Runs on this component, not on the item, so the item's destruction doesn't cut the wait
        // short.
        StartRoutine(CameraBack());
        break;
    case ClickTool::Freeze:
        // Anything not static becomes static, and static becomes dynamic. A kinematic body is thus
        // frozen by the first press and dynamic after the second.
        p.body->SetBodyType(p.body->bodyType == RigidbodyType2D::Static ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
        break;
    case ClickTool::Flip: Manager::Flip(&item); break;
    case ClickTool::ContextMenu:
        // One tap is enough with this tool: the menu opens for the item at once.
        if (ContextMenuHost::s) {
            ContextMenuHost::s->hitObject = &item;
            ContextMenuHost::s->ShowContextMenu();
        }
        break;
    default: break;
    }
}

Routine Tools::CameraBack()
{
    // Waits in real time, since the player can delete items while the world is paused and scaled
    // time would then stand still.
    co_await WaitForSecondsRealtime(kCameraBackSeconds);
    if (CameraMove::instance) CameraMove::instance->SetMovementEnabled(true);
}

void Tools::GivePose()
{
    Pressed p = UnderPointer();
    auto* helper = p.object ? p.object->GetComponent<RobotHelper>() : nullptr;
    // The collider pressed may lack the helper while the object with its body has one, so that is
    // tried second.
    if (!helper && p.body) helper = p.body->gameObject().GetComponent<RobotHelper>();
    PoseState* state = helper ? helper->poseState.Get() : nullptr;
    if (!state) return;
    state->SetCallType(selectedPose_CallType);
    state->SetPose(selectedPose_String);
}

void Tools::SelectPose()
{
    // Also registered as an operation, so it can be called without Update having probed first.
    RaycastController::UseRaycast();
    Pressed p = UnderPointer();
    auto* helper = p.object ? p.object->GetComponent<RobotHelper>() : nullptr;
    if (PoseState* state = helper ? helper->poseState.Get() : nullptr) state->SetPose(selectedPose);
}

void Tools::PlacePin()
{
    // Switched off before the checks, so a press that places no pin still leaves dragging off.
    SetDragTool(false);
    Pressed p = UnderPointer();
    if (!p.body || !pin) return;
    // The pin goes to the exact point probed, not to the centre of the item.
    Vector2 at = RaycastController::hit.point;
    GameObject* copy = Instantiate(pin.Get(), Vector3{at.x, at.y, 0}, 0);
    if (!copy) return;
    copy->name = "Pin";
    if (auto* sr = copy->GetComponentInChildren<SpriteRenderer>(true)) sr->sortingOrder = -2;
    if (Spawner* sp = Spawner::Instance) sp->AddPlaced(copy);
    ReportMission(MissionEvent::Value, "Pin");
    if (pinSetSound) AudioManager::PlayOnManager(pinSetSound);
}

// Leaves no placement mode set and dragging off, so a caller that wants the player to move items
// must call MoveMode afterwards. The click tool is not touched here; SelectClickTool sets it.
void Tools::ChangeTool(bool sound)
{
    HudHost* ui = HudHost::Instance.Get();
    if (sound && ui) ui->DisableAllPointers();
    DisableAll();
    if (ui) ui->DisableAll();
    SetDragTool(false);
}

void Tools::SelectCable(int id)
{
    if (Component* c = cableTool.Get(); c && c->type())
        for (const TypeInfo* t = c->type(); t; t = t->base)
            if (const FieldInfo* f = t->FindField("CableTool.currentCableId"_field); f && f->codec && f->codec->setInt) {
                f->codec->setInt(f->address(c), id);
                break;
            }
    SetCableTool(true);
    SetDragTool(false);
    pinTool = fixedPinTool = false;
}

void Tools::SelectWireRemover(bool value)
{
    isWireRemover = value;
    for (const Ref<GameObject>& d : wireDeleters)
        if (d) d->SetActive(value);
}

// ---- placement modes -------------------------------------------------------------

void Tools::DisableAll()
{
    moveTool = pinTool = fixedPinTool = ropeTool = dataCableTool = fixedCableTool = bloodCableTool = false;
}

void Tools::ApplyPlacement(PlacementMode mode)
{
    // Clearing first keeps the modes exclusive; with None nothing is set again and no mode
    // remains.
    DisableAll();
    switch (mode) {
    case PlacementMode::Move:
        moveTool = true;
        // This is the one mode that turns dragging on. The rope mode turns it off, because there a
        // press and drag on an item draws a rope.
        SetDragTool(true);
        SetCableTool(false);
        break;
    case PlacementMode::Pin:
        pinTool = true;
        pinType = "default";
        SetCableTool(false);
        break;
    case PlacementMode::FixedPin:
        fixedPinTool = true;
        pinType = "fixed";
        SetCableTool(false);
        break;
    case PlacementMode::Rope:
        ropeTool = true;
        SetDragTool(false);
        SetCableTool(false);
        break;
    // The cable modes only raise their flag. The cable component itself is switched on by
    // SelectCable, once a cable is chosen.
    case PlacementMode::DataCable: dataCableTool = true; break;
    case PlacementMode::FixedCable: fixedCableTool = true; break;
    case PlacementMode::BloodCable: bloodCableTool = true; break;
    case PlacementMode::None: break;
    }
    // The mode stays set even when the message appears; the check informs the player and doesn't
    // change the choice.
    if (!PlacementAvailable(mode)) Tools::SayNotAvailable();
}

void Tools::SayNotAvailable()
{
    if (Notification* n = Notification::controller.Get()) n->CallNotification(kNotAvailableKey, NotificationType::Warning);
}

void Tools::MoveMode()
{
    if (!instance) return;
    // Going through the HUD keeps its buttons in step with the mode. Without a HUD the mode is
    // applied directly.
    if (HudHost* ui = HudHost::Instance.Get()) ui->moveTool();  // tells ApplyPlacement
    else ApplyPlacement(PlacementMode::Move);
}

void Tools::Describe(TypeBuilder<Tools>& t)
{
    t.Field("currentClickTool", &Tools::currentClickTool);
    t.Field("dragTool", &Tools::dragTool);
    t.Field("cableTool", &Tools::cableTool);
    t.Field("pin", &Tools::pin);
    t.Field("pinSetSound", &Tools::pinSetSound);
    t.Field("gameManager", &Tools::gameManager);
    t.Field("wireDeleters", &Tools::wireDeleters);
    t.Field("isWireRemover", &Tools::isWireRemover);
    t.Field("selectedPose_String", &Tools::selectedPose_String);
    t.Field("selectedPose_CallType", &Tools::selectedPose_CallType);
    t.Operation("SelectPose", &Tools::SelectPose);
}

}  // namespace plinthar
