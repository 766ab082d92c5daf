#pragma once
// Transform: placement of a GameObject and its place in the hierarchy.
//
// The world is side-on 2D: only the z Euler angle turns things; x and y angles
// are stored and reported but do not affect placement. Mirroring is a negative
// x scale. World placement is kept as position, rotation and lossy scale:
//   world rotation = parent rotation + s * local rotation   (s = -1 under a mirrored parent)
//   world position = parent.TransformPoint(local position)
//   lossy scale    = parent lossy scale * local scale (per axis)
// so what is drawn, what the physics simulates and what game code reads agree.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

namespace detail {
struct PhysicsMovedList;
}

class Transform final : public Component {
public:
    // Local placement.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    float localRotation() const { return localEuler_.z; }   // degrees
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    float rotation() const;          // world z angle in degrees
    void SetRotation(float degrees);
    void SetPositionAndRotation(Vector3 p, float degrees);
    Vector3 lossyScale() const;
    /// True when the world x and y scales have opposite signs (the object is drawn mirrored).
    bool IsMirrored() const;

    Vector2 right() const;  // world x axis, unit length (scale ignored)
    Vector2 up() const;     // world y axis, unit length (scale ignored)

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Rotation only (mirroring included, scale magnitude ignored).
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    /// Column-major 3x3 affine matrix (2D) from local to world: {a, b, c, d, tx, ty}.
    void WorldMatrix(float out[6]) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Moves this object under `newParent` (nullptr: to the scene root). With
    /// worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& other) const;   // true for itself too
    /// A descendant by "/"-separated path of child names, or nullptr.
    Transform* Find(std::string_view path) const;
    /// Path from the scene root: "Human/Body/Head".
    std::string GetPath() const;

    /// Bumped on every change of this transform or of an ancestor (physics uses it
    /// to notice that game code moved a body).
    uint64_t changeStamp() const;
    /// Bumped on every change of any transform: a cheap "has anything moved at all" test.
    static uint64_t ChangeCount() { return changeCount_; }
    /// Bumped on every change of a transform that places a physics body or static
    /// collider: the body's own, or an ancestor of it (see WatchForPhysics).
    static uint64_t PhysicsChangeCount() { return physicsChangeCount_; }
    /// Marks this transform and its ancestors (and later parents) as placing a physics
    /// body: their changes bump PhysicsChangeCount. The mark stays for the transform's life.
    void WatchForPhysics();

private:
    friend class GameObject;
    friend class ObjectBuilder;
    friend class World;
    friend struct detail::PhysicsMovedList;
    void MarkDirty();
    void MarkSubtreeDirty();
    void UpdateWorld() const;

    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t changeStamp_ = 1;  // the counter's value at its own last change
    static inline uint64_t changeCount_ = 1;
    static inline uint64_t physicsChangeCount_ = 1;
    bool physicsWatched_ = false;  // places a physics body: see WatchForPhysics
    bool physicsListed_ = false;   // in the list of watched transforms changed since the physics caught up
    uint32_t watchedChildren_ = 0; // children that are watched: something below places a body

    mutable bool dirty_ = true;
    mutable Vector3 worldPosition_;
    mutable float worldRotation_ = 0;
    mutable Vector3 lossyScale_ = Vector3::one();
    mutable float sin_ = 0, cos_ = 1;
};

}  // namespace plinthar
