/*
 * Makes the living things known to the type registry, then adds their context menu rows. Living
 * state, animals and creatures register through functions of their own, and the remaining types
 * are listed here. The registered name is a separate string, so renaming a C++ class does not
 * change it.
 */
#include "living/living_types.h"

#include "living/animals.h"
#include "living/clothes.h"
#include "living/creatures.h"
#include "living/dead_eyes.h"
#include "living/hands.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/living_menu.h"
#include "living/pose_state.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "living/timed_removal.h"

namespace plinthar {

void RegisterLivingTypes()
{
    // LivingBehaviour, SkinLayer, SickChance and the sickness and shock enums come from this call,
    // so they are not repeated below.
    RegisterLivingBehaviourTypes();
    Registry::Register<RobotHelper>("RobotHelper");
    Registry::Register<RagdollPart>("RagdollPart");
    Registry::Register<Pose>("Pose");
    Registry::Register<PoseState>("PoseState");
    Registry::Register<AnimatedPart>("AnimatedPart");
    Registry::Register<AndroidData>("AndroidData");
    Registry::Register<EntityData>("EntityData");
    Registry::Register<HumanBehaviour>("HumanBehaviour");
    Registry::Register<TimedRemoval>("TimedRemoval");
    Registry::Register<DeadEyes>("DeadEyes");
    Registry::Register<Thing>("Thing");
    Registry::Register<HandBehaviour>("HandBehaviour");
    // A new ClothType value needs its own pair here to have a name. The spelling "standart" is
    // part of the registered name.
    Registry::RegisterEnum<ClothType>("ClothType", {{"standart", ClothType::standart}, {"fireProof", ClothType::fireProof},
                                                    {"space", ClothType::space}, {"medicalMask", ClothType::medicalMask},
                                                    {"smallExplosiveDefend", ClothType::smallExplosiveDefend}});
    Registry::Register<individualClothData>("individualClothData");
    Registry::Register<ClothBehaviour>("ClothBehaviour");
    Registry::Register<ClothesController>("ClothesController");
    Registry::Register<ClothSet>("ClothSet");
    Registry::Register<MaskBehaviour>("MaskBehaviour");
    Registry::Register<SpaceSuitBehaviour>("SpaceSuitBehaviour");
    Registry::Register<EyeBehaviour>("EyeBehaviour");
    RegisterAnimalTypes();
    RegisterCreatureTypes();
    AddLivingMenuRows();
}

}  // namespace plinthar
