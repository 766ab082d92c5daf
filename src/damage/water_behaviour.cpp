#include "damage/water_behaviour.h"

#include "core/world/physical_object.h"
#include "damage/zone_util.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"
#include "platform/core/code_names.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

WaterBehaviour::WaterBehaviour()
{
    depthBeforeSubmerged = 1;
    displacementAmount = 3;
    drag = 0.99f;
}

void WaterBehaviour::Awake() { WaterZone::Instance.Publish(static_cast<WaterZone*>(this), this); }

void WaterBehaviour::OnDestroy() { WaterZone::Instance.Withdraw(this); }

bool WaterBehaviour::Count(GameObject& go, int change)
{
    for (size_t i = 0; i < inside_.size();) {
        if (!inside_[i].first) {  // gone without leaving
            inside_.erase(inside_.begin() + long(i));
            continue;
        }
        if (inside_[i].first.Get() == &go) {
            int& n = inside_[i].second;
            n += change;
            if (n > 0) return change > 0 && n == 1;
            inside_.erase(inside_.begin() + long(i));
            return change < 0;
        }
        ++i;
    }
    if (change < 0) return true;  // entered before this zone was counting: leaving still counts
    inside_.emplace_back(Ref<GameObject>(&go), change);
    return true;
}

void WaterBehaviour::OnTriggerEnter2D(Collider2D& other)
{
    if (other.isTrigger) return;
    if (const GameObject* effect = splash.Get()) {
        const Vector3 p = other.transform().position();
        GameObject* s = Instantiate(effect, Vector3(p.x, p.y, 0), 0);
        s->name = effect->name;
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

void WaterBehaviour::OnTriggerStay2D(Collider2D& other)
{
    if (other.isTrigger) return;
    // A flame goes out under water; whether the item still counts as burning is the fire's business.
    GameObject& go = zone_util::BodyObject(other);
    Component* fire = go.GetComponent("FireDamage"_type);
    if (!fire || !fire->type()) return;
    const FieldInfo* flame = fire->type()->FindField("FireDamage.fire"_field);
    if (!flame || flame->codec->kind != FieldKind::ObjectRef) return;
    void* ref = flame->address(fire);
    auto* burning = dynamic_cast<GameObject*>(flame->codec->refGet(ref));
    if (!burning) return;
    Destroy(burning);
    flame->codec->refClear(ref);
    if (const FieldInfo* spawned = fire->type()->FindField("FireDamage.fireSpawned"_field); spawned && spawned->codec->kind == FieldKind::Bool)
        *static_cast<bool*>(spawned->address(fire)) = false;
    if (PhysicalObject* physical = go.GetComponent<PhysicalObject>()) physical->fireSpawned = false;
}

void WaterBehaviour::OnTriggerExit2D(Collider2D& other)
{
    if (other.isTrigger) return;
    GameObject& go = zone_util::BodyObject(other);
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
    t.Field("waterLevel", &WaterBehaviour::waterLevel);
    t.Field("depthBeforeSubmerged", &WaterBehaviour::depthBeforeSubmerged);
    t.Field("displacementAmount", &WaterBehaviour::displacementAmount);
    t.Field("drag", &WaterBehaviour::drag);
    t.Field("angularDrag", &WaterBehaviour::angularDrag);
    t.Field("splash", &WaterBehaviour::splash);
}

}  // namespace plinthar
