/*
 * Positions child rectangles by writing their anchors, pivot, size and offset. Awake enters each
 * group in g_groups, from which All hands out the live ones; Apply does the placing. It collects
 * the active children, lays them out as a grid or along a line from the top-left corner, and last
 * of all resizes the group itself if fitContent is set.
 */
#include "platform/ui/layout_group.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace plinthar {

namespace {
std::vector<Ref<LayoutGroup>> g_groups;
}

void LayoutGroup::Awake() { g_groups.emplace_back(this); }

std::vector<LayoutGroup*> LayoutGroup::All()
{
    // Dead entries are dropped here, when the list is asked for, not at destruction.
    std::erase_if(g_groups, [](const Ref<LayoutGroup>& g) { return !g || g->IsDestroying() || g->gameObject().IsDestroying(); });
    std::vector<LayoutGroup*> out;
    for (auto& g : g_groups) out.push_back(g.Get());
    return out;
}

void LayoutGroup::Apply()
{
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> items;
    for (Transform* c : transform().children())
        if (c->gameObject().activeSelf() && !c->gameObject().IsDestroying())
            if (auto* rt = c->gameObject().GetComponent<RectTransform>()) items.push_back(rt);

    Rect r = self->rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float cursor = 0;  // along the flow, from the start edge
    float contentW = 0, contentH = 0;

    if (kind == LayoutKind::Grid) {
        float stepX = cellSize.x + spacing, stepY = cellSize.y + spacing;
        // n cells need only n - 1 gaps, hence the added spacing: (320 + 4) / 104 gives 3 columns
        // of 100. At least one column is kept, so the divisions by columns below never divide by
        // zero.
        int columns = std::max(1, int(std::floor((innerW + spacing) / (stepX > 0 ? stepX : 1))));
        for (size_t i = 0; i < items.size(); ++i) {
            int col = int(i) % columns, row = int(i) / columns;
            RectTransform* rt = items[i];
            rt->anchorMin = rt->anchorMax = {0, 1};
            rt->pivot = {0, 1};
            rt->sizeDelta = cellSize;
            // Offsets run down from the top edge while y points up, hence the minus.
            rt->anchoredPosition = {padding.left + float(col) * stepX, -(padding.top + float(row) * stepY)};
        }
        // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows.
        int rows = items.empty() ? 0 : int((items.size() + size_t(columns) - 1) / size_t(columns));
        contentH = padding.top + padding.bottom + (rows > 0 ? float(rows) * stepY - spacing : 0);
    } else {
        bool vertical = kind == LayoutKind::Vertical;
        for (RectTransform* rt : items) {
            // Read before the anchors change, because sizeDelta counts from the span between them.
            Vector2 size = rt->size();
            if (vertical) {
                rt->anchorMin = {0, 1};
                rt->anchorMax = {stretchAcross ? 1.f : 0.f, 1};
                rt->pivot = {0, 1};
                // When stretched, the anchors span the parent's width, so a negative sizeDelta
                // takes off the padding.
                rt->sizeDelta = {stretchAcross ? -(padding.left + padding.right) : size.x, size.y};
                rt->anchoredPosition = {padding.left, -(padding.top + cursor)};
                cursor += size.y + spacing;
            } else {
                rt->anchorMin = {0, stretchAcross ? 0.f : 1.f};
                rt->anchorMax = {0, 1};
                rt->pivot = {0, 1};
                rt->sizeDelta = {size.x, stretchAcross ? -(padding.top + padding.bottom) : size.y};
                rt->anchoredPosition = {padding.left + cursor, -padding.top};
                cursor += size.x + spacing;
            }
        }
        // Removes the gap added after the last child.
        float used = items.empty() ? 0 : cursor - spacing;
        if (vertical) contentH = padding.top + padding.bottom + used;
        else contentW = padding.left + padding.right + used;
    }
    (void)innerH;
    if (fitContent) {
        Vector2 size = self->size();
        if (kind == LayoutKind::Horizontal) size.x = contentW;
        else size.y = contentH;
        self->SetSize(size);
    }
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t)
{
    t.Field("kind", &LayoutGroup::kind);
    t.Field("padding", &LayoutGroup::padding);
    t.Field("spacing", &LayoutGroup::spacing);
    t.Field("cellSize", &LayoutGroup::cellSize);
    t.Field("stretchAcross", &LayoutGroup::stretchAcross);
    t.Field("fitContent", &LayoutGroup::fitContent);
    t.Operation("Apply", &LayoutGroup::Apply);
}

}  // namespace plinthar
