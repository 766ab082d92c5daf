/*
 * Turns a still, held press into a rubber-band selection of units. Update runs the states each
 * frame: a press on free space starts a hold, a hold that lasts long enough calls StartRectangle,
 * and UpdateSelection then stretches the rectangle and adds units until EndRectangle. The
 * selection is the shared list in Selecting, so it outlives the rectangle and is emptied only by
 * ClearSelection here. Camera movement is off while the rectangle is up, so each way out must go
 * through EndRectangle.
 */
#include "tools/area_selection.h"

#include <algorithm>

#include "core/camera/camera_move.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "tools/tools_modes.h"

namespace plinthar {

namespace {

// Also true while a press that began on UI is held, even if the pointer has since left it. Without
// a UI system the answer is false.
bool UiUnderPointer()
{
    UISystem* ui = UISystem::Current();
    return ui && (ui->IsPressHeldOnUi() || IsPointOverUi(Input::mousePosition()));
}

bool SomethingDragged()
{
    DragHost* d = DragHost::dragTool;
    return d && d->draggedObject;
}

void SetCameraMovement(bool on)
{
    if (CameraMove::instance) CameraMove::instance->SetMovementEnabled(on);
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go)
{
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

/// Canvas units per screen pixel of the rectangle's canvas.
float CanvasFactor(GameObject& rect)
{
    // Looks only at the direct parent. The floor of 0.01 keeps the callers' 1 / factor finite.
    if (Transform* parent = rect.transform().parent())
        if (auto* c = parent->gameObject().GetComponent<Canvas>()) return std::max(0.01f, c->scaleFactor());
    return 1;
}

}  // namespace

void AreaSelection::Awake()
{
    MakeRectangle();
}

void AreaSelection::MakeRectangle()
{
    // StartRectangle calls this again, so an existing rectangle is kept and a missing one is made.
    if (selectRect) return;
    // Its own canvas above the world, in screen pixels; the rectangle is a pale
    // green wash with a dark green rim, and it never catches the pointer.
    GameObject* canvas = UiFactory::Canvas("Selection Canvas", 50);
    if (auto* c = canvas->GetComponent<Canvas>()) c->referenceWidth = c->referenceHeight = 0;
    GameObject* rect = GameObject::Create("Select Rect", &canvas->transform());
    rect->layer = 5;
    RectTransform& rt = EnsureRect(*rect);
    // With anchors and pivot at the lower left, anchoredPosition is the rectangle's lower-left
    // corner and sizeDelta its full size.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    auto* fill = rect->AddComponent<Image>();
    fill->color = Color(0.55f, 0.85f, 0.45f, 0.22f);
    fill->raycastTarget = false;
    // Bottom, top, left and right edges. Each rim's anchors span one edge, so it stretches with
    // the rectangle; the size adds 3 units of thickness and nothing along the edge.
    const struct { Vector2 anchorMin, anchorMax; Vector2 size; } kRims[] = {
        {{0, 0}, {1, 0}, {0, 3}}, {{0, 1}, {1, 1}, {0, 3}}, {{0, 0}, {0, 1}, {3, 0}}, {{1, 0}, {1, 1}, {3, 0}}};
    for (const auto& r : kRims) {
        GameObject* rim = GameObject::Create("Rim", &rect->transform());
        rim->layer = 5;
        RectTransform& e = EnsureRect(*rim);
        e.anchorMin = r.anchorMin;
        e.anchorMax = r.anchorMax;
        e.pivot = {0.5f, 0.5f};
        e.anchoredPosition = {0, 0};
        e.sizeDelta = r.size;
        auto* line = rim->AddComponent<Image>();
        line->color = Color(0.18f, 0.42f, 0.16f, 0.9f);
        line->raycastTarget = false;
    }
    rect->SetActive(false);
    selectRect = rect;
}

bool AreaSelection::Working() const
{
    Tools* tools = Tools::instance;
    return tools && tools->currentClickTool == ClickTool::Selecting;
}

void AreaSelection::ClearSelection()
{
    for (const Ref<GameObject>& r : Selecting::selectedObjects)
        if (GameObject* go = r.Get(); go && !go->IsDestroying())
            if (auto* po = go->GetComponent<PhysicalObject>(); po && po->_renderer) po->_renderer->color = po->startColor;
    Selecting::selectedObjects = std::vector<Ref<GameObject>>{};
}

void AreaSelection::Select(PhysicalObject& item)
{
    GameObject& go = item.gameObject();
    // UpdateSelection offers the same units every frame, so this check keeps the list free of
    // duplicates.
    if (Contains(Selecting::selectedObjects, &go)) return;
    Selecting::selectedObjects->emplace_back(&go);
    if (item._renderer) item._renderer->color = selectedColor;
}

void AreaSelection::Update()
{
    const Vector2 pointer = Input::mousePosition();
    const bool moved = pointer != lastPointer_;
    // Stored before any early return, so the next frame always compares with this one.
    lastPointer_ = pointer;
    // Changing tools mid-drag closes the rectangle and drops the hold, but keeps what was
    // selected.
    if (!Working()) {
        if (isSelecting_) EndRectangle();
        holdRunning_ = false;
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        holdRunning_ = false;
        if (isSelecting_) EndRectangle();
    }
    if (Input::GetMouseButtonDown(0) && !UiUnderPointer() && !SomethingDragged()) {
        holdRunning_ = true;
        held_ = 0;
        startScreen_ = pointer;
        return;
    }
    // While canWork is false, the hold does not advance and the rectangle does not grow.
    if (!Input::GetMouseButton(0) || !Selecting::canWork) return;
    if (holdRunning_) {
        // Moving before the half second is up is no selection.
        if (moved) {
            // Any change of position cancels the hold; it takes a new press to start another.
            holdRunning_ = false;
            return;
        }
        // Unscaled time, so game speed does not alter the wait. At 0.125 s a frame, the fourth
        // held frame after the press reaches 0.5.
        held_ += Time::unscaledDeltaTime();
        if (held_ >= kHoldSeconds) {
            holdRunning_ = false;
            // Checked again because a drag may have begun since the press.
            if (!SomethingDragged()) StartRectangle();
        }
        return;
    }
    if (isSelecting_) UpdateSelection();
}

void AreaSelection::StartRectangle()
{
    ClearSelection();
    MakeRectangle();
    startScreen_ = Input::mousePosition();
    if (GameObject* r = selectRect.Get()) {
        RectTransform& rt = EnsureRect(*r);
        // Dividing by the canvas scale turns pixels into canvas units: pixel 300 at a factor of 2
        // is 150.
        rt.anchoredPosition = startScreen_ * (1 / CanvasFactor(*r));
        rt.sizeDelta = {0, 0};
        r->SetActive(true);
    }
    SetCameraMovement(false);
    isSelecting_ = true;
}

void AreaSelection::EndRectangle()
{
    isSelecting_ = false;
    if (GameObject* r = selectRect.Get()) r->SetActive(false);
    SetCameraMovement(true);
}

void AreaSelection::UpdateSelection()
{
    const Vector2 p = Input::mousePosition();
    // Sorting the corners lets the drag go in any direction: from (300, 200) to (100, 260) gives
    // lo (100, 200), hi (300, 260) and a size of 200 by 60, never negative.
    const Vector2 lo{std::min(p.x, startScreen_.x), std::min(p.y, startScreen_.y)};
    const Vector2 hi{std::max(p.x, startScreen_.x), std::max(p.y, startScreen_.y)};
    if (GameObject* r = selectRect.Get()) {
        RectTransform& rt = EnsureRect(*r);
        const float factor = CanvasFactor(*r);
        rt.anchoredPosition = lo * (1 / factor);
        rt.sizeDelta = (hi - lo) * (1 / factor);
    }
    for (PhysicalObject* po : Selecting::units) {
        if (!po || po->IsDestroying() || po->gameObject().IsDestroying()) continue;
        // Only the unit's position is tested, in screen pixels and with the edges included; a
        // sprite that merely overlaps the rectangle does not count.
        const Vector2 s = Input::WorldToScreen(Vector2(po->transform().position()));
        if (s.x >= lo.x && s.x <= hi.x && s.y >= lo.y && s.y <= hi.y) Select(*po);
    }
}

void AreaSelection::OnDisable()
{
    // Without this, disabling the component mid-drag would leave the rectangle showing and the
    // camera locked.
    if (isSelecting_) EndRectangle();
    holdRunning_ = false;
}

void AreaSelection::Describe(TypeBuilder<AreaSelection>& t)
{
    t.Field("selectedColor", &AreaSelection::selectedColor);
    t.Field("selectRect", &AreaSelection::selectRect);
}

}  // namespace plinthar
