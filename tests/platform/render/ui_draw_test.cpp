// Screen-space drawing for the UI: drawn after the world, in submission order,
// cut by nested clip rectangles.
#include "platform/render/render_system.h"
#include "platform/render/ui_draw.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace plinthar::test {

TEST_F(RenderTest, UiDrawsOverTheWorldInOrderAndClips)
{
    MakeCamera(Color::black());
    MakeSprite("Sprites/Test/Square", {0, 0}, Color::red(), 1000);  // world sprites never cover UI
    EXPECT_TRUE(ui_draw::Available());
    EXPECT_EQ(ui_draw::ScreenSize(), Vector2(kWidth, kHeight));
    world_->Frames(1);
    ui_draw::Quad({60, 40, 40, 40}, Color::green());           // over the red square
    ui_draw::Quad({70, 50, 20, 20}, Color::blue());            // later: on top of the green one
    ui_draw::PushClip({0, 0, 30, 120});
    ui_draw::PushClip({10, 0, 100, 30});                       // nested: only x 10..30, y 0..30 remains
    ui_draw::Quad({0, 0, 160, 120}, Color::white());
    ui_draw::PopClip();
    ui_draw::PopClip();
    ui_draw::Picture("Sprites/Test/Crate", {110, 70, 40, 40}, Color::white(), 10, 10, 10, 10, 0.5f);
    ui_draw::Text("Hi", {110, 30}, 18, Color::white());
    // Calls made between frames join the next frame's UI; capturing replays that frame's UI.
    world_->world().RunFrame(0);
    auto frame = Capture();
    const struct { const char* name; int x, y; Color expected; } kCases[] = {
        {"green over the world", 62, 42, Color::green()},
        {"blue on top of green", 80, 60, Color::blue()},
        {"inside both clips", 20, 15, Color::white()},
        {"inside the outer clip only", 5, 15, Color::black()},
        {"inside the inner clip only", 50, 15, Color::black()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame->GetPixel(c.x, c.y), c.expected);
    }
    // The 9-sliced crate keeps its dark outline at the corner, text leaves white pixels.
    Color corner = frame->GetPixel(111, 108);
    EXPECT_LT(corner.r, 0.4f);
    int lit = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 110; x < 140; ++x) lit += frame->GetPixel(x, y).r > 0.8f;
    EXPECT_GT(lit, 10);
}

}  // namespace plinthar::test
