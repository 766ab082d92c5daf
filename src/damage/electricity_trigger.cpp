/*
 * Passes shockType to the LivingBehaviour on the entering collider's own object, once per entry;
 * its parents and attached body are not searched.
 */
#include "damage/electricity_trigger.h"

#include "platform/physics/collider2d.h"

namespace plinthar {

void ElectricityTrigger::OnTriggerEnter2D(Collider2D& other)
{
    if (LivingBehaviour* living = other.gameObject().GetComponent<LivingBehaviour>()) living->ElectricShock(shockType);
}

void ElectricityTrigger::Describe(TypeBuilder<ElectricityTrigger>& t)
{
    t.Field("shockType", &ElectricityTrigger::shockType);
}

}  // namespace plinthar
