#pragma once
// Zooming the game camera: a two-finger pinch on touch screens, the mouse
// wheel (about the pointer) on the desktop. Both stay within the same limits.
#include "core/world/world_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class Camera;
template <class T> class TypeBuilder;

class CameraZoom final : public Component {
public:
    /// A pinch is in progress (a drag never starts meanwhile).
    static inline WorldField<&WorldState::cameraZooming> zooming;

    float TouchZoomSpeed = 0.1f;   // orthographic size per pixel of pinch
    float minOrtho = 1;            // zooming in stops once the size is below this
    float maxOrtho = 20;           // zooming out stops once the size is above this
    float wheelZoomStep = 0.1f;    // share of the current size one wheel notch changes

    /// One zoom step: `amount` is added to the orthographic size unless the size
    /// is already past the limit in that direction; the new size is kept within
    /// [minOrtho, maxOrtho]. Returns whether it zoomed.
    bool Zoom(float amount);
    /// Zooms by wheel notches (up = in) keeping the world point under `screen` in place.
    void WheelZoom(float notches, Vector2 screen);

    void Awake() override;
    void Update() override;
    void OnDisable() override { resuming = false; }
    void OnDestroy() override;
    static void Describe(TypeBuilder<CameraZoom>& t);

private:
    Routine ResumePanning();
    Ref<Camera> cam;
    bool resuming = false;   // the 0.4 s wait after a pinch is running
};

}  // namespace plinthar
