#pragma once
// Rigidbody2D: makes its object (and the colliders on it and on children that
// have no body of their own) a simulated body.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_enums.h"

namespace plinthar {

class Collider2D;
class Transform;

class Rigidbody2D final : public Component {
public:
    // Settings. They may be written directly; a change is picked up before the next step
    // (the Set... calls apply it at once).
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;               // kg; when useAutoMass, the mass the colliders' densities give
    bool useAutoMass = false;     // mass from collider area × density
    float gravityScale = 1;
    float drag = 0;               // linear velocity damping, 1/s
    float angularDrag = 0.05f;    // angular velocity damping, 1/s
    bool freezeRotation = false;  // never turns
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
    bool simulated = true;        // false: no contacts, no motion, no queries

    void SetBodyType(RigidbodyType2D t) { bodyType = t; ApplySettings(); }
    void SetMass(float kg) { mass = kg; useAutoMass = false; ApplySettings(); }
    void SetGravityScale(float s) { gravityScale = s; ApplySettings(); }
    void SetDrag(float d) { drag = d; ApplySettings(); }
    void SetAngularDrag(float d) { angularDrag = d; ApplySettings(); }
    void SetFreezeRotation(bool on) { freezeRotation = on; ApplySettings(); }
    void SetCollisionDetectionMode(CollisionDetectionMode2D m) { collisionDetectionMode = m; ApplySettings(); }
    void SetSimulated(bool on) { simulated = on; ApplySettings(); }
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    /// Metres per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// The body's pose as the physics sees it (the transform may show an interpolated pose).
    Vector2 position() const;
    float rotation() const;  // degrees
    /// Moves the body to `p` in the body's own pose immediately (teleport).
    void SetPosition(Vector2 p);
    void SetRotation(float degrees);

    /// Force mode: newtons applied during the next step. Impulse mode: N·s applied now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// A force given in the body's own axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// N·m (force mode) or N·m·s (impulse mode), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `p` during the next step, pushing what is in the way.
    void MovePosition(Vector2 p);
    /// Turns the body to `degrees` during the next step.
    void MoveRotation(float degrees);

    Vector2 worldCenterOfMass() const;
    Vector2 centerOfMass() const;   // in the body's frame
    float inertia() const;          // kg·m², about the centre of mass
    /// Velocity of a world point fixed to the body.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;
    Vector2 GetRelativePoint(Vector2 localPoint) const;
    Vector2 GetPoint(Vector2 worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    /// True while one of this body's colliders touches `other`.
    bool IsTouching(const Collider2D& other) const;
    /// Pairs of one of its colliders and another collider touching now, triggers
    /// left out: one OnCollisionStay2D each on a step they go on touching.
    int TouchingPairCount() const;
    int attachedColliderCount() const;

    /// Pushes changed settings to the simulation at once (done before every step anyway).
    void ApplySettings();

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

    static void Describe(TypeBuilder<Rigidbody2D>& t);

private:
    friend struct PhysicsWorld;
    void* body_ = nullptr;       // the simulation body while enabled
    Transform* tf_ = nullptr;    // its transform, cached for the per-step loops
    struct Applied {             // settings as last pushed to the simulation
        RigidbodyType2D bodyType;
        float mass, gravityScale, drag, angularDrag;
        bool useAutoMass, freezeRotation, simulated;
        CollisionDetectionMode2D collisionDetectionMode;
        RigidbodySleepMode2D sleepMode;
        RigidbodyInterpolation2D interpolation;
    } applied_{};
    // The velocity after the last step (or to start with, from a template or a save);
    // stored and dumped as the fields "velocity" and "angularVelocity".
    Vector2 velocity_;
    float angularVelocity_ = 0;     // degrees/s
    int index_ = -1;               // position in the physics world's body list
    int depth_ = 0;                // hierarchy depth, parents are written first
    uint64_t stamp_ = 0;           // transform stamp after the physics last wrote it
    float z_ = 0;                  // the transform's z, kept while the physics writes x and y
    bool hasMove_ = false, hasMoveRotation_ = false;
    Vector2 savedVelocity_;        // velocity to restore after a MovePosition step
    float savedAngular_ = 0;
    Vector2 movePosition_;
    float moveRotation_ = 0;
    Vector2 prevPos_, curPos_;    // poses of the last two steps, for interpolation
    float prevRot_ = 0, curRot_ = 0;
    bool restShown_ = false;       // asleep and its resting pose already shown
    uint64_t hookCount_ = ~uint64_t(0);  // component count when hookFlags_ was worked out
    uint8_t hookFlags_ = 0;
};

}  // namespace plinthar
