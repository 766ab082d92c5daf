/*
 * Lets living bodies query and notify other subsystems, looking the other side up afresh on each
 * call. Destruction and electricity components are reached through their type descriptions instead
 * of their classes, so those two helpers depend on registered field names and kinds.
 */
#include "living/living_util.h"

#include "core/world/context_menu_hooks.h"
#include "core/world/decal_controller.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "core/world/world_controller.h"
#include "living/clothes.h"
#include "living/human_behaviour.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"

namespace plinthar::living_util {

namespace {
// Accepts a null component, so callers can pass the result of a failed lookup straight in.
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
    // The kind is checked before refGet, so a field of the same name that holds something else
    // gives nullptr.
    if (!f || f->codec->kind != FieldKind::ObjectRef) return nullptr;
    return dynamic_cast<const GameObject*>(f->codec->refGet(f->address(breakable)));
}

bool IsCampaign()
{
    return WorldController::Instance && WorldController::Instance->gameType == GameType::Campaign;
}

// Clothes, missions and the controller come with their own subsystems;
// until a scene carries them, living things behave as in a plain sandbox.
bool WearsMedicalMask(const GameObject& part) { return clothes::Wears(part, ClothType::medicalMask); }
bool WearsAnything(const GameObject& part)
{
    // Looks only at the clothes controller on this very object, not at other parts of the body.
    auto* controller = part.GetComponent<ClothesController>();
    return controller && controller->wearedCloth;
}
void ReportChickenSick() { ReportMission(MissionEvent::Value, "Chicken sick"); }
void ReportHeal() { ReportMission(MissionEvent::Value, "Heal"); }

void StopControlOf(const LivingBehaviour* living)
{
    ControlHost* control = ControlHost::Instance;
    if (!control || !living) return;
    const HumanBehaviour* person = control->humanBehaviour.Get();
    // A person matches through its main living part or through a part on the person's own object.
    // Any other part leaves the person's control running.
    const bool steersPerson = person && (person->livingBehaviour.Get() == living || &person->gameObject() == &living->gameObject());
    if (steersPerson) control->StopHumanControl();
    else if (control->livingBehaviour.Get() == living) control->StopAnimalControl();
}

void SetShockType(GameObject& spark, int shockType)
{
    for (Component* c : spark.GetComponentsInChildren<Component>(true)) {
        const FieldInfo* f = FindField(c, "ElectricityTrigger.shockType"_field);
        // Components without the field are passed over. The number is the ShockType value, so Big
        // is written as 2.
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
