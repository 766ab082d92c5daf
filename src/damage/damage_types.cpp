/*
 * Enters this folder's component types and two enums in the Registry under fixed text names. Those
 * names are what data and by-name lookups use, so changing a string breaks its users even though
 * the code still compiles.
 */
#include "damage/damage_types.h"

#include "damage/death_zone.h"
#include "damage/destruction_behaviour.h"
#include "damage/electricity_trigger.h"
#include "damage/explosion_light.h"
#include "damage/fire.h"
#include "damage/gravitation_trigger.h"
#include "damage/water_behaviour.h"

namespace plinthar {

void RegisterDamageTypes()
{
    Registry::Register<WaterBehaviour>("WaterBehaviour");
    Registry::Register<GravitationTrigger>("GravitationTrigger");
    Registry::Register<DeathZone>("DeathZone");
    Registry::Register<ElectricityTrigger>("ElectricityTrigger");
    Registry::Register<ExplosionLight>("ExplosionLight");

    // Maps each enumerator to its text. A new way of breaking needs an entry here as well as a
    // case in DestructionBehaviour::Destroy.
    Registry::RegisterEnum<DestroyType>("DestroyType",
        {{"Destroy", DestroyType::Destroy}, {"NewObject", DestroyType::NewObject}, {"ChangeTexture", DestroyType::ChangeTexture},
         {"TextureAndNewObject", DestroyType::TextureAndNewObject}, {"Nothing", DestroyType::Nothing}});
    Registry::Register<DestructionBehaviour>("DestructionBehaviour");
    Registry::Register<SizeByParent>("SizeByParent");

    // A separate enum from DestroyType: it adds Activate, and its do-nothing value is called None
    // where the other says Nothing.
    Registry::RegisterEnum<FireDestroyType>("FireDestroyType",
        {{"Destroy", FireDestroyType::Destroy}, {"NewObject", FireDestroyType::NewObject}, {"ChangeTexture", FireDestroyType::ChangeTexture},
         {"TextureAndNewObject", FireDestroyType::TextureAndNewObject}, {"Activate", FireDestroyType::Activate}, {"None", FireDestroyType::None}});
    Registry::Register<FireDamage>("FireDamage");
    Registry::Register<FireBehaviour>("FireBehaviour");
    Registry::Register<FireTrigger>("FireTrigger");
    Registry::Register<ExtinguisherTrigger>("ExtinguisherTrigger");
    Registry::Register<BurnCheck>("BurnCheck");
}

}  // namespace plinthar
