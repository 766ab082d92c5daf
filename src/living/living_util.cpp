#include "living/living_util.h"

#include "core/world_controller.h"
#include "platform/core/engine.h"

namespace plinthar::living_util {

namespace {
const FieldInfo* FindField(Component* c, std::string_view field)
{
    if (!c || !c->type()) return nullptr;
    return c->type()->FindField(field);
}
}  // namespace

bool IsCampaign()
{
    return WorldController::Instance && WorldController::Instance->gameType == GameType::Campaign;
}

// Decals, clothes, missions and the controller come with their own subsystems;
// until a scene carries them, living things behave as in a plain sandbox.
void AddDecal(GameObject*) {}
const GameObject* DestructionBloodVfx(const GameObject&) { return nullptr; }
bool WearsMedicalMask(const GameObject&) { return false; }
bool WearsAnything(const GameObject&) { return false; }
void ReportChickenSick() {}
void ReportHeal() {}
void StopControlOf(const LivingBehaviour*) {}

void SetShockType(GameObject& spark, int shockType)
{
    for (Component* c : spark.GetComponentsInChildren<Component>(true)) {
        const FieldInfo* f = FindField(c, "shockType");
        if (!f || f->codec->kind != FieldKind::Enum) continue;
        f->codec->setInt(f->address(c), shockType);
    }
}

Component* PhysicalObjectOf(const GameObject& go) { return go.GetComponent("PhysicalObject"); }

bool GetFloatField(Component* c, std::string_view field, float& out)
{
    const FieldInfo* f = FindField(c, field);
    if (!f || f->codec->kind != FieldKind::Float) return false;
    out = *static_cast<float*>(f->address(c));
    return true;
}

bool SetBoolField(Component* c, std::string_view field, bool value)
{
    const FieldInfo* f = FindField(c, field);
    if (!f || f->codec->kind != FieldKind::Bool) return false;
    *static_cast<bool*>(f->address(c)) = value;
    return true;
}

Transform* GetTransformField(Component* c, std::string_view field)
{
    const FieldInfo* f = FindField(c, field);
    if (!f || f->codec->kind != FieldKind::ComponentRef) return nullptr;
    return dynamic_cast<Transform*>(f->codec->refGet(f->address(c)));
}

}  // namespace plinthar::living_util
