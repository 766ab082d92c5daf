/*
 * Switches three lists of objects on or off for the menu, the sandbox and the campaign. Start
 * makes the persistent objects survive scene loads and then applies the menu state.
 */
#include "core/hud/dont_destroy_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace plinthar {

namespace {

void SetAll(const std::vector<Ref<GameObject>>& list, bool on)
{
    for (const auto& go : list)
        if (go) go->SetActive(on);
}

}  // namespace

void DontDestroyManager::Start()
{
    // Only root objects can be kept across loads; a child stays with its parent.
    for (const auto& go : allDDOL)
        if (go && !go->transform().parent()) DontDestroyOnLoad(go.Get());
    IsMenu();
}

void DontDestroyManager::IsMenu()
{
    // Goes first, so an object that is also in inGameElements ends up off. IsSandbox leaves this
    // list alone, so only IsMenu reactivates it after IsCampaign.
    SetAll(allDDOL, true);
    SetAll(mainMenuElements, true);
    SetAll(inGameElements, false);
}

void DontDestroyManager::IsSandbox()
{
    SetAll(mainMenuElements, false);
    SetAll(inGameElements, true);
}

void DontDestroyManager::IsCampaign() { SetAll(allDDOL, false); }

void DontDestroyManager::Describe(TypeBuilder<DontDestroyManager>& t)
{
    t.Field("allDDOL", &DontDestroyManager::allDDOL);
    t.Field("mainMenuElements", &DontDestroyManager::mainMenuElements);
    t.Field("inGameElements", &DontDestroyManager::inGameElements);
    t.Operation("IsMenu", &DontDestroyManager::IsMenu);
    t.Operation("IsSandbox", &DontDestroyManager::IsSandbox);
    t.Operation("IsCampaign", &DontDestroyManager::IsCampaign);
}

}  // namespace plinthar
