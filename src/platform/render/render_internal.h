#pragma once
// Shared between the renderer's own files: the live lists of drawn components
// and the UI command queue. Not for use outside src/platform/render.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

class Renderer;
class SpriteMask;
class Light2D;
class Camera;
class Texture;

namespace render_internal {

struct Lists {
    std::vector<Renderer*> renderers;
    std::vector<SpriteMask*> masks;
    std::vector<Light2D*> lights;
    std::vector<Camera*> cameras;
};
Lists& lists();

template <class T> void Add(std::vector<T*>& v, T* p) { v.push_back(p); }
template <class T> void Remove(std::vector<T*>& v, T* p)
{
    // From the newest: what goes is mostly short-lived (marks, effects), made after the scenery.
    auto it = std::find(v.rbegin(), v.rend(), p);
    if (it != v.rend()) v.erase(std::next(it).base());
}

struct UiCommand {
    enum Kind { Quad, PushClip, PopClip } kind = Quad;
    Rect screen;
    Rect uv{0, 0, 1, 1};  // v = 0 at the bottom of the picture
    Color color;
    std::shared_ptr<Texture> texture;  // nullptr: flat colour
};
/// Commands of the frame being built.
std::vector<UiCommand>& uiQueue();

/// Text laid out in lines, each line a cached texture of white glyphs.
struct TextLine {
    std::shared_ptr<Texture> texture;  // nullptr for an empty line
    float width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0;
};
/// Lays out (and, when `render`, rasterises) text; lines broken at `wrapWidth` > 0.
TextLayout LayoutText(const std::string& utf8, float sizePx, float wrapWidth, bool bold, bool render);

/// GL texture names of destroyed textures, deleted by the renderer at the next frame.
struct DeadTexture {
    uint32_t id;
    uint64_t generation;
};
std::vector<DeadTexture>& deadTextures();

/// The built-in soft dot particles use, and a 1x1 white texture.
std::shared_ptr<Texture> DotTexture();
std::shared_ptr<Texture> WhiteTexture();

}  // namespace render_internal
}  // namespace plinthar
