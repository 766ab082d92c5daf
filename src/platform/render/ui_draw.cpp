/*
 * Turns immediate-mode UI calls into commands appended to the shared UI queue, without drawing
 * anything itself. Quads, pictures and text lines all end in Push, while clip changes are queued
 * as commands of their own, so their place between the quads decides what they cut. Submitting
 * calls do nothing unless a working renderer is current. The size and measuring calls skip that
 * check and go to the options, the sprite resource or the text layout, so they answer headless
 * too.
 */
#include "platform/render/ui_draw.h"

#include "platform/core/resources.h"
#include "platform/platform.h"
#include "platform/render/render_internal.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace plinthar::ui_draw {

namespace {
using render_internal::UiCommand;

bool Drawing()
{
    RenderSystem* r = RenderSystem::Current();
    return r && r->ok();
}

// Drops rectangles without area and fully transparent ones, so callers need not test for them. A
// null texture means a flat colour.
void Push(Rect screen, Rect uv, Color color, std::shared_ptr<Texture> tex)
{
    if (screen.width <= 0 || screen.height <= 0 || color.a <= 0) return;
    UiCommand c;
    c.screen = screen;
    c.uv = uv;
    c.color = color;
    c.texture = std::move(tex);
    render_internal::uiQueue().push_back(std::move(c));
}

// Keeps a texture alive while a command refers to it without owning it.
std::shared_ptr<Texture> Borrow(const Texture& t) { return std::shared_ptr<Texture>(std::shared_ptr<Texture>{}, const_cast<Texture*>(&t)); }
}  // namespace

bool Available() { return Drawing(); }

Vector2 ScreenSize()
{
    if (RenderSystem* r = RenderSystem::Current(); r && r->ok()) return r->drawableSize();
    const auto& o = CurrentPlatformOptions();
    return {float(o.width), float(o.height)};
}

void Quad(Rect screen, Color color)
{
    if (Drawing()) Push(screen, {0, 0, 1, 1}, color, nullptr);
}

// The command does not own the texture, so the caller must keep it alive until the queue has been
// drawn.
void TexturedQuad(const Texture& texture, Rect screen, Rect uv, Color color)
{
    if (Drawing()) Push(screen, uv, color, Borrow(texture));
}

// Reads the sprite's rect, not its texture, because the texture may be a whole 2048-pixel page.
Vector2 PictureSize(const std::string& path)
{
    auto s = Resources::Load<Sprite>(path);
    return s ? Vector2{s->rect.width, s->rect.height} : Vector2{};
}

void Picture(const std::string& path, Rect screen, Color color, float bl, float bb, float br, float bt, float borderScale, float fill)
{
    if (!Drawing()) return;
    auto sp = Resources::Load<Sprite>(path);
    if (!sp || !sp->texture) return;
    // These may be the size of a shared page, so the uvs below are fractions of the page and not
    // of the picture.
    float tw = float(sp->texture->width()), th = float(sp->texture->height());
    Rect pr = sp->rect;  // picture rectangle in texture pixels
    fill = Mathf::Clamp01(fill);
    // Without borders one quad is enough. Screen width and uv width are cut by the same factor, so
    // a 200-pixel bar at fill 0.25 shows the left quarter of the picture over 50 pixels,
    // unsqueezed.
    if (bl <= 0 && bb <= 0 && br <= 0 && bt <= 0) {
        Rect s = screen;
        s.width *= fill;
        Push(s, {pr.x / tw, pr.y / th, pr.width * fill / tw, pr.height / th}, color, sp->texture);
        return;
    }
    // 9-slice: columns and rows in picture pixels and in screen pixels.
    float sl = bl * borderScale, sr = br * borderScale, sb = bb * borderScale, st = bt * borderScale;
    // Borders wider than the rectangle shrink evenly.
    if (sl + sr > screen.width && sl + sr > 0) { float k = screen.width / (sl + sr); sl *= k; sr *= k; }
    // Keeps the middle row from going negative: borders of 20 and 20 in a height of 30 are scaled
    // by 0.75 to 15 each. The picture-side borders stay as they are, so the edges are squeezed and
    // not cropped.
    if (sb + st > screen.height && sb + st > 0) { float k = screen.height / (sb + st); sb *= k; st *= k; }
    // Four cut lines per axis bound the three columns and rows, in picture pixels here and in
    // screen pixels below.
    const float px[4] = {pr.x, pr.x + bl, pr.x + pr.width - br, pr.x + pr.width};
    const float py[4] = {pr.y, pr.y + bb, pr.y + pr.height - bt, pr.y + pr.height};
    const float sx[4] = {screen.x, screen.x + sl, screen.x + screen.width - sr, screen.x + screen.width};
    const float sy[4] = {screen.y, screen.y + sb, screen.y + screen.height - st, screen.y + screen.height};
    // The fill is measured over the whole width, so it can end inside any column.
    float cutX = screen.x + screen.width * fill;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float x0 = sx[i], x1 = std::min(sx[i + 1], cutX);
            // Skips columns beyond the fill as well as those of a border with no width. Rows
            // without height are dropped by Push.
            if (x1 <= x0) continue;
            float u0 = px[i], u1 = px[i + 1];
            // Shortens the uv range in step with the cut: a column from 20 to 80 cut at 50 uses
            // half of its picture width.
            if (x1 < sx[i + 1]) u1 = u0 + (u1 - u0) * (x1 - x0) / (sx[i + 1] - x0);
            Push({x0, sy[j], x1 - x0, sy[j + 1] - sy[j]}, {u0 / tw, py[j] / th, (u1 - u0) / tw, (py[j + 1] - py[j]) / th}, color,
                 sp->texture);
        }
}

// Each call needs a matching PopClip later in the same queue, or the clip goes on cutting what
// follows.
void PushClip(Rect screen)
{
    if (!Drawing()) return;
    UiCommand c;
    c.kind = UiCommand::PushClip;
    c.screen = screen;
    render_internal::uiQueue().push_back(c);
}

void PopClip()
{
    if (!Drawing()) return;
    UiCommand c;
    c.kind = UiCommand::PopClip;
    render_internal::uiQueue().push_back(c);
}

void Text(const std::string& utf8, Vector2 origin, float sizePx, Color color, float wrapWidth, bool bold)
{
    if (!Drawing() || utf8.empty()) return;
    auto layout = render_internal::LayoutText(utf8, sizePx, wrapWidth, bold, true);
    // The origin is the top edge and y points up, so the loop steps down before placing a line:
    // from 100 with a line height of 20, the lines sit at 80 and 60.
    float y = origin.y;
    for (const auto& line : layout.lines) {
        y -= layout.lineHeight;
        // Empty lines have no texture but have already moved y down.
        if (line.texture) {
            float w = float(line.texture->width()), h = float(line.texture->height());
            // Whole pixels keep glyphs sharp.
            Push({std::round(origin.x), std::round(y + (layout.lineHeight - h)), w, h}, {0, 0, 1, 1}, color, line.texture);
        }
    }
}

// Goes through the same layout as Text but without rasterising, so both break lines alike.
Vector2 MeasureText(const std::string& utf8, float sizePx, float wrapWidth, bool bold)
{
    auto layout = render_internal::LayoutText(utf8, sizePx, wrapWidth, bold, false);
    return {layout.width, layout.lineHeight * float(layout.lines.size())};
}

// Empty text is enough, as the height comes from the font and not from the content.
float LineHeight(float sizePx, bool bold) { return render_internal::LayoutText("", sizePx, 0, bold, false).lineHeight; }

}  // namespace plinthar::ui_draw
