#pragma once
// Graphics: the visible parts of a widget tree. Panels are images; a widget
// without a graphic is invisible and is not hit by the UI hit test.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_paint.h"

namespace plinthar {

template <class T> class TypeBuilder;
class Sprite;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // false: the hit test looks through it

    RectTransform* rectTransform() const;
    /// The colour as drawn: `color` times the tint of the control it belongs to.
    Color drawColor() const { return color * stateTint; }
    /// Set by buttons and other controls to show normal, hover, pressed and disabled states.
    Color stateTint = Color::white();

    /// Draws at `frame`, this object's place on screen.
    virtual void Paint(UiPainter&, const UiFrame& /*frame*/) const {}
    /// Whether a screen point hits this graphic drawn at `screenRect` (the whole rectangle by default).
    virtual bool HitTest(Vector2 screen, const Rect& screenRect) const { return screenRect.Contains(screen); }
    /// Whether a screen point hits this graphic where it is now.
    bool HitTest(Vector2 screen) const;

    static void Describe(TypeBuilder<Graphic>& t);
};

enum class ImageType : uint8_t { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::string sprite;            // resource path; "" = a flat rectangle of `color`
    ImageType imageType = ImageType::Simple;  // "type" names the component in data
    SliceBorders border;           // 9-slice borders in picture pixels (Sliced, and Filled bars)
    float borderScale = 1;         // canvas units per picture pixel at the borders
    float fillAmount = 1;          // 0..1 of the width drawn (Filled)
    /// A picture made at run time (Sprite::Create over a decoded file); shown
    /// instead of `sprite` while set. Drawn whole, stretched over the rectangle.
    std::shared_ptr<Sprite> runtimeSprite;
    bool preserveAspect = false;   // fit the picture inside the rectangle, keeping its proportions

    void Paint(UiPainter& p, const UiFrame& frame) const override;
    /// The largest rectangle of proportions w : h centred inside `r`.
    static Rect FitInside(Rect r, float w, float h);
    static void Describe(TypeBuilder<Image>& t);
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24;           // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;              // wrap at the rectangle's width; false: one line that may overflow
    float minFontSize = 0;         // above 0: shrink (down to this size) until every word fits the width (the whole line without wrap)
    bool fitHeight = false;        // with minFontSize and wrap: shrink as well until the wrapped lines fit the height
    bool bold = false;
    bool richText = false;         // read <color=#RRGGBB>..</color> and <b>..</b> tags
    std::string localizationKey;   // "" = plain text; else the text is the key's translation
    bool isDescription = false;    // the key's long text (TranslateDescription) instead of its phrase

    Text() { color = Color::Bytes(35, 39, 46); }
    void SetText(std::string t) { text = std::move(t); }
    /// Binds the text to a localisation key and translates it now.
    void SetKey(std::string key);
    void Retranslate();
    void Awake() override { Retranslate(); }
    void Paint(UiPainter& p, const UiFrame& frame) const override;

    /// The translation hook: key -> text in the current language. Unset, a key reads as itself.
    using Translator = std::function<std::string(const std::string& key)>;
    static void SetTranslator(Translator t);
    static std::string Translate(const std::string& key);
    /// The long text (an item's description) of a key; unset, or without one, the key itself.
    static void SetDescriptionTranslator(Translator t);
    static std::string TranslateDescription(const std::string& key);
    /// Re-translates every keyed text of the loaded scenes (after a language change).
    static void RetranslateAll();

    /// Width and height in canvas units of one line of `s` at `size` (the renderer's
    /// font metrics when a renderer runs, an estimate headless).
    using Measurer = std::function<Vector2(const std::string& s, float size, bool bold)>;
    static void SetMeasurer(Measurer m);
    static Vector2 Measure(const std::string& s, float size, bool bold = false);

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace plinthar
