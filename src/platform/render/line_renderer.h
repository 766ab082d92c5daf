#pragma once
// A polyline drawn as a strip of quads, its colour and width blended from the
// first point to the last.
#include <vector>

#include "platform/render/renderer.h"

namespace plinthar {

class LineRenderer final : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;   // world units
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true; // false: positions are in the object's local space
    bool loop = false;         // join the last point to the first

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(std::max(0, n))); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& p) { positions = p; }
    /// The points in world space.
    std::vector<Vector2> WorldPoints() const;

    static void Describe(TypeBuilder<LineRenderer>& t);
};

}  // namespace plinthar
