#include "living/living_util.h"

#include "core/world/decal_controller.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "core/world/world_controller.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"

namespace plinthar::living_util {

namespace {
const FieldInfo* FindField(Component* c, std::string_view field)
{
    if (!c || !c->type()) return nullptr;
    return c->type()->FindField(field);
}
}  // namespace

const GameObject* DestructionBloodVfx(const GameObject& go)
{
    Component* breakable = go.GetComponent("DestructionBehaviour"_type);
    const FieldInfo* f = FindField(breakable, "DestructionBehaviour.bloodVfx"_field);
    if (!f || f->codec->kind != FieldKind::ObjectRef) return nullptr;
    return dynamic_cast<const GameObject*>(f->codec->refGet(f->address(breakable)));
}

bool IsCampaign()
{
    return WorldController::Instance && WorldController::Instance->gameType == GameType::Campaign;
}

// Clothes, missions and the controller come with their own subsystems;
// until a scene carries them, living things behave as in a plain sandbox.
bool WearsMedicalMask(const GameObject&) { return false; }
bool WearsAnything(const GameObject&) { return false; }
void ReportChickenSick() { ReportMission(MissionEvent::Value, "Chicken sick"); }
void ReportHeal() { ReportMission(MissionEvent::Value, "Heal"); }
void StopControlOf(const LivingBehaviour*) {}

void SetShockType(GameObject& spark, int shockType)
{
    for (Component* c : spark.GetComponentsInChildren<Component>(true)) {
        const FieldInfo* f = FindField(c, "ElectricityTrigger.shockType"_field);
        if (!f || f->codec->kind != FieldKind::Enum) continue;
        f->codec->setInt(f->address(c), shockType);
    }
}

void AddDecal(GameObject* mark)
{
    if (DecalController::robotLimit) DecalController::Add(mark);
}

PhysicalObject* PhysicalObjectOf(const GameObject& go) { return go.GetComponent<PhysicalObject>(); }

}  // namespace plinthar::living_util
