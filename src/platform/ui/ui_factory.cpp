/*
 * Builds ready-made UI controls in code: an object with its rect, the images and texts it shows,
 * and the component that runs it, wired to its child parts. Two private helpers create child
 * objects, one placed at an anchor and one stretched over its parent, and two more add a sliced
 * image or a text. The public functions combine these and hand back the root object, or the text
 * or button component for the keyed variants. No state is kept here. Child names matter where a
 * part is later looked up by path.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"

namespace plinthar::UiFactory {

namespace {

// A null parent makes a root object. The rect is ensured before placing, so callers can fetch it
// from the result without a check.
GameObject* Make(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->layer = 5;  // the UI layer
    EnsureRect(*go).Place(anchor, position, size);
    return go;
}

// The parent must not be null here, unlike in Make. The four numbers are insets from the parent's
// edges, and 0 covers it fully.
GameObject* Filling(GameObject* parent, const std::string& name, float l = 0, float b = 0, float r = 0, float t = 0)
{
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->layer = 5;
    EnsureRect(*go).Stretch(l, b, r, t);
    return go;
}

Image* Sliced(GameObject* go, const char* sprite, Color color, float border, float borderScale = 0.5f)
{
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->imageType = ImageType::Sliced;
    img->border = {border, border, border, border};
    img->borderScale = borderScale;
    return img;
}

Text* AddText(GameObject* go, const std::string& text, float size, TextAnchor align, Color color = UiStyle::ink)
{
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    // Text lies over the control it labels, so it must not catch the presses meant for that
    // control.
    t->raycastTarget = false;
    return t;
}

}  // namespace

GameObject* Canvas(const std::string& name, int sortingOrder)
{
    GameObject* go = GameObject::Create(name);
    go->layer = 5;
    EnsureRect(*go);
    // Inside this namespace the plain name means the function, so the component type has to be
    // qualified; the same goes for the other controls that share a name with their component.
    auto* c = go->AddComponent<plinthar::Canvas>();
    c->sortingOrder = sortingOrder;
    return go;
}

GameObject* Panel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    Sliced(go, UiStyle::panelSprite, Color::white(), 16);
    return go;
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 position,
                  Vector2 size, float fontSize)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    AddText(go, text, fontSize, TextAnchor::MiddleLeft);
    return go;
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 position,
                   Vector2 size)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    Sliced(go, UiStyle::buttonSprite, UiStyle::accent, 16);
    // The component sits on the root next to the image, while the text is on a child; KeyedButton
    // relies on finding it there.
    go->AddComponent<plinthar::Button>();
    Text* text = AddText(Filling(go, "Label", 8, 4, 8, 0), label, UiStyle::fontSize, TextAnchor::MiddleCenter, Color::white());
    text->bold = true;
    text->minFontSize = 12;  // a word too long for the button (a translation) shrinks instead of breaking in two
    return go;
}

GameObject* Toggle(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 position,
                   Vector2 size)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    // The whole row is the touch target; the box sits at its left end.
    go->AddComponent<Image>()->color = Color::clear();
    auto* t = go->AddComponent<plinthar::Toggle>();
    // Leaves 4 units above and below in a row no taller than controlHeight: a height of 40 gives a
    // box of 32, and the label then starts at 44.
    float box = std::min(size.y, UiStyle::controlHeight) - 8;
    GameObject* bg = Make(go, "Background", {0, 0.5f}, {0, 0}, {box, box});
    // Puts the left edge of the box, not its middle, on the anchor at the row's left end.
    bg->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    // The visible box is the target graphic, since the row's own image is fully transparent.
    t->targetGraphic = Sliced(bg, UiStyle::fieldSprite, Color::white(), 12);
    GameObject* check = Filling(bg, "Checkmark", 3, 3, 3, 3);
    auto* ci = check->AddComponent<Image>();
    ci->sprite = UiStyle::checkSprite;
    ci->raycastTarget = false;
    t->graphic = ci;
    AddText(Filling(go, "Label", box + 12, 0, 0, 0), label, UiStyle::fontSize, TextAnchor::MiddleLeft);
    return go;
}

GameObject* Slider(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, float min,
                   float max, bool wholeNumbers)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    go->AddComponent<Image>()->color = Color::clear();  // the whole strip takes presses
    auto* s = go->AddComponent<plinthar::Slider>();
    float half = size.y / 2;
    // The vertical insets leave a bar 12 units high in the middle: with a height of 40, half is 20
    // and the inset is 14 on both sides. The fill area repeats these insets so that the fill lies
    // exactly on the track.
    GameObject* trackObj = Filling(go, "Background", half, half - 6, half, half - 6);
    Sliced(trackObj, UiStyle::trackSprite, Color::white(), 8)->raycastTarget = false;
    GameObject* area = Filling(go, "Fill Area", half, half - 6, half, half - 6);
    GameObject* fill = Filling(area, "Fill");
    Sliced(fill, UiStyle::fillSprite, UiStyle::accent, 8)->raycastTarget = false;
    // The side insets leave half a handle's width at either end. On a 300 by 40 strip the handle's
    // center travels over 260 units, so a 40 wide handle stays inside the strip at both extremes.
    GameObject* handleArea = Filling(go, "Handle Slide Area", half, 0, half, 0);
    GameObject* handle = Filling(handleArea, "Handle");
    handle->GetComponent<RectTransform>()->sizeDelta = {size.y, 0};
    auto* knob = handle->AddComponent<Image>();
    knob->sprite = UiStyle::knobSprite;
    s->targetGraphic = knob;
    s->fillRect = fill->GetComponent<RectTransform>();
    s->handleRect = handle->GetComponent<RectTransform>();
    s->minValue = min;
    s->maxValue = max;
    s->wholeNumbers = wholeNumbers;
    // Comes after the range, the rounding and the rects, so that the first value is set against
    // the final ones. Starting at min does not notify listeners.
    s->SetValueWithoutNotify(min);
    return go;
}

GameObject* Dropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options, Vector2 anchor,
                     Vector2 position, Vector2 size)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    Sliced(go, UiStyle::fieldSprite, Color::white(), 12);
    auto* d = go->AddComponent<plinthar::Dropdown>();
    // The inset of 40 on the right keeps the caption off the arrow, which takes 10 + 24 = 34 units
    // there.
    d->captionText = AddText(Filling(go, "Label", 14, 0, 40, 0), "", UiStyle::fontSize, TextAnchor::MiddleLeft);
    GameObject* arrow = Make(go, "Arrow", {1, 0.5f}, {-10, 0}, {24, 24});
    arrow->GetComponent<RectTransform>()->pivot = {1, 0.5f};
    auto* ai = arrow->AddComponent<Image>();
    ai->sprite = UiStyle::arrowSprite;
    ai->raycastTarget = false;
    d->itemHeight = UiStyle::controlHeight - 8;
    d->listFontSize = UiStyle::fontSize;
    d->textColor = UiStyle::ink;
    // Options go in last, once the caption and the look of the list are set.
    d->AddOptions(options);
    return go;
}

GameObject* InputField(GameObject* parent, const std::string& name, const std::string& placeholder, Vector2 anchor,
                       Vector2 position, Vector2 size)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    Sliced(go, UiStyle::fieldSprite, Color::white(), 12);
    auto* f = go->AddComponent<plinthar::InputField>();
    GameObject* area = Filling(go, "Text Area", 14, 4, 14, 4);
    // Clips text that runs past the field, which happens because both texts below have wrapping
    // off.
    area->AddComponent<RectMask>();
    // Placeholder and text fill the same area with the same size and alignment, so typed text
    // appears exactly where the hint was.
    Text* ph = AddText(Filling(area, "Placeholder"), placeholder, UiStyle::fontSize, TextAnchor::MiddleLeft, UiStyle::muted);
    ph->wrap = false;
    Text* tx = AddText(Filling(area, "Text"), "", UiStyle::fontSize, TextAnchor::MiddleLeft);
    tx->wrap = false;
    f->textComponent = tx;
    f->placeholder = ph;
    f->caretColor = UiStyle::ink;
    return go;
}

// The thumbnail parameter is an output: it receives the image inside the new row, for the caller
// to fill with a picture. The row and the frame both ignore presses.
GameObject* ThumbnailRow(Transform* parent, const std::string& name, float height, Vector2 thumbSize, Image*& thumbnail)
{
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;
    // Only the height is fixed here; the width part stays 0.
    go->AddComponent<RectTransform>()->sizeDelta = {0, height};
    auto* bg = go->AddComponent<Image>();
    bg->sprite = UiStyle::panelSprite;
    bg->imageType = ImageType::Sliced;
    bg->border = {16, 16, 16, 16};
    bg->borderScale = 0.75f;
    bg->color = Color::Bytes(232, 228, 219);
    bg->raycastTarget = false;

    GameObject* frame = GameObject::Create("Thumbnail", &go->transform());
    frame->layer = 5;
    frame->AddComponent<RectTransform>()->Place({0, 0.5f}, {12, 0}, thumbSize);
    thumbnail = frame->AddComponent<Image>();
    thumbnail->color = UiStyle::track;  // the default picture: a plain frame
    thumbnail->preserveAspect = true;
    thumbnail->raycastTarget = false;
    return go;
}

GameObject* ScrollView(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject* go = Make(parent, name, anchor, position, size);
    Sliced(go, UiStyle::fieldSprite, Color::white(), 12);
    auto* sr = go->AddComponent<ScrollRect>();
    sr->movementType = MovementType::Elastic;
    // The inset of 22 makes room for the scrollbar: its width of 14 with a gap of 4 on either
    // side.
    GameObject* viewport = Filling(go, "Viewport", 4, 4, 22, 4);
    viewport->AddComponent<RectMask>();
    GameObject* content = GameObject::Create("Content", &viewport->transform());
    content->layer = 5;
    auto& crt = EnsureRect(*content);
    // Anchored along the viewport's top edge with the pivot there too, so the content is as wide
    // as the viewport and grows downwards. Its height starts at 0 and is left to the fitting
    // layout group.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 0};
    auto* group = content->AddComponent<LayoutGroup>();
    group->padding = {6, 6, 6, 6};
    group->fitContent = true;
    GameObject* bar = Make(go, "Scrollbar", {1, 0}, {-4, 4}, {14, 0});
    auto& brt = *bar->GetComponent<RectTransform>();
    brt.anchorMin = {1, 0};
    brt.anchorMax = {1, 1};
    brt.pivot = {1, 0};
    // Relative to the stretched anchors, so the bar is 8 shorter than the view. Starting 4 above
    // the bottom, it spans 4 to 296 in a view 300 high.
    brt.sizeDelta = {14, -8};
    Sliced(bar, UiStyle::trackSprite, Color::white(), 7, 1);
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    GameObject* handle = Filling(bar, "Handle");
    Sliced(handle, UiStyle::fillSprite, UiStyle::accent, 7, 1);
    scrollbar->handleRect = handle->GetComponent<RectTransform>();
    scrollbar->targetGraphic = handle->GetComponent<Image>();
    sr->content = content->GetComponent<RectTransform>();
    sr->viewport = viewport->GetComponent<RectTransform>();
    sr->verticalScrollbar = scrollbar;
    return go;
}

GameObject* ScrollContent(GameObject* scrollView)
{
    // The path must match the child names given in ScrollView; renaming either one there makes
    // this return null. A null view also gives null.
    Transform* t = scrollView ? scrollView->transform().Find("Viewport/Content") : nullptr;
    return t ? &t->gameObject() : nullptr;
}

GameObject* Joystick(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, float diameter)
{
    GameObject* go = Make(parent, name, anchor, position, {diameter, diameter});
    auto* ring = go->AddComponent<Image>();
    ring->sprite = UiStyle::ringSprite;
    auto* j = go->AddComponent<plinthar::Joystick>();
    // The knob scales with the ring: a diameter of 200 gives 84.
    GameObject* knob = Make(go, "Handle", {0.5f, 0.5f}, {0, 0}, {diameter * 0.42f, diameter * 0.42f});
    auto* ki = knob->AddComponent<Image>();
    ki->sprite = UiStyle::knobSprite;
    // A press on the knob goes through to the ring, whose object carries the joystick component.
    ki->raycastTarget = false;
    j->handle = knob->GetComponent<RectTransform>();
    j->deadZone = 0.1f;
    return go;
}

Text* KeyedLabel(GameObject* parent, const std::string& name, const std::string& key, Vector2 anchor, Vector2 position,
                 Vector2 size, float fontSize)
{
    // The key doubles as the initial text until SetKey is called below.
    GameObject* go = Label(parent, name, key, anchor, position, size, fontSize);
    Text* t = go->GetComponent<Text>();
    t->raycastTarget = false;
    t->SetKey(key);
    return t;
}

plinthar::Button* KeyedButton(GameObject* parent, const std::string& name, const std::string& key, Vector2 anchor,
                              Vector2 position, Vector2 size)
{
    GameObject* go = Button(parent, name, key, anchor, position, size);
    // The text sits on the child object that Button creates, so it has to be searched for below
    // the root.
    if (Text* label = go->GetComponentInChildren<Text>(true)) label->SetKey(key);
    return go->GetComponent<plinthar::Button>();
}

}  // namespace plinthar::UiFactory
