#pragma once
// Textures, sprites and materials: the resources the renderers draw with.
// Pixels live on the CPU side as well, so textures can be made, read and
// encoded headless (the item creator builds sprites from picked pictures);
// the GL copy is made when something first draws with them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace plinthar {

enum class FilterMode : uint8_t { Point, Bilinear };

class Texture final : public Resource {
public:
    Texture(int width, int height);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;

    /// (0, 0) is the lower-left pixel. Outside the texture GetPixel answers clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// Marks the pixels changed so the GL copy is refreshed before the next draw.
    void Apply() { ++version_; }
    /// RGBA bytes, the top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }

    /// A texture from encoded image bytes (PNG, also JPEG); nullptr with a log
    /// line when the bytes are not a picture.
    static std::shared_ptr<Texture> FromImageBytes(const std::vector<uint8_t>& bytes, FilterMode filter = FilterMode::Bilinear);
    /// A texture from an image file; nullptr when it cannot be read.
    static std::shared_ptr<Texture> FromFile(const std::string& file, FilterMode filter = FilterMode::Bilinear);
    /// The picture as PNG bytes.
    std::vector<uint8_t> EncodeToPNG() const;

    // ---- used by the GL backend ------------------------------------------------
    uint64_t version() const { return version_; }
    mutable uint32_t glId = 0;          // GL texture name, valid while glGeneration matches
    mutable uint64_t glGeneration = 0;  // GL context generation the name belongs to
    mutable uint64_t glVersion = 0;     // pixel version uploaded
    mutable FilterMode glFilter = FilterMode::Bilinear;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

/// A rectangle of a texture drawn as a world-sized picture.
class Sprite final : public Resource {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                        // in texture pixels, origin at the lower-left corner
    Vector2 pivot{0.5f, 0.5f};        // 0..1 inside rect; (0.5, 0.5) is the centre
    float pixelsPerUnit = 100;        // texture pixels per world unit
    std::string name;

    /// A sprite over part of a texture made at run time.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    /// Size in world units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    /// Local bounds around the pivot, in world units (unscaled).
    Bounds bounds() const;
};

/// How a material draws: the plain sprite shader, additive, or the dissolve
/// shader that eats the picture away as "_Fade" goes from 1 to 0.
enum class ShaderKind : uint8_t { Sprite, Additive, Dissolve };

class Material final : public Resource {
public:
    std::string name = "Sprites-Default";
    ShaderKind shader = ShaderKind::Sprite;
    std::map<std::string, float> floats;  // named parameters ("_Fade")
    Color color = Color::white();

    void SetFloat(const std::string& param, float v) { floats[param] = v; }
    float GetFloat(const std::string& param) const;
    bool HasProperty(const std::string& param) const { return floats.count(param) > 0; }

    /// A fresh material (each renderer that changes parameters owns its copy).
    static std::shared_ptr<Material> Create(ShaderKind shader, std::string name = "");
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

/// Texture pages made so far for sprites loaded by path.
int TexturePageCount();

/// Loaders: "Sprites/Crate" finds assets/sprites/Crate.png (an optional
/// Crate.sprite.json beside the SVG source sets {"pixelsPerUnit", "pivot": [x, y],
/// "filter": "point", "pack": false}); pictures up to 512 pixels are packed into
/// shared 2048 x 2048 texture pages (sprite.rect says where). "Materials/Dissolve"
/// and "Materials/Additive" are built in.
void RegisterRenderResourceLoaders();

}  // namespace plinthar
