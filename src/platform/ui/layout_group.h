#pragma once
// LayoutGroup: places the active children of its object in a column, a row or
// a grid (the catalogue's item grids, lists of saves and missions). Children are
// placed from the top-left corner; with fitContent the group's own rectangle
// grows along the flow so that a scroll view can scroll over it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_paint.h"

namespace plinthar {

template <class T> class TypeBuilder;

enum class LayoutKind : uint8_t { Vertical, Horizontal, Grid };

class LayoutGroup final : public Component {
public:
    LayoutKind kind = LayoutKind::Vertical;
    SliceBorders padding;             // canvas units inside the edges
    float spacing = 4;                // canvas units between children (both axes in a grid)
    Vector2 cellSize{100, 100};       // grid cells, canvas units
    bool stretchAcross = true;        // rows and columns: children take the full width (height)
    bool fitContent = false;          // the group's size follows its children along the flow

    /// Places the children now (the UI system does it every frame).
    void Apply();
    void Awake() override;
    /// Every layout group that has woken and not been destroyed.
    static std::vector<LayoutGroup*> All();

    static void Describe(TypeBuilder<LayoutGroup>& t);
};

}  // namespace plinthar
