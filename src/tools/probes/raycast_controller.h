#pragma once
// The world probe: which collider lies under the pointer. Every tool that acts
// on "the item under the finger" reads `hit`.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class Camera;
class Collider2D;
class Rigidbody2D;
template <class T> class TypeBuilder;

/// What the probe found under the pointer; empty when nothing is there. The
/// references read as none once their targets are destroyed.
struct PointerHit {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;   // the collider's body; none for a static collider
    Ref<Transform> transform;     // the collider's object
    Vector2 point;                // world point probed
    explicit operator bool() const;
};

class RaycastController final : public Component {
public:
    static inline PointerHit hit;
    static inline Ref<Camera> cam;   // the main camera

    /// Refreshes `hit` at the pointer's world position now.
    static void UseRaycast();
    /// Lets the input layer convert between screen pixels and the world through
    /// the main camera (scripts and tests place the pointer in world units).
    static void InstallPointerConversion();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<RaycastController>& t);
};

}  // namespace plinthar
