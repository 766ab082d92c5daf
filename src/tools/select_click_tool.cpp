/*
 * Carries out what a tool bar button does when clicked: it puts the previous tool away, sets the
 * placement mode and records the new click tool in Tools, which acts on it at the next press in
 * the world. Pose buttons store a pose there in the same way. The file also registers these types
 * by name and adds the tool components to a world scene that has none. Nothing is selected while
 * no Tools instance exists.
 */
#include "tools/select_click_tool.h"

#include "catalogue/description_manager.h"
#include "core/camera/camera_move.h"
#include "core/world/context_menu_hooks.h"
#include "core/world/selecting.h"
#include "core/world/world_controller.h"
#include "platform/core/engine.h"
#include "tools/area_selection.h"
#include "tools/rope.h"
#include "tools/probes/raycast_controller.h"
#include "tools/tools_modes.h"

namespace plinthar {

namespace {

bool InCampaign()
{
    return WorldController::Instance && WorldController::Instance->gameType == GameType::Campaign;
}

void SetCameraMovement(bool on)
{
    if (CameraMove::instance) CameraMove::instance->SetMovementEnabled(on);
}

}  // namespace

void SelectClickTool::Select()
{
    Tools* tools = Tools::instance;
    if (!tools) return;
    if (tool != ClickTool::RemovingCable && tools->isWireRemover) tools->SelectWireRemover(false);
    if (tools->cableTool) tools->cableTool->SetEnabled(false);
    // Undoes the camera lock of the Selecting tool when another is chosen. In the campaign the
    // camera is left as it is.
    if (!InCampaign()) SetCameraMovement(true);
    if (!desc.empty() && DescriptionManager::Instance) DescriptionManager::Instance->ShowDescription(desc, true);
    if (moveDirectly) {
        tools->ChangeTool(sound);
        Tools::MoveMode();
    }
    // Reads the tool being left, so it must run before `currentClickTool` is overwritten below.
    if (tools->currentClickTool == ClickTool::RemovingCable)
        if (HudHost* ui = HudHost::Instance.Get()) ui->DestroyCutters();
    // ChangeTool clears the placement mode and switches dragging off, including a move mode set by
    // `moveDirectly` just above. A button with a real tool therefore ends in the move mode only
    // through `mainMoveTool`, and only outside the campaign.
    if (tool != ClickTool::None) {
        tools->ChangeTool(sound);
        if (mainMoveTool && !InCampaign()) Tools::MoveMode();
    }
    tools->isRopeLike = ropeLike;
    tools->currentClickTool = tool;
    // Comes last because camera movement may have been switched on above; an area selection needs
    // the drag for itself.
    if (tool == ClickTool::Selecting) {
        SetCameraMovement(false);
        Selecting::canWork = true;
    }
}

void SelectClickTool::Describe(TypeBuilder<SelectClickTool>& t)
{
    t.Field("tool", &SelectClickTool::tool);
    t.Field("mainMoveTool", &SelectClickTool::mainMoveTool);
    t.Field("moveDirectly", &SelectClickTool::moveDirectly);
    t.Field("ropeLike", &SelectClickTool::ropeLike);
    t.Field("sound", &SelectClickTool::sound);
    t.Field("desc", &SelectClickTool::desc);
    t.Operation("Select", &SelectClickTool::Select);
}

void SelectPose::Select()
{
    if (!Tools::instance) return;
    // The record is what the next press gives, in place of a pose name.
    Tools::instance->selectedPose = pose;
    // Tools::Update looks at the pose name first, so a name left here would win over the record
    // just stored.
    Tools::instance->selectedPose_String.clear();
}

void SelectPose::Describe(TypeBuilder<SelectPose>& t)
{
    t.Field("pose", &SelectPose::pose);
    t.Operation("Select", &SelectPose::Select);
}

void RegisterClickToolTypes()
{
    Registry::RegisterEnum<ClickTool>("ClickTool", {
        {"None", ClickTool::None}, {"Activation", ClickTool::Activation}, {"Delete", ClickTool::Delete},
        {"Freeze", ClickTool::Freeze}, {"Selecting", ClickTool::Selecting}, {"Flip", ClickTool::Flip},
        {"ContextMenu", ClickTool::ContextMenu}, {"Empty", ClickTool::Empty}, {"Move", ClickTool::Move},
        {"RemovingCable", ClickTool::RemovingCable}});
    Registry::Register<Tools>("Tools");
    Registry::Register<SelectClickTool>("SelectClickTool");
    Registry::Register<SelectPose>("SelectPose");
}

void AddToolModesToWorldScene()
{
    // Every world scene has the tool modes: one that lists none gets them,
    // beside the drag tool, where the tool bar looks for them.
    WorldController* world = WorldController::Instance;
    if (!world || world->worldType == WorldType::MainMenu) return;
    // Searching with true also finds inactive objects, so a scene whose tools are merely switched
    // off doesn't get a second set.
    if (!FindObjectOfType<Tools>(true)) {
        GameObject* tools = GameObject::Find("Tools");
        if (!tools) tools = GameObject::Create("Tools");
        tools->AddComponent<Tools>();
    }
    // Searched again so that one path serves both a component the scene brought and one added just
    // above.
    Tools* tools = FindObjectOfType<Tools>(true);
    if (!tools) return;
    if (!FindObjectOfType<AreaSelection>(true)) tools->gameObject().AddComponent<AreaSelection>();
    if (!FindObjectOfType<RopeTool>(true)) tools->gameObject().AddComponent<RopeTool>();
}

}  // namespace plinthar
