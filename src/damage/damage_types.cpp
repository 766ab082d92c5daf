#include "damage/damage_types.h"

#include "damage/death_zone.h"
#include "damage/electricity_trigger.h"
#include "damage/gravitation_trigger.h"
#include "damage/water_behaviour.h"

namespace plinthar {

void RegisterDamageTypes()
{
    Registry::Register<WaterBehaviour>("WaterBehaviour");
    Registry::Register<GravitationTrigger>("GravitationTrigger");
    Registry::Register<DeathZone>("DeathZone");
    Registry::Register<ElectricityTrigger>("ElectricityTrigger");
}

}  // namespace plinthar
