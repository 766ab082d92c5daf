#pragma once
// Orthographic camera. The visible height is twice `orthographicSize` world
// units; the width follows the screen's aspect. z plays no part in drawing.
//
// Screen points are pixels of the drawable with (0, 0) at the lower-left
// corner; viewport points are 0..1 across the camera's viewport rectangle.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

template <class T> class TypeBuilder;

class Camera final : public Component {
public:
    float orthographicSize = 5;                        // half the visible height, world units
    Color backgroundColor = Color::Bytes(49, 77, 121); // cleared to before the world is drawn
    Rect rect{0, 0, 1, 1};                             // viewport, fractions of the screen
    int depth = 0;                                     // cameras draw from low depth to high

    /// The camera tagged "MainCamera" (else the first enabled camera), or nullptr.
    static Camera* main();

    /// Screen size in pixels the conversions use (the drawable; headless the configured size).
    static Vector2 ScreenSize();
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Visible world rectangle.
    Rect WorldRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;   // z of the result is the camera's z + screen.z
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    /// The same conversions for an explicit screen size (tests, off-screen targets).
    static Vector2 WorldToScreen(Vector2 world, Vector2 cameraPos, float orthographicSize, Vector2 screen, Rect viewport = {0, 0, 1, 1});
    static Vector2 ScreenToWorld(Vector2 screenPt, Vector2 cameraPos, float orthographicSize, Vector2 screen, Rect viewport = {0, 0, 1, 1});

    Camera();
    ~Camera() override;
    static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace plinthar
