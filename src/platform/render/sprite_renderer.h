#pragma once
// Sprite renderer and sprite mask.
#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace plinthar {

class Sprite;

class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();  // tint; components above 1 are clamped when drawn
    bool flipX = false;
    bool flipY = false;

    /// World bounds of the drawn picture (transform included); empty without a sprite.
    Bounds bounds() const;

    static void Describe(TypeBuilder<SpriteRenderer>& t);
};

/// Marks where masked renderers show: the opaque pixels of its sprite (alpha
/// above alphaCutoff). Renderers set to VisibleInsideMask draw only there,
/// VisibleOutsideMask only elsewhere.
///
/// Without a custom range a mask counts for every masked renderer. With one it
/// counts only for renderers sorted after (back layer, back order) and up to
/// and including (front layer, front order): a stain one order above the limb
/// it hit shows only on that limb's mask.
class SpriteMask final : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    SpriteMask();
    ~SpriteMask() override;
    static void Describe(TypeBuilder<SpriteMask>& t);
};

}  // namespace plinthar
