#pragma once
// The drag tool: grab the item under the pointer and move it.
//
// While time runs the item is pulled toward the pointer by a target joint at
// the grabbed point, so it swings, collides and keeps its momentum when let go
// (a throw is simply letting go of a moving item). While time is paused the
// item, or the whole selection, is carried rigidly by the "Pause Dragger"
// under the pointer. A second finger turns the dragged item; while an
// activatable item is dragged two buttons switch it without letting go.
#include <string>
#include <vector>

#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace plinthar {

class Button;
class Camera;
class Rigidbody2D;
class TargetJoint2D;
template <class T> class TypeBuilder;

class DragTool final : public Component, public DragHost {
public:
    static inline PublishedAs<DragTool, &DragHost::dragTool> dragTool;

    static constexpr float kJointFrequency = 15;   // Hz of the spring that pulls the item
    static constexpr float kJointDamping = 1;
    static constexpr const char* kGridKey = "G";   // toggles `grid`

    bool isRotate = false;         // two-finger rotation is active
    std::vector<Ref<Button>> activateButton;  // shown while an activatable item is dragged
    std::string handIcon;          // sprite put on the activate buttons while a hand is dragged

    void EndDrag() override;
    void EndPauseDrag() override;
    /// Switches the dragged item's activation.
    void ActivateDragged();

    /// Scene set-up (run after each scene load, see InstallSceneSetup): a world
    /// scene that lists no drag tool gets one.
    static void AddToWorldScene();

    /// The carrier of a paused drag, the marker of a running one (none when idle).
    GameObject* pauseDragger() const { return singleDragger.Get(); }
    GameObject* runningDragger() const { return dragger.Get(); }
    TargetJoint2D* dragJoint() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<DragTool>& t);

private:
    void SetDragged(GameObject* go);
    void StartDrag(GameObject& target, Vector2 grabPoint);
    void StartPauseDrag(GameObject& target);
    void MoveDragger(bool touchForm);
    void SingleDragger(bool touchForm);
    void CarryBodies();
    Vector2 LocalOnBody(GameObject& target, Vector2 worldPoint) const;
    void Release();
    void ShowActivateButtons(GameObject& target);
    void FinishDrag();
    Routine RotateAfterDelay();
    Routine EnableCameraLater();
    Vector2 Snap(Vector2 p) const;

    float rotateTime = 0.25f;      // real seconds a second finger is down before rotation starts
    Ref<Camera> cam;
    Ref<TargetJoint2D> joint;
    Ref<Rigidbody2D> rb;
    Ref<GameObject> dragger;       // "Dragger": the pointer while time runs
    Ref<GameObject> singleDragger; // "Pause Dragger": carries the items while time is paused
    std::vector<Ref<Transform>> carried;  // what the pause dragger carries
    std::vector<std::string> normalIcons; // the activate buttons' icons before the hand icon
    Vector2 worldPosition, screenPosition;
    RoutineHandle rotateRoutine;
};

}  // namespace plinthar
