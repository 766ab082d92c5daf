/*
 * Runs three independent kinds of scene object and registers them by name. The wyvern steers
 * itself in each physics step, while the pig waits until Push releases it and a routine finishes
 * the job a second later. A dummy enters itself in a list shared by all dummies when it awakes,
 * detaches its body parts, and is from then on found from a part through that list and the
 * colliders of its entries. RegisterCreatureTypes adds the hook that leads from an item to its
 * dummy and on to ReverseJoints.
 */
#include "living/creatures.h"

#include <algorithm>

#include "core/world/menu_rows.h"
#include "core/world/physical_object.h"
#include "living/animals.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"

namespace plinthar {

// ---- wyvern ---------------------------------------------------------------------------

void WyvernBehavior::Describe(TypeBuilder<WyvernBehavior>& t)
{
    t.Field("force", &WyvernBehavior::force);
    t.Field("rotationForce", &WyvernBehavior::rotationForce);
}

void WyvernBehavior::FixedUpdate()
{
    auto* body = GetComponent<Rigidbody2D>();
    if (!body || body->bodyType != RigidbodyType2D::Dynamic) return;
    // The velocity is replaced, not added to, so gravity or a knock does not build up from one
    // step to the next.
    body->SetVelocity(transform().right() * force);
    const float local = AnimalAngle(transform().localEulerAngles().z);
    const float angle = AnimalAngle(transform().rotation());
    // Torque is scaled by the step length: a rotationForce of 60 and a step of 0.02 s give 1.2.
    const float dt = Time::fixedDeltaTime();
    if (local > 1 && angle < 180) body->AddTorque(-rotationForce * dt);
    if (local > 180 && angle < 359) body->AddTorque(rotationForce * dt);
}

// ---- hidden pig -----------------------------------------------------------------------

void StrangePig::Describe(TypeBuilder<StrangePig>& t)
{
    t.Field("animator", &StrangePig::animator);
    t.Field("pigRigidbody", &StrangePig::pigRigidbody);
    t.Field("isPushed", &StrangePig::isPushed);
    t.Field("hiddenColliderIn", &StrangePig::hiddenColliderIn);
    t.Field("pigCollider", &StrangePig::pigCollider);
    t.Field("pigDestructionBehaviour", &StrangePig::pigDestructionBehaviour);
    t.Field("audioSource", &StrangePig::audioSource);
    t.Field("pushAudio", &StrangePig::pushAudio);
    t.Field("pushForce", &StrangePig::pushForce);
    t.Field("startDelay", &StrangePig::startDelay);
    t.Field("animationTrigger", &StrangePig::animationTrigger);
    t.Operation("Push", &StrangePig::Push);
}

void StrangePig::Awake()
{
    StartRoutine(StartPigAnimation());
    // Stays off until StartIgnoreCollision turns it on, a second after the push.
    if (pigDestructionBehaviour) pigDestructionBehaviour->SetEnabled(false);
}

Routine StrangePig::StartPigAnimation()
{
    co_await WaitForSeconds(startDelay);
    // The push may have come during the wait, and a pig that is already out must not be sent back
    // to peeking.
    if (isPushed || !animator) co_return;
    animator->gameObject().SetActive(true);
    animator->SetTrigger(animationTrigger);
}

void StrangePig::Push()
{
    // Nothing here clears isPushed again, so later taps do nothing and the sound, the impulse and
    // the clean-up routine happen once.
    if (isPushed) return;
    isPushed = true;
    if (animator) animator->gameObject().SetActive(true);
    if (audioSource && pushAudio) audioSource->PlayOneShot(pushAudio);
    // Contacts with the hiding place go off before the body turns dynamic; otherwise the
    // overlapping colliders would shove the pig as soon as physics takes it over.
    if (pigCollider && hiddenColliderIn) Physics2D::IgnoreCollision(pigCollider.Get(), hiddenColliderIn.Get(), true);
    if (animator) {
        animator->SetTrigger("Idle");
        animator->SetEnabled(false);
    }
    if (Rigidbody2D* body = pigRigidbody.Get()) {
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->AddForce(body->transform().right() * pushForce, ForceMode2D::Impulse);
        body->AddTorque(-1260);
    }
    Log::Info("hidden pig pushed");
    StartRoutine(StartIgnoreCollision());
}

// Despite its name this ends the ignoring that Push began: after a second the pig collides with
// its hiding place again.
Routine StrangePig::StartIgnoreCollision()
{
    co_await WaitForSeconds(1);
    if (pigCollider && hiddenColliderIn) Physics2D::IgnoreCollision(pigCollider.Get(), hiddenColliderIn.Get(), false);
    if (pigDestructionBehaviour) pigDestructionBehaviour->SetEnabled(true);
    // The pig stays in the world; the prop around it goes.
    if (Rigidbody2D* body = pigRigidbody.Get(); body && body->transform().IsChildOf(transform()))
        body->transform().SetParent(nullptr, true);
    Destroy(&gameObject());
}

// ---- dummy ----------------------------------------------------------------------------

namespace {

/// The dummies awake in the world. Turning anything round asks whether it is a
/// dummy's part, so the answer must not cost a walk through every object.
std::vector<Dummy*>& AwakeDummies()
{
    static std::vector<Dummy*> list;
    return list;
}

}  // namespace

Dummy::~Dummy()
{
    // The list holds plain pointers, so a dummy that died without leaving it would be dereferenced
    // by the next Of().
    if (listed_) std::erase(AwakeDummies(), this);
}

void Dummy::Describe(TypeBuilder<Dummy>& t)
{
    t.Field("colliders", &Dummy::colliders);
    t.Field("reverseJointByStart", &Dummy::reverseJointByStart);
    t.Operation("ReverseJoints", &Dummy::ReverseJoints);
}

void Dummy::Awake()
{
    if (!listed_) AwakeDummies().push_back(this);
    listed_ = true;
    std::vector<Collider2D*> own;
    for (const Ref<Collider2D>& c : colliders)
        if (c) own.push_back(c.Get());
    Physics2D::IgnoreCollisionAmong(own);
    // Each part keeps its place in the world but loses its parent, so Of() cannot walk up from a
    // part and has to search the colliders instead.
    for (const Ref<Collider2D>& c : colliders)
        if (c && &c->gameObject() != &gameObject() && c->transform().parent()) c->transform().SetParent(nullptr, true);
}

void Dummy::Start()
{
    if (reverseJointByStart && !turned_) {
        turned_ = true;
        ReverseJoints();
    }
}

// A part that carries the Dummy itself answers at once; others are looked up among the awake
// dummies, passing over those that are inactive or being destroyed.
Dummy* Dummy::Of(const GameObject& part)
{
    if (auto* d = part.GetComponent<Dummy>()) return d;
    for (Dummy* d : AwakeDummies()) {
        const GameObject& go = d->gameObject();
        if (d->IsDestroying() || go.IsDestroying() || !go.activeInHierarchy()) continue;
        for (const Ref<Collider2D>& c : d->colliders)
            if (c && &c->gameObject() == &part) return d;
    }
    return nullptr;
}

void Dummy::ReverseJoints()
{
    std::vector<Transform*> objects;
    for (const Ref<Collider2D>& c : colliders) {
        if (!c) continue;
        GameObject& part = c->gameObject();
        // Arms keep their limits. Other hinges have both ends negated to suit the mirrored body:
        // -10 and 45 become 10 and -45.
        if (part.name.find("Arm") == std::string::npos)
            if (auto* hinge = part.GetComponent<HingeJoint2D>()) hinge->limits = {-hinge->limits.min, -hinge->limits.max};
        if (std::find(objects.begin(), objects.end(), &part.transform()) == objects.end()) objects.push_back(&part.transform());
    }
    // Negating the x scale of a shared pivot mirrors all parts together: with the pivot at x 5, a
    // part at x 7 ends up at x 3.
    GameObject* pivot = GameObject::Create("FlipPivot");
    pivot->transform().SetPosition(transform().position());
    for (Transform* t : objects) t->SetParent(&pivot->transform(), true);
    Vector3 s = pivot->transform().localScale();
    s.x = -s.x;
    pivot->transform().SetLocalScale(s);
    for (Transform* t : objects) {
        auto* po = t->GetComponent<PhysicalObject>();
        t->SetParent(po ? po->parent.Get() : nullptr, true);
    }
    // The parts must be off the pivot by now, since a child would be destroyed along with it.
    DestroyImmediate(pivot);
}

void RegisterCreatureTypes()
{
    Registry::Register<WyvernBehavior>("WyvernBehavior");
    Registry::Register<StrangePig>("StrangePig");
    Registry::Register<Dummy>("Dummy");
    // Any part of a dummy turns the whole dummy round.
    ItemMirrors::Add("dummy part", [](GameObject& item) {
        Dummy* d = Dummy::Of(item);
        if (!d) return false;
        d->ReverseJoints();
        return true;
    });
}

}  // namespace plinthar
