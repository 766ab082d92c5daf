/*
 * Makes the weapon enumerations and component types known to the engine's Registry under text
 * names. RegisterWeaponsTypes first registers each enumeration as a list of name and value pairs,
 * then the component types. It keeps no state of its own and reports nothing back.
 */
#include "devices/weapons/weapons_types.h"

#include "devices/weapons/sharp_behaviour.h"
#include "devices/weapons/weapon_behaviour.h"
#include "platform/core/engine.h"

namespace plinthar {

void RegisterWeaponsTypes()
{
    // The strings are typed by hand and not derived from the enumerators, so a new or renamed
    // enumerator needs its pair changed here too.
    Registry::RegisterEnum<ShotType>("ShotType", {{"Bullet", ShotType::Bullet}, {"Raycast", ShotType::Raycast}});
    Registry::RegisterEnum<WeaponType>("WeaponType", {{"gravity", WeaponType::gravity}, {"impulse", WeaponType::impulse},
                                                      {"activate", WeaponType::activate}, {"syringe", WeaponType::syringe},
                                                      {"firearm", WeaponType::firearm}, {"shotgun", WeaponType::shotgun},
                                                      {"shock", WeaponType::shock}});
    // "Standart" is spelled the same way in the string and in the enumerator; text that names this
    // value has to use that spelling.
    Registry::RegisterEnum<AmmoType>("AmmoType", {{"Standart", AmmoType::Standart}, {"Explosive", AmmoType::Explosive},
                                                  {"Fire", AmmoType::Fire}});
    Registry::RegisterEnum<SharpType>("SharpType", {{"Knife", SharpType::Knife}, {"Syringe", SharpType::Syringe}});
    // "None" is registered like the real kinds, so having no syringe effect can be named as well.
    Registry::RegisterEnum<SyringeType>(
        "SyringeType", {{"None", SyringeType::None}, {"Antibiotic", SyringeType::Antibiotic}, {"Death", SyringeType::Death},
                        {"Blood", SyringeType::Blood}, {"Fireproof", SyringeType::Fireproof},
                        {"Nitroglycerine", SyringeType::Nitroglycerine}, {"RandomSick", SyringeType::RandomSick},
                        {"PhysicDamageProof", SyringeType::PhysicDamageProof}, {"FleshEating", SyringeType::FleshEating},
                        {"Freezer", SyringeType::Freezer}, {"Zombie", SyringeType::Zombie}});
    Registry::Register<WeaponBehaviour>("WeaponBehaviour");
    Registry::Register<BulletBehaviour>("BulletBehaviour");
    Registry::Register<Bullet>("Bullet");
    Registry::Register<TracerLine>("TracerLine");
    Registry::Register<RoundStore>("RoundStore");
    Registry::Register<AmmoBehaviour>("AmmoBehaviour");
    Registry::Register<SharpBehaviour>("SharpBehaviour");
}

}  // namespace plinthar
