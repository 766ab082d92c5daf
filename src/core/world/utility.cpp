/*
 * Starts fires and runs two delayed switches that check their target after the wait, when it may
 * be gone.
 */
#include "core/world/utility.h"

#include "core/world/game_hooks.h"
#include "core/world/global_vars.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"

namespace plinthar {

Routine Utility::HealPart(Ref<Component> part, float time)
{
    co_await WaitForSeconds(time);
    if (Component* c = part.Get()) c->SetEnabled(true);
}

GameObject* Utility::CreateFire(Transform& target)
{
    GlobalVars* vars = GlobalVars::Instance;
    if (!vars || !vars->firePrefab) return nullptr;
    // This position is only the start; the target reference written below by field name lets the
    // fire follow, and is skipped if that field is missing.
    GameObject* fire = Instantiate(vars->firePrefab.Get(), target.position(), 0);
    // The flame follows its target: FireBehaviour.target.
    if (Component* behaviour = fire->GetComponent("FireBehaviour"_type); behaviour && behaviour->type())
        if (const FieldInfo* f = behaviour->type()->FindField("FireBehaviour.target"_field); f && f->codec->refSet)
            f->codec->refSet(f->address(behaviour), &target);
    return fire;
}

Routine Utility::EnableCamera(float time)
{
    // Real time, so a stopped game clock does not hold the camera back.
    co_await WaitForSecondsRealtime(time);
    if (CameraHost::instance) CameraHost::instance->SetMovementEnabled(true);
}

}  // namespace plinthar
