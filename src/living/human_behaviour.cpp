/*
 * Treats a body made of separate jointed parts as one person. Start finds the helper and the
 * living state, switches off contacts between the parts, detaches them and then applies saved
 * data, so each part can be placed on its own. From then on the lists of parts and colliders are
 * what holds the person together, and turning, jumping, skinning, freezing and shocking all walk
 * through them. Turning round mirrors the parts and any held items about one pivot, after which
 * the hands grip again and walking angles are worked out anew. RebuildHuman puts custom pictures
 * on the parts and adds colliders to match.
 */
#include "living/human_behaviour.h"

#include <algorithm>

#include "core/world/physical_object.h"
#include "living/clothes.h"
#include "living/hands.h"
#include "living/living_util.h"
#include "living/pose_state.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "platform/core/code_names.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_tools.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

void AnimatedPart::Describe(TypeBuilder<AnimatedPart>& t)
{
    t.Field("partBehaviour", &AnimatedPart::partBehaviour);
    t.Field("startTargetRotation", &AnimatedPart::startTargetRotation);
    t.Field("newTargetRotation", &AnimatedPart::newTargetRotation);
}

void AndroidData::Describe(TypeBuilder<AndroidData>& t)
{
    // Fields hands over each member with its name and possibly more arguments, which the trailing
    // auto... swallows, so the list of fields is kept in one place.
    Fields([&t](const char* name, auto member, auto...) { t.Field(name, member); });
}

void EntityData::Describe(TypeBuilder<EntityData>& t)
{
    t.Field("rebakeCollider", &EntityData::rebakeCollider);
    t.Field("showBones", &EntityData::showBones);
}

void HumanBehaviour::Describe(TypeBuilder<HumanBehaviour>& t)
{
    t.Field("controlIcon", &HumanBehaviour::controlIcon);
    t.Field("electrolyzeByWater", &HumanBehaviour::electrolyzeByWater);
    t.Field("isRobot", &HumanBehaviour::isRobot);
    t.Field("data", &HumanBehaviour::data);
    t.Field("parts", &HumanBehaviour::parts);
    t.Field("tornedParts", &HumanBehaviour::tornedParts);
    t.Field("colliders", &HumanBehaviour::colliders);
    t.Field("partsBehaviour", &HumanBehaviour::partsBehaviour);
    t.Field("bones", &HumanBehaviour::bones);
    t.Field("singleParts", &HumanBehaviour::singleParts);
    t.Field("clothesController", &HumanBehaviour::clothesController);
    t.Field("helper", &HumanBehaviour::helper);
    t.Field("electricityParticle", &HumanBehaviour::electricityParticle);
    t.Field("spawnedElectricity", &HumanBehaviour::spawnedElectricity);
    t.Field("isControlled", &HumanBehaviour::isControlled);
    t.Field("isWalkingAnimation", &HumanBehaviour::isWalkingAnimation);
    t.Field("armsToControl", &HumanBehaviour::armsToControl);
    t.Field("livingBehaviour", &HumanBehaviour::livingBehaviour);
    t.Field("onFlip", &HumanBehaviour::onFlip);
    t.Field("animatedParts", &HumanBehaviour::animatedParts);
    t.Operation("SetAnimationParametres", &HumanBehaviour::SetAnimationParametres);
    t.Operation("LoadAnimationParametres", &HumanBehaviour::LoadAnimationParametres);
    t.Operation("Jump", &HumanBehaviour::Jump);
    t.Operation("WalkRight", &HumanBehaviour::WalkRight);
    t.Operation("WalkLeft", &HumanBehaviour::WalkLeft);
    t.Operation("StopWalking", &HumanBehaviour::StopWalking);
    t.Operation("FindToken", &HumanBehaviour::FindToken);
    t.Operation("ReverseJoints", &HumanBehaviour::ReverseJoints);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    t.Operation("RipTheSkin", static_cast<void (HumanBehaviour::*)()>(&HumanBehaviour::RipTheSkin));
    t.Operation("DeleteSprites", static_cast<void (HumanBehaviour::*)()>(&HumanBehaviour::DeleteSprites));
    t.Operation("FreezeParts", &HumanBehaviour::FreezeParts);
    t.Operation("ShockParts", &HumanBehaviour::ShockParts);
}

// A null part or one already listed is ignored, so each torn part appears once.
void HumanBehaviour::AddTorn(GameObject* part)
{
    if (!part || IsTorn(part)) return;
    tornedParts.emplace_back(part);
}

bool HumanBehaviour::IsTorn(const GameObject* part) const
{
    return std::any_of(tornedParts.begin(), tornedParts.end(), [&](const Ref<GameObject>& r) { return r.Get() == part; });
}

// ---- start --------------------------------------------------------------------------

void HumanBehaviour::Start()
{
    clothesController = GetComponent<ClothesController>();
    if (!helper) helper = GetComponent<RobotHelper>();
    // The main brain's living state wins over one on this object, and a value set beforehand wins
    // over both.
    if (!livingBehaviour) livingBehaviour = helper && helper->mainBrain ? helper->mainBrain.Get() : GetComponent<LivingBehaviour>();
    // This has to come before Restore: once the parts have no parent, moving one to its saved
    // place no longer drags others along.
    DisableBodyCollision(true);
    Restore();
    // A body placed facing left bends its joints the other way.
    if (transform().localScale().x < 0) MirrorLimits();
}

void HumanBehaviour::MirrorLimits()
{
    // Arms keep their (symmetric) ranges so they reach forward either way.
    for (const Ref<Collider2D>& c : colliders) {
        if (!c || c->gameObject().name.find("Arm") != std::string::npos) continue;
        // Both ends change sign in place, so limits of -10 and 45 become 10 and -45.
        if (auto* hinge = c->GetComponent<HingeJoint2D>()) hinge->limits = {-hinge->limits.min, -hinge->limits.max};
    }
}

// Safe to repeat when colliders have been added: RebuildHuman passes false to renew only the
// ignored contacts. With true, every part but this object itself also leaves its parent and keeps
// its place in the world.
void HumanBehaviour::DisableBodyCollision(bool detach)
{
    std::vector<Collider2D*> own;
    for (const Ref<Collider2D>& c : colliders)
        if (c) own.push_back(c.Get());
    Physics2D::IgnoreCollisionAmong(own);
    if (!detach) return;
    for (const Ref<GameObject>& p : parts)
        if (p && p.Get() != &gameObject() && p->transform().parent()) p->transform().SetParent(nullptr, true);
}

void HumanBehaviour::Restore()
{
    // No saved positions means there is nothing to restore, and the body stays as its template
    // made it.
    if (data.savedBodyPositions.empty()) return;
    // The saved lists run parallel to parts but may be shorter. A missing entry yields the
    // fallback: with five saved health values, the part at index 5 keeps the health it has.
    auto at = [](const auto& v, size_t i, auto fallback) { return i < v.size() ? v[i] : fallback; };
    if (data.savedHumanBone)
        if (auto* own = GetComponent<Collider2D>()) {
            RipTheSkin(own);
            DeleteSprites(own);
        }
    for (size_t i = 0; i < parts.size(); ++i) {
        GameObject* part = parts[i].Get();
        if (!part || i >= data.savedBodyPositions.size()) continue;
        Vector3 rot = at(data.savedBodyRotations, i, Vector3());
        part->transform().SetPosition(data.savedBodyPositions[i]);
        part->transform().SetEulerAngles(rot);
        auto* body = part->GetComponent<Rigidbody2D>();
        // A frozen part comes back as a static body, which physics no longer moves.
        if (body && at(data.savedBodyFrozen, i, 0)) body->SetBodyType(RigidbodyType2D::Static);
        if (at(data.savedBodyBones, i, 0))
            if (auto* c = part->GetComponent<Collider2D>()) {
                RipTheSkin(c);
                DeleteSprites(c);
            }
        // A missing entry counts as 1, joint intact; only a saved 0 removes the hinge, leaving the
        // part severed as it was.
        if (auto* hinge = part->GetComponent<HingeJoint2D>(); hinge && !at(data.savedJoints, i, 1)) DestroyImmediate(hinge);
        if (auto* rp = part->GetComponent<RagdollPart>()) {
            rp->targetRotation = at(data.savedTargetRotation, i, rp->targetRotation);
            rp->force = at(data.savedBalanceForce, i, rp->force);
        }
        if (auto* l = part->GetComponent<LivingBehaviour>()) l->health = at(data.savedPartHealth, i, l->health);
        // The word "nope" stands for no clothing, and a missing entry is read the same way.
        const std::string cloth = at(data.savedBodyClothes, i, std::string("nope"));
        if (cloth != "nope")
            if (auto* clothes = part->GetComponent<ClothesController>()) clothes->SetDirectly(cloth);
    }
}

// The parts were detached in Start and would outlive this object, so they are destroyed one by
// one. This object is skipped because it is already going.
void HumanBehaviour::OnDestroy()
{
    for (const Ref<GameObject>& p : parts)
        if (p && p.Get() != &gameObject()) Destroy(p.Get());
    living_util::StopControlOf(livingBehaviour.Get());
}

// ---- walking and jumping ------------------------------------------------------------------

void HumanBehaviour::SetAnimationParametres()
{
    // The sign of the x scale tells which way the body faces: at scale -1 a walking angle of 30
    // becomes -30.
    const float facing = float(Mathf::RoundToInt(transform().localScale().x));
    for (AnimatedPart& a : animatedParts)
        if (a.partBehaviour) a.partBehaviour->targetRotation = float(a.newTargetRotation) * facing;
}

void HumanBehaviour::LoadAnimationParametres()
{
    for (AnimatedPart& a : animatedParts)
        if (a.partBehaviour) a.partBehaviour->targetRotation = float(a.startTargetRotation);
}

void HumanBehaviour::Jump()
{
    Vector2 dir = transform().up();
    // A walking jump leans forward by a third: an upright body with x scale -1 gets the direction
    // (-0.33, 1). The vector is not normalised, so a walking jump is slightly stronger than one on
    // the spot.
    if (isWalkingAnimation) dir += transform().right() * (float(Mathf::RoundToInt(transform().localScale().x)) / 3.f);
    for (const Ref<RagdollPart>& p : partsBehaviour) {
        if (!p) continue;
        LivingBehaviour* l = p->GetComponent<LivingBehaviour>();
        // Parts with no health left, or with no living state, get no push of their own and are
        // only pulled along by their joints.
        if (l && l->health > 0) p->Jump(dir, 35);
    }
}

void HumanBehaviour::Walk(float side)
{
    const float sx = transform().localScale().x;
    // Turning is decided before the early return below, so a body that is already walking can
    // still change direction. Only the sign of side matters, and zero turns nothing.
    if ((side > 0 && sx < 0) || (side < 0 && sx > 0)) ReverseJoints();
    if (isWalkingAnimation) return;
    if (PoseState* pose = helper ? helper->poseState.Get() : nullptr) {
        pose->SetCallType("SetTrigger");
        pose->SetPose("Walk");
    }
    // Set before the angles are applied; from now on ReverseJoints renews them after each turn and
    // Jump leans forward.
    isWalkingAnimation = true;
    SetAnimationParametres();
}

void HumanBehaviour::StopWalking()
{
    if (PoseState* pose = helper ? helper->poseState.Get() : nullptr) pose->SetPose("Idle");
    isWalkingAnimation = false;
}

// ---- turning round -----------------------------------------------------------------------

void HumanBehaviour::ReverseJoints()
{
    // The objects to mirror: every part, and what its hand holds.
    std::vector<Transform*> objects;
    for (const Ref<Collider2D>& c : colliders) {
        if (!c) continue;
        Transform* t = &c->transform();
        // An object with several colliders is listed once, so it is moved to the pivot and back a
        // single time.
        if (std::find(objects.begin(), objects.end(), t) == objects.end()) objects.push_back(t);
    }
    std::vector<HandBehaviour*> hands;
    for (const Ref<GameObject>& p : parts) {
        HandBehaviour* hand = p ? p->GetComponent<HandBehaviour>() : nullptr;
        if (!hand) continue;
        hands.push_back(hand);
        // Held items are mirrored with the body; left out, they would stay on the old side while
        // the hand swings to the other. An item held by both hands is listed once.
        Transform* held = hand->grabbedThing ? &hand->grabbedThing->transform() : nullptr;
        if (held && std::find(objects.begin(), objects.end(), held) == objects.end()) objects.push_back(held);
    }

    MirrorLimits();

    // MassFlip.
    onFlip.Invoke();
    GameObject* pivot = GameObject::Create("FlipPivot");
    // The pivot sits at the body's own position, so the person turns on the spot: with the pivot
    // at x 5, a hand at x 7 ends up at x 3.
    pivot->transform().SetPosition(transform().position());
    for (Transform* t : objects) t->SetParent(&pivot->transform(), true);
    Vector3 s = pivot->transform().localScale();
    s.x = -s.x;
    pivot->transform().SetLocalScale(s);
    for (Transform* t : objects) {
        Transform* back = nullptr;
        // Objects go back to the parent their PhysicalObject names, or to none, and not to
        // whatever parent they had before the turn.
        if (PhysicalObject* po = living_util::PhysicalObjectOf(t->gameObject())) back = po->parent.Get();
        t->SetParent(back, true);
    }
    // Everything must have left the pivot by now, since its children would be destroyed with it.
    DestroyImmediate(pivot);
    // The hands take hold again where the turned items are now.
    for (HandBehaviour* hand : hands) hand->Regrip();

    // The walking angles carry the sign of the facing, which the turn has just changed.
    if (isWalkingAnimation) SetAnimationParametres();
}

// Mirrors one object in place, without moving it or touching its joints.
void HumanBehaviour::FlipObject(Transform& t)
{
    Vector3 s = t.localScale();
    s.x = -s.x;
    t.SetLocalScale(s);
}

// True switches contacts off and false switches them on again, for each of the body's colliders
// against the given one. Hands use this to let a held item pass through its holder.
void HumanBehaviour::DisableCollision(Collider2D* collider, bool value)
{
    if (!collider) return;
    for (const Ref<Collider2D>& c : colliders)
        if (c) Physics2D::IgnoreCollision(c.Get(), collider, value);
}

// Tokens are matched to parts by index, up to the end of the shorter list; entries for parts
// without a hand are passed over.
void HumanBehaviour::FindToken()
{
    for (size_t i = 0; i < parts.size() && i < data.savedHandTokens.size(); ++i)
        if (HandBehaviour* hand = parts[i] ? parts[i]->GetComponent<HandBehaviour>() : nullptr) hand->token = data.savedHandTokens[i];
}

// ---- whole-body operations ----------------------------------------------------------------

void HumanBehaviour::RipTheSkin()
{
    LivingBehaviour* main = livingBehaviour.Get();
    if (!main) return;
    // Only starts the dissolving on the living parts of the main state. The overload for a single
    // collider strips the skin at once.
    for (const Ref<LivingBehaviour>& l : main->parts)
        if (l) l->StartDissolving();
}

void HumanBehaviour::RipTheSkin(Collider2D* collider)
{
    if (!collider) return;
    GameObject& part = collider->gameObject();
    if (auto* mask = part.GetComponent<SpriteMask>()) Destroy(mask);
    if (auto* sr = part.GetComponent<SpriteRenderer>()) sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // The layers are collected first and destroyed afterwards, so the list of children is not
    // changed while it is being walked.
    std::vector<GameObject*> layers;
    for (Transform* child : part.transform().children())
        if (child->gameObject().GetComponent<SkinLayer>()) layers.push_back(&child->gameObject());
    for (GameObject* go : layers) Destroy(go);
    // Records that the bone now shows, since the skin layers that covered it are gone.
    if (auto* l = part.GetComponent<LivingBehaviour>()) l->boneShowed = true;
}

// Blanks the pictures only. Unlike the overload for one collider, it leaves the strength of the
// joints alone.
void HumanBehaviour::DeleteSprites()
{
    for (const Ref<Collider2D>& c : colliders)
        if (c)
            if (auto* sr = c->GetComponent<SpriteRenderer>()) sr->sprite = nullptr;
}

// Each call halves the hinge's break force again: 800 becomes 400, then 200.
void HumanBehaviour::DeleteSprites(Collider2D* collider)
{
    if (!collider) return;
    if (auto* sr = collider->GetComponent<SpriteRenderer>()) sr->sprite = nullptr;
    // A skinned limb tears more easily.
    if (auto* hinge = collider->GetComponent<HingeJoint2D>()) hinge->breakForce *= 0.5f;
}

void HumanBehaviour::FreezeParts()
{
    for (const Ref<Collider2D>& c : colliders) {
        if (!c) continue;
        if (auto* body = c->GetComponent<Rigidbody2D>()) body->SetFreezeRotation(true);
        // The flag on the PhysicalObject is set along with the live body, so both agree that
        // rotation is frozen.
        if (PhysicalObject* po = living_util::PhysicalObjectOf(c->gameObject())) po->startFreezedRotation = true;
    }
}

void HumanBehaviour::SickParts(SicknessType type)
{
    for (const Ref<Collider2D>& c : colliders)
        if (c)
            if (auto* l = c->GetComponent<LivingBehaviour>()) l->sicknessType = type;
}

void HumanBehaviour::ShockParts()
{
    // Sparks are made once, one on each collider, and kept in spawnedElectricity; later shocks
    // switch the same objects on again. The flag is set even without a particle, so the spawning
    // is not tried twice.
    if (!electricitySpawned_) {
        if (electricityParticle)
            for (const Ref<Collider2D>& c : colliders) {
                if (!c) continue;
                GameObject* spark = Instantiate(electricityParticle.Get(), c->transform().position(), 0);
                spark->name = electricityParticle->name;
                spark->transform().SetParent(&c->transform(), true);
                spawnedElectricity.emplace_back(spark);
            }
        electricitySpawned_ = true;
        electricityCooldown_ = true;
    } else if (!electricityCooldown_) {
        StartRoutine(ElectricityActive(0, true));
    } else {
        // Still cooling down from the first shock: its routine will switch the sparks off, and no
        // second one is started.
        return;
    }
    StartRoutine(ElectricityActive(float(Random::Range(2, 4)), false));
}

Routine HumanBehaviour::ElectricityActive(float delaySeconds, bool on)
{
    // With a delay of zero the routine does not wait at all, so the sparks come on straight away.
    if (delaySeconds > 0) co_await WaitForSeconds(delaySeconds);
    for (const Ref<GameObject>& s : spawnedElectricity)
        if (s) s->SetActive(on);
    electricityCooldown_ = false;
}

// ---- custom pictures ----------------------------------------------------------------------


void HumanBehaviour::RebuildHuman(const std::vector<std::shared_ptr<Sprite>>& sprites, const EntityData& entityData)
{
    // Slot k of the nine pictures goes to these of the 14 parts.
    static const int kFirst[9] = {0, 1, 2, 3, 4, 6, 8, 10, 12};
    // Slots 0 to 3 fill one part each and slots 4 to 8 fill two, 14 in all. Slot 5, for example,
    // starts at part 6 and covers parts 6 and 7 with the same picture.
    static const int kCount[9] = {1, 1, 1, 1, 2, 2, 2, 2, 2};
    for (size_t k = 0; k < 9 && k < sprites.size(); ++k) {
        for (int n = 0; n < kCount[k]; ++n) {
            const size_t i = size_t(kFirst[k] + n);
            if (i >= singleParts.size() || !singleParts[i]) continue;
            GameObject& part = singleParts[i]->gameObject();
            if (auto* sr = part.GetComponent<SpriteRenderer>()) sr->sprite = sprites[k];
            // The first slot's part may also carry a mask, which has to keep the same outline as
            // the new picture.
            if (k == 0)
                if (auto* mask = part.GetComponent<SpriteMask>()) mask->sprite = sprites[k];
            // A list shorter than the slots counts as no rebake for the rest, so those parts keep
            // just the colliders they have.
            const bool rebake = k < entityData.rebakeCollider.size() && entityData.rebakeCollider[k] != 0;
            if (!rebake || !sprites[k]) continue;
            auto* poly = part.AddComponent<PolygonCollider2D>();
            poly->SetPaths(TraceSpriteOutlines(*sprites[k]));
            // The new collider joins the body's list so that whole-body operations and the call
            // below reach it too.
            colliders.emplace_back(poly);
        }
    }
    // Colliders added above would otherwise collide with the rest of the body. The parts are not
    // detached again.
    DisableBodyCollision(false);
    if (!entityData.showBones)
        for (const Ref<GameObject>& b : bones)
            if (b) b->SetActive(false);
}

}  // namespace plinthar
