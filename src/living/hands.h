#pragma once
// Hands: a person's hand grabs the nearest holdable item within reach, fixes it
// to itself with a joint, lets go again (throwing it with the swing) and uses
// what it holds through the item's activation component: a held lamp or
// switch switches, a held gun fires. Every holdable item carries a Thing.
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

class Collider2D;
class HumanBehaviour;
class LivingBehaviour;
class RagdollPart;
class RobotHelper;
class HandBehaviour;

/// What a hand can hold.
class Thing final : public Component {
public:
    std::vector<Ref<HandBehaviour>> hands;  // the hands holding it
    int token = 0;                          // pairs it with its hands in a saved world
    bool setToken = false;                  // keep the template's (or restored) token
    Ref<Component> weapon;                  // the gun component while a hand holds it
    Ref<Transform> grabPos;                 // the point that goes into the hand; none: the item's position

    /// Hands that still exist.
    std::vector<HandBehaviour*> Holders();
    bool HeldBy(const HandBehaviour* hand);
    void RemoveHand(const HandBehaviour* hand);

    void Start() override;
    static void Describe(TypeBuilder<Thing>& t);
};

class HandBehaviour final : public Component {
public:
    Ref<Transform> grabbed;        // the held item (none for a grip restored from a save)
    Ref<Thing> grabbedThing;
    Ref<Transform> grabZone;       // centre of the reach; the held item is brought here
    float radius = 5;              // reach
    int token = 0;                 // the held item's token; 0 when empty
    Ref<FixedJoint2D> joint;
    Ref<RagdollPart> ragdollPart;  // the arm this hand belongs to

    /// Grabs the nearest free item within reach, or lets go when holding.
    void TryGrab();
    /// Uses the held item (its activation component) while the hand lives.
    void TryInteract();
    /// Lets go at once, throwing the item with the hand's velocity.
    void DropThing();
    /// Lets go and stops working for good (a torn or switched-off hand).
    void DisableWork();
    void Grab(Transform& item, Thing& thing);
    /// Takes hold of a restored item: the joint is made 0.1 s later.
    void GrabDirectly(GameObject& item);
    void CreateJoint(Rigidbody2D& body);
    /// Remakes the joint where the item is now (after the body turned round).
    void Regrip();

    bool holding() const { return grabbedThing || joint; }
    HumanBehaviour* person() const;
    bool alive() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<HandBehaviour>& t);

private:
    void Drop();
    void LinkWeapon(Thing& thing, bool on);
    void SetIgnoreBody(GameObject& item, bool ignore);
    Routine RestoreContacts(Ref<GameObject> item);
    Routine JointTimer(Ref<Rigidbody2D> body);
    /// The person's controller shows or hides this arm's use button.
    void ShowUseButton(bool on);

    Ref<RobotHelper> rHelper_;
    Ref<LivingBehaviour> livingBehaviour_;
    Ref<Rigidbody2D> grabbedRigidbody_;
    Ref<Rigidbody2D> handRigidbody_;
    bool hasThing_ = false;  // grabbedThing was set (it reads as none once the item is removed)
};

}  // namespace plinthar
