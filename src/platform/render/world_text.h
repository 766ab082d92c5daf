#pragma once
// Text drawn in the world, on an item (a display's screen, a timer's counter).
// Its size is given in world units, and it is rasterised for the size it has
// on screen at the current zoom, so the digits stay sharp when the camera is
// close; from far away it keeps a least height on screen, so they stay readable.
#include <string>

#include "platform/render/renderer.h"

namespace plinthar {

enum class WorldTextAlign : int32_t { Left = 0, Center = 1, Right = 2 };

class WorldText final : public Renderer {
public:
    std::string text;
    float characterSize = 0.2f;  // font size in world units (before the transform's scale)
    Color color = Color::white();
    WorldTextAlign alignment = WorldTextAlign::Center;  // lines are centred vertically on the transform
    bool bold = true;
    float maxWidth = 0;          // world units; a wider text shrinks to fit (0: never)
    float minScreenPixels = 9;   // seen from far away the text grows to stay this tall on screen

    static void Describe(TypeBuilder<WorldText>& t);
};

}  // namespace plinthar
