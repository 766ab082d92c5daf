#include "living/ragdoll_part.h"

#include <cmath>

#include "core/world/physical_object.h"
#include "core/world/world_state.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/living_util.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"
#include "platform/core/code_names.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

void RagdollPart::Describe(TypeBuilder<RagdollPart>& t)
{
    t.Field("grounded", &RagdollPart::grounded);
    t.Field("mainPart", &RagdollPart::mainPart);
    t.Field("targetRotation", &RagdollPart::targetRotation);
    t.Field("force", &RagdollPart::force);
    t.Field("strength", &RagdollPart::strength);
    t.Field("isWorking", &RagdollPart::isWorking);
    t.Field("animForce", &RagdollPart::animForce);
    t.Field("isBalanceBreaked", &RagdollPart::isBalanceBreaked);
    t.Field("isControlled", &RagdollPart::isControlled);
    t.Field("handBehaviour", &RagdollPart::handBehaviour);
    t.Field("raycastPoint", &RagdollPart::raycastPoint);
    t.Field("raycastDistance", &RagdollPart::raycastDistance);
    t.Field("haveJoint", &RagdollPart::haveJoint);
    t.Field("tearParticle", &RagdollPart::tearParticle);
    t.Field("partConnection", &RagdollPart::partConnection);
    t.Field("joint", &RagdollPart::joint);
    t.Field("target", &RagdollPart::target);
    t.Field("rb", &RagdollPart::rb);
    t.Field("po", &RagdollPart::po);
    t.Field("helper", &RagdollPart::helper);
    t.Field("balance", &RagdollPart::balance_);
    t.Operation("BreakJoint", &RagdollPart::BreakJoint);
    t.Operation("BreakBalance", &RagdollPart::BreakBalance);
    t.Operation("DisablePart", &RagdollPart::DisablePart);
}

void RagdollPart::Awake()
{
    // The hand on this part learns which arm it belongs to.
    if (Component* hand = handBehaviour.Get(); hand && hand->type())
        if (const FieldInfo* f = hand->type()->FindField("HandBehaviour.ragdollPart"_field); f && f->codec->kind == FieldKind::ComponentRef)
            f->codec->refSet(f->address(hand), this);

    rb = GetComponent<Rigidbody2D>();
    startDrag_ = rb ? rb->drag : 0;
    startAngularDrag_ = rb ? rb->angularDrag : 0.05f;
    po = living_util::PhysicalObjectOf(gameObject());
    if (PhysicalObject* p = po.Get()) {
        startDrag_ = p->startDrag;
        startAngularDrag_ = p->startAngularDrag;
    }
    ZeroDrag(rb.Get());
    startForce_ = force;
    startTargetRotation_ = targetRotation;
    if (mainPart) mainPartScript_ = mainPart->GetComponent<RagdollPart>();
    if (!helper) helper = GetComponent<RobotHelper>();
}

namespace {
/// Bodies of this world that probe the ground, counted as they start.
struct GroundProbes {
    uint32_t count = 0;
};
}  // namespace

void RagdollPart::Start()
{
    living_ = GetComponent<LivingBehaviour>();
    // Counted per world, so a world set up alike staggers its probes alike.
    if (raycastPoint) probeOnOddFrames_ = (WorldState::Current().Part<GroundProbes>().count++ & 1) != 0;
}

// In the sea's water the water sets a part's drag before every step: a drag set
// here would only be taken away again before the next one.
bool RagdollPart::DragIsWaters() const
{
    const PhysicalObject* p = po.Get();
    return p && p->WaterSetsDrag();
}

void RagdollPart::ZeroDrag(Rigidbody2D* body)
{
    if (!body || (body->drag == 0 && body->angularDrag == 0) || DragIsWaters()) return;
    body->SetDrag(0);
    body->SetAngularDrag(0);
}

void RagdollPart::RestoreStartDrag(Rigidbody2D* body)
{
    if (!body || DragIsWaters()) return;
    body->SetDrag(startDrag_);
    body->SetAngularDrag(startAngularDrag_);
}

void RagdollPart::Update()
{
    RagdollPart* main = mainPartScript_.Get();

    if (main) {
        if (main->isBalanceBreaked && !isBalanceBreaked) {
            isBalanceBreaked = true;
            balance_ = 0;
            StartRoutine(RenewBalance());
        } else if (!main->isBalanceBreaked && isBalanceBreaked) {
            isBalanceBreaked = false;
        }
    }

    if (haveJoint && !joint) {
        BreakJoint();
        return;
    }

    Rigidbody2D* body = rb.Get();
    // A pose in progress keeps the force it gave; otherwise a grounded part returns to its own.
    auto noPose = [this] {
        RobotHelper* h = helper.Get();
        PoseState* pose = h ? h->poseState.Get() : nullptr;
        return !pose || pose->currentPoseName.empty();
    };

    if (Transform* probe = raycastPoint.Get()) {
        Collider2D* hit = Probe(probe->position());
        if (hit) {
            GameObject& other = hit->gameObject();
            if (!other.GetComponent<RagdollPart>() && other.layer != 14) {
                grounded = true;
                if (force != startForce_ && noPose()) force = startForce_;
                if (body && body->drag != startDrag_) RestoreStartDrag(body);
            }
        } else if (grounded) {
            grounded = false;
            ZeroDrag(body);
        }
    }

    if (grounded && force != startForce_ && noPose()) force = startForce_;

    if (main && main != this) {
        grounded = main->grounded;
        Rigidbody2D* mainBody = main->rb.Get();
        if (mainBody && mainBody->drag != 0) {
            if (body && body->drag != startDrag_) RestoreStartDrag(body);
        } else {
            ZeroDrag(body);
        }
    }

    // Once the main part has torn off, no part of the body balances again.
    if (!main && mainPartScript_.WasSet()) Destroy(this);
}

void RagdollPart::FixedUpdate()
{
    if (isControlled) return;
    // A part with no turn to make this step (limp, not standing, not animated) looks
    // at nothing else: in a pile most parts are off the ground, in the sea all but
    // the posed ones.
    const bool balancing = grounded && balance_ != 0;
    Transform* goal = isWorking ? target.Get() : nullptr;
    if (!balancing && !goal) return;
    Rigidbody2D* body = rb.Get();
    if (!body) return;
    // A dead part hangs limp.
    if (LivingBehaviour* l = living_.Get(); l && l->health <= 0) return;
    const float dt = Time::fixedDeltaTime();
    // The body turns once per step, to the last rotation asked for: following the
    // pose wins over balancing.
    const float current = body->rotation();
    const float follow = goal ? current + Mathf::DeltaAngle(current, goal->rotation()) * Mathf::Clamp01(animForce * dt) : 0.f;
    if (goal && std::isfinite(follow)) {
        body->MoveRotation(follow);
        return;
    }
    if (balancing && body->bodyType != RigidbodyType2D::Static) {
        const float t = Mathf::Clamp01(dt * force * float(balance_));
        body->MoveRotation(current + Mathf::DeltaAngle(current, targetRotation) * t);
    }
    if (goal) body->MoveRotation(follow);  // refused, with its warning
}

Collider2D* RagdollPart::Probe(Vector2 origin)
{
    // A ray query brings every body of the world up to date first, and in a pile it is
    // the dearest thing a person does: a probe whose origin and target have hardly moved
    // (under 3 cm and 2 degrees, as everything in a pile jitters) reuses its last answer
    // for a few frames.
    Collider2D* last = probeHit_.Get();
    auto barelyMoved = [this](const Transform& t) {
        if (t.changeStamp() == probeHitStamp_) return true;
        const Vector3 p = t.position();
        return (Vector2(p.x, p.y) - probeHitAt_).sqrMagnitude() < 9e-4f &&
               std::fabs(Mathf::DeltaAngle(probeHitTurn_, t.rotation())) < 2;
    };
    const bool hitStill = probeHit_.WasSet() ? last && barelyMoved(last->transform()) : true;
    const float moved = (origin - probeOrigin_).sqrMagnitude();
    if (probeAge_ < kProbeReuseFrames && hitStill && moved < 9e-4f) {
        ++probeAge_;
        return last;
    }
    // A body on the move probes every other frame while what it lies on is still
    // there (half the bodies on one frame, half on the next): an answer is never
    // more than a frame old, and a body with nothing below it probes every frame.
    const bool offFrame = ((Time::frameCount() & 1) != 0) == probeOnOddFrames_;
    if (offFrame && probeAge_ == 0 && last && !last->IsDestroying() && moved < kProbeStrideMetres * kProbeStrideMetres) {
        ++probeAge_;
        return last;
    }
    // Water (layer 4) is no ground: a person in the sea floats instead of standing on it.
    const RaycastHit2D hit = Physics2D::Raycast(origin, Vector2(0, -1), raycastDistance, ~((1 << 2) | (1 << 4)));
    probeHit_ = hit.collider;
    if (!hit.collider) probeHit_.Reset();
    probeHitStamp_ = hit.collider ? hit.collider->transform().changeStamp() : 0;
    if (hit.collider) {
        const Vector3 p = hit.collider->transform().position();
        probeHitAt_ = {p.x, p.y};
        probeHitTurn_ = hit.collider->transform().rotation();
    }
    probeOrigin_ = origin;
    probeAge_ = 0;
    return hit.collider;
}

Routine RagdollPart::RenewBalance()
{
    co_await WaitForSeconds(Random::Range(5.f, 10.5f));
    balance_ = 1;
    isBalanceBreaked = false;
    if (RagdollPart* main = mainPartScript_.Get()) main->isBalanceBreaked = false;
}

void RagdollPart::BreakBalance()
{
    balance_ = 0;
    StartRoutine(RenewBalance());
}

void RagdollPart::OnCollisionEnter2D(const Collision2D& collision)
{
    // The speed first: most touches in a crowd are soft, and the other side's components need no look.
    if (!collision.gameObject || collision.relativeVelocity.magnitude() <= strength) return;
    GameObject& other = *collision.gameObject;
    if (other.CompareTag("IgnoreBalancing") || other.GetComponent("Bullet"_type) || other.GetComponent("BulletBehaviour"_type)) return;
    DisablePart();
}

void RagdollPart::DisablePart()
{
    if (!enabled()) return;
    SetEnabled(false);
    // A disabled component's routines keep running, so the part wakes itself.
    StartRoutine(HealPart());
}

Routine RagdollPart::HealPart()
{
    co_await WaitForSeconds(2);
    SetEnabled(true);
}

void RagdollPart::Jump(Vector2 direction, float jumpForce)
{
    if (!grounded || !rb) return;
    if (living_ && living_->health <= 0) return;
    rb->AddForce(direction * jumpForce, ForceMode2D::Impulse);
}

void RagdollPart::BreakJoint()
{
    if (tearParticle) {
        const Vector3 at = partConnection ? partConnection->position() : transform().position();
        GameObject* fx = Instantiate(tearParticle.Get(), at, 0);
        fx->name = tearParticle->name;
    }
    if (helper && helper->human) helper->human->AddTorn(&gameObject());
    if (LivingBehaviour* l = GetComponent<LivingBehaviour>()) l->health = -10;
    if (joint) Destroy(joint.Get());
    haveJoint = false;
    Destroy(this);
}

}  // namespace plinthar
