#include "tools/drag_tool.h"

#include <cmath>

#include "core/camera/camera_move.h"
#include "core/camera/camera_zoom.h"
#include "core/dialogs/dialogue_system.h"
#include "core/world/context_menu_hooks.h"
#include "core/world/world_controller.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "tools/probes/graphic_raycaster_manager.h"
#include "tools/probes/item_links.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

namespace {

/// The image that shows a button's icon: its child "Icon" when it has one, else its own.
Image* IconOf(Button& b)
{
    if (Transform* icon = b.transform().Find("Icon"))
        if (auto* img = icon->gameObject().GetComponent<Image>()) return img;
    return b.GetComponent<Image>();
}

void SwitchCamera(bool on)
{
    if (CameraMove::instance) CameraMove::instance->SetEnabled(on);
}

}  // namespace

void DragTool::AddToWorldScene()
{
    // Every world scene has the player's hands: one that lists no drag tool gets
    // one (with its pointer probes), as every scene gets its update dispatcher.
    // The menu's backdrop is only looked at.
    WorldController* world = WorldController::Instance;
    if (!world || world->worldType == WorldType::MainMenu || FindObjectOfType<DragTool>(true)) return;
    GameObject::Create("Tools")->AddComponent<DragTool>();
}

void DragTool::Awake()
{
    DragHost::dragTool.Publish(this);
    cam = Camera::main();
    for (auto& b : activateButton)
        if (b) b->gameObject().SetActive(false);
}

void DragTool::Start()
{
    // Dragging reads both pointer probes; a scene that lists neither still drags.
    if (!GraphicRaycasterManager::Instance) gameObject().AddComponent<GraphicRaycasterManager>();
    if (!FindObjectOfType<RaycastController>()) gameObject().AddComponent<RaycastController>();
}

void DragTool::OnDestroy()
{
    if (isDrag) FinishDrag();
    DragHost::dragTool.Withdraw(this);
    SetDragged(nullptr);
}

void DragTool::SetDragged(GameObject* go)
{
    draggedObject = go;
}

TargetJoint2D* DragTool::dragJoint() const
{
    return joint.Get();
}

Vector2 DragTool::Snap(Vector2 p) const
{
    return grid ? Vector2{std::round(p.x), std::round(p.y)} : p;
}

void DragTool::Update()
{
    if (Input::GetKeyDown(kGridKey)) {
        UISystem* ui = UISystem::Current();
        if (!ui || !ui->selected()) grid = !grid;   // not while typing into a field
    }
    // The dragged item went away without ending the drag itself.
    if (isDrag && !draggedObject) FinishDrag();

    GraphicRaycasterManager::EnsureProbed();
    bool paused = Time::timeScale() == 0;

    // A running campaign level and an open dialogue or slider window hold the items still.
    if (Input::GetMouseButtonDown(0) && canDrag && !isDrag && !CameraZoom::zooming && !CampaignRunning() &&
        !DialogueSystem::isDialogueActive) {
        RaycastController::UseRaycast();
        const PointerHit& hit = RaycastController::hit;
        if (GameObject* item = hit ? DraggableItemAt(hit) : nullptr) {
            screenPosition = Input::mousePosition();
            worldPosition = Input::pointerWorldPosition();
            if (!paused) StartDrag(*item, hit.point);
            else StartPauseDrag(*item);
        }
    }

    if (Input::GetMouseButtonUp(0) && isDrag) Release();

    if (!Input::GetMouseButton(0)) return;
    screenPosition = Input::mousePosition();
    worldPosition = Input::pointerWorldPosition();
    if (!isDrag) return;

    int touches = Input::touchCount();
    if (touches >= 1 && Input::GetTouch(0).phase == TouchPhase::Ended) {
        Release();
        return;
    }
    if (touches < 2) {
        if (!paused) MoveDragger(false);
        else SingleDragger(false);
        return;
    }
    if (!draggedObject) return;

    Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    if (second.phase == TouchPhase::Began) {
        StopRoutine(rotateRoutine);
        rotateRoutine = StartRoutine(RotateAfterDelay());
    }
    // A mirrored item turns the other way round: the angle is mirrored with it.
    Vector2 a = Input::ScreenToWorld(first.position), b = Input::ScreenToWorld(second.position);
    float g = draggedObject->transform().localScale().x < 0 ? -1.f : 1.f;
    float angle = SnapAngle(std::atan2(b.y - a.y, (b.x - a.x) * g) * Mathf::Rad2Deg * g);
    if (!paused) {
        MoveDragger(true);
        if (rb && rb->freezeRotation) rb->SetFreezeRotation(false);
        if (isRotate && rb) rb->MoveRotation(angle);
    } else {
        SingleDragger(true);
        if (isRotate) {
            draggedObject->transform().SetRotation(angle);
            CarryBodies();
        }
    }
    if (second.phase == TouchPhase::Ended) {
        if (rb && !rb->freezeRotation) rb->SetFreezeRotation(true);
        isRotate = false;
        StopRoutine(rotateRoutine);
        rotateRoutine = {};
    }
}

Routine DragTool::RotateAfterDelay()
{
    co_await WaitForSecondsRealtime(rotateTime);
    isRotate = true;
}

Routine DragTool::EnableCameraLater()
{
    co_await WaitForSecondsRealtime(0.05);
    SwitchCamera(true);
}

Vector2 DragTool::LocalOnBody(GameObject& target, Vector2 worldPoint) const
{
    // The drawn pose may trail the simulated one by part of a step: the grab
    // point is taken on the body as the physics has it.
    Transform& t = target.transform();
    if (!rb) return t.InverseTransformPoint(worldPoint);
    float turn = (t.rotation() - rb->rotation()) * Mathf::Deg2Rad;
    Vector2 d = worldPoint - rb->position();
    Vector2 onDrawn{d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn)};
    return t.InverseTransformPoint(onDrawn + Vector2(t.position()));
}

void DragTool::StartDrag(GameObject& target, Vector2 grabPoint)
{
    SwitchCamera(false);
    SetDragged(&target);
    dragger = GameObject::Create("Dragger");
    dragger->transform().SetPosition(worldPosition);
    rb = RigidbodyOf(target);

    auto* j = target.AddComponent<TargetJoint2D>();
    j->anchor = LocalOnBody(target, grabPoint);   // held where it was grabbed
    j->autoConfigureTarget = true;
    j->frequency = kJointFrequency;
    j->dampingRatio = kJointDamping;
    joint = j;

    ShowActivateButtons(target);
    isDrag = true;
}

void DragTool::StartPauseDrag(GameObject& target)
{
    SwitchCamera(false);
    SetDragged(&target);
    singleDragger = GameObject::Create("Pause Dragger");
    singleDragger->transform().SetPosition({worldPosition.x, worldPosition.y, 0});
    rb = RigidbodyOf(target);

    carried.clear();
    std::vector<GameObject*> selection = SelectedItems();
    if (selection.empty()) selection.push_back(&target);
    for (GameObject* go : selection) {
        go->transform().SetParent(&singleDragger->transform(), true);
        carried.emplace_back(&go->transform());
    }
    ShowActivateButtons(target);
    isDrag = true;
}

void DragTool::ShowActivateButtons(GameObject& target)
{
    normalIcons.clear();
    bool hand = IsHand(target);
    for (auto& b : activateButton) {
        Image* icon = b ? IconOf(*b) : nullptr;
        normalIcons.push_back(icon ? icon->sprite : std::string());   // one per button, kept in step
        if (hand && icon && !handIcon.empty()) icon->sprite = handIcon;
    }
    if (ActivationOf(target))
        for (auto& b : activateButton)
            if (b) b->gameObject().SetActive(true);
}

void DragTool::MoveDragger(bool touchForm)
{
    if (!joint || !dragger) return;
    if (!touchForm) {
        Vector2 p = Snap(worldPosition);
        dragger->transform().SetPosition({p.x, p.y, 0});
        joint->target = p;
    } else {
        Vector2 finger = Input::ScreenToWorld(Input::GetTouch(0).position);
        Vector2 p = Snap(finger);
        dragger->transform().SetPosition({p.x, p.y, 0});
        joint->target = finger;   // the item follows the finger itself, not the grid
    }
}

void DragTool::SingleDragger(bool touchForm)
{
    if (!singleDragger) return;
    Vector2 p = touchForm ? Input::ScreenToWorld(Input::GetTouch(0).position) : worldPosition;
    p = Snap(p);
    singleDragger->transform().SetPosition({p.x, p.y, 0});
    CarryBodies();
}

void DragTool::CarryBodies()
{
    // No step runs while paused: hand the carried poses to the bodies now, so
    // that smoothing between steps does not draw them back where they were.
    Physics2D::SyncTransforms();
}

void DragTool::Release()
{
    if (rb) rb->SetFreezeRotation(false);   // a let-go item always turns freely
    if (Time::timeScale() != 0) EndDrag();
    else EndPauseDrag();
}

void DragTool::EndDrag()
{
    FinishDrag();
}

void DragTool::EndPauseDrag()
{
    if (!draggedObject && carried.empty()) return;
    FinishDrag();
}

void DragTool::FinishDrag()
{
    // Whatever kind of drag it was, nothing it made outlives it.
    for (auto& t : carried)
        if (t) t->SetParent(RecordedParent(t->gameObject()), true);
    carried.clear();
    if (singleDragger) Destroy(singleDragger.Get());
    singleDragger = nullptr;
    if (joint) {
        joint->SetEnabled(false);   // lets go at once, before any further step
        Destroy(joint.Get());
    }
    joint = nullptr;
    if (dragger) Destroy(dragger.Get());
    dragger = nullptr;

    isDrag = false;
    isRotate = false;
    StopRoutine(rotateRoutine);
    rotateRoutine = {};
    SetDragged(nullptr);
    rb = nullptr;

    for (size_t i = 0; i < activateButton.size(); ++i) {
        auto& b = activateButton[i];
        if (!b) continue;
        b->gameObject().SetActive(false);
        if (Image* icon = IconOf(*b); icon && i < normalIcons.size()) icon->sprite = normalIcons[i];
    }
    normalIcons.clear();
    if (gameObject().activeInHierarchy()) StartRoutine(EnableCameraLater());
    else SwitchCamera(true);
}

void DragTool::ActivateDragged()
{
    if (!draggedObject) return;
    if (Component* activation = ActivationOf(*draggedObject)) Registry::Invoke(activation, "Activate.CallActivate"_op);
}

void DragTool::Describe(TypeBuilder<DragTool>& t)
{
    t.Field("isDrag", &DragTool::isDrag);
    t.Field("isRotate", &DragTool::isRotate);
    t.Field("grid", &DragTool::grid);
    t.Field("activateButton", &DragTool::activateButton);
    t.Field("handIcon", &DragTool::handIcon);
    t.Operation("EndDrag", &DragTool::EndDrag);
    t.Operation("EndPauseDrag", &DragTool::EndPauseDrag);
    t.Operation("ActivateDragged", &DragTool::ActivateDragged);
}

}  // namespace plinthar
