#pragma once
// What a contact event tells the components of each object involved. Events
// are delivered after the physics step; the pointers are valid during the call.
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;              // world position
    Vector2 normal;             // unit, pointing from the other collider towards ours
    float separation = 0;       // negative when overlapping, metres
    float normalImpulse = 0;    // N·s the solver applied along the normal (stay events)
    float tangentImpulse = 0;
    Vector2 relativeVelocity;   // velocity of the other body's point minus ours, m/s
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // ours
};

class Collision2D {
public:
    Collider2D* collider = nullptr;        // the other object's collider
    Collider2D* otherCollider = nullptr;   // the receiving object's collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body (none when static)
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;      // the other collider's object
    Transform* transform = nullptr;
    /// Velocity of the other body relative to ours at the contact, m/s. For an enter
    /// event this is the closing velocity before the collision was resolved.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
    bool enabled = true;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace plinthar
