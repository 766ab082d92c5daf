/*
 * Cuts outlines into small convex pieces and, separately, walks the edge between solid and clear
 * pixels to produce outlines. Decomposition cleans the points, turns them counter-clockwise, clips
 * triangles and merges neighbours while they stay convex; a self-crossing outline is replaced by
 * its hull. Tracing collects directed pixel edges, chains them into loops, simplifies each loop
 * and scales it to local units. The two halves share only the signed area, whose sign tells the
 * winding. No state outlives a call, and unusable input gives an empty result.
 */
#include "platform/physics/shape_tools.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/texture.h"

namespace plinthar {

namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left at a. The tests
// below rely on that sign.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

/// Drops repeated and collinear points.
std::vector<Vector2> Clean(const std::vector<Vector2>& in, float eps)
{
    // The result may hold fewer than three points, so callers check the size before treating it as
    // a polygon.
    std::vector<Vector2> pts;
    for (Vector2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > eps * eps) pts.push_back(p);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= eps * eps) pts.pop_back();
    // Removing a point gives its neighbours a new angle, so passes repeat until one removes
    // nothing.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float len = (c - a).magnitude();
            // The cross product is the base length times b's distance from line ac, so this drops
            // b when it lies within about eps of the line. With eps 0.01, a (0,0), b (1,0.005) and
            // c (2,0), the cross is 0.01 in size against a limit of 0.02, and b goes. A spike that
            // returns to its start has len 0, and the inner max keeps the limit above zero.
            if (std::fabs(Cross(a, b, c)) <= eps * std::max(len, eps)) {
                pts.erase(pts.begin() + long(i));
                changed = true;
                // The next point has moved into slot i. At i = 0 the unsigned index wraps and the
                // loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return pts;
}

// True only for a proper crossing: each segment's ends lie strictly on opposite sides of the
// other. Touching at an end or overlapping along a line does not count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d)
{
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfIntersects(const std::vector<Vector2>& p)
{
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Expects a counter-clockwise triangle. A positive eps demands a point clearly inside; a negative
// one also accepts points on the edges or just outside them.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps)
{
    return Cross(a, b, p) > eps && Cross(b, c, p) > eps && Cross(c, a, p) > eps;
}

// Expects counter-clockwise indices into pts. Straight corners pass, as do right turns no larger
// than eps.
bool IsConvex(const std::vector<Vector2>& pts, const std::vector<int>& poly, float eps)
{
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = pts[size_t(poly[(i + n - 1) % n])], b = pts[size_t(poly[i])], c = pts[size_t(poly[(i + 1) % n])];
        if (Cross(a, b, c) < -eps) return false;
    }
    return true;
}

/// Splits a convex outline into fans of at most `maxV` points.
void SplitConvex(const std::vector<Vector2>& hull, int maxV, std::vector<std::vector<Vector2>>& out)
{
    if (hull.size() < 3) return;
    if (int(hull.size()) <= maxV) {
        out.push_back(hull);
        return;
    }
    // Every piece starts at hull[0], and the next begins at the last point of the previous one so
    // that they share an edge. Ten points with maxV 8 give 0..7, then 0, 7, 8, 9. maxV must be at
    // least 3, or start would not advance.
    size_t start = 1;
    while (start + 1 < hull.size()) {
        std::vector<Vector2> piece{hull[0]};
        for (size_t k = start; k < hull.size() && piece.size() < size_t(maxV); ++k) piece.push_back(hull[k]);
        start += piece.size() - 2;
        out.push_back(std::move(piece));
    }
}

}  // namespace

float PolygonArea(const std::vector<Vector2>& p)
{
    // Summed in double because the products largely cancel for a small outline far from the
    // origin.
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return float(a / 2);
}

// Builds the lower chain left to right, then the upper chain right to left, over points sorted by
// x and then y. Fewer than three distinct points come back as they are, and points all on one line
// come back as the two ends.
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts)
{
    pts.erase(std::remove_if(pts.begin(), pts.end(), [](Vector2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
              pts.end());
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vector2> h(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // t guards the finished lower chain: the upper pass may pop only points it added itself.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper chain ends on the starting point again, so the last entry is cut off.
    h.resize(k - 1);
    return h;
}

std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& outline, int maxVertices)
{
    std::vector<std::vector<Vector2>> out;
    maxVertices = std::clamp(maxVertices, 3, 8);
    // The tolerance follows the outline's size so millimetre props and big walls both work.
    float extent = 0;
    for (Vector2 p : outline)
        if (std::isfinite(p.x) && std::isfinite(p.y)) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The extent is the largest absolute coordinate, measured from the origin. An extent of 10
    // gives eps 0.0001; the floor keeps eps above zero for tiny outlines.
    const float eps = std::max(extent, 1e-3f) * 1e-5f;
    std::vector<Vector2> pts = Clean(outline, eps);
    if (pts.size() < 3) return out;
    // Clipping ears costs the cube of the point count: very long outlines are thinned first.
    constexpr size_t kMaxPoints = 400;
    if (pts.size() > kMaxPoints) {
        // Rounded up so that at most 400 points remain: 401 points give step 2 and 201 points,
        // 1000 give step 3 and 334. Thinning can make edges cross, so the crossing test has to
        // come after it.
        size_t step = (pts.size() + kMaxPoints - 1) / kMaxPoints;
        std::vector<Vector2> thin;
        for (size_t i = 0; i < pts.size(); i += step) thin.push_back(pts[i]);
        pts = Clean(thin, eps);
        if (pts.size() < 3) return out;
    }
    if (pts.size() > 3 && SelfIntersects(pts)) {
        // Nothing sensible to triangulate: the shape becomes its hull.
        std::vector<Vector2> hull = ConvexHull(pts);
        if (hull.size() >= 3 && PolygonArea(hull) > eps * eps) SplitConvex(hull, maxVertices, out);
        return out;
    }
    if (std::fabs(PolygonArea(pts)) <= eps * eps) return out;
    // Ear clipping takes a positive cross as a convex corner, which holds only for
    // counter-clockwise order.
    if (PolygonArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    // Ear clipping into triangles...
    std::vector<std::vector<int>> polys;
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
    const float areaEps = eps * eps;
    // Each round removes exactly one index, either a clipped ear or the flattest vertex, so the
    // loop ends.
    while (idx.size() > 3) {
        bool clipped = false;
        size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
            // A reflex or flat corner cannot be an ear.
            if (Cross(pts[size_t(a)], pts[size_t(b)], pts[size_t(c)]) <= areaEps) continue;
            bool empty = true;
            for (int k : idx) {
                if (k == a || k == b || k == c) continue;
                // The negative tolerance makes points on the triangle's border block the ear too.
                // Points with the same coordinates as a corner are let through, or an outline that
                // touches itself at a vertex could block its own ears.
                if (InTriangle(pts[size_t(k)], pts[size_t(a)], pts[size_t(b)], pts[size_t(c)], -areaEps) &&
                    pts[size_t(k)] != pts[size_t(a)] && pts[size_t(k)] != pts[size_t(b)] && pts[size_t(k)] != pts[size_t(c)]) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            polys.push_back({a, b, c});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // A sliver left over (nearly collinear points): drop the flattest vertex.
            size_t flat = 0;
            float best = INFINITY;
            for (size_t i = 0; i < n; ++i) {
                float cr = std::fabs(Cross(pts[size_t(idx[(i + n - 1) % n])], pts[size_t(idx[i])], pts[size_t(idx[(i + 1) % n])]));
                if (cr < best) { best = cr; flat = i; }
            }
            idx.erase(idx.begin() + long(flat));
        }
    }
    if (idx.size() == 3 && Cross(pts[size_t(idx[0])], pts[size_t(idx[1])], pts[size_t(idx[2])]) > areaEps) polys.push_back(idx);

    // ...then neighbouring pieces merged while they stay convex and small enough.
    // Each directed edge (u, v) points at the piece that has it.
    auto edgeKey = [](int u, int v) { return (uint64_t(uint32_t(u)) << 32) | uint32_t(v); };
    // Two pieces sharing a diagonal run along it in opposite directions, so the neighbour across
    // (u, v) is found under (v, u).
    std::unordered_map<uint64_t, size_t> owner;
    for (size_t p = 0; p < polys.size(); ++p)
        for (size_t i = 0; i < polys[p].size(); ++i) owner[edgeKey(polys[p][i], polys[p][(i + 1) % polys[p].size()])] = p;
    std::vector<bool> dead(polys.size(), false);
    for (size_t p = 0; p < polys.size(); ++p) {
        // A piece keeps absorbing neighbours, starting again from its first edge after each merge,
        // until none fits. The result depends on the order and need not be the fewest pieces.
        bool merged = true;
        while (merged && !dead[p]) {
            merged = false;
            std::vector<int>& A = polys[p];
            for (size_t i = 0; i < A.size() && !merged; ++i) {
                int u = A[i], v = A[(i + 1) % A.size()];
                auto it = owner.find(edgeKey(v, u));
                if (it == owner.end() || it->second == p || dead[it->second]) continue;
                size_t q = it->second;
                const std::vector<int>& B = polys[q];
                // The two ends of the shared edge occur in both pieces, hence the minus 2: two
                // triangles make a quad.
                if (A.size() + B.size() - 2 > size_t(maxVertices)) continue;
                size_t j = 0;
                while (j < B.size() && !(B[j] == v && B[(j + 1) % B.size()] == u)) ++j;
                if (j == B.size()) continue;
                std::vector<int> m;
                // Walks A from v round to u, then adds B's points after its own v, u. A = {0,1,2}
                // and B = {0,2,3} share the edge 2-0 and give {0,1,2,3}.
                for (size_t k = 0; k < A.size(); ++k) m.push_back(A[(i + 1 + k) % A.size()]);  // v ... u
                for (size_t k = 2; k < B.size(); ++k) m.push_back(B[(j + k) % B.size()]);
                if (!IsConvex(pts, m, areaEps)) continue;
                owner.erase(edgeKey(u, v));
                owner.erase(edgeKey(v, u));
                // Edges that came from q must now lead to p, or later lookups would find a dead
                // piece and miss the merge.
                for (size_t k = 0; k < m.size(); ++k) owner[edgeKey(m[k], m[(k + 1) % m.size()])] = p;
                dead[q] = true;
                A = std::move(m);
                merged = true;
            }
        }
    }
    std::vector<std::vector<int>> alive;
    for (size_t p = 0; p < polys.size(); ++p)
        if (!dead[p]) alive.push_back(std::move(polys[p]));
    polys.swap(alive);
    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int i : poly) piece.push_back(pts[size_t(i)]);
        // Merging can leave straight corners, which the convexity test tolerates; they are dropped
        // here.
        piece = Clean(piece, eps);
        if (piece.size() >= 3 && PolygonArea(piece) > areaEps) out.push_back(std::move(piece));
    }
    return out;
}

// ---- sprite outlines ----------------------------------------------------------------------

namespace {

// Clamping t measures to the segment rather than its endless line. When a and b coincide, the
// result is the distance to a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b)
{
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.f;
    return (a + ab * t - p).magnitude();
}

// Douglas-Peucker: keeps the point farthest from the chord if it strays more than tol, then
// repeats on both halves. It only sets marks, so the caller must mark first and last itself.
void Simplify(const std::vector<Vector2>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep)
{
    if (last <= first + 1) return;
    float best = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = SegmentDistance(pts[i], pts[first], pts[last]);
        if (d > best) { best = d; at = i; }
    }
    if (best > tol) {
        keep[at] = true;
        Simplify(pts, first, at, tol, keep);
        Simplify(pts, at, last, tol, keep);
    }
}

}  // namespace

std::vector<std::vector<Vector2>> TraceSpriteOutlines(const ImageView& image, float pixelsPerUnit, Vector2 pivot,
                                                      const OutlineOptions& options)
{
    std::vector<std::vector<Vector2>> out;
    const int W = image.width, H = image.height;
    // Written as a negated comparison so that a NaN scale is refused as well.
    if (!image.rgba || W <= 0 || H <= 0 || !(pixelsPerUnit > 0)) return out;
    const int stride = image.stride > 0 ? image.stride : W * 4;
    // y counts up from the bottom row.
    auto solid = [&](int x, int y) {
        // Everything outside the picture counts as clear, so shapes touching the border still get
        // closed outlines.
        if (x < 0 || y < 0 || x >= W || y >= H) return false;
        return image.rgba[size_t(H - 1 - y) * size_t(stride) + size_t(x) * 4 + 3] >= options.alphaThreshold;
    };
    // Boundary edges with the solid side on the left, so outer outlines run counter-clockwise.
    struct Edge { int x0, y0, x1, y1; bool used; };
    std::vector<Edge> edges;
    std::unordered_multimap<int64_t, size_t> from;
    // Pixel corners run from 0 to W, so a row holds W + 1 of them. With a factor of W, corner (W,
    // 0) would share its key with (0, 1).
    auto key = [W](int x, int y) { return int64_t(y) * (W + 1) + x; };
    auto add = [&](int x0, int y0, int x1, int y1) {
        from.emplace(key(x0, y0), edges.size());
        edges.push_back({x0, y0, x1, y1, false});
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!solid(x, y)) continue;
            // Each side of a solid pixel facing a clear one becomes an edge: bottom rightwards,
            // right upwards, top leftwards, left downwards.
            if (!solid(x, y - 1)) add(x, y, x + 1, y);
            if (!solid(x + 1, y)) add(x + 1, y, x + 1, y + 1);
            if (!solid(x, y + 1)) add(x + 1, y + 1, x, y + 1);
            if (!solid(x - 1, y)) add(x, y + 1, x, y);
        }
    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        std::vector<Vector2> loop;
        size_t e = start;
        while (!edges[e].used) {
            edges[e].used = true;
            loop.push_back({float(edges[e].x0), float(edges[e].y0)});
            int dx = edges[e].x1 - edges[e].x0, dy = edges[e].y1 - edges[e].y0;
            // Where two solid pixels touch only at a corner, keep to the current pixel (turn left).
            size_t next = SIZE_MAX;
            int bestTurn = -2;
            auto range = from.equal_range(key(edges[e].x1, edges[e].y1));
            for (auto it = range.first; it != range.second; ++it) {
                const Edge& c = edges[it->second];
                // Used edges are passed over except the starting one, which must stay visible for
                // the loop to close.
                if (c.used && it->second != start) continue;
                int cx = c.x1 - c.x0, cy = c.y1 - c.y0;
                int turn = dx * cy - dy * cx;  // +1 left, 0 straight, -1 right
                if (turn > bestTurn) { bestTurn = turn; next = it->second; }
            }
            if (next == SIZE_MAX || next == start) break;
            e = next;
        }
        float area = PolygonArea(loop);
        // The area is that enclosed by the outline, in pixels, so holes inside it count: a 3 by 3
        // ring around one clear pixel measures 9.
        if (area < float(std::max(options.minAreaPixels, 1))) continue;  // holes are negative
        // Straight runs first, then the staircase smoothed within the tolerance.
        std::vector<Vector2> corners;
        for (size_t i = 0; i < loop.size(); ++i) {
            Vector2 a = loop[(i + loop.size() - 1) % loop.size()], b = loop[i], c = loop[(i + 1) % loop.size()];
            if (Vector2::Cross(b - a, c - b) != 0) corners.push_back(b);
        }
        if (corners.size() < 3) continue;
        // A closed ring has no natural ends for the simplification. Corner 0 and the corner
        // farthest from it are fixed, which splits the ring into two open chains.
        size_t far = 0;
        float farD = -1;
        for (size_t i = 1; i < corners.size(); ++i)
            if (float d = (corners[i] - corners[0]).sqrMagnitude(); d > farD) { farD = d; far = i; }
        std::vector<Vector2> ring = corners;
        ring.push_back(corners[0]);
        const float cornerArea = PolygonArea(corners);
        std::vector<Vector2> outline;
        // Small islands would vanish under the full tolerance: it shrinks until they keep their shape.
        for (float tol = options.tolerancePixels;; tol *= 0.5f) {
            std::vector<bool> keep(ring.size(), false);
            keep[0] = keep[far] = keep[ring.size() - 1] = true;
            Simplify(ring, 0, far, tol, keep);
            Simplify(ring, far, ring.size() - 1, tol, keep);
            outline.clear();
            for (size_t i = 0; i + 1 < ring.size(); ++i)
                if (keep[i]) outline.push_back(ring[i]);
            // A 2 by 2 square shows why: at 1.5 the side corners lie 1.41 from the diagonal and
            // vanish, leaving two points. At 0.75 they stay and the full area of 4 returns. Once
            // the tolerance is below 0.05 the result is taken as it is.
            if ((outline.size() >= 3 && PolygonArea(outline) >= 0.75f * cornerArea) || tol < 0.05f) break;
        }
        for (Vector2& p : outline) p = (p - pivot) / pixelsPerUnit;
        if (outline.size() >= 3 && PolygonArea(outline) > 0) out.push_back(std::move(outline));
    }
    // Largest first: the main body of the picture leads.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return PolygonArea(a) > PolygonArea(b); });
    return out;
}

std::vector<std::vector<Vector2>> TraceSpriteOutlines(const Sprite& sprite)
{
    if (!sprite.texture) return {};
    const Texture& tex = *sprite.texture;
    const int x0 = int(sprite.rect.x), w = int(sprite.rect.width), h = int(sprite.rect.height);
    // The rectangle's y counts from the bottom: in a texture 64 high, y 16 and height 16 start at
    // row 32.
    const int top = tex.height() - int(sprite.rect.y) - h;  // texture rows run top to bottom
    if (w <= 0 || h <= 0 || x0 < 0 || top < 0 || x0 + w > tex.width()) return {};
    ImageView view;
    view.rgba = tex.pixels().data() + (size_t(top) * size_t(tex.width()) + size_t(x0)) * 4;
    view.width = w;
    view.height = h;
    // The stride is that of the whole texture, so stepping down a row stays in the sprite's
    // columns.
    view.stride = tex.width() * 4;
    // The sprite's pivot is a fraction of its rectangle, while the tracer wants pixels: 0.5 of a
    // width of 32 becomes 16.
    return TraceSpriteOutlines(view, sprite.pixelsPerUnit, {sprite.pivot.x * float(w), sprite.pivot.y * float(h)});
}

}  // namespace plinthar
