/*
 * Computes where UI elements lie on screen. Frame climbs to the topmost element, takes its canvas
 * or the plain screen as the first frame, and applies ChildFrame once per level on the way down. A
 * child's frame holds a rectangle relative to its pivot, the pivot's screen position and the
 * accumulated scale. Frame caches nothing, so changed anchors show at the next call; the setters
 * only rewrite the fields from which frames are computed.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"

namespace plinthar {

namespace {
// Without a canvas above it an element is placed on the screen itself, one unit a pixel.
UiFrame ScreenFrame()
{
    Vector2 s = Canvas::ScreenSize();
    return {{0, 0, s.x, s.y}, {0, 0}, {1, 1}};
}
}  // namespace

Rect UiFrame::ScreenRect() const
{
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    Vector2 a = ToScreen(rect.min()), b = ToScreen(rect.max());
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

UiFrame RectTransform::CanvasFrame(const Canvas& canvas)
{
    Vector2 units = canvas.sizeUnits();
    float sf = canvas.scaleFactor();
    return {{0, 0, units.x, units.y}, {0, 0}, {sf, sf}};
}

// sizeDelta adds to the span between the anchors: full-width anchors in a 200 wide parent with -20
// give 180, which a pivot of 0.5 places from -90 to 90.
UiFrame RectTransform::ChildFrame(const UiFrame& parent) const
{
    const Rect& p = parent.rect;
    Vector2 span{(anchorMax.x - anchorMin.x) * p.width, (anchorMax.y - anchorMin.y) * p.height};
    Vector2 size = span + sizeDelta;
    Vector2 pivotPos = PivotInParent(p);
    Vector2 s = LocalScale2();
    UiFrame f;
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    f.origin = parent.ToScreen(pivotPos);
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    return f;
}

UiFrame RectTransform::Frame() const
{
    // Up to the topmost element, then down again.
    const RectTransform* chain[64];
    int n = 0;
    // Ends at the first parent without a RectTransform, or at 64 elements, the size of the array.
    for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
    const RectTransform* top = chain[n - 1];
    UiFrame f;
    int start = n - 1;
    // Only a canvas on the topmost element counts here. It supplies the first frame itself, so its
    // own anchors are skipped.
    if (const Canvas* c = top->gameObject().GetComponent<Canvas>()) {
        f = CanvasFrame(*c);
        --start;
    } else {
        f = ScreenFrame();
    }
    for (int i = start; i >= 0; --i) f = chain[i]->ChildFrame(f);
    return f;
}

RectTransform& EnsureRect(GameObject& go)
{
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const
{
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const
{
    Canvas* found = nullptr;
    // Keeps overwriting found on the way up, so the outermost canvas wins.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 RectTransform::LocalScale2() const
{
    Vector3 s = transform().localScale();
    return {s.x, s.y};
}

Vector2 RectTransform::PivotInParent(const Rect& p) const
{
    Vector2 amin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 amax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    return Vector2{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y} + anchoredPosition;
}

// Left 10 and right 30 in a 200 wide parent give a width of 160 and a centre shifted by -10, thus
// 10 to 170.
void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 sizeUnits)
{
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = sizeUnits;
}

void RectTransform::SetSize(Vector2 sizeUnits)
{
    RectTransform* parent = parentRect();
    Rect p = parent ? parent->rect() : ScreenFrame().rect;
    // Inverse of the size sum in ChildFrame; the anchors stay as they are.
    sizeDelta = {sizeUnits.x - (anchorMax.x - anchorMin.x) * p.width, sizeUnits.y - (anchorMax.y - anchorMin.y) * p.height};
}

void RectTransform::SetPivotScreenPosition(Vector2 screen)
{
    Vector2 now = Frame().origin;
    RectTransform* parent = parentRect();
    Vector2 ps = parent ? parent->ScreenScale() : Vector2{1, 1};
    if (!parent && gameObject().GetComponent<Canvas>()) return;  // a root canvas is the screen
    // Screen pixels are divided by the parent's scale: 50 pixels at scale 2 move the offset by 25.
    // A zero scale leaves that axis alone.
    if (ps.x != 0) anchoredPosition.x += (screen.x - now.x) / ps.x;
    if (ps.y != 0) anchoredPosition.y += (screen.y - now.y) / ps.y;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t)
{
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace plinthar
