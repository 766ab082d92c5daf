#pragma once
// The drawing calls widgets make, in screen pixels (lower-left origin). The UI
// system forwards them to the renderer; headless nothing is drawn.
#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace plinthar {

template <class T> class TypeBuilder;
class Sprite;

/// Where a text sits inside its rectangle.
enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

/// 9-slice borders of a picture in its own pixels: the corners keep their size,
/// the edges stretch along one axis, the middle along both.
struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    static void Describe(TypeBuilder<SliceBorders>& t);
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    /// A flat rectangle.
    virtual void Quad(Rect screen, Color color) = 0;
    /// A picture by resource path ("Sprites/UI/Button"), stretched, or 9-sliced when
    /// `slice` is not empty (`borderScale` screen pixels per picture pixel at the borders).
    /// `fill` < 1 draws only the left part (progress bars).
    virtual void Picture(const std::string& path, Rect screen, Color color, SliceBorders slice, float borderScale, float fill) = 0;
    /// A picture made at run time (not a resource), stretched over `screen`.
    virtual void Picture(const Sprite& /*sprite*/, Rect /*screen*/, Color /*color*/) {}
    /// A text inside `screen`, `sizePx` pixels high, wrapped at the rectangle's width when asked;
    /// with `rich`, colour and bold tags are read (see ParseRichText).
    virtual void Label(const std::string& text, Rect screen, float sizePx, Color color, TextAnchor align, bool wrap, bool bold,
                       bool rich) = 0;
    /// Clipping: drawing outside the innermost pushed rectangle is cut off.
    virtual void PushClip(Rect screen) = 0;
    virtual void PopClip() = 0;
};

}  // namespace plinthar

namespace plinthar {

/// A component that draws on top of its object's children (an input field's
/// caret and selection), inside the same clipping.
class IPostPaint {
public:
    virtual ~IPostPaint() = default;
    virtual void PaintOverlay(UiPainter& p) const = 0;
};

/// The overlap of two rectangles (empty, zero-sized, when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace plinthar
