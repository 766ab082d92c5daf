/*
 * Holds the shared bookkeeping behind drawn components: the lists of live renderers, masks and
 * lights, the sorting layer table, and the field descriptions of each type. Components enter their
 * list in the constructor and leave it in the destructor, so the lists track object lifetime and
 * not whether something is enabled. Sorting layer names are turned into indexes here, and geometry
 * helpers convert sprites and lines to world space.
 */
#include "platform/render/renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_internal.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/world_text.h"

namespace plinthar {

namespace render_internal {
Lists& lists()
{
    // Built on first call, so a component constructed during static initialisation still finds a
    // ready list.
    static Lists l;
    return l;
}
}  // namespace render_internal

namespace {
// Incremented before use, so the first renderer gets 1. It is a plain integer without locking, so
// renderers must not be constructed on several threads at once.
uint64_t g_creation = 0;
std::vector<std::string>& LayerNames()
{
    static std::vector<std::string> names{"Background", "Default", "Items", "Living", "Effects", "Foreground"};
    return names;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

void SortingLayers::Set(std::vector<std::string> names)
{
    // Keeps the rule that "Default" is present, which the fallback in ValueOf relies on. A list of
    // Items, Effects becomes Default, Items, Effects, so the inserted layer sorts at the very
    // back.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

int SortingLayers::ValueOf(const std::string& name)
{
    const auto& n = LayerNames();
    auto it = std::find(n.begin(), n.end(), name);
    // With the built-in names, "Effects" gives 4 and an unknown "Smoke" gives 1, the index of
    // "Default". The second search cannot miss, because Set never stores a list without that name.
    if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
    return int(it - n.begin());
}

// The list stores the bare pointer and owns nothing. It already holds the object before the
// derived constructor runs, and still holds it after the derived destructor has finished.
Renderer::Renderer() : creationIndex_(++g_creation) { render_internal::Add(render_internal::lists().renderers, this); }
Renderer::~Renderer() { render_internal::Remove(render_internal::lists().renderers, this); }

Material& Renderer::GetMaterialInstance()
{
    // The first call replaces the shared material with a clone, or with a new sprite material when
    // there was none. Later calls return that same object, so references stay good until the
    // material field is reassigned.
    if (!ownsMaterial_ || !material) {
        material = material ? material->Clone() : Material::Create(ShaderKind::Sprite);
        // The copy is about to differ from the resource it was cloned from, so it must not keep
        // that resource's path.
        material->path.clear();
        ownsMaterial_ = true;
    }
    return *material;
}

bool Renderer::isVisible() const
{
    const GameObject& go = gameObject();
    // Only lifetime and active state count: a SpriteRenderer with no sprite can still return true.
    return !go.IsTemplate() && !go.IsDestroying() && !IsDestroying() && isActiveAndEnabled();
}

void Renderer::Describe(TypeBuilder<Renderer>& t)
{
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("material", &Renderer::material);
    t.Field("maskInteraction", &Renderer::maskInteraction);
}

// Transforms the four corners of the sprite's local box and takes the axis-aligned box around
// them, so rotation enlarges the result: a 2 by 2 square turned 45 degrees gets extents of about
// 1.41 instead of 1. Without a sprite the box has zero size at the transform's position.
Bounds SpriteRenderer::bounds() const
{
    if (!sprite) return {transform().position(), {}};
    Bounds local = sprite->bounds();
    float m[6];
    transform().WorldMatrix(m);
    // Starts inside out, so the first corner replaces both limits.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the x side and bit 1 the y side: i = 2 is min x, max y.
        Vector2 c{i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y};
        Vector2 w{m[0] * c.x + m[2] * c.y + m[4], m[1] * c.x + m[3] * c.y + m[5]};
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {(lo + hi) / 2, (hi - lo) / 2};
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t)
{
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

// A mask is not a Renderer, so it registers itself in a list of its own and has no creation index.
SpriteMask::SpriteMask() { render_internal::Add(render_internal::lists().masks, this); }
SpriteMask::~SpriteMask() { render_internal::Remove(render_internal::lists().masks, this); }

void SpriteMask::Describe(TypeBuilder<SpriteMask>& t)
{
    t.Field("sprite", &SpriteMask::sprite);
    t.Field("alphaCutoff", &SpriteMask::alphaCutoff);
    t.Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive);
    t.Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName);
    t.Field("frontSortingOrder", &SpriteMask::frontSortingOrder);
    t.Field("backSortingLayerName", &SpriteMask::backSortingLayerName);
    t.Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

void LineRenderer::SetPosition(int index, Vector3 p)
{
    // An index out of range is ignored and the line never grows; add points through positions. The
    // sign is checked before the cast, which would turn -1 into a huge index.
    if (index >= 0 && index < positionCount()) positions[size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    // Out of range gives a zero vector, which looks the same as a real point at the origin.
    return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vector3{};
}

std::vector<Vector2> LineRenderer::WorldPoints() const
{
    std::vector<Vector2> out;
    out.reserve(positions.size());
    // Local points go through the transform, and z is dropped either way. A looped line does not
    // get its first point repeated at the end.
    for (const Vector3& p : positions) out.push_back(useWorldSpace ? Vector2(p) : Vector2(transform().TransformPoint(p)));
    return out;
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t)
{
    t.Base<Renderer>();
    t.Field("positions", &LineRenderer::positions);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("loop", &LineRenderer::loop);
}

Light2D::Light2D() { render_internal::Add(render_internal::lists().lights, this); }
Light2D::~Light2D() { render_internal::Remove(render_internal::lists().lights, this); }

void Light2D::Describe(TypeBuilder<Light2D>& t)
{
    t.Field("color", &Light2D::color);
    t.Field("intensity", &Light2D::intensity);
    t.Field("pointLightInnerRadius", &Light2D::pointLightInnerRadius);
    t.Field("pointLightOuterRadius", &Light2D::pointLightOuterRadius);
    t.Field("falloffIntensity", &Light2D::falloffIntensity);
}

}  // namespace plinthar

namespace plinthar {

void WorldText::Describe(TypeBuilder<WorldText>& t)
{
    t.Base<Renderer>();
    t.Field("text", &WorldText::text);
    t.Field("characterSize", &WorldText::characterSize);
    t.Field("color", &WorldText::color);
    t.Field("alignment", &WorldText::alignment);
    t.Field("bold", &WorldText::bold);
    t.Field("maxWidth", &WorldText::maxWidth);
    t.Field("minScreenPixels", &WorldText::minScreenPixels);
}

}  // namespace plinthar
