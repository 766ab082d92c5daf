// Text drawn in the world: sized in world units, sharp at any zoom, never
// smaller on screen than its least height, shrunk to fit its width.
#include "platform/render/world_text.h"
#include "render_fixture.h"

namespace plinthar::test {

namespace {

/// The rows and columns of the frame that hold a bright (text) pixel.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
    int width() const { return left < 0 ? 0 : right - left + 1; }
};

Ink InkOf(const Texture& frame)
{
    Ink ink;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.GetPixel(x, y).r < 0.6f) continue;
            if (ink.top < 0 || y < ink.top) ink.top = y;
            ink.bottom = std::max(ink.bottom, y);
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

WorldText* MakeText(const std::string& text, float size, float maxWidth = 0)
{
    GameObject* go = GameObject::Create("Text");
    auto* t = go->AddComponent<WorldText>();
    t->text = text;
    t->characterSize = size;
    t->maxWidth = maxWidth;
    return t;
}

}  // namespace

TEST_F(RenderTest, WorldTextScalesWithTheWorldKeepsALeastHeightAndFitsItsWidth)
{
    MakeCamera();  // 8 x 6 units on 160 x 120 pixels: 20 pixels a unit
    WorldText* t = MakeText("88", 2);
    world_->Frames(1);
    Ink big = InkOf(*Capture());
    EXPECT_GE(big.height(), 20);  // digits of a 2-unit font: well over a unit tall
    EXPECT_LE(big.height(), 40);
    EXPECT_NEAR((big.left + big.right) / 2.f, 80, 3);  // centred on its object

    t->characterSize = 0.05f;  // one pixel: drawn at its least height instead
    world_->Frames(1);
    Ink small = InkOf(*Capture());
    EXPECT_GE(small.height(), 5);
    EXPECT_LT(small.height(), 12);

    t->characterSize = 2;
    t->maxWidth = 1;  // twenty pixels wide at most
    world_->Frames(1);
    Ink fitted = InkOf(*Capture());
    EXPECT_LE(fitted.width(), 21);
    EXPECT_LT(fitted.height(), big.height());

    t->text.clear();  // nothing to draw
    world_->Frames(1);
    EXPECT_EQ(InkOf(*Capture()).height(), 0);
}

}  // namespace plinthar::test
