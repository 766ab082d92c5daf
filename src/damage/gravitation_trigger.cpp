/*
 * Switches a body to weightlessness when one of its solid colliders enters the area and back to
 * normal when one leaves. Entering overwrites gravity and drag, then works inward through ever
 * narrower checks: a physical object, a living part, a head, a head without a space suit. Leaving
 * copies the start values held by PhysicalObject back to the body. The class keeps no record of
 * who is inside.
 */
#include "damage/gravitation_trigger.h"

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "damage/water_behaviour.h"
#include "damage/zone_util.h"
#include "living/animals.h"
#include "living/living_behaviour.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

void GravitationTrigger::OnTriggerEnter2D(Collider2D& other)
{
    if (other.isTrigger) return;
    GameObject& go = zone_util::BodyObject(other);
    if (Rigidbody2D* body = go.GetComponent<Rigidbody2D>()) {
        body->SetGravityScale(0);
        body->SetDrag(1);
        body->SetAngularDrag(1);
    }
    // Comes before the PhysicalObject check, so a pig is reported even when the object has none.
    if (go.GetComponentInParent<PigBehaviour>()) ReportMission(MissionEvent::Value, "Pig in space");
    if (!go.GetComponent<PhysicalObject>()) return;
    LivingBehaviour* living = go.GetComponent<LivingBehaviour>();
    if (!living || !living->head) return;
    const zone_util::Worn worn = zone_util::WornCloth(go);
    if (worn == zone_util::Worn::SpaceCloth) return;  // the suit keeps the air in
    living->SetOxygenSpeed(kOxygenLost, kOxygenRegained);
    living->Drow(true);
    if (worn == zone_util::Worn::OtherCloth) Log::Info("oxygen lost");
}

void GravitationTrigger::OnTriggerExit2D(Collider2D& other)
{
    if (other.isTrigger) return;
    GameObject& go = zone_util::BodyObject(other);
    if (go.IsDestroying()) return;
    Rigidbody2D* body = go.GetComponent<Rigidbody2D>();
    PhysicalObject* physical = go.GetComponent<PhysicalObject>();
    if (!body || !physical) return;
    body->SetGravityScale(physical->startGravity);
    body->SetDrag(physical->startDrag);
    body->SetAngularDrag(physical->startAngularDrag);
    LivingBehaviour* living = go.GetComponent<LivingBehaviour>();
    if (!living) return;
    body->SetDrag(0);  // the ragdoll's own drag takes over
    body->SetAngularDrag(0);
    if (!living->head || zone_util::WornCloth(go) == zone_util::Worn::SpaceCloth) return;
    // Puts the water's rates back, 3 lost per second instead of 15, so the airless rate does not
    // stay with the head after it leaves.
    living->SetOxygenSpeed(WaterBehaviour::kOxygenLost, WaterBehaviour::kOxygenRegained);
    living->Drow(false);
}

}  // namespace plinthar
