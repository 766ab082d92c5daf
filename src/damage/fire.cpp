/*
 * Runs the life of a fire from the first hit to the burnt-out item. FireDamage::Damage drains
 * health and, after a short delay, SpawnFire places a flame whose FireBehaviour follows the item
 * and whose FireTrigger calls Damage again and ignites what it touches. Item, flame and trigger
 * are linked through fire, target and fireDamage, and these links must agree. FireBehaviour::Done
 * puts a flame out and clears the item's state, whether called by an extinguisher, by breaking or
 * by BurnOut, which follows when health reaches zero.
 */
#include "damage/fire.h"

#include "core/world/game_hooks.h"

#include "core/world/decal_controller.h"
#include "core/world/global_vars.h"
#include "core/world/physical_object.h"
#include "core/world/world_state.h"
#include "damage/destruction_behaviour.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"
#include "platform/core/frame_updates.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

namespace {

/// The person a body part belongs to while the part is still on the body.
PoseState* AttachedPose(const RobotHelper* helper, const GameObject& part)
{
    if (!helper) return nullptr;
    const HumanBehaviour* person = helper->human.Get();
    // A torn-off part gives nullptr, so burning it does not change the pose of the person it came
    // from.
    if (!person || person->IsTorn(&part)) return nullptr;
    return helper->poseState.Get();
}

GameObject* Place(const GameObject* original, Vector3 at, float rotation)
{
    // An unset prefab is allowed and gives nullptr, which lets callers pass optional links
    // unchecked.
    if (!original) return nullptr;
    GameObject* go = Instantiate(original, at, rotation);
    // Mission reports of a flame put out carry this name, so it has to match the prefab's.
    if (go) go->name = original->name;
    return go;
}

/// Runs `operation` on `script`, else on the first component of its object
/// that has it (a template naming its own object reaches the right component).
void RunNamed(Component* script, const std::string& operation)
{
    if (!script || operation.empty()) return;
    if (script->type() && script->type()->FindOperation(operation)) {
        Registry::Invoke(script, operation);
        return;
    }
    // The first live component with the operation wins and the search stops there, so the order of
    // components decides between two that share a name.
    for (const auto& c : script->gameObject().components())
        if (c && !c->IsDestroying() && c->type() && c->type()->FindOperation(operation)) {
            Registry::Invoke(c.get(), operation);
            return;
        }
}

}  // namespace

// ---- FireDamage ------------------------------------------------------------------

namespace {
// Kept as a part of the current WorldState, not as a static, so each world has its own flag. It
// stays true after the flames have gone out.
struct LitFlames {
    bool any = false;  // a flame has burnt on an item of this world
};
void MarkFlameLit() { WorldState::Current().Part<LitFlames>().any = true; }
}  // namespace

bool FireDamage::AnyFlameLit() { return WorldState::Current().Part<LitFlames>().any; }

void FireDamage::Start()
{
    rb = gameObject().GetComponent<Rigidbody2D>();
    GlobalVars* vars = GlobalVars::Instance;
    // Burn marks, the health of a living thing and the link to a person are set up for entities
    // only. The other items leave them empty, and the checks further down then skip those steps.
    if (isEntity) {
        if (vars) burn = vars->burnPrefab;
        living = gameObject().GetComponent<LivingBehaviour>();
        humanHelper = gameObject().GetComponent<RobotHelper>();
    }
    // The global flame replaces the one set in the data; the item's own is used only when there is
    // no global one.
    if (vars && vars->firePrefab) firePrefab = vars->firePrefab;
    // A copy of a burning item still names the original's flame: that one is not its own.
    if (GameObject* flame = fire.Get())
        if (auto* behaviour = flame->GetComponent<FireBehaviour>(); !behaviour || behaviour->target.Get() != &transform()) fire.Reset();
    // Comes after the reset above, so that only a flame which follows this very item counts.
    if (fire) MarkFlameLit();
    // The burning_ flag is not a registered field, so it is set again from fireSpawned. If the
    // item already has its own flame, SpawnFire ends without placing a second.
    if (fireSpawned) {  // a copy of a burning item, or a template that starts alight
        burning_ = true;
        StartRoutine(SpawnFire());
    }
}

// Looks on the object and then on the object of its collider's body. Parents are not searched,
// unlike in DestructionBehaviour::Of.
FireDamage* FireDamage::Of(GameObject& item)
{
    if (auto* f = item.GetComponent<FireDamage>()) return f;
    if (Collider2D* c = item.GetComponent<Collider2D>())
        if (Rigidbody2D* body = c->attachedRigidbody(); body && &body->gameObject() != &item)
            return body->gameObject().GetComponent<FireDamage>();
    return nullptr;
}

// True means the hit was dealt, not that a flame will appear: spawnFire may be off or the cooldown
// may still run.
bool FireDamage::SetAlight(GameObject& item)
{
    FireDamage* f = Of(item);
    if (!f || f->burntOut_) return false;
    f->Damage();
    return true;
}

// One hit of fire: takes health, updates the pose of a burning person and lights the item if it is
// not alight yet. Contacts, particles and SetAlight all come through here, so the limits on new
// flames are checked in this one place.
void FireDamage::Damage()
{
    if (burntOut_ || gameObject().IsDestroying()) return;
    if (Rigidbody2D* body = rb.Get(); body && body->sleepMode != RigidbodySleepMode2D::NeverSleep) {
        body->sleepMode = RigidbodySleepMode2D::NeverSleep;  // keeps reporting its contacts with flames
        body->WakeUp();
    }
    const float lost = kHitDamage * damage;
    health -= lost;
    // Update leaves the frame list while health is above zero, so without this call BurnOut would
    // not be reached. It runs from Update and not from here, so the rest of this method still
    // works on an item that has not burnt out.
    if (health <= 0) RejoinFrameUpdates(*this);
    if (LivingBehaviour* l = living.Get()) l->health -= lost;
    // The hit that lights the item is not reported, because burning_ is set only further down.
    if (burning_) ReportMission(MissionEvent::FireDamage, gameObject().name, lost);
    // The check of the current animation keeps repeated hits from starting the pose over again.
    if (burning_)
        if (PoseState* pose = AttachedPose(humanHelper.Get(), gameObject()); pose && pose->currentAnimation != "Burn") {
            pose->SetCallType("SetTrigger");
            pose->SetPose("Burn");
        }
    if (!spawnFire || fireCooldown || fireSpawned) return;
    // Set before the flame exists, as SpawnFire waits at least a second; further hits in that time
    // would otherwise start more flames.
    fireSpawned = true;
    burning_ = true;
    StartRoutine(SpawnFire());
    StartRoutine(FireCooldown());
    // With Activate the operation runs when the item is lit and once more in BurnOut, so it must
    // stand being called twice.
    if (type == FireDestroyType::Activate) RunNamed(script.Get(), voidName);
}

Routine FireDamage::SpawnFire()
{
    co_await WaitForSeconds(Random::Range(1.f, 1.5f));
    // Checked after the wait because the state may have changed meanwhile: the item can have burnt
    // out or already have a flame.
    if (burntOut_ || !fireSpawned || fire || !firePrefab) co_return;
    GameObject* flame = Place(firePrefab.Get(), transform().position(), 0);
    if (!flame) co_return;
    fire = flame;
    MarkFlameLit();
    if (auto* behaviour = flame->GetComponent<FireBehaviour>()) {
        // Without the target the flame would remove itself on its next Update. The trigger's link
        // is what lets the flame keep burning its own item.
        behaviour->target = &transform();
        if (FireTrigger* trigger = behaviour->fireTrigger.Get()) trigger->fireDamage = this;
    }
    // The breakable gets the same flame, so that breaking the item also puts it out.
    if (auto* breakable = gameObject().GetComponent<DestructionBehaviour>()) breakable->fire = flame;
    if (auto* physical = gameObject().GetComponent<PhysicalObject>()) physical->fireSpawned = true;
    if (isEntity) StartRoutine(SpawnBurn());
}

Routine FireDamage::SpawnBurn()
{
    do {
        co_await WaitForSeconds(kBurnMarkSeconds);
        // Inside do-while, continue jumps to the condition, so a round without a mark still ends
        // the loop once fireSpawned is false.
        if (!burning_ || !burn) continue;
        const Vector3 p = transform().position();
        const Vector3 at(p.x + Random::Range(-0.5f, 0.5f), p.y + Random::Range(-0.5f, 0.5f), p.z);
        if (GameObject* mark = Place(burn.Get(), at, 0)) {
            // Marks hang on the item and move with it. They are placed up to 0.5 to either side on
            // both axes.
            mark->transform().SetParent(&transform(), true);
            DecalController::Add(mark);
        }
    } while (fireSpawned);
}

Routine FireDamage::FireCooldown()
{
    fireCooldown = true;
    // Counts from the moment of lighting and outlasts the flame, so an item put out early cannot
    // be lit again until the time is over.
    co_await WaitForSeconds(kCooldownSeconds);
    fireCooldown = false;
}

// Ends the burning state and its pose only. The flame object and fireSpawned are untouched; Done
// clears those around its call to this method.
void FireDamage::StopBurning()
{
    burning_ = false;
    if (PoseState* pose = AttachedPose(humanHelper.Get(), gameObject())) {
        pose->SetCallType("SetTrigger");
        pose->SetPose("Idle");
    }
}

void FireDamage::OnParticleCollision(GameObject& other, const ParticleCollisionEvent&)
{
    // Particles tagged "Fire" can only start a fire. Once the item burns, its flame's trigger
    // deals the further hits, so a stream of particles does not drain health faster.
    if (!burning_ && other.CompareTag("Fire")) Damage();
}

void FireDamage::Update()
{
    if (health <= 0 && !burntOut_) BurnOut();
    // Only a hit of fire takes health away (Damage calls it back), and a burnt-out item is done.
    else LeaveFrameUpdates(*this);
}

// Ends the item in a fixed order: flame out, result by type, then the optional changes to
// colliders, joints and scripts, which apply to each type alike.
void FireDamage::BurnOut()
{
    // Set first so that a hit arriving from one of the steps below returns at the top of Damage.
    burntOut_ = true;
    GameObject& go = gameObject();
    const Vector3 at = transform().position();
    const float rotation = transform().eulerAngles().z;
    if (fireSpawned)
        if (GameObject* flame = fire.Get())
            if (auto* behaviour = flame->GetComponent<FireBehaviour>()) behaviour->Done();
    // Forces death whatever health the living thing still had, as it may have started with more
    // than this item.
    if (LivingBehaviour* l = living.Get()) l->health = -10;

    auto placeVfx = [&] {
        if (useVfx) Place(vfx.Get(), at, 0);
    };
    auto* sprite = go.GetComponent<SpriteRenderer>();
    switch (type) {
    case FireDestroyType::Destroy:
        placeVfx();
        Destroy(&go);
        break;
    case FireDestroyType::NewObject:
        // Pieces take the item's rotation, while the effect is placed upright.
        for (const Ref<GameObject>& piece : debris) DecalController::Add(Place(piece.Get(), at, rotation));
        placeVfx();
        Destroy(&go);
        break;
    case FireDestroyType::ChangeTexture:
        if (sprite && newTexture) sprite->sprite = newTexture;
        placeVfx();
        break;
    case FireDestroyType::TextureAndNewObject:
        if (sprite && texture) sprite->sprite = texture;
        for (const Ref<GameObject>& piece : newDebris) DecalController::Add(Place(piece.Get(), at, rotation));
        placeVfx();
        break;
    case FireDestroyType::Activate:
        RunNamed(script.Get(), voidName);
        break;
    case FireDestroyType::None:
        break;
    }
    if (destroyCollider)
        if (Collider2D* c = oldCollider.Get()) Destroy(c);
    if (newCollider)
        if (Collider2D* c = _newCollider.Get()) c->SetEnabled(true);
    if (destroyJoint) {
        // Joints are held from two sides: one on this object, and those on children that connect
        // to this body. Both must go for the item to come loose from its children.
        if (auto* own = go.GetComponent<Joint2D>()) Destroy(own);
        Rigidbody2D* body = rb.Get();
        for (Joint2D* j : go.GetComponentsInChildren<Joint2D>(true))
            if (&j->gameObject() != &go && body && j->connectedBody.Get() == body) Destroy(j);
    }
    if (destroyScript)
        for (const Ref<Component>& c : scripts)
            if (Component* s = c.Get()) Destroy(s);
    if (Rigidbody2D* body = rb.Get()) {
        // Undoes the NeverSleep set by Damage, as contacts with flames no longer matter.
        body->sleepMode = RigidbodySleepMode2D::StartAwake;
        body->WakeUp();
    }
    Destroy(this);  // a burnt-out item cannot burn again
}

void FireDamage::Describe(TypeBuilder<FireDamage>& t)
{
    t.Field("health", &FireDamage::health);
    t.Field("damage", &FireDamage::damage);
    t.Field("firePrefab", &FireDamage::firePrefab);
    t.Field("fire", &FireDamage::fire);
    t.Field("destroyType", &FireDamage::type);  // "type" names the component in data
    t.Field("useVfx", &FireDamage::useVfx);
    t.Field("vfx", &FireDamage::vfx);
    t.Field("destroyCollider", &FireDamage::destroyCollider);
    t.Field("newCollider", &FireDamage::newCollider);
    t.Field("destroyJoint", &FireDamage::destroyJoint);
    t.Field("destroyScript", &FireDamage::destroyScript);
    t.Field("spawnFire", &FireDamage::spawnFire);
    t.Field("isEntity", &FireDamage::isEntity);
    t.Field("fireSpawned", &FireDamage::fireSpawned);
    t.Field("script", &FireDamage::script);
    t.OperationNameField("voidName", &FireDamage::voidName);
    t.Field("debris", &FireDamage::debris);
    t.Field("newTexture", &FireDamage::newTexture);
    t.Field("newDebris", &FireDamage::newDebris);
    t.Field("texture", &FireDamage::texture);
    t.Field("oldCollider", &FireDamage::oldCollider);
    t.Field("_newCollider", &FireDamage::_newCollider);
    t.Field("scripts", &FireDamage::scripts);
    t.Operation("Damage", &FireDamage::Damage);
    t.Operation("StopBurning", &FireDamage::StopBurning);
}

// ---- FireBehaviour -----------------------------------------------------------------

void FireBehaviour::Awake()
{
    if (!t) t = &transform();
    // Inactive children are searched as well, so a trigger that is switched off at first is still
    // linked.
    if (!fireTrigger) fireTrigger = gameObject().GetComponentInChildren<FireTrigger>(true);
}

void FireBehaviour::Update()
{
    Transform* followed = target.Get();
    // A flame whose item has gone removes itself directly, without Done, since there is no state
    // left to clear.
    if (!followed || followed->gameObject().IsDestroying()) {
        Destroy(&gameObject());
        return;
    }
    const Vector3 p = followed->position();
    // The flame keeps its own depth and follows only in x and y.
    transform().SetPosition(Vector3(p.x, p.y, transform().position().z));
}

void FireBehaviour::Done()
{
    if (done_) return;
    // Several callers can end the same flame; the flag makes later calls do nothing.
    done_ = true;
    if (Transform* followed = target.Get())
        if (FireDamage* item = followed->gameObject().GetComponent<FireDamage>()) {
            // This ends the SpawnBurn loop and lets Damage light the item again later.
            item->fireSpawned = false;
            if (Rigidbody2D* body = followed->gameObject().GetComponent<Rigidbody2D>()) {
                body->sleepMode = RigidbodySleepMode2D::StartAwake;
                body->WakeUp();
            }
            item->StopBurning();
        }
    // Looked up apart from FireDamage, because an item may have a PhysicalObject without being
    // able to burn.
    if (Transform* followed = target.Get())
        if (auto* physical = followed->gameObject().GetComponent<PhysicalObject>()) physical->fireSpawned = false;
    Destroy(&gameObject());
}

void FireBehaviour::Describe(TypeBuilder<FireBehaviour>& t)
{
    t.Field("target", &FireBehaviour::target);
    t.Field("t", &FireBehaviour::t);
    t.Field("fireTrigger", &FireBehaviour::fireTrigger);
    t.Operation("Done", &FireBehaviour::Done);
}

// ---- FireTrigger -------------------------------------------------------------------

namespace {
// Tries up to three ancestors, nearest first, and the trigger's own object last. A flame prefab
// with its trigger nested deeper than that is not found.
FireBehaviour* FlameRoot(Component& trigger)
{
    Transform* p = trigger.transform().parent();
    for (int i = 0; p && i < 3; ++i, p = p->parent())
        if (auto* flame = p->gameObject().GetComponent<FireBehaviour>()) return flame;
    return trigger.gameObject().GetComponent<FireBehaviour>();
}
}  // namespace

void FireTrigger::OnTriggerEnter2D(Collider2D& other)
{
    // Tested before the isTrigger check, so an extinguishing area may itself be a trigger. It puts
    // the flame out at first touch, without the wait of ExtinguisherTrigger.
    if (other.gameObject().layer == FireBehaviour::kExtinguishLayer) {
        if (FireBehaviour* flame = FlameRoot(*this)) {
            flame->Done();
            ReportMission(MissionEvent::FireOut, flame->gameObject().name);
        }
        return;
    }
    if (other.isTrigger) return;
    FireDamage* item = FireDamage::Of(other.gameObject());
    if (!item) return;
    // A flame placed without a link never burns its own item.
    const FireBehaviour* flame = FlameRoot(*this);
    if (!fireDamage && flame && flame->target && &item->transform() == flame->target.Get()) return;
    if (item == fireDamage.Get()) return;  // its own item is burnt by the stay rule
    item->Damage();
}

void FireTrigger::OnTriggerStay2D(Collider2D&)
{
    // The touching collider is ignored: whatever keeps overlapping the area, the linked item takes
    // the hit, at most once per cooldown however many contacts there are. Other items are hit only
    // on entering.
    FireDamage* item = fireDamage.Get();
    if (!item || cooldown) return;
    item->Damage();
    StartRoutine(Cooldown());
}

Routine FireTrigger::Cooldown()
{
    cooldown = true;
    co_await WaitForSeconds(kCooldownSeconds);
    cooldown = false;
}

void FireTrigger::Describe(TypeBuilder<FireTrigger>& t) { t.Field("fireDamage", &FireTrigger::fireDamage); }

// ---- ExtinguisherTrigger ------------------------------------------------------------

FireBehaviour* ExtinguisherTrigger::FlameOf(Collider2D& other)
{
    // The collider must sit exactly two levels below the object with FireBehaviour; any other
    // depth counts as no flame.
    Transform* parent = other.transform().parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? grand->gameObject().GetComponent<FireBehaviour>() : nullptr;
}

void ExtinguisherTrigger::OnTriggerEnter2D(Collider2D& other)
{
    if (FireBehaviour* flame = FlameOf(other)) fire = flame;
}

void ExtinguisherTrigger::OnTriggerStay2D(Collider2D& other)
{
    FireBehaviour* flame = FlameOf(other);
    if (!flame) return;
    fire = flame;
    // One wait per flame: a flame sprayed without a break for 2 s goes out.
    for (const Ref<FireBehaviour>& f : sprayed_)
        if (f.Get() == flame) return;
    // Stay events keep coming, so without this entry each of them would start another wait for the
    // same flame.
    sprayed_.emplace_back(flame);
    waiting_.push_back(StartRoutine(Extinguish(Ref<FireBehaviour>(flame))));
}

void ExtinguisherTrigger::OnTriggerExit2D(Collider2D& other)
{
    if (!FlameOf(other)) return;
    // One flame leaving stops the waits of all. If two are sprayed and one leaves after 1.5 s, the
    // other starts again from zero at its next stay event and needs the full 2 s.
    for (RoutineHandle h : waiting_) StopRoutine(h);
    waiting_.clear();
    sprayed_.clear();
}

void ExtinguisherTrigger::OnEnable()
{
    // A resting extinguisher's body sleeps, and a sleeping body finds no new contacts.
    if (auto* area = gameObject().GetComponent<Collider2D>())
        if (Rigidbody2D* body = area->attachedRigidbody()) {
            body->sleepMode = RigidbodySleepMode2D::NeverSleep;
            body->WakeUp();
        }
}

void ExtinguisherTrigger::OnDisable()
{
    // Without clearing, a flame sprayed before the object was switched off would still count as
    // waiting and could not be put out afterwards.
    waiting_.clear();  // routines stop with the object
    sprayed_.clear();
    if (auto* area = gameObject().GetComponent<Collider2D>())
        if (Rigidbody2D* body = area->attachedRigidbody()) body->sleepMode = RigidbodySleepMode2D::StartAwake;
}

Routine ExtinguisherTrigger::Extinguish(Ref<FireBehaviour> flame)
{
    co_await WaitForSeconds(kExtinguishSeconds);
    // The flame may have burnt out or lost its item during the wait, so the link is read again.
    if (FireBehaviour* f = flame.Get()) {
        f->Done();
        ReportMission(MissionEvent::FireOut, f->gameObject().name);
    }
}

void ExtinguisherTrigger::Describe(TypeBuilder<ExtinguisherTrigger>&) {}

// ---- BurnCheck ------------------------------------------------------------------------

void BurnCheck::OnParticleCollision(GameObject& other, const ParticleCollisionEvent&)
{
    // Only living things get marks; a hit on anything else leaves spawnBurn set for a later one.
    if (!spawnBurn || !burnPrefab || !other.GetComponent<LivingBehaviour>()) return;
    // One marking per component: the first hit on a living thing uses it up, even when no contact
    // points are reported.
    spawnBurn = false;
    auto* part = gameObject().GetComponent<ParticleSystem>();
    std::vector<ParticleCollisionEvent> hits = part ? part->GetCollisionEvents(&other) : std::vector<ParticleCollisionEvent>{};
    for (const ParticleCollisionEvent& hit : hits)
        if (GameObject* mark = Place(burnPrefab.Get(), hit.intersection, 0)) {
            // Each contact point gets a mark that hangs on the living thing and moves with it.
            mark->transform().SetParent(&other.transform(), true);
            DecalController::Add(mark);
        }
}

void BurnCheck::Describe(TypeBuilder<BurnCheck>& t)
{
    t.Field("burnPrefab", &BurnCheck::burnPrefab);
    t.Field("spawnBurn", &BurnCheck::spawnBurn);
}

}  // namespace plinthar
