#pragma once
// Geometry for polygon colliders: splitting outlines into convex pieces and
// tracing a picture's opaque outline. No simulation involved.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

/// Splits a simple outline (either winding) into convex pieces of at most
/// `maxVertices` points, counter-clockwise. Outlines that cross themselves or
/// are degenerate give their convex hull or nothing; never fails.
std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& outline, int maxVertices = 8);

/// Signed area, positive for counter-clockwise outlines.
float PolygonArea(const std::vector<Vector2>& outline);

/// Convex hull, counter-clockwise, collinear points dropped.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);

/// A picture in memory: RGBA8, `width` × `height`, rows top to bottom.
struct ImageView {
    const uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row; 0 = width * 4
};

struct OutlineOptions {
    uint8_t alphaThreshold = 1;  // a pixel with at least this alpha is solid
    float tolerancePixels = 1.5f;  // simplification: how far the outline may stray from the pixels
    int minAreaPixels = 4;       // islands smaller than this are dropped
};

/// Outer outlines of the opaque parts of `image`, counter-clockwise, in local
/// units: x = (column - pivot.x) / pixelsPerUnit, y = (rows from the bottom - pivot.y) / pixelsPerUnit,
/// with `pivotPixels` measured from the picture's lower-left corner. Holes are ignored.
std::vector<std::vector<Vector2>> TraceSpriteOutlines(const ImageView& image, float pixelsPerUnit,
                                                      Vector2 pivotPixels, const OutlineOptions& options = {});

class Sprite;
/// The outlines of a sprite's own rectangle of its texture, in the sprite's
/// local units; none for a sprite without pixels or a rectangle outside them.
std::vector<std::vector<Vector2>> TraceSpriteOutlines(const Sprite& sprite);

}  // namespace plinthar
