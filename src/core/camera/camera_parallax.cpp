/*
 * Shifts scenery to give depth or motion, in three independent ways. Parallax moves a layer by a
 * share of the camera's position, CameraParallax moves its object with the pointer's place on the
 * screen, and MoveBackground scrolls a picture in an endless loop. The first two work from a rest
 * position stored in Start.
 */
#include "core/camera/camera_parallax.h"

#include <cmath>

#include "core/world/world_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

namespace {
// In a space world the scene sits this far up; the layers' rest height is taken from below it.
constexpr float kSpaceLift = 10000;
}  // namespace

void Parallax::Start()
{
    if (!cam)
        if (Camera* c = Camera::main()) cam = &c->transform();
    startPos = transform().position();
    // A layer placed at y 10003 rests at 3. With an effect of 1 and the camera at 10000 it then
    // stands at 10003 again.
    if (CurrentWorldType() == WorldType::Space) startPos.y -= kSpaceLift;
}

void Parallax::LateUpdate()
{
    // Runs in LateUpdate, after the camera has moved in Update, so the layer does not trail a
    // frame behind. parallax_X switches both axes; parallax_Y only adds the vertical one.
    if (!parallax_X || !cam) return;
    Vector3 c = cam->position();
    Vector3 p = transform().position();
    // Computed from the rest position, not added up, so no error builds. With a start of 4, an
    // effect of 0.5 and the camera at 10, x is 9.
    p.x = startPos.x + c.x * parallaxEffect;
    if (parallax_Y) p.y = startPos.y + c.y * parallaxEffect;
    transform().SetPosition(p);
}

void Parallax::Describe(TypeBuilder<Parallax>& t)
{
    t.Field("cam", &Parallax::cam);
    t.Field("parallaxEffect", &Parallax::parallaxEffect);
    t.Field("parallax_X", &Parallax::parallax_X);
    t.Field("parallax_Y", &Parallax::parallax_Y);
}

void CameraParallax::Start()
{
    StartPos = transform().position();
}

void CameraParallax::Update()
{
    Vector2 screen = Camera::ScreenSize();
    Vector2 m = Input::mousePosition();
    // The pointer as a share of the screen, 0 to 1 inside it; the check avoids dividing by a zero
    // size.
    Vector2 v{screen.x > 0 ? m.x / screen.x : 0, screen.y > 0 ? m.y / screen.y : 0};
    transform().SetPosition({v.x * float(moveModifier) + StartPos.x, v.y * float(moveModifier) + StartPos.y, -10});
}

void CameraParallax::Describe(TypeBuilder<CameraParallax>& t)
{
    t.Field("moveModifier", &CameraParallax::moveModifier);
    t.Field("StartPos", &CameraParallax::StartPos);
}

void MoveBackground::Start()
{
    // The height in world units is the loop length. Without a sprite, back_Size keeps its
    // registered value.
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite)
        back_Size = sr->sprite->size().y * std::fabs(transform().lossyScale().y);
}

void MoveBackground::Update()
{
    if (back_Size > 0) {
        // With a size of 20, 19.5 plus 1 wraps to 0.5, so the jump equals one picture height.
        back_pos = std::fmod(back_pos + speed * Time::deltaTime(), back_Size);
        // fmod keeps the sign, so a negative speed can give -0.5, which becomes 19.5.
        if (back_pos < 0) back_pos += back_Size;
    }
    transform().SetPosition({0, back_pos, 0});
}

void MoveBackground::Describe(TypeBuilder<MoveBackground>& t)
{
    t.Field("speed", &MoveBackground::speed);
    t.Field("back_Size", &MoveBackground::back_Size);
    t.Field("back_pos", &MoveBackground::back_pos);
}

}  // namespace plinthar
