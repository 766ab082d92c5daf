#pragma once
// Screen-space drawing for the UI: immediate mode, in pixels of the drawable
// (lower-left origin, y up), drawn after the world in the order submitted.
//
// Calls made while no renderer runs (headless) are ignored, and the measuring
// calls still answer (text is measured with the same font files), so layout
// is the same with and without a window.
#include <string>

#include "platform/core/math.h"

namespace plinthar {

class Texture;

namespace ui_draw {

/// True while a renderer is installed and drawing calls reach the screen.
bool Available();
/// The drawable size in pixels (high-DPI: real pixels, not window points).
/// Headless: the configured window size.
Vector2 ScreenSize();

/// A flat rectangle.
void Quad(Rect screen, Color color);
/// A textured rectangle; `uv` is the part of the texture in 0..1 texture
/// coordinates with v = 0 at the bottom of the picture.
void TexturedQuad(const Texture& texture, Rect screen, Rect uv, Color color);
/// A picture by resource path ("Sprites/UI/Button"). Missing pictures draw nothing.
/// `border` is the 9-slice border in picture pixels (left, bottom, right, top);
/// all zero stretches the whole picture. `borderScale` screen pixels per picture
/// pixel at the borders. `fill` < 1 draws only the left part (progress bars).
void Picture(const std::string& path, Rect screen, Color color, float borderLeft = 0, float borderBottom = 0,
             float borderRight = 0, float borderTop = 0, float borderScale = 1, float fill = 1);
/// The size of a picture in its own pixels; (0, 0) when it cannot be loaded.
Vector2 PictureSize(const std::string& path);

/// Clipping rectangles nest: drawing is cut to the intersection of every pushed one.
void PushClip(Rect screen);
void PopClip();

/// Text in DejaVu Sans. `sizePx` is the font size in pixels. With `wrapWidth` > 0
/// lines break at spaces (or inside a word longer than a line) to fit that width.
/// `origin` is the top-left corner of the first line.
void Text(const std::string& utf8, Vector2 origin, float sizePx, Color color, float wrapWidth = 0, bool bold = false);
/// The size in pixels the same call would cover (width of the widest line, total height).
Vector2 MeasureText(const std::string& utf8, float sizePx, float wrapWidth = 0, bool bold = false);
/// Height of one line in pixels at that size.
float LineHeight(float sizePx, bool bold = false);

}  // namespace ui_draw
}  // namespace plinthar
