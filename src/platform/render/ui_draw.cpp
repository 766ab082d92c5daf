#include "platform/render/ui_draw.h"

#include "platform/platform.h"

namespace plinthar::ui_draw {

// Until the GL backend lands every call is headless.
bool Available() { return false; }
Vector2 ScreenSize()
{
    const auto& o = CurrentPlatformOptions();
    return {float(o.width), float(o.height)};
}
void Quad(Rect, Color) {}
void TexturedQuad(const Texture&, Rect, Rect, Color) {}
void Picture(const std::string&, Rect, Color, float, float, float, float, float, float) {}
Vector2 PictureSize(const std::string&) { return {}; }
void PushClip(Rect) {}
void PopClip() {}
void Text(const std::string&, Vector2, float, Color, float, bool) {}
Vector2 MeasureText(const std::string& utf8, float sizePx, float, bool) { return {0.55f * sizePx * float(utf8.size()), sizePx * 1.17f}; }
float LineHeight(float sizePx, bool) { return sizePx * 1.17f; }

}  // namespace plinthar::ui_draw
