#include "core/world/world_state.h"
#include "core/world/decal_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace plinthar {

std::vector<Ref<GameObject>> DecalController::decals;
std::vector<const GameObject*> DecalController::origins;

void DecalController::Awake()
{
    instance.Publish(this);
    decals.clear();  // marks of an earlier scene are gone with it
    origins.clear();
}

void DecalController::OnDestroy()
{
    instance.Withdraw(this);
}

void DecalController::Add(GameObject* mark, const GameObject* from)
{
    if (!mark) return;
    origins.resize(decals.size(), nullptr);  // entries pushed onto `decals` directly have none
    decals.emplace_back(mark);
    origins.push_back(from);
}

GameObject* DecalController::TakeOldest(const GameObject* from)
{
    DecalController* dc = instance;
    if (!dc || !from || dc->decalLimit <= 0) return nullptr;
    origins.resize(decals.size(), nullptr);
    size_t live = 0, first = decals.size();
    for (size_t i = 0; i < decals.size(); ++i)
        if (decals[i] && !decals[i]->IsDestroying()) {
            if (first == decals.size()) first = i;
            ++live;
        }
    if (int(live) + 1 < dc->decalLimit || first == decals.size() || origins[first] != from) return nullptr;
    GameObject* mark = decals[first].Get();
    decals.erase(decals.begin(), decals.begin() + long(first) + 1);
    origins.erase(origins.begin(), origins.begin() + long(first) + 1);
    return mark;
}

// Runs late in the frame, so a mark added by any frame step is counted in that same frame.
void DecalController::Trim()
{
    origins.resize(decals.size(), nullptr);
    size_t kept = 0;
    for (size_t i = 0; i < decals.size(); ++i)
        if (decals[i] && !decals[i]->IsDestroying()) {
            decals[kept] = decals[i];
            origins[kept++] = origins[i];
        }
    decals.resize(kept);
    origins.resize(kept);
    // At the limit the oldest marks go one for each new one, so the newest `decalLimit - 1`
    // stay and no frame clears dozens at once (a frame that adds many still trims them all).
    if (decalLimit <= 0 || int(decals.size()) < decalLimit) return;
    const size_t over = decals.size() - size_t(decalLimit - 1);
    for (size_t i = 0; i < over; ++i) Destroy(decals[i].Get());
    decals.erase(decals.begin(), decals.begin() + long(over));
    origins.erase(origins.begin(), origins.begin() + long(over));
}

void DecalController::Describe(TypeBuilder<DecalController>& t)
{
    t.Field("decalLimit", &DecalController::decalLimit);
}

}  // namespace plinthar
