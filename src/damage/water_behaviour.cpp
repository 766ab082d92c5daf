/*
 * Tracks which bodies are in the water and applies the effects of entering and leaving once per
 * body, though the physics reports each collider separately. The enter and exit handlers pass
 * through Count, which keeps a list of bodies and a map from object to list position; the two must
 * always change together. The fixed step works from that list to put out flames, drops entries
 * whose object has gone, and retires finished splashes into a small pool that PlaySplash draws
 * from.
 */
#include "damage/water_behaviour.h"

#include "core/world/physical_object.h"
#include "damage/fire.h"
#include "damage/zone_util.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"
#include "living/timed_removal.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace plinthar {

WaterBehaviour::WaterBehaviour()
{
    // These belong to the WaterZone base, so they are assigned in the body; a constructor's
    // initializer list cannot name inherited members.
    depthBeforeSubmerged = 1;
    displacementAmount = 3;
    drag = 0.99f;
}

void WaterBehaviour::Awake() { WaterZone::Instance.Publish(static_cast<WaterZone*>(this), this); }

void WaterBehaviour::OnDestroy()
{
    WaterZone::Instance.Withdraw(this);
    // Its splashes have no removal clock of their own: they go with the water.
    for (const Splash& s : showing_)
        if (GameObject* go = s.effect.Get()) Destroy(go);
    for (const Ref<GameObject>& s : spare_)
        if (GameObject* go = s.Get()) Destroy(go);
}

// For a body with two colliders, the calls +1, +1, -1, -1 take the count through 1, 2, 1, 0 and
// return true, false, false, true. Only the first entry and the last exit therefore trigger
// effects.
bool WaterBehaviour::Count(GameObject& go, int change)
{
    // The key is a bare address, which a new object can reuse after the old one is freed; the Ref
    // stored beside it tells the two apart.
    auto found = index_.find(&go);
    if (found != index_.end() && inside_[found->second].body.Get() != &go) {
        Forget(found->second);  // one that was removed in the water, and this one took its place
        found = index_.end();
    }
    if (found == index_.end()) {
        if (change < 0) return true;  // entered before this zone was counting: leaving still counts
        // The size is read before the push, so it is the position the new entry is about to take.
        index_.emplace(&go, inside_.size());
        inside_.push_back({&go, Ref<GameObject>(&go), change, Ref<FireDamage>(go.GetComponent<FireDamage>())});
        return true;
    }
    int& n = inside_[found->second].colliders;
    n += change;
    if (n > 0) return change > 0 && n == 1;
    Forget(found->second);
    return change < 0;
}

// Removes in constant time by moving the last entry into the gap: with three entries, forgetting 0
// moves entry 2 to 0 and updates its index. Any position held across this call may then refer to
// another body.
void WaterBehaviour::Forget(size_t i)
{
    // Uses the stored key because the Ref may already be empty for a removed body.
    index_.erase(inside_[i].key);
    if (i + 1 != inside_.size()) {
        inside_[i] = std::move(inside_.back());
        index_[inside_[i].key] = i;
    }
    inside_.pop_back();
}

void WaterBehaviour::ForgetRemoved()
{
    // Going backwards is what makes Forget usable here: the entry it moves into slot i comes from
    // the end and has already been checked.
    for (size_t i = inside_.size(); i-- > 0;)
        if (!inside_[i].body) Forget(i);
}

void WaterBehaviour::OnTriggerEnter2D(Collider2D& other)
{
    if (other.isTrigger) return;
    // Runs before Count, so every solid collider that enters makes a splash, not just the body's
    // first.
    if (const GameObject* effect = splash.Get()) {
        const Vector3 p = other.transform().position();
        PlaySplash(*effect, Vector3(p.x, p.y, 0));
    }
    GameObject& go = zone_util::BodyObject(other);
    if (!Count(go, +1)) return;  // another collider of the same body is already in

    if (PoseState* pose = go.GetComponent<PoseState>()) {
        pose->SetCallType("SetTrigger");
        pose->SetPose("Drown");
    }
    PhysicalObject* physical = go.GetComponent<PhysicalObject>();
    if (!physical) return;
    physical->sumberged = true;
    LivingBehaviour* living = go.GetComponent<LivingBehaviour>();
    if (!living) return;
    living->SetOxygenSpeed(kOxygenLost, kOxygenRegained);
    if (living->head) living->Drow(true);
    const RobotHelper* helper = go.GetComponent<RobotHelper>();
    const HumanBehaviour* person = helper ? helper->human.Get() : nullptr;
    if (person && person->electrolyzeByWater && living->health > 0) living->ElectricShock(ShockType::Big);
}

void WaterBehaviour::PlaySplash(const GameObject& effect, Vector3 at)
{
    if (&effect != splashFrom_) {  // another kind of splash: the spare ones are of no use
        for (const Ref<GameObject>& old : spare_)
            if (GameObject* o = old.Get()) Destroy(o);
        spare_.clear();
        splashFrom_ = &effect;
        const auto* clock = effect.GetComponent<TimedRemoval>();
        splashSeconds_ = clock ? clock->seconds : kSplashSeconds;
    }
    GameObject* s = nullptr;
    // Pooled splashes may have been removed elsewhere, so entries are dropped until a live one
    // turns up or the pool is empty.
    while (!s && !spare_.empty()) {
        s = spare_.back().Get();
        spare_.pop_back();
        if (s && s->IsDestroying()) s = nullptr;
    }
    if (s) {
        s->transform().SetPositionAndRotation(at, 0);
        s->SetActive(true);
        for (ParticleSystem* ps : s->GetComponentsInChildren<ParticleSystem>(true)) {
            // Stopped before playing, so that a reused effect starts over.
            ps->Stop(true);
            ps->Play();
        }
    } else {
        s = Instantiate(&effect, at, 0);
        s->name = effect.name;
        // The water decides when it goes, not the clock the template gives it.
        if (auto* clock = s->GetComponent<TimedRemoval>()) DestroyImmediate(clock);
    }
    showing_.push_back({Ref<GameObject>(s), &effect, Time::time() + splashSeconds_});
}

void WaterBehaviour::RetireSplashes()
{
    const float now = Time::time();
    while (!showing_.empty() && showing_.front().endsAt <= now) {
        GameObject* s = showing_.front().effect.Get();
        // Read before the pop, which destroys the entry. A splash from an earlier template does
        // not match and is destroyed instead of pooled.
        const bool current = showing_.front().from == splashFrom_;
        showing_.pop_front();
        if (!s || s->IsDestroying()) continue;  // cleared away with the debris, or the scene
        if (current && spare_.size() < kSpareSplashes) {
            s->SetActive(false);
            spare_.emplace_back(s);
        } else {
            Destroy(s);
        }
    }
}

void WaterBehaviour::FixedUpdate()
{
    RetireSplashes();
    // The counter starts at 0, so the first step sweeps; after that every 50th does.
    if (--stepsToSweep_ <= 0) {
        stepsToSweep_ = kStepsBetweenSweeps;
        ForgetRemoved();
    }
    if (!FireDamage::AnyFlameLit()) return;
    // A flame goes out under water; whether the item still counts as burning is the fire's business.
    for (const Inside& in : inside_) {
        FireDamage* fire = in.fire.Get();
        GameObject* flame = fire ? fire->fire.Get() : nullptr;
        if (!flame) continue;
        Destroy(flame);
        // With the reference cleared, the next step finds no flame here and skips the item until
        // it ignites again.
        fire->fire.Reset();
        fire->fireSpawned = false;
        if (PhysicalObject* physical = in.body ? in.body->GetComponent<PhysicalObject>() : nullptr) physical->fireSpawned = false;
    }
}

void WaterBehaviour::OnTriggerExit2D(Collider2D& other)
{
    if (other.isTrigger) return;
    GameObject& go = zone_util::BodyObject(other);
    // The order matters: a body being destroyed returns before Count, so its entry stays until
    // ForgetRemoved drops it.
    if (go.IsDestroying() || !Count(go, -1)) return;

    if (PoseState* pose = go.GetComponent<PoseState>()) {
        pose->SetCallType("SetTrigger");
        pose->SetPose("Idle");
    }
    PhysicalObject* physical = go.GetComponent<PhysicalObject>();
    if (!physical) return;
    physical->sumberged = false;
    if (Rigidbody2D* body = go.GetComponent<Rigidbody2D>()) {
        body->SetDrag(physical->startDrag);
        body->SetAngularDrag(physical->startAngularDrag);
    }
    if (LivingBehaviour* living = go.GetComponent<LivingBehaviour>(); living && living->head) living->Drow(false);
}

void WaterBehaviour::Describe(TypeBuilder<WaterBehaviour>& t)
{
    // Only settings are listed; the records of bodies and splashes are rebuilt as the game runs.
    t.Field("waterLevel", &WaterBehaviour::waterLevel);
    t.Field("depthBeforeSubmerged", &WaterBehaviour::depthBeforeSubmerged);
    t.Field("displacementAmount", &WaterBehaviour::displacementAmount);
    t.Field("drag", &WaterBehaviour::drag);
    t.Field("angularDrag", &WaterBehaviour::angularDrag);
    t.Field("splash", &WaterBehaviour::splash);
}

}  // namespace plinthar
