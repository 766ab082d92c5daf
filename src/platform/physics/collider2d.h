#pragma once
// Colliders: the shapes of a body. A collider belongs to the nearest Rigidbody2D
// up the hierarchy (its own object or a parent); without one it is static.
// Scaling or mirroring the transform rebuilds its shapes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Rigidbody2D;
class Transform;

/// Surface of a collider. Shared by every collider that names it.
class PhysicsMaterial2D final : public Resource {
public:
    float friction = 0.4f;   // Coulomb coefficient
    float bounciness = 0;    // restitution 0..1
};

/// One convex piece or circle in the collider's local space (before scale).
struct ColliderShape {
    bool circle = false;
    Vector2 center;                // circle centre
    float radius = 0;              // circle radius
    std::vector<Vector2> points;   // convex polygon, at most 8 points
};

class Collider2D : public Component {
public:
    bool isTrigger = false;        // a sensor: reports overlaps, never pushes
    bool usedByEffector = false;   // drives the effector on the same object
    Vector2 offset;                // shape centre in the object's local space
    float density = 1;             // kg/m², used by bodies with useAutoMass
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;  // none: friction 0.4, bounciness 0

    /// The body this collider is part of, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// World bounds of the shapes; empty (centre = position) while not in the simulation.
    Bounds bounds() const;
    /// The point of this collider nearest to `p` (p itself when it is inside).
    Vector2 ClosestPoint(Vector2 p) const;
    bool OverlapPoint(Vector2 p) const;
    bool IsTouching(const Collider2D& other) const;
    /// How many simulation shapes this collider has now (polygons may have several).
    int shapeCount() const;
    /// Rebuilds the shapes after fields were changed in code.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

    static void Describe(TypeBuilder<Collider2D>& t);

    /// The shapes in the object's local space (offset applied, scale not).
    virtual void GetShapes(std::vector<ColliderShape>& out) const = 0;
    /// Changes whenever the shape fields change (checked before every step).
    virtual float ShapeSignature() const = 0;

private:
    friend struct PhysicsWorld;
    std::vector<void*> fixtures_;  // simulation shapes while attached
    void* body_ = nullptr;         // the simulation body the shapes are on
    Transform* tf_ = nullptr;      // its transform, cached for the per-step loops
    void* ownStatic_ = nullptr;    // own static body when there is no Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr;
    uint32_t serial_ = 0;          // creation order: the stable order of query results
    int index_ = -1;               // position in the physics world's collider list
    bool registered_ = false;      // between OnEnable and OnDisable
    bool pending_ = false;         // waiting to be (re)attached
    std::vector<uint32_t> ignores_;  // serials of colliders it never touches (a person's own parts)
    int32_t ignoreGroup_ = 0;        // non-zero: every collider of this group is in ignores_ (a fast path)
    uint64_t stamp_ = 0;           // transform stamp when the shapes were last checked
    float builtKey_[8] = {};       // scale and placement relative to the body the shapes were built for
    float builtSignature_ = 0;
    int builtLayer_ = -1;
    bool builtTrigger_ = false;
    bool builtEffector_ = false;
    float builtFriction_ = 0, builtBounce_ = 0, builtDensity_ = 0;
    uint64_t hookCount_ = ~uint64_t(0);
    uint8_t hookFlags_ = 0;
    uint8_t trackedHooks_ = 0;     // the hooks its followed pairs were last worked out for
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};   // metres, before scale
    void GetShapes(std::vector<ColliderShape>& out) const override;
    float ShapeSignature() const override;
    static void Describe(TypeBuilder<BoxCollider2D>& t);
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // metres, before scale (the larger axis scale applies)
    void GetShapes(std::vector<ColliderShape>& out) const override;
    float ShapeSignature() const override;
    static void Describe(TypeBuilder<CircleCollider2D>& t);
};

/// One closed outline of a polygon collider.
struct PolygonPath {
    std::vector<Vector2> points;
    static void Describe(TypeBuilder<PolygonPath>& t);
};

/// Any simple outline; concave outlines are split into convex pieces of at most 8 points.
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points;          // the first outline, object-local metres
    std::vector<PolygonPath> extraPaths;  // further outlines (traced sprites often have several)

    int pathCount() const { return 1 + static_cast<int>(extraPaths.size()); }
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> path);
    void SetPaths(const std::vector<std::vector<Vector2>>& paths);
    /// A box outline of `size` around `offset`.
    void CreatePrimitive(Vector2 size);

    void GetShapes(std::vector<ColliderShape>& out) const override;
    float ShapeSignature() const override;
    static void Describe(TypeBuilder<PolygonCollider2D>& t);

private:
    mutable std::vector<std::vector<Vector2>> cachedSource_;
    mutable std::vector<ColliderShape> cachedPieces_;
};

}  // namespace plinthar
