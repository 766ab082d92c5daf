/*
 * Makes pointed items stick in what they hit and lets syringes inject. A hard enough touch starts
 * StickAfter, which welds the handle to the touched body after a short delay; a living target also
 * gets a wound or, from a syringe, a delayed drug. The flags sticking_, stuck_ and cooldown follow
 * the item from touch to weld to coming loose, and a new touch is refused while one of them is
 * set. CheckWeld runs in both kinds of step to make a weld asked for by a loaded world and to drop
 * one whose other body is gone. Update drains the fluid, and ApplyDrug carries out the effect.
 */
#include "devices/weapons/sharp_behaviour.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/menu/device_fields.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "devices/weapons/weapon_behaviour.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/robot_helper.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace plinthar {

namespace {

/// Every component of the registered type `typeName` on `go`, not yet on its way out.
std::vector<Component*> ComponentsNamed(GameObject& go, std::string_view typeName)
{
    std::vector<Component*> out;
    const TypeInfo* type = Registry::Find(typeName);
    if (!type) return out;
    // The chain of base types is walked for each component, so one of a derived type counts as
    // well.
    for (const auto& c : go.components())
        if (!c->IsDestroying() && c->type())
            for (const TypeInfo* t = c->type(); t; t = t->base)
                if (t == type) {
                    out.push_back(c.get());
                    break;
                }
    return out;
}

/// The body parts a drug acts on: every part of a whole person, else the body itself.
std::vector<LivingBehaviour*> DrugTargets(LivingBehaviour& living)
{
    std::vector<LivingBehaviour*> out;
    for (const Ref<LivingBehaviour>& part : living.parts)
        if (part && !part->IsDestroying()) out.push_back(part.Get());
    // Only a body with no part list stands for itself. If parts are listed but all of them are
    // gone, the result is empty.
    if (living.parts.empty()) out.push_back(&living);
    return out;
}

constexpr int64_t kFireActivates = 4;  // the fire link's kind that runs an operation

/// The body explodes when it catches fire: a power charge and a fire link to it.
void MakeExplosive(GameObject& part)
{
    // A part that already carries a bomb is skipped, so a second dose adds neither another charge
    // nor another fire link.
    if (!ComponentsNamed(part, "BombBehaviour"_type).empty()) return;
    Component* bomb = part.AddComponent("BombBehaviour"_type);
    if (!bomb) {
        Log::Once(LogLevel::Warning, "a nitroglycerine syringe needs the bombs, which this build has none of");
        return;
    }
    weapons::MakePowerCharge(*bomb);
    Component* fire = part.AddComponent("FireDamage"_type);
    if (!fire) return;
    // The fire's "activate" kind runs the bomb when the body catches fire.
    weapons::SetWholeField(fire, "FireDamage.destroyType"_field, kFireActivates);
    if (auto* script = FieldOf<Ref<Component>>(fire, "FireDamage.script"_field)) *script = bomb;
    // The operation that weapons::Detonate runs on a bomb, given here by its plain name.
    if (auto* name = FieldOf<std::string>(fire, "FireDamage.voidName"_field)) *name = "Explosive";
}

}  // namespace

Rigidbody2D* SharpBehaviour::stuckIn() const { return stuckTo_.Get(); }

void SharpBehaviour::Awake()
{
    // Finds the body that will carry the weld. A preset handle wins, then the nearest body from
    // the parent upwards, and the blade's own body comes last, so a blade that is part of a larger
    // item welds the whole item.
    if (!handle) {
        Transform* parent = transform().parent();
        handle = parent ? parent->GetComponentInParent<Rigidbody2D>() : GetComponent<Rigidbody2D>();
        if (!handle) handle = GetComponent<Rigidbody2D>();
    }
    if (!audSource) audSource = GetComponent<AudioSource>();
    if (!audSource && handle) audSource = handle->GetComponent<AudioSource>();
}

void SharpBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    if (stuck_ || sticking_ || cooldown || gameObject().IsDestroying()) return;
    if (!sharpCollider || collision.otherCollider != sharpCollider.Get()) return;
    // With the default threshold of 2, a touch at a relative speed of 1.5 does nothing and one at
    // exactly 2 sticks.
    if (collision.relativeVelocity.magnitude() < sharpThreshold) return;
    GameObject* other = weapons::OwnerOf(collision.collider);
    if (!other || other->IsDestroying()) return;
    auto* po = other->GetComponent<PhysicalObject>();
    // The touched collider can sit on a child of the object its body moves, so both places are
    // searched.
    if (!po) po = collision.collider->gameObject().GetComponent<PhysicalObject>();
    if (!po || !po->sharpExposure) return;

    if (sound && audSource) audSource->PlayOneShot(sound);
    // Set before the wait, so that further contacts during kStickDelay do not start a second weld.
    sticking_ = true;
    StartRoutine(StickAfter(Ref<Rigidbody2D>(collision.rigidbody)));

    LivingBehaviour* living = weapons::LivingOf(other);
    if (!living) return;
    if (sharpType == SharpType::Syringe) {
        // An empty syringe still sticks, since the weld is already on its way, but it gives no
        // drug.
        if (isEmpty) return;
        push = true;
        StartRoutine(Drug(Ref<LivingBehaviour>(living)));
        ReportMission(MissionEvent::Value, "Ten syringes");
        return;
    }
    living->CreateWound(collision.collider->ClosestPoint(Vector2(transform().position())), damage, true);
}

Routine SharpBehaviour::StickAfter(Ref<Rigidbody2D> other)
{
    co_await WaitForSeconds(kStickDelay);
    // Cleared whether or not the weld succeeds; otherwise a target lost during the wait would keep
    // the item from ever sticking again.
    sticking_ = false;
    Weld(other.Get());
}

bool SharpBehaviour::Weld(Rigidbody2D* other)
{
    if (stuck_ || !other || other->IsDestroying() || other->gameObject().IsDestroying() || !handle) return false;
    if (other == handle.Get() || handle->IsDestroying() || handle->gameObject().IsDestroying()) return false;
    auto* weld = handle->gameObject().AddComponent<FixedJoint2D>();
    weld->connectedBody = other;
    weld->breakForce = strength;
    // joint, stuckTo_ and stuck_ change together: CheckWeld reads stuck_ without a joint as a weld
    // that has broken.
    joint = weld;
    stuckTo_ = other;
    stuck_ = true;
    return true;
}

void SharpBehaviour::StickOnLoad(Rigidbody2D& other) { loadedIn_ = &other; }

void SharpBehaviour::CheckWeld()
{
    // Every object of a loaded world has started before this blade's first
    // step, so the body it was stuck in lies where it was saved.
    if (loadedIn_.WasSet()) {
        Rigidbody2D* other = loadedIn_.Get();
        // Cleared before the attempt, so a request is tried once even when Weld refuses it.
        loadedIn_.Reset();
        Weld(other);
    }
    if (!stuck_) return;
    // A body that is merely switched off counts as gone too.
    const bool otherGone = !stuckTo_ || stuckTo_->IsDestroying() || stuckTo_->gameObject().IsDestroying() ||
                           !stuckTo_->isActiveAndEnabled();
    if (!joint) {  // broke in the last step
        BreakJoint();
        return;
    }
    if (!otherGone && joint->connectedBody.Get() == stuckTo_.Get()) return;
    // Without its other body the weld would hold the blade to the world.
    joint->SetEnabled(false);
    Destroy(joint.Get());
    // Emptied first, so that BreakJoint does not destroy the same joint again.
    joint = nullptr;
    BreakJoint();
}

void SharpBehaviour::FixedUpdate() { CheckWeld(); }

void SharpBehaviour::Update()
{
    // Comes before the draining: a blade found loose here has push cleared and loses no more fluid
    // in this frame.
    CheckWeld();
    if (!push) return;
    const float level = FluidLevel() - kDrainPerSecond * Time::deltaTime();
    // The stored level stops at 0, because a negative scale would mirror the picture. The
    // unclamped value decides below whether the syringe is empty.
    SetFluidLevel(std::max(level, 0.f));
    if (level <= 0) {
        push = false;
        isEmpty = true;
    }
}

void SharpBehaviour::OnJointBreak2D(Joint2D& broken)
{
    // Another joint of the object may break as well; only the loss of the weld itself makes the
    // blade come loose.
    if (&broken == static_cast<Joint2D*>(joint.Get())) joint = nullptr;
    if (stuck_ && !joint) BreakJoint();
}

void SharpBehaviour::BreakJoint()
{
    // Also a registered operation, so it can run with nothing stuck. It then still stops the
    // injection and starts the cooldown.
    push = false;
    stuck_ = false;
    stuckTo_ = nullptr;
    if (joint) {
        joint->SetEnabled(false);
        Destroy(joint.Get());
        joint = nullptr;
    }
    // A cooldown already running is neither restarted nor prolonged.
    if (cooldown) return;
    cooldown = true;
    StartRoutine(CoolDown());
}

Routine SharpBehaviour::CoolDown()
{
    co_await WaitForSeconds(kLooseSeconds);
    cooldown = false;
}

// With a fluid picture its horizontal scale is the level itself; level_ counts only without one.
float SharpBehaviour::FluidLevel() const { return fluid ? fluid->localScale().x : level_; }

void SharpBehaviour::SetFluidLevel(float level)
{
    level_ = level;
    if (!fluid) return;
    const Vector3 s = fluid->localScale();
    fluid->SetLocalScale({level, s.y, s.z});
}

Routine SharpBehaviour::Drug(Ref<LivingBehaviour> target)
{
    co_await WaitForSeconds(kDrugDelay);
    // Draining from level 1 at 0.8 a second takes 1.25 s, so after the 1 s delay 0.2 is left and
    // push is still set. If the blade came loose before that, BreakJoint has cleared push and no
    // drug is given.
    if (!push || !target || target->IsDestroying()) co_return;
    ApplyDrug(syringeType, *target);
}

void SharpBehaviour::ApplyDrug(SyringeType drug, LivingBehaviour& living)
{
    const std::vector<LivingBehaviour*> parts = DrugTargets(living);
    HumanBehaviour* human = nullptr;
    bool ragdoll = false;
    if (RobotHelper* helper = living.humanHelper.Get()) {
        // A helper that is not human leaves `human` null while `ragdoll` is true. FleshEating and
        // Freezer tell the cases apart by these two.
        ragdoll = true;
        if (helper->isHuman) human = helper->human.Get();
    }
    switch (drug) {
    case SyringeType::None:
        break;
    case SyringeType::Antibiotic:
        for (LivingBehaviour* p : parts) {
            // Unlike Blood this has no upper limit: a part at 95 goes to 105.
            p->health += 10;
            p->antibiotics += 1;
        }
        break;
    case SyringeType::Death:
        for (LivingBehaviour* p : parts) p->health = 0;
        ReportMission(MissionEvent::Value, "Death syringe");
        break;
    // A part at 90 would reach 110 and is cut to 100. For one at 130 the inner value is 100, and
    // the outer max keeps 130.
    case SyringeType::Blood:
        // Tops up to 100 at most; a body already above it keeps what it has.
        for (LivingBehaviour* p : parts) p->health = std::max(p->health, std::min(p->health + 20, 100.f));
        break;
    case SyringeType::Fireproof:
        for (LivingBehaviour* p : parts)
            for (Component* fire : ComponentsNamed(p->gameObject(), "FireDamage"_type)) {
                if (bool* spawn = FieldOf<bool>(fire, "FireDamage.spawnFire"_field)) *spawn = false;
                // The loop runs over a list of its own, so removing the component does not disturb
                // it.
                Destroy(fire);
            }
        ReportMission(MissionEvent::Value, "Fireproof syringe");
        break;
    case SyringeType::Nitroglycerine:
        for (LivingBehaviour* p : parts) MakeExplosive(p->gameObject());
        break;
    case SyringeType::RandomSick: {
        // Drawn once before the loop, so that all parts get the same sickness.
        const int n = Random::Range(1, 3);
        const SicknessType sickness = n == 1 ? SicknessType::Cold : n == 2 ? SicknessType::Pox : SicknessType::Flu;
        for (LivingBehaviour* p : parts) p->sicknessType = sickness;
        break;
    }
    case SyringeType::PhysicDamageProof:
        for (LivingBehaviour* p : parts) {
            for (Component* breakable : ComponentsNamed(p->gameObject(), "DestructionBehaviour"_type)) Destroy(breakable);
            p->physicHealth = 9999;
        }
        break;
    case SyringeType::FleshEating:
        // A human is handled as a whole, a body without a helper dissolves part by part, and one
        // with a helper but no human stays as it is.
        if (human) human->RipTheSkin();
        else if (!ragdoll)
            for (LivingBehaviour* p : parts) p->StartDissolving();
        break;
    case SyringeType::Freezer:
        if (human) human->FreezeParts();
        break;
    case SyringeType::Zombie:
        for (LivingBehaviour* p : parts) {
            p->isZombie = true;
            p->health = 1500;
            p->sicknessType = SicknessType::Zombie;
        }
        break;
    }
}

void SharpBehaviour::Describe(TypeBuilder<SharpBehaviour>& t)
{
    // The private weld state is not registered. A loaded world restores the weld through
    // StickOnLoad instead.
    t.Field("sharpType", &SharpBehaviour::sharpType);
    t.Field("sharpThreshold", &SharpBehaviour::sharpThreshold);
    t.Field("damage", &SharpBehaviour::damage);
    t.Field("strength", &SharpBehaviour::strength);
    t.Field("sharpCollider", &SharpBehaviour::sharpCollider);
    t.Field("sound", &SharpBehaviour::sound);
    t.Field("audSource", &SharpBehaviour::audSource);
    t.Field("joint", &SharpBehaviour::joint);
    t.Field("handle", &SharpBehaviour::handle);
    t.Field("syringeType", &SharpBehaviour::syringeType);
    t.Field("fluid", &SharpBehaviour::fluid);
    t.Field("push", &SharpBehaviour::push);
    t.Field("isEmpty", &SharpBehaviour::isEmpty);
    t.Field("cooldown", &SharpBehaviour::cooldown);
    t.Operation("BreakJoint", &SharpBehaviour::BreakJoint);
}

}  // namespace plinthar
