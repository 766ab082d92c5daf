/*
 * Paints images and texts through a UiPainter and supplies the translation and measuring that
 * texts depend on. Paint takes the object's place from the frame, multiplies in the control's tint
 * through drawColor, and skips anything fully transparent. Texts reach the translators and the
 * measurer through hooks shared by the whole program, each with a fallback while unset. A text's
 * string is settled earlier, by Retranslate, while its size is fitted anew on each Paint.
 */
#include "platform/ui/graphic.h"
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace plinthar {

namespace {
Text::Translator g_translator;
Text::Translator g_descriptionTranslator;
Text::Measurer g_measurer;

// Headless estimate for DejaVu Sans: about 0.55 em per character.
Vector2 EstimateText(const std::string& s, float size, bool bold)
{
    size_t chars = 0;
    // Continuation bytes have the form 10xxxxxx, so a two-byte letter such as é counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;  // count UTF-8 code points
    // "Play" at size 20, not bold, comes to 4 * 20 * 0.55 = 44 wide and 23.4 high.
    return {float(chars) * size * (bold ? 0.6f : 0.55f), size * 1.17f};
}
/// How tall `s` stands wrapped at `width` as the painter wraps it: at spaces,
/// as many words to a line as fit, and at every line break.
float WrappedHeight(const std::string& s, float size, bool bold, float width)
{
    int lines = 0;
    size_t from = 0;
    // The test includes the end of the string, so an empty text counts as one line and a trailing
    // line break adds another.
    while (from <= s.size()) {
        size_t stop = s.find('\n', from);
        if (stop == std::string::npos) stop = s.size();
        ++lines;
        std::string line;
        for (size_t start = from; start < stop;) {
            size_t end = std::min(s.find(' ', start), stop);
            const std::string word = s.substr(start, end - start);
            start = end + 1;
            // Runs of spaces yield empty words; skipping them makes the run count as a single
            // space.
            if (word.empty()) continue;
            std::string longer = line.empty() ? word : line + " " + word;
            // A word wider than the whole width still gets a line of its own, because a line break
            // is added only when the line already holds something.
            if (!line.empty() && Text::Measure(longer, size, bold).x > width) {
                ++lines;
                line = word;
            } else {
                line = std::move(longer);
            }
        }
        from = stop + 1;
    }
    return float(lines) * Text::Measure("Ag", size, bold).y;
}
}  // namespace

void SliceBorders::Describe(TypeBuilder<SliceBorders>& t)
{
    t.Field("left", &SliceBorders::left);
    t.Field("bottom", &SliceBorders::bottom);
    t.Field("right", &SliceBorders::right);
    t.Field("top", &SliceBorders::top);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 screen) const
{
    RectTransform* rt = rectTransform();
    // An object without a RectTransform has no place on screen and is never hit.
    return rt && HitTest(screen, rt->ScreenRect());
}

void Graphic::Describe(TypeBuilder<Graphic>& t)
{
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Paint(UiPainter& p, const UiFrame& frame) const
{
    Rect r = frame.ScreenRect();
    Color c = drawColor();
    if (c.a <= 0) return;
    float fill = imageType == ImageType::Filled ? Mathf::Clamp01(fillAmount) : 1.f;
    // A runtime sprite takes precedence over the path, and neither fill nor borders apply to it.
    if (runtimeSprite) {
        p.Picture(*runtimeSprite, preserveAspect ? FitInside(r, runtimeSprite->rect.width, runtimeSprite->rect.height) : r, c);
        return;
    }
    if (sprite.empty()) {
        // A flat bar is simply cut short from the right: a fill of 0.25 leaves 50 of 200 pixels.
        if (fill < 1) r.width *= fill;
        p.Quad(r, c);
        return;
    }
    // A filled bar keeps its rounded ends when it has borders.
    SliceBorders b = imageType == ImageType::Simple ? SliceBorders{} : border;
    // Borders are given in picture pixels, so the scale turns them into screen pixels. The
    // absolute value keeps them positive on an object flipped by a negative scale.
    p.Picture(sprite, r, c, b, borderScale * std::abs(frame.scale.y), fill);
}

Rect Image::FitInside(Rect r, float w, float h)
{
    // Empty sizes return the rectangle unchanged, which also avoids dividing by zero.
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio wins: a 50 x 50 picture in a 200 x 100 rectangle gets k = 2 and is drawn
    // 100 x 100, moved in by 50 at each side.
    float k = std::min(r.width / w, r.height / h);
    float fw = w * k, fh = h * k;
    return {r.x + (r.width - fw) / 2, r.y + (r.height - fh) / 2, fw, fh};
}

void Image::Describe(TypeBuilder<Image>& t)
{
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::imageType);
    t.Field("border", &Image::border);
    t.Field("borderScale", &Image::borderScale);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
}

void Text::SetKey(std::string key)
{
    localizationKey = std::move(key);
    // With an empty key this changes nothing, and the text keeps its last wording.
    Retranslate();
}

void Text::Retranslate()
{
    if (!localizationKey.empty()) text = isDescription ? TranslateDescription(localizationKey) : Translate(localizationKey);
}

void Text::Paint(UiPainter& p, const UiFrame& frame) const
{
    if (text.empty()) return;
    Color c = drawColor();
    if (c.a <= 0) return;
    const float scale = std::abs(frame.scale.y);
    // From here on sizes are in screen pixels, so the minimum has to be multiplied by the same
    // scale before it is compared.
    float size = fontSize * scale;
    Rect r = frame.ScreenRect();
    // A minimum of 0 turns off all shrinking, fitHeight included. The height loop below ends
    // because each pass takes off a tenth until the minimum is reached.
    if (minFontSize > 0 && r.width > 0) {
        // A long name is better a little smaller than broken inside a word; a
        // text kept on one line shrinks until the whole line fits.
        float widest = wrap ? 0 : Measure(text, size, bold).x;
        // Without wrapping, the whole line was measured already, so starting at the end skips the
        // search for the widest word.
        size_t start = wrap ? 0 : text.size();
        while (start < text.size()) {
            size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            if (end > start) widest = std::max(widest, Measure(text.substr(start, end - start), size, bold).x);
            start = end + 1;
        }
        const float room = r.width * 0.9f;  // the label keeps a small margin of its own
        // Width is taken to grow in step with size. In a rectangle 200 wide the room is 180, so a
        // word 300 wide at size 24 brings it down to 14.4, or to the minimum if that is larger.
        if (widest > room) size = std::max(minFontSize * scale, size * room / widest);
        // Wrapped text shrinks as well until its lines fit the height (a long translation).
        if (wrap && fitHeight && r.height > 0)
            while (size > minFontSize * scale && WrappedHeight(text, size, bold, r.width) > r.height)
                size = std::max(minFontSize * scale, size * 0.9f);
    }
    p.Label(text, r, size, c, alignment, wrap, bold, richText);
}

// Texts already translated keep their wording until they are retranslated, so a language change
// needs RetranslateAll after this.
void Text::SetTranslator(Translator t) { g_translator = std::move(t); }

std::string Text::Translate(const std::string& key) { return g_translator ? g_translator(key) : key; }

void Text::SetDescriptionTranslator(Translator t) { g_descriptionTranslator = std::move(t); }

std::string Text::TranslateDescription(const std::string& key)
{
    return g_descriptionTranslator ? g_descriptionTranslator(key) : key;
}

void Text::RetranslateAll()
{
    // Plain texts come through untouched, since Retranslate acts only where a key is set.
    for (Text* t : FindObjectsOfType<Text>(true)) t->Retranslate();
}

void Text::SetMeasurer(Measurer m) { g_measurer = std::move(m); }

Vector2 Text::Measure(const std::string& s, float size, bool bold)
{
    return g_measurer ? g_measurer(s, size, bold) : EstimateText(s, size, bold);
}

void Text::Describe(TypeBuilder<Text>& t)
{
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("isDescription", &Text::isDescription);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("minFontSize", &Text::minFontSize);
    t.Field("fitHeight", &Text::fitHeight);
    t.Field("bold", &Text::bold);
    t.Field("richText", &Text::richText);
    t.Field("localizationKey", &Text::localizationKey);
    t.Operation("Retranslate", &Text::Retranslate);
}

}  // namespace plinthar
