/*
 * Holds the screen size, UI scale and list of woken canvases that all canvases share, and works
 * out from them how many pixels one canvas unit covers. Awake adds a canvas to the list and All
 * drops the dead ones. scaleFactor starts from ScreenSize and the reference size, and sizeUnits
 * divides the screen by the result.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"

namespace plinthar {

namespace {
Vector2 g_screen{0, 0};  // 0: not set yet, the start-up options decide
float g_uiScale = 1;
std::vector<Ref<Canvas>> g_canvases;
}  // namespace

void Canvas::Awake() { g_canvases.emplace_back(this); }

std::vector<Canvas*> Canvas::All()
{
    // Dead canvases leave the list only here, so stale entries stay until the next call.
    std::erase_if(g_canvases, [](const Ref<Canvas>& c) { return !c || c->IsDestroying() || c->gameObject().IsDestroying(); });
    std::vector<Canvas*> out;
    out.reserve(g_canvases.size());
    for (auto& c : g_canvases) out.push_back(c.Get());
    return out;
}

Vector2 Canvas::ScreenSize()
{
    // Both sides must be positive to count. Otherwise each side comes from the options, or from
    // 1280 x 720 where its option is not positive.
    if (g_screen.x > 0 && g_screen.y > 0) return g_screen;
    const PlatformOptions& o = CurrentPlatformOptions();
    return {float(o.width > 0 ? o.width : 1280), float(o.height > 0 ? o.height : 720)};
}

void Canvas::SetScreenSize(Vector2 pixels) { g_screen = pixels; }

float Canvas::UiScale() { return g_uiScale; }

void Canvas::SetUiScale(float s)
{
    // NaN or infinity leaves the old scale standing, since a bad value would spread into every
    // canvas.
    if (!std::isfinite(s)) return;
    g_uiScale = Mathf::Clamp(s, 0.5f, 3.f);
}

float Canvas::SuggestedUiScale(Vector2 screen, float dpi)
{
    // Phones: a short side under about 4 inches wants bigger controls.
    if (dpi <= 0) return 1;
    // For example, 1080 x 1920 at 400 dpi has a short side of 2.7 inches and gets 1.5.
    float shortInches = std::min(screen.x, screen.y) / dpi;
    if (shortInches < 3.5f) return 1.5f;
    if (shortInches < 5.f) return 1.25f;
    return 1;
}

float Canvas::scaleFactor() const
{
    float f = 1;
    if (referenceWidth > 0 && referenceHeight > 0) {
        Vector2 s = ScreenSize();
        if (fitInside) {
            f = std::min(s.x / referenceWidth, s.y / referenceHeight);
        } else {
            // Blend in log space so that halving the width and doubling the height cancel out.
            float lw = std::log2(s.x / referenceWidth), lh = std::log2(s.y / referenceHeight);
            // With a 1280 x 720 reference, a 640 x 1440 screen gives logs of -1 and 1, so a blend
            // of 0.5 yields a factor of 1.
            f = std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
        }
    }
    return f * g_uiScale;
}

Vector2 Canvas::sizeUnits() const
{
    float f = scaleFactor();
    return ScreenSize() / (f > 0 ? f : 1);
}

void Canvas::SetVisible(bool on) { gameObject().SetActive(on); }

void Canvas::Describe(TypeBuilder<Canvas>& t)
{
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("referenceWidth", &Canvas::referenceWidth);
    t.Field("referenceHeight", &Canvas::referenceHeight);
    t.Field("fitInside", &Canvas::fitInside);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Operation("Show", &Canvas::Show);
    t.Operation("Hide", &Canvas::Hide);
}

}  // namespace plinthar
