#pragma once
// The game camera's hand controls: panning by dragging on empty space (the
// grabbed world point stays under the pointer), and following an item. Both
// keep the camera inside the scene's border rectangle.
#include "core/world/world_state.h"
#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class Camera;
class FollowCamera;
template <class T> class TypeBuilder;

class CameraMove final : public Component, public CameraHost {
public:
    /// The scene's camera mover, published when it wakes.
    static inline PublishedAs<CameraMove, &CameraHost::instance> instance;
    /// Panning is blocked while the pointer is over UI.
    static inline WorldField<&WorldState::cameraBlocked> blocked;

    bool fullyDisabled = false;   // this scene's camera never pans
    bool canMove = true;          // panning allowed; cleared while following an item
    float xBorderMinus = 50;      // the camera stays within x in [-xBorderMinus, xBorderPlus]
    float xBorderPlus = 50;
    float yBorderMinus = 50;      // and y in [-yBorderMinus, yBorderPlus]
    float yBorderPlus = 50;
    Ref<Camera> cam;              // the camera itself (found on this object when unset)
    Ref<FollowCamera> followCamera;

    /// Camera x and y clamped into the border rectangle.
    Vector2 Clamp(Vector2 p) const;
    /// The pointer's world position as the camera sees it now.
    Vector2 PointerWorld() const;

    /// Switches panning on or off (the component's enabled state).
    void SetMovementEnabled(bool on) override { SetEnabled(on); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<CameraMove>& t);

private:
    Vector2 startPoint;   // world point under the pointer when the pan began
    Vector3 target;       // the camera position when movement was switched on
};

/// Keeps the camera on an item (switched on with a target by the context menu).
class FollowCamera final : public Component {
public:
    Ref<Transform> target;        // the followed item, or none
    bool isFollowing = false;
    Ref<CameraMove> camMove;

    void Awake() override;
    void Update() override;
    /// Switched off, it follows nothing: panning comes back.
    void OnDisable() override;
    static void Describe(TypeBuilder<FollowCamera>& t);
};

}  // namespace plinthar
