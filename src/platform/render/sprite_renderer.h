#pragma once
// Sprite renderer and sprite mask.
#include <memory>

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
/// VisibleOutsideMask only elsewhere. Every active mask counts for every masked
/// renderer.
class SpriteMask final : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;

    SpriteMask();
    ~SpriteMask() override;
    static void Describe(TypeBuilder<SpriteMask>& t);
};

}  // namespace plinthar
