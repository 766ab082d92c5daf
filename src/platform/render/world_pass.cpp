// The world pass: every camera's view of masks, sprites, lines, particles and
// lights, sorted and batched.
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/world_text.h"
#include "platform/render/render_internal.h"

namespace plinthar {

using namespace render_gl;

// Draws each live camera in ascending depth, so a higher depth lands on top where viewports
// overlap.
void RenderSystem::Impl::DrawWorld()
{
    BeginTarget();
    std::vector<Camera*> cams;
    for (Camera* c : render_internal::lists().cameras) {
        GameObject& go = c->gameObject();
        // Templates and objects being destroyed can still be in the list and must not draw.
        if (!go.IsTemplate() && !go.IsDestroying() && c->isActiveAndEnabled()) cams.push_back(c);
    }
    // The sort is stable so cameras of equal depth keep their list order from frame to frame.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) DrawCamera(*c);
    Flush();
    // DrawCamera leaves the scissor and viewport on its own rectangle; both are reset for whatever
    // draws next.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

namespace {

// One step of the sorted draw list: either a renderer, or the point where a ranged mask is added
// or removed. `mask` is null for renderers, and the draw loop tells the two apart by that.
struct Item {
    int layer;
    int order;
    int phase;        // 0 renderers, 1 mask range edges (after every renderer of that order)
    uintptr_t batch;  // texture and material: equal sort keys batch together
    uint64_t creation;
    Renderer* renderer;
    SpriteMask* mask = nullptr;  // a mask range edge: its mask enters (back) or leaves (front)
    bool leaving = false;
};

// Translates material and mask settings into draw state. The mode stays at its default for plain
// and additive sprites, 1 is dissolve, and masks and lights set 2 and 3 themselves.
DrawState StateFor(const Renderer& r, const Texture* tex)
{
    DrawState s;
    s.texture = tex;
    if (r.material) {
        if (r.material->shader == ShaderKind::Dissolve) {
            s.mode = 1;
            // A missing "_Fade" has to mean a whole picture, but GetFloat would answer 0, so the
            // property is checked first.
            s.fade = r.material->HasProperty("_Fade") ? Mathf::Clamp01(r.material->GetFloat("_Fade")) : 1.f;
        } else if (r.material->shader == ShaderKind::Additive) {
            s.blend = Blend::Additive;
        }
    }
    s.stencil = r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask    ? Stencil::Inside
                : r.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask ? Stencil::Outside
                                                                                 : Stencil::Off;
    return s;
}

// Touching edges count as overlapping, so nothing on the border of the view is dropped.
bool Overlaps(const Bounds& b, const Rect& view)
{
    return b.max().x >= view.x && b.min().x <= view.x + view.width && b.max().y >= view.y && b.min().y <= view.y + view.height;
}

// The four corners of a sprite in world space, counter-clockwise from lower-left, with their uvs.
void SpriteQuad(const Sprite& sp, const Transform& tr, bool flipX, bool flipY, Color tint, Vertex out[4])
{
    // The matrix is 2 x 3: m[0], m[1] is the x axis, m[2], m[3] the y axis and m[4], m[5] the
    // position.
    float m[6];
    tr.WorldMatrix(m);
    // pixelsPerUnit is a public field and may have been set to zero, so it is checked again here.
    float ppu = sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100;
    float w = sp.rect.width / ppu, h = sp.rect.height / ppu;
    // Places the pivot at the local origin: a sprite 2 wide with pivot 0.5 runs from -1 to 1.
    float x0 = -sp.pivot.x * w, y0 = -sp.pivot.y * h, x1 = x0 + w, y1 = y0 + h;
    // Negating the corners mirrors the sprite about its pivot, so with an off-centre pivot the
    // picture moves to the other side of it.
    if (flipX) { x0 = -x0; x1 = -x1; }
    if (flipY) { y0 = -y0; y1 = -y1; }
    float tw = float(sp.texture->width()), th = float(sp.texture->height());
    float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.width) / tw;
    float v0 = 1 - sp.rect.y / th, v1 = 1 - (sp.rect.y + sp.rect.height) / th;  // texture rows run top down
    const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    const float uu[4] = {u0, u1, u1, u0}, vv[4] = {v0, v0, v1, v1};
    uint32_t c = Pack(tint);
    for (int i = 0; i < 4; ++i)
        out[i] = {m[0] * lx[i] + m[2] * ly[i] + m[4], m[1] * lx[i] + m[3] * ly[i] + m[5], uu[i], vv[i], c};
}

/// The pixel size a world text is rasterised at: its size on screen, in steps
/// of a quarter octave so zooming does not fill the line cache.
float TextPixels(float worldSize, float pixelsPerUnit)
{
    // 100 pixels has a log2 of 6.64; times 4 and rounded that is 27, and 2^(27/4) gives 108.
    // Nearby sizes land on the same step and share cached lines.
    const float px = std::clamp(worldSize * pixelsPerUnit, 6.f, 256.f);
    return std::round(std::exp2(std::round(std::log2(px) * 4) / 4));
}

}  // namespace

// Clears the camera's rectangle, marks the unranged masks, then draws the visible renderers in
// sorted order with ranged masks switched on and off between them, and the lights last.
void RenderSystem::Impl::DrawCamera(Camera& cam)
{
    // Quads still waiting belong to the previous viewport and have to go out before it changes.
    Flush();
    int vx = int(cam.rect.x * float(width)), vy = int(cam.rect.y * float(height));
    // At least one pixel each way, because vh is a divisor below.
    int vw = std::max(1, int(cam.rect.width * float(width))), vh = std::max(1, int(cam.rect.height * float(height)));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clear inside the
    // camera's rectangle.
    glScissor(vx, vy, vw, vh);
    Color bg = cam.backgroundColor;
    // glClear also obeys the colour mask, so colour writes must be on or the background would not
    // be painted.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(Mathf::Clamp01(bg.r), Mathf::Clamp01(bg.g), Mathf::Clamp01(bg.b), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The colour mask was set directly above, so the draw state remembered from earlier submits no
    // longer counts.
    stateSet = false;

    Vector2 pos = cam.transform().position();
    // orthographicSize is half the view's height in world units, and the width follows from the
    // viewport's shape. The floor avoids dividing by zero.
    float halfH = std::max(1e-4f, cam.orthographicSize), halfW = halfH * float(vw) / float(vh);
    // Scale and offset that bring the view to -1..1. With size 5 in a 1600 x 800 viewport halfW is
    // 10, so for a camera at x = 3 the world point 13 maps to 1.3 - 0.3 = 1.
    SetProjection(1 / halfW, 1 / halfH, -pos.x / halfW, -pos.y / halfH);
    Rect view{pos.x - halfW, pos.y - halfH, 2 * halfW, 2 * halfH};

    // Masks only mark the stencil. One without a custom range covers every
    // masked renderer and goes first; one with a range is added after the
    // renderers at its back order and taken away after those at its front order.
    auto drawMask = [this](SpriteMask& m, bool leaving) {
        Vertex q[4];
        SpriteQuad(*m.sprite, m.transform(), false, false, Color::white(), q);
        DrawState s;
        s.texture = m.sprite->texture.get();
        s.mode = 2;
        s.cutoff = m.alphaCutoff;
        s.stencil = leaving ? Stencil::Remove : Stencil::Add;
        Submit(s, q, 4);
    };
    // Ranged masks wait for the sorted list; the others are submitted at once, ahead of every
    // renderer.
    std::vector<SpriteMask*> rangedMasks;
    for (SpriteMask* m : render_internal::lists().masks) {
        GameObject& go = m->gameObject();
        if (go.IsTemplate() || go.IsDestroying() || !m->isActiveAndEnabled() || !m->sprite || !m->sprite->texture) continue;
        if (m->isCustomRangeActive) rangedMasks.push_back(m);
        else drawMask(*m, false);
    }
    Flush();

    std::vector<Item> items;
    items.reserve(render_internal::lists().renderers.size());
    for (Renderer* r : render_internal::lists().renderers) {
        if (!r->isVisible()) continue;
        uintptr_t batch = 0;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            if (!sr->sprite || !sr->sprite->texture || sr->color.a <= 0) continue;
            if (!Overlaps(sr->bounds(), view)) continue;
            batch = reinterpret_cast<uintptr_t>(sr->sprite->texture.get());
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            if (ps->particleCount() == 0) continue;
            // Must pick the same texture as the draw loop below, including the dot used when there
            // is no sprite, or equal textures would not sort together.
            batch = reinterpret_cast<uintptr_t>(ps->sprite && ps->sprite->texture ? ps->sprite->texture.get() : render_internal::DotTexture().get());
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            // Fewer than two points make no segment, and the line code below takes the last
            // element of its list without checking.
            if (lr->positionCount() < 2) continue;
            batch = reinterpret_cast<uintptr_t>(render_internal::WhiteTexture().get());
        } else if (auto* wt = dynamic_cast<WorldText*>(r)) {
            if (wt->text.empty() || wt->color.a <= 0 || wt->characterSize <= 0) continue;
            Vector2 at = wt->transform().position();
            if (!Overlaps({at, {4 * wt->characterSize + wt->maxWidth, 4 * wt->characterSize + wt->maxWidth}}, view)) continue;
            // The textures of text lines are not known until layout, so all texts share one value
            // here.
            batch = 1;
        } else {
            continue;
        }
        // Materials split batches too; fold them into the key.
        batch = batch * 31 + reinterpret_cast<uintptr_t>(r->material.get()) + uintptr_t(r->maskInteraction);
        // The creation index breaks the remaining ties, so renderers that are equal otherwise keep
        // a steady order.
        items.push_back({SortingLayers::ValueOf(r->sortingLayerName), r->sortingOrder, 0, batch, r->creationIndex(), r});
    }
    for (SpriteMask* m : rangedMasks) {
        // Phase 1 puts both edges after the renderers of their order. With back 0 and front 5 on
        // one layer, the mask covers orders 1 to 5 but not 0. The batch values 0 and 1 make a mask
        // enter before it leaves when both edges fall on the same order.
        items.push_back({SortingLayers::ValueOf(m->backSortingLayerName), m->backSortingOrder, 1, 0, 0, nullptr, m, false});
        items.push_back({SortingLayers::ValueOf(m->frontSortingLayerName), m->frontSortingOrder, 1, 1, 0, nullptr, m, true});
    }
    // Layer, then order; inside one order renderers of the same texture and material go together.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.phase != b.phase) return a.phase < b.phase;
        // Batch values come from addresses, so different textures within one order have no
        // dependable sequence; where overlap matters, give them different sorting orders.
        if (a.batch != b.batch) return a.batch < b.batch;
        return a.creation < b.creation;
    });

    std::vector<Vertex> tmp;
    std::vector<std::shared_ptr<Texture>> held;  // text lines stay alive until flushed
    // An 800-pixel viewport showing 10 world units gives 80.
    const float pixelsPerUnit = float(vh) / (2 * halfH);
    for (const Item& it : items) {
        if (it.mask) {
            drawMask(*it.mask, it.leaving);
            continue;
        }
        Renderer* r = it.renderer;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            Vertex q[4];
            SpriteQuad(*sr->sprite, sr->transform(), sr->flipX, sr->flipY, sr->color, q);
            DrawState st = StateFor(*sr, sr->sprite->texture.get());
            // The sprite may sit on a shared page, so the dissolve shader is given the part that
            // is its own. v runs downwards and q[0] holds the larger v, hence the min and fabs.
            if (st.mode == 1)
                st.uvRect = {std::min(q[0].u, q[2].u), std::min(q[0].v, q[2].v), std::fabs(q[2].u - q[0].u), std::fabs(q[2].v - q[0].v)};
            Submit(st, q, 4);
            ++building.sprites;
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            const Texture* tex = ps->sprite && ps->sprite->texture ? ps->sprite->texture.get() : render_internal::DotTexture().get();
            DrawState s = StateFor(*ps, tex);
            // World-space particles already carry world positions; the others are moved along with
            // the transform, by position only.
            Vector2 origin = ps->simulateInWorldSpace ? Vector2{} : Vector2(ps->transform().position());
            Rect uv{0, 0, 1, 1};
            if (ps->sprite && ps->sprite->texture) {
                float tw = float(tex->width()), th = float(tex->height());
                const Rect& pr = ps->sprite->rect;
                // Flips from bottom-based rect to top-based v: on a 2048 page, y = 1996 and height
                // 50 give v = 2 / 2048, the picture's first row.
                uv = {pr.x / tw, 1 - (pr.y + pr.height) / th, pr.width / tw, pr.height / th};
            }
            tmp.clear();
            for (const auto& p : ps->particles()) {
                Vector2 c = origin + p.position;
                float hs = p.size / 2;
                uint32_t col = Pack(p.color);
                tmp.push_back({c.x - hs, c.y - hs, uv.x, uv.y + uv.height, col});
                tmp.push_back({c.x + hs, c.y - hs, uv.x + uv.width, uv.y + uv.height, col});
                tmp.push_back({c.x + hs, c.y + hs, uv.x + uv.width, uv.y, col});
                tmp.push_back({c.x - hs, c.y + hs, uv.x, uv.y, col});
            }
            // Sent in pieces of at most kMaxQuads; stepping by four vertices per quad means no
            // quad is split.
            for (size_t at = 0; at < tmp.size(); at += kMaxQuads * 4)
                Submit(s, tmp.data() + at, std::min(tmp.size() - at, kMaxQuads * 4));
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            std::vector<Vector2> pts = lr->WorldPoints();
            // Repeating the first point closes the loop with one more segment. Two points are left
            // open, as closing them would only retrace the line.
            if (lr->loop && pts.size() > 2) pts.push_back(pts.front());
            size_t n = pts.size();
            // cumulative length for colour and width along the line
            std::vector<float> along(n, 0);
            for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
            // When all points coincide the length is 0; dividing by 1 instead avoids NaN in colour
            // and width.
            float total = along.back() > 0 ? along.back() : 1;
            std::vector<Vector2> left(n), right(n);
            for (size_t i = 0; i < n; ++i) {
                // The end points have a neighbour on one side only; the missing direction stays
                // zero and drops out of the sum.
                Vector2 dPrev = i > 0 ? (pts[i] - pts[i - 1]).normalized() : Vector2{};
                Vector2 dNext = i + 1 < n ? (pts[i + 1] - pts[i]).normalized() : Vector2{};
                Vector2 dir = (dPrev + dNext).normalized();
                // The two directions cancel out when the line turns straight back on itself, so
                // one of them is used alone.
                if (dir.sqrMagnitude() == 0) dir = dNext.sqrMagnitude() > 0 ? dNext : dPrev;
                Vector2 normal{-dir.y, dir.x};
                // mitre: keep the width across sharp corners, within reason
                Vector2 segN = dNext.sqrMagnitude() > 0 ? Vector2{-dNext.y, dNext.x} : Vector2{-dPrev.y, dPrev.x};
                // Dividing by this cosine widens the joint so the segments keep their width: at a
                // right angle it is 0.71, and a half width of 1 becomes 1.41. The floor of 0.25
                // limits the spike at sharp corners to four times the half width.
                float cosA = std::max(0.25f, std::fabs(Vector2::Dot(normal, segN)));
                float t = along[i] / total;
                float half = Mathf::LerpUnclamped(lr->startWidth, lr->endWidth, t) / 2 / cosA;
                left[i] = pts[i] + normal * half;
                right[i] = pts[i] - normal * half;
            }
            tmp.clear();
            // Neighbouring quads share their left and right points, so the strip has no gaps at
            // the joints.
            for (size_t i = 0; i + 1 < n; ++i) {
                uint32_t c0 = Pack(Color::Lerp(lr->startColor, lr->endColor, along[i] / total));
                uint32_t c1 = Pack(Color::Lerp(lr->startColor, lr->endColor, along[i + 1] / total));
                tmp.push_back({right[i].x, right[i].y, 0, 0, c0});
                tmp.push_back({right[i + 1].x, right[i + 1].y, 1, 0, c1});
                tmp.push_back({left[i + 1].x, left[i + 1].y, 1, 1, c1});
                tmp.push_back({left[i].x, left[i].y, 0, 1, c0});
            }
            DrawState s = StateFor(*lr, nullptr);
            for (size_t at = 0; at < tmp.size(); at += kMaxQuads * 4)
                Submit(s, tmp.data() + at, std::min(tmp.size() - at, kMaxQuads * 4));
        } else if (auto* wt = dynamic_cast<WorldText*>(r)) {
            float m[6];
            wt->transform().WorldMatrix(m);
            // The length of the matrix's y axis, which gives the scale whatever the rotation.
            const float scaleY = std::sqrt(m[2] * m[2] + m[3] * m[3]);
            const float px = TextPixels(wt->characterSize * scaleY, pixelsPerUnit);
            // A wrap width of 0 means only newlines in the text break lines; maxWidth shrinks the
            // text instead of wrapping it.
            auto layout = render_internal::LayoutText(wt->text, px, 0, wt->bold, true);
            if (layout.lines.empty() || layout.lineHeight <= 0) continue;
            // Local units per rasterised pixel; a text wider than maxWidth shrinks to fit.
            float k = wt->characterSize / px;
            if (wt->maxWidth > 0 && layout.width * k > wt->maxWidth) k = wt->maxWidth / layout.width;
            const float screenPx = px * k * scaleY * pixelsPerUnit;
            // Applied after the maxWidth limit, so the minimum size wins over it: text that would
            // appear 10 pixels high with a minimum of 20 is doubled, even if it then runs wider.
            if (screenPx > 0 && screenPx < wt->minScreenPixels) k *= wt->minScreenPixels / screenPx;
            const float total = layout.lineHeight * float(layout.lines.size()) * k;
            // Centres the block of lines vertically on the transform.
            float top = total / 2;
            const uint32_t c = Pack(wt->color);
            for (const auto& line : layout.lines) {
                const float y1 = top, y0 = top - layout.lineHeight * k;
                top = y0;
                // `top` has already moved, so an empty line leaves its gap.
                if (!line.texture) continue;
                const float w = float(line.texture->width()) * k, h = float(line.texture->height()) * k;
                const float x0 = wt->alignment == WorldTextAlign::Left ? 0 : wt->alignment == WorldTextAlign::Right ? -w : -w / 2;
                const float lx[4] = {x0, x0 + w, x0 + w, x0}, ly[4] = {y1 - h, y1 - h, y1, y1};
                // v is 0 at the top row of the texture, so the lower corners take 1.
                const float uu[4] = {0, 1, 1, 0}, vv[4] = {1, 1, 0, 0};
                Vertex q[4];
                for (int i = 0; i < 4; ++i)
                    q[i] = {m[0] * lx[i] + m[2] * ly[i] + m[4], m[1] * lx[i] + m[3] * ly[i] + m[5], uu[i], vv[i], c};
                Submit(StateFor(*wt, line.texture.get()), q, 4);
                // DrawState holds a raw pointer, and laying out later texts may push this line out
                // of the cache before the batch is drawn.
                held.push_back(line.texture);
            }
        }
    }

    // Lights add on top of everything drawn.
    for (Light2D* l : render_internal::lists().lights) {
        GameObject& go = l->gameObject();
        // The outer radius is a divisor below, so lights with none are skipped here.
        if (go.IsTemplate() || go.IsDestroying() || !l->isActiveAndEnabled() || l->intensity <= 0 || l->pointLightOuterRadius <= 0) continue;
        Vector2 c = l->transform().position();
        float r = l->pointLightOuterRadius;
        if (!Overlaps({c, {r, r}}, view)) continue;
        DrawState s;
        s.mode = 3;
        s.blend = Blend::Light;
        // The inner radius is passed as a share of the outer one: 1 inside 4 gives 0.25.
        s.light = {Mathf::Clamp01(l->pointLightInnerRadius / r), Mathf::Clamp01(l->falloffIntensity)};
        Color col = l->color * std::max(0.f, l->intensity);
        // Scaling the colour by intensity may scale alpha with it, so it is put back to 1.
        col.a = 1;
        uint32_t pc = Pack(col);
        // A square of side 2r around the light, with uv from 0 to 1, so the centre is at (0.5,
        // 0.5).
        Vertex q[4] = {{c.x - r, c.y - r, 0, 0, pc}, {c.x + r, c.y - r, 1, 0, pc}, {c.x + r, c.y + r, 1, 1, pc}, {c.x - r, c.y + r, 0, 1, pc}};
        Submit(s, q, 4);
    }
    // Has to run before `held` goes out of scope and before the next camera changes the viewport.
    Flush();
}


}  // namespace plinthar
