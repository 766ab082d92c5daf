// The UI system's two ends: the input layer's state turned into UI events, and
// the widgets' drawing calls passed to the renderer's screen-space drawing.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_paint.h"
#include "platform/ui/ui_system.h"

namespace plinthar {

// Stateless adapter from the widgets' drawing calls to ui_draw. Most calls pass straight through;
// the sprite Picture and Label do work of their own first. Render makes one on its first real draw
// and keeps it.
struct UISystem::Painter final : UiPainter {
    void Quad(Rect screen, Color color) override { ui_draw::Quad(screen, color); }
    void Picture(const std::string& path, Rect screen, Color color, SliceBorders b, float borderScale, float fill) override
    {
        ui_draw::Picture(path, screen, color, b.left, b.bottom, b.right, b.top, borderScale, fill);
    }
    void Picture(const Sprite& sprite, Rect screen, Color color) override
    {
        // The texture's width and height are divisors below, so a missing or empty texture draws
        // nothing.
        if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return;
        float tw = float(sprite.texture->width()), th = float(sprite.texture->height());
        const Rect& r = sprite.rect;
        // Turns the sprite's pixel rectangle into fractions of the texture: x 64 and width 32 on a
        // 256-pixel-wide texture become 0.25 and 0.125.
        ui_draw::TexturedQuad(*sprite.texture, screen, {r.x / tw, r.y / th, r.width / tw, r.height / th}, color);
    }
    // Wraps the text with its markup removed, places each line by the anchor, then cuts the
    // coloured runs to fit the lines. Runs and lines are matched by byte offsets into that plain
    // text, so the two must stay in step.
    void Label(const std::string& text, Rect r, float sizePx, Color color, TextAnchor align, bool wrap, bool bold, bool rich) override
    {
        std::vector<TextRun> runs = rich ? ParseRichText(text, color, bold) : std::vector<TextRun>{{text, color, bold}};
        std::string plain = rich ? PlainText(runs) : text;
        auto measure = [&](const std::string& s) { return ui_draw::MeasureText(s, sizePx, 0, bold).x; };
        // A width of 0 stands for no wrapping.
        std::vector<std::string> lines = WrapText(plain, wrap ? r.width : 0, measure);
        float lineH = ui_draw::LineHeight(sizePx, bold);
        float blockH = lineH * float(lines.size());
        // Relies on the numeric order of TextAnchor, three columns to a row: value 5 gives column
        // 2 and row 1, the right end of the middle row.
        int col = int(align) % 3, row = int(align) / 3;  // 0 left/upper, 1 centre, 2 right/lower
        // Y grows upward, so this is the upper edge of the whole block. With r.y 100, height 60
        // and a block 40 high it is 160 for upper, 150 for middle and 140 for lower.
        float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + blockH) / 2 : r.y + blockH;
        size_t cursor = 0;  // where the line starts in the plain text
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            float w = measure(line);
            float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
            float y = top - lineH * float(i);
            // One run means one colour and weight, so the line needs no cutting.
            if (runs.size() == 1) {
                ui_draw::Text(line, {x, y}, sizePx, runs[0].color, 0, runs[0].bold);
                continue;
            }
            // Draw the pieces of each run that fall on this line, one after another.
            size_t at = plain.find(line, cursor);
            // Searching from the end of the previous line keeps a repeated line from matching its
            // earlier copy. A line not found word for word is taken to start at the cursor.
            if (at == std::string::npos) at = cursor;
            size_t end = at + line.size(), runStart = 0;
            float pen = x;
            for (const TextRun& run : runs) {
                // The overlap of this run with this line: a run over bytes 4 to 10 and a line over
                // bytes 0 to 6 give a = 4 and b = 6, so two bytes are drawn.
                size_t a = std::max(runStart, at), b = std::min(runStart + run.text.size(), end);
                if (a < b) {
                    std::string piece = plain.substr(a, b - a);
                    ui_draw::Text(piece, {pen, y}, sizePx, run.color, 0, run.bold);
                    pen += ui_draw::MeasureText(piece, sizePx, 0, run.bold).x;
                }
                // Advances for runs that drew nothing too, since offsets count from the start of
                // the whole text.
                runStart += run.text.size();
            }
            cursor = end;
        }
    }
    void PushClip(Rect screen) override { ui_draw::PushClip(screen); }
    void PopClip() override { ui_draw::PopClip(); }
};

UISystem::UISystem(bool draws) : draws_(draws)
{
    SetCurrentUiSystem(this);
    // On a real screen start with a scale that suits its size and density; the
    // settings may change it later.
    if (CurrentPlatformOptions().video == VideoMode::Window && SDL_WasInit(SDL_INIT_VIDEO)) {
        float dpi = 0;
        // SDL returns 0 on success; if the density can't be read, the UI scale stays as it was.
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Canvas::SetUiScale(Canvas::SuggestedUiScale(ui_draw::ScreenSize(), dpi));
    }
    // Text is measured by the same function Label uses, so layout and drawing agree on widths.
    Text::SetMeasurer([](const std::string& s, float size, bool bold) { return ui_draw::MeasureText(s, size, 0, bold); });
}

UISystem::~UISystem()
{
    SetCurrentUiSystem(nullptr, this);
    Tween::Clear();
}

// The screen size is set before Layout, and Layout runs before painting, so canvases are drawn
// with rectangles that fit the current window.
void UISystem::Render()
{
    if (!draws_ || !ui_draw::Available()) return;
    Canvas::SetScreenSize(ui_draw::ScreenSize());
    Layout();
    if (!painter_) painter_ = std::make_unique<Painter>();
    PaintAllCanvases(*painter_);
}

namespace detail {
std::string UiClipboardGet() { return Input::clipboardText(); }
void UiClipboardSet(const std::string& utf8) { Input::SetClipboardText(utf8); }
void UiTextInput(bool on)
{
    if (on) Input::StartTextInput();
    else Input::StopTextInput();
}
}  // namespace detail


// Pointer events go out before keys and typed text, so keys reach whatever object is selected once
// this frame's presses are handled.
void UISystem::ReadInput()
{
    Canvas::SetScreenSize(ui_draw::ScreenSize());
    // Fingers are pointers of their own; the mouse is read only while no finger drives the primary pointer.
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
        case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
        case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        // A cancelled touch is released like a lifted finger, so the press does not stay held.
        case TouchPhase::Canceled: PointerUp(t.fingerId, t.position); break;
        }
    }
    if (!Input::primaryIsTouch() && Input::touchCount() == 0) {
        Vector2 p = Input::mousePosition();
        const PointerEventData* d = pointer(-1);
        // Before the first mouse event there is no stored state, which counts as a move and gets
        // the position recorded.
        if (!d || d->position != p) PointerMove(-1, p);
        else RefreshHover(-1);
        // Widgets answer the primary button only.
        if (Input::GetMouseButtonDown(0)) PointerDown(-1, p);
        // Sent after the press, so a press and release within one frame still arrive in the right
        // order.
        if (Input::GetMouseButtonUp(0)) PointerUp(-1, p);
        Vector2 wheel = Input::mouseScrollDelta();
        if (wheel.x != 0 || wheel.y != 0) Scroll(p, wheel);
    }
    for (const KeyPress& k : Input::keyPresses()) Key(k.key, k.ctrl, k.shift);
    TypeText(Input::inputString());
}

}  // namespace plinthar
