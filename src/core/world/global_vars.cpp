/*
 * Publishes the scene's template record and finds templates in it by name. Awake fills an empty
 * objectBase from the loaded templates, so a lookup made before that finds nothing in such a
 * scene.
 */
#include "core/world/global_vars.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"

namespace plinthar {


void GlobalVars::Awake()
{
    Instance.Publish(this);
    if (objectBase.empty())
        for (GameObject* t : Templates::All()) objectBase.emplace_back(t);
}

void GlobalVars::OnDestroy()
{
    Instance.Withdraw(this);
}

GameObject* GlobalVars::FindItem(std::string_view name) const
{
    // Scans in list order, so the earlier of two templates with the same name wins; references
    // whose object is gone are skipped.
    for (const Ref<GameObject>& t : objectBase)
        if (GameObject* go = t.Get(); go && go->name == name) return go;
    return nullptr;
}

bool GlobalVars::FindItem(std::string_view name, GameObject*& out) const
{
    // Overwrites `out` on a miss as well, so a caller's earlier pointer does not survive a failed
    // lookup.
    out = FindItem(name);
    return out != nullptr;
}

void GlobalVars::Describe(TypeBuilder<GlobalVars>& t)
{
    t.Field("objectBase", &GlobalVars::objectBase);
    t.Field("firePrefab", &GlobalVars::firePrefab);
    t.Field("burnPrefab", &GlobalVars::burnPrefab);
    t.Field("explosiveParticle", &GlobalVars::explosiveParticle);
    t.Field("bombSound", &GlobalVars::bombSound);
    t.Field("pin", &GlobalVars::pin);
    t.Field("fixedCable", &GlobalVars::fixedCable);
    t.Field("signalCable", &GlobalVars::signalCable);
    t.Field("dataCable", &GlobalVars::dataCable);
    t.Field("bloodCable", &GlobalVars::bloodCable);
    t.Field("effectsMixerGroup", &GlobalVars::effectsMixerGroup);
}

}  // namespace plinthar
