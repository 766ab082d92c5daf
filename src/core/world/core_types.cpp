/*
 * Fills the type registry with the core's enumerations and components, each under a text name, so
 * RegisterGameCoreTypes has to run before those names are looked up.
 */
#include "core/world/core_types.h"

#include "core/world/audio_manager.h"
#include "core/world/debris.h"
#include "core/world/decal_controller.h"
#include "core/world/global_vars.h"
#include "core/world/physical_object.h"
#include "core/world/world_controller.h"
#include "platform/core/type_registry.h"

namespace plinthar {

// Every type of the sandbox core, in one list.
void RegisterGameCoreTypes()
{
    // Names and values are paired by hand, so a value added to one of these enums needs its own
    // pair here to be registered.
    Registry::RegisterEnum<WorldType>("WorldType", {
        {"Ground", WorldType::Ground}, {"Space", WorldType::Space}, {"Sea", WorldType::Sea},
        {"MainMenu", WorldType::MainMenu}});
    Registry::RegisterEnum<GameType>("GameType", {
        {"Sandbox", GameType::Sandbox}, {"Campaign", GameType::Campaign}});
    Registry::RegisterEnum<ObjectType>("ObjectType", {
        {"None", ObjectType::None}, {"ChangeValue", ObjectType::ChangeValue},
        {"ChangeForce", ObjectType::ChangeForce}, {"ChangeText", ObjectType::ChangeText},
        {"Comparator", ObjectType::Comparator}, {"GraphicTimer", ObjectType::GraphicTimer},
        {"Reverse", ObjectType::Reverse}, {"NonScalable", ObjectType::NonScalable}});
    // The text is separate from the class name: renaming a class leaves its registered name
    // unchanged until the string is edited too.
    Registry::Register<WorldController>("WorldController");
    Registry::Register<GlobalVars>("GlobalVars");
    Registry::Register<PhysicalObject>("PhysicalObject");
    Registry::Register<AudioManager>("AudioManager");
    Registry::Register<AudioController>("AudioController");
    Registry::Register<DecalController>("DecalController");
    Registry::Register<Debris>("Debris");
}

}  // namespace plinthar
