#pragma once
// RectMask: clips the drawing and the hit test of its object's children to its
// rectangle (the viewport of a scroll view).
#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

class RectMask final : public Component {
public:
    float padding = 0;  // canvas units added inside the rectangle's edges
    static void Describe(TypeBuilder<RectMask>& t);
};

}  // namespace plinthar
