#pragma once
// Component: a piece of behaviour attached to a GameObject. The world calls its
// hooks; game code overrides the ones it needs.
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace plinthar {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;
class Joint2D;
struct ParticleCollisionEvent;
struct PointerEventData;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enabling calls OnEnable (when the object is active), disabling calls OnDisable.
    void SetEnabled(bool on);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Starts a timed routine owned by this component; it runs until its first wait at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Runs the operation registered under `operation` on this component, now
    /// (delaySeconds 0) or after that many game seconds. An unknown name does nothing.
    void Invoke(std::string_view operation, float delaySeconds = 0);
    void CancelInvoke();

    /// The registered type of this component, or nullptr for unregistered (test) types.
    const TypeInfo* type() const { return type_; }

    // Hooks called by the world. Defaults do nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnJointBreak2D(Joint2D&) {}
    /// Pointer pressed / released over one of this object's colliders.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    /// UI pointer events on the widget this component sits on.
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    /// A particle of a particle system hit this object (or, on the system's object, hit `other`).
    virtual void OnParticleCollision(GameObject& /*other*/, const ParticleCollisionEvent&) {}

private:
    friend class GameObject;
    friend class ObjectBuilder;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;      // Awake has run
    bool started_ = false;     // Start has run
    bool onEnabled_ = false;   // OnEnable ran last (not OnDisable)
    int hookMask_ = 0;         // which of Update/FixedUpdate/LateUpdate this type overrides
    int listIndex_[3] = {-1, -1, -1};  // position in the world's update lists
    int pendingIndex_ = -1;            // position in the world's list of components awaiting Start
};

}  // namespace plinthar
