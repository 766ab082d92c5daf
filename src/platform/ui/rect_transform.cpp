#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"

namespace plinthar {

namespace {

// A canvas at the top of its tree (no canvas above it) owns the screen.
bool IsRootCanvas(const RectTransform& rt)
{
    if (!rt.gameObject().GetComponent<Canvas>()) return false;
    for (Transform* t = rt.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Rect ScreenUnits() { Vector2 s = Canvas::ScreenSize(); return {0, 0, s.x, s.y}; }

}  // namespace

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
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 RectTransform::LocalScale2() const
{
    Vector3 s = transform().localScale();
    return {s.x, s.y};
}

Rect RectTransform::rect() const
{
    if (IsRootCanvas(*this)) {
        Vector2 s = gameObject().GetComponent<Canvas>()->sizeUnits();
        return {0, 0, s.x, s.y};
    }
    RectTransform* parent = parentRect();
    Rect p = parent ? parent->rect() : ScreenUnits();
    Vector2 span{(anchorMax.x - anchorMin.x) * p.width, (anchorMax.y - anchorMin.y) * p.height};
    Vector2 size = span + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent(const Rect& p) const
{
    Vector2 amin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 amax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    return Vector2{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y} + anchoredPosition;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const
{
    if (IsRootCanvas(*this)) return local * gameObject().GetComponent<Canvas>()->scaleFactor();
    RectTransform* parent = parentRect();
    Rect p = parent ? parent->rect() : ScreenUnits();
    Vector2 s = LocalScale2();
    Vector2 q = PivotInParent(p) + Vector2{local.x * s.x, local.y * s.y};
    return parent ? parent->LocalToScreen(q) : q;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const
{
    if (IsRootCanvas(*this)) {
        float sf = gameObject().GetComponent<Canvas>()->scaleFactor();
        return sf > 0 ? screen / sf : screen;
    }
    RectTransform* parent = parentRect();
    Rect p = parent ? parent->rect() : ScreenUnits();
    Vector2 q = parent ? parent->ScreenToLocal(screen) : screen;
    Vector2 d = q - PivotInParent(p);
    Vector2 s = LocalScale2();
    return {s.x != 0 ? d.x / s.x : 0.f, s.y != 0 ? d.y / s.y : 0.f};
}

Vector2 RectTransform::ScreenScale() const
{
    if (IsRootCanvas(*this)) {
        float sf = gameObject().GetComponent<Canvas>()->scaleFactor();
        return {sf, sf};
    }
    RectTransform* parent = parentRect();
    Vector2 ps = parent ? parent->ScreenScale() : Vector2{1, 1};
    Vector2 s = LocalScale2();
    return {ps.x * s.x, ps.y * s.y};
}

Rect RectTransform::ScreenRect() const
{
    Rect r = rect();
    Vector2 a = LocalToScreen(r.min());
    Vector2 b = LocalToScreen(r.max());
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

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
    Rect p = parent ? parent->rect() : ScreenUnits();
    sizeDelta = {sizeUnits.x - (anchorMax.x - anchorMin.x) * p.width, sizeUnits.y - (anchorMax.y - anchorMin.y) * p.height};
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
