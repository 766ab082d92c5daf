// Golden screenshots of the renderer: small frames compared with a tolerance.
#include "platform/render/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace plinthar::test {

TEST_F(RenderTest, SortingOrderAndTint)
{
    MakeCamera();
    // Created front to back on purpose: sortingOrder, not creation, decides.
    MakeSprite("Sprites/Test/Square", {0.6f, 0.4f}, Color(0.2f, 0.4f, 1.f), 2);
    MakeSprite("Sprites/Test/Square", {0.f, 0.f}, Color(1.f, 0.3f, 0.2f), 1);
    // Tint above 1 clamps: a full white square, not an overflow.
    MakeSprite("Sprites/Test/Disc", {-2.f, 1.f}, Color(3.f, 3.f, 3.f), 0);
    GameObject* crate = MakeSprite("Sprites/Test/Crate", {2.5f, -1.5f});
    crate->transform().SetLocalScale({-1.5f, 1.5f, 1});  // mirrored and bigger
    crate->transform().SetRotation(15);
    world_->Frames(1);
    auto frame = Capture();
    EXPECT_EQ(PixelAtWorld(*frame, {0.8f, 0.6f}), Color::Bytes(51, 102, 255));  // blue over red where they overlap
    EXPECT_EQ(PixelAtWorld(*frame, {-0.3f, -0.3f}), Color::Bytes(255, 77, 51));
    EXPECT_EQ(PixelAtWorld(*frame, {-2.f, 1.f}), Color::white());
    ExpectGolden("render_sorting_tint");
}

}  // namespace plinthar::test
