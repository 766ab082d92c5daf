#pragma once
// Backgrounds that move with the view: layers that scroll with parallax
// against the game camera, the menu background that shifts with the pointer,
// and an endlessly scrolling backdrop.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

template <class T> class TypeBuilder;

/// A background layer that follows the camera by a share of its movement.
class Parallax final : public Component {
public:
    Ref<Transform> cam;            // the camera object (the main camera when unset)
    float parallaxEffect = 0;      // share of the camera's movement the layer follows
    bool parallax_X = true;        // follow in x (off: the layer never moves)
    bool parallax_Y = true;        // also follow in y

    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<Parallax>& t);

private:
    Vector3 startPos;
};

/// A menu background that shifts a little with the pointer.
class CameraParallax final : public Component {
public:
    int moveModifier = 1;          // world units the background shifts across the whole screen
    Vector3 StartPos;

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<CameraParallax>& t);
};

/// A background that scrolls upwards by itself and wraps after one picture height.
class MoveBackground final : public Component {
public:
    float speed = 1;               // world units per game second
    float back_Size = 0;           // the picture's height in world units
    float back_pos = 0;            // current offset, in [0, back_Size)

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<MoveBackground>& t);
};

}  // namespace plinthar
