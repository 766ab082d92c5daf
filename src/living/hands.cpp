/*
 * Lets a hand take hold of items and keeps both sides of the grip in step: the hand refers to its
 * Thing, and the Thing lists its hands. TryGrab finds an item, records the grip, moves the item
 * into the hand and fixes it with a joint; GrabDirectly does the same for an item already in
 * place, with the joint made later. While an item is held, its contacts with the holder's body are
 * switched off. Every release destroys the joint first and then calls Drop, which clears the
 * grip's state. Update watches for items that vanish and leaves the frame updates when the hand is
 * empty.
 */
#include "living/hands.h"

#include <algorithm>

#include "core/world/context_menu_hooks.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "platform/core/code_names.h"
#include "platform/core/frame_updates.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

// ---- Thing ----------------------------------------------------------------------------

void Thing::Describe(TypeBuilder<Thing>& t)
{
    t.Field("hands", &Thing::hands);
    t.Field("token", &Thing::token);
    t.Field("setToken", &Thing::setToken);
    t.Field("weapon", &Thing::weapon);
    t.Field("grabPos", &Thing::grabPos);
}

void Thing::Start()
{
    // Tokens come from a sequence of their own, so placing a holdable item
    // leaves the game's random draws (breakage, sickness, looks) as they were.
    static uint32_t state = 0x2545F491u;
    // A kept token does not advance the sequence either, so it leaves the tokens of later items
    // unchanged.
    if (setToken) return;
    state = state * 1664525u + 1013904223u;
    // The result runs from 1 to 99998: the remainder is at most 99997 and one is added. Zero is
    // never dealt out because it marks an empty hand.
    token = 1 + int((state >> 8) % 99998u);
}

// Filters out hands that are gone or on their way out but leaves the stored list as it is;
// RemoveHand does the pruning.
std::vector<HandBehaviour*> Thing::Holders()
{
    std::vector<HandBehaviour*> out;
    for (const Ref<HandBehaviour>& h : hands)
        if (h && !h->IsDestroying()) out.push_back(h.Get());
    return out;
}

bool Thing::HeldBy(const HandBehaviour* hand)
{
    return std::any_of(hands.begin(), hands.end(), [&](const Ref<HandBehaviour>& h) { return h.Get() == hand; });
}

// Also drops references to hands that no longer exist, so RemoveHand(nullptr) serves as a pure
// clean-up.
void Thing::RemoveHand(const HandBehaviour* hand)
{
    hands.erase(std::remove_if(hands.begin(), hands.end(), [&](const Ref<HandBehaviour>& h) { return !h || h.Get() == hand; }),
                hands.end());
}

// ---- HandBehaviour --------------------------------------------------------------------

void HandBehaviour::Describe(TypeBuilder<HandBehaviour>& t)
{
    t.Field("grabbed", &HandBehaviour::grabbed);
    t.Field("grabbedThing", &HandBehaviour::grabbedThing);
    t.Field("grabZone", &HandBehaviour::grabZone);
    t.Field("radius", &HandBehaviour::radius);
    t.Field("token", &HandBehaviour::token);
    t.Field("joint", &HandBehaviour::joint);
    t.Field("ragdollPart", &HandBehaviour::ragdollPart);
    t.Operation("TryGrab", &HandBehaviour::TryGrab);
    t.Operation("TryInteract", &HandBehaviour::TryInteract);
    t.Operation("DropThing", &HandBehaviour::DropThing);
    t.Operation("DisableWork", &HandBehaviour::DisableWork);
}

void HandBehaviour::Awake()
{
    livingBehaviour_ = GetComponent<LivingBehaviour>();
    rHelper_ = GetComponent<RobotHelper>();
    handRigidbody_ = GetComponent<Rigidbody2D>();
    if (!grabZone) grabZone = &transform();
}

void HandBehaviour::Start()
{
    // The hand hangs on its arm: the arm learns its hand, the hand its arm.
    if (ragdollPart) return;
    auto* hinge = GetComponent<HingeJoint2D>();
    // The arm is whatever the hand's hinge is connected to, so a hand without a connected hinge
    // simply has no arm.
    RagdollPart* arm = hinge && hinge->connectedBody ? hinge->connectedBody->GetComponent<RagdollPart>() : nullptr;
    if (!arm) return;
    ragdollPart = arm;
    if (!arm->handBehaviour) arm->handBehaviour = this;
}

HumanBehaviour* HandBehaviour::person() const { return rHelper_ ? rHelper_->human.Get() : nullptr; }

// A hand without a living state of its own counts as alive.
bool HandBehaviour::alive() const { return !livingBehaviour_ || livingBehaviour_->health > 0; }

namespace {

// The collider's own object is asked first, then the object of its rigidbody, so touching a child
// collider still finds the item.
Thing* ThingOf(Collider2D& c)
{
    if (auto* t = c.GetComponent<Thing>()) return t;
    if (Rigidbody2D* body = c.attachedRigidbody())
        if (auto* t = body->GetComponent<Thing>()) return t;
    return nullptr;
}

std::vector<Collider2D*> CollidersOf(GameObject& item)
{
    std::vector<Collider2D*> out;
    for (Collider2D* c : item.GetComponentsInChildren<Collider2D>(true))
        if (!c->isTrigger) out.push_back(c);
    return out;
}

}  // namespace

// Does nothing for a hand that has no person behind it.
void HandBehaviour::SetIgnoreBody(GameObject& item, bool ignore)
{
    HumanBehaviour* human = person();
    if (!human) return;
    for (Collider2D* c : CollidersOf(item)) human->DisableCollision(c, ignore);
}

// Waits so that an item let go inside the body has time to fall clear before it collides again.
Routine HandBehaviour::RestoreContacts(Ref<GameObject> item)
{
    co_await WaitForSeconds(1);
    // Held again by this person meanwhile: it keeps passing through the body.
    if (!item) co_return;
    if (Thing* thing = item->GetComponent<Thing>(); thing && !thing->Holders().empty()) co_return;
    SetIgnoreBody(*item, false);
}

// The gun is reached by type and field name, so this code needs no gun header. Both directions are
// set or cleared together: the item's weapon and the gun's grabbingHand.
void HandBehaviour::LinkWeapon(Thing& thing, bool on)
{
    Component* gun = thing.gameObject().GetComponent("WeaponBehaviour"_type);
    if (!gun) return;
    thing.weapon = on ? gun : nullptr;
    if (const FieldInfo* f = gun->type() ? gun->type()->FindField("WeaponBehaviour.grabbingHand"_field) : nullptr;
        f && f->codec->refSet)
        f->codec->refSet(f->address(gun), on ? this : nullptr);
}

void HandBehaviour::ShowUseButton(bool on)
{
    if (ControlHost* control = ControlHost::Instance; control && control->isControlling) control->TurnGrabInteract(on, ragdollPart.Get());
}

void HandBehaviour::TryGrab()
{
    if (!alive()) return;
    if (holding()) {
        Thing* thing = grabbedThing.Get();
        if (thing) {
            std::vector<HandBehaviour*> holders = thing->Holders();
            // Only the last hand to let go brings the contacts back; while another hand still
            // holds the item it must go on passing through the body. The routine looks at the
            // holders a second later, when Drop has long removed this hand.
            if (holders.size() == 1 && holders[0] == this && grabbed) StartRoutine(RestoreContacts(&thing->gameObject()));
            else if (holders.empty()) return;
        }
        if (joint) DestroyImmediate(joint.Get());
        joint = nullptr;
        Drop();
        return;
    }
    HumanBehaviour* me = person();
    const Vector3 at = grabZone ? grabZone->position() : transform().position();
    for (Collider2D* c : Physics2D::OverlapCircleAll({at.x, at.y}, radius)) {
        Thing* thing = c ? ThingOf(*c) : nullptr;
        if (!thing || thing->IsDestroying()) continue;
        std::vector<HandBehaviour*> holders = thing->Holders();
        const bool free = holders.empty();
        // An item in use can be taken only by the other hand of the same person, which gives a
        // two-handed grip. A hand without a person can take free items only.
        const bool mine = !free && me && holders[0]->person() == me && !thing->HeldBy(this);
        if (!free && !mine) continue;
        token = thing->token;
        LinkWeapon(*thing, true);
        grabbedThing = thing;
        hasThing_ = true;
        // Update takes an empty hand out of the frame updates, so it has to come back to notice
        // when the item disappears.
        RejoinFrameUpdates(*this);
        thing->RemoveHand(nullptr);
        thing->hands.emplace_back(this);
        Grab(thing->transform(), *thing);
        ShowUseButton(true);
        SetIgnoreBody(thing->gameObject(), true);
        return;
    }
}

// The item is stopped, moved and then jointed, in that order, because the joint keeps whatever
// offset it finds when it is made.
void HandBehaviour::Grab(Transform& item, Thing& thing)
{
    Rigidbody2D* body = item.GetComponent<Rigidbody2D>();
    if (body) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        grabbedRigidbody_ = body;
    }
    // Bring the grab point into the hand, keeping the item's turn.
    const Vector3 point = thing.grabPos ? thing.grabPos->position() : item.position();
    const Vector3 zone = grabZone ? grabZone->position() : transform().position();
    Vector3 p = item.position();
    // Shifts the item by the gap between its grab point and the hand: with the zone at x 10, the
    // point at 12 and the item at 15, the item moves to 13 and the point lands on 10. Depth is
    // untouched.
    p.x += zone.x - point.x;
    p.y += zone.y - point.y;
    item.SetPosition(p);
    grabbed = &item;
    if (body) CreateJoint(*body);
}

void HandBehaviour::CreateJoint(Rigidbody2D& body)
{
    // One hand has one joint at most; a leftover would go on pulling towards the old place.
    if (joint) DestroyImmediate(joint.Get());
    auto* j = gameObject().AddComponent<FixedJoint2D>();
    j->connectedBody = &body;
    j->autoConfigureConnectedAnchor = true;
    joint = j;
    RejoinFrameUpdates(*this);
}

void HandBehaviour::Regrip()
{
    if (!joint || !grabbedRigidbody_) return;
    CreateJoint(*grabbedRigidbody_);
}

// The body may be removed during the wait, so it is checked again before the joint is made.
Routine HandBehaviour::JointTimer(Ref<Rigidbody2D> body)
{
    co_await WaitForSeconds(0.1f);
    if (body && !body->IsDestroying()) CreateJoint(*body);
}

// Unlike Grab this neither moves the item nor sets grabbed. Holding the same Thing already leaves
// its list of hands untouched, so no hand is entered twice.
void HandBehaviour::GrabDirectly(GameObject& item)
{
    SetIgnoreBody(item, true);
    Rigidbody2D* body = item.GetComponent<Rigidbody2D>();
    if (body) {
        grabbedRigidbody_ = body;
        StartRoutine(JointTimer(body));
    }
    Thing* thing = item.GetComponent<Thing>();
    if (thing && !thing->HeldBy(this)) {
        token = thing->token;
        LinkWeapon(*thing, true);
        grabbedThing = thing;
        hasThing_ = true;
        RejoinFrameUpdates(*this);
        thing->RemoveHand(nullptr);
        thing->hands.emplace_back(this);
    }
}

void HandBehaviour::DropThing()
{
    if (!holding()) return;
    if (Thing* thing = grabbedThing.Get()) {
        std::vector<HandBehaviour*> holders = thing->Holders();
        // The last holder throws: contacts return at once, without the delay TryGrab uses, and the
        // item takes over the hand's velocity. With a second hand still on it, neither happens.
        if (holders.size() == 1 && holders[0] == this) {
            SetIgnoreBody(thing->gameObject(), false);
            if (grabbedRigidbody_ && handRigidbody_) grabbedRigidbody_->SetVelocity(handRigidbody_->velocity());
        } else if (holders.empty()) {
            return;
        }
    }
    if (joint) DestroyImmediate(joint.Get());
    joint = nullptr;
    Drop();
}

// Clears the hand's side and the item's side of the grip. It does not touch the joint, so callers
// destroy that first.
void HandBehaviour::Drop()
{
    if (Thing* thing = grabbedThing.Get()) {
        thing->RemoveHand(this);
        if (thing->weapon) LinkWeapon(*thing, false);
    }
    token = 0;
    grabbed = nullptr;
    grabbedThing = nullptr;
    hasThing_ = false;
    grabbedRigidbody_ = nullptr;
    ShowUseButton(false);
}

void HandBehaviour::TryInteract()
{
    if (!grabbedThing || !alive()) return;
    if (Component* activation = grabbedThing->gameObject().GetComponent("Activate"_type))
        Registry::Invoke(activation, "Activate.CallActivate"_op);
}

void HandBehaviour::DisableWork()
{
    // The item is let go while the hand still works; after this the hand loses its own activation
    // component and itself.
    DropThing();
    if (Component* activation = gameObject().GetComponent("Activate"_type)) Destroy(activation);
    Destroy(this);
}

void HandBehaviour::Update()
{
    // The held item was removed: let go of it and of its joint.
    const bool itemGone = hasThing_ && !grabbedThing;
    const bool bodyGone = joint && (!joint->connectedBody || joint->connectedBody->IsDestroying());
    if (!itemGone && !bodyGone) {
        // An empty hand has nothing to watch until it takes hold of something.
        if (!hasThing_ && !joint) LeaveFrameUpdates(*this);
        return;
    }
    if (joint) DestroyImmediate(joint.Get());
    joint = nullptr;
    Drop();
}

void HandBehaviour::OnDestroy()
{
    if (Thing* thing = grabbedThing.Get()) {
        thing->RemoveHand(this);
        // With another hand still on the item, its contacts and its weapon link stay as they are.
        if (thing->Holders().empty()) {
            SetIgnoreBody(thing->gameObject(), false);
            if (thing->weapon) LinkWeapon(*thing, false);
        }
    }
    ShowUseButton(false);
}

}  // namespace plinthar
