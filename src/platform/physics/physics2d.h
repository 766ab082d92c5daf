#pragma once
// Physics2D: the world-wide physics settings and queries. Query results come
// in a stable order: by distance for rays, then by collider creation order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;   // nullptr: no hit
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;                    // world point of the hit
    Vector2 normal;                   // surface normal; -direction for a ray that starts inside
    float distance = 0;               // metres from the origin
    float fraction = 0;               // distance / ray length
    explicit operator bool() const { return collider != nullptr; }
};

namespace LayerMask {
/// The layer number for a name, or -1.
int NameToLayer(std::string_view name);
/// The name of a layer, "" when it has none.
std::string LayerToName(int layer);
/// A mask of the named layers (unknown names are left out).
int GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = 1e30f;

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static int velocityIterations;   // solver iterations per step
    static int positionIterations;
    /// Triggers are found by ray casts and overlaps.
    static bool queriesHitTriggers;
    /// Rays that start inside a collider report it (at distance 0).
    static bool queriesStartInColliders;

    /// The first collider along the ray within `distance`; an empty hit when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    /// The nearest solid collider the segment enters after its start: triggers
    /// and colliders the segment starts inside are passed through, whatever the
    /// query settings. The same as the first such hit of LinecastAll, without
    /// collecting the rest; an empty hit when none.
    static RaycastHit2D LinecastSolid(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    /// LinecastSolid for each segment (start, end) at once, with one broad-phase
    /// look-up around them all, for many short segments close together (a spray
    /// of drops): `hits` gets one hit for each segment, in their order.
    static void LinecastSolid(const std::vector<std::pair<Vector2, Vector2>>& segments, int layerMask,
                              std::vector<RaycastHit2D>& hits);
    /// Every collider overlapping the circle, in collider creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
    /// The same into `results` (cleared first): a probe made every frame keeps
    /// one list and allocates nothing.
    static void OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                 int layerMask = AllLayers);
    /// Those of `candidates` (live colliders) overlapping the circle, into `results`
    /// in the candidates' order. A probe made every frame can gather what lies
    /// near it now and then with a wider circle and test just those in between.
    static void OverlapCircleAmong(Vector2 point, float radius, const std::vector<Collider2D*>& candidates,
                                   std::vector<Collider2D*>& results, int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    /// Colliders containing the point, in collider creation order (the pointer press uses it).
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angleDegrees,
                                                  int layerMask = AllLayers);

    /// Stops (or resumes) contacts between two colliders.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    /// Every pair of `set` ignores each other, as IgnoreCollision on each pair
    /// would, but far cheaper to simulate when the set stays together (the parts
    /// of one body). Null entries are skipped.
    static void IgnoreCollisionAmong(const std::vector<Collider2D*>& set);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Layers that `layer` collides with, as a mask.
    static int GetLayerCollisionMask(int layer);
    /// Reloads layer names and the collision matrix from assets/data/physics_layers.json.
    static bool LoadLayerSettings();
    static bool LoadLayerSettingsFromText(const std::string& text, const std::string& source);
    /// Moves bodies whose transforms game code changed now instead of before the next step.
    static void SyncTransforms();
};

}  // namespace plinthar
