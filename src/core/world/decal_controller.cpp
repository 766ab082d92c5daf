#include "core/world/world_state.h"
#include "core/world/decal_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace plinthar {

std::vector<Ref<GameObject>> DecalController::decals;

void DecalController::Awake()
{
    instance.Publish(this);
    decals.clear();  // marks of an earlier scene are gone with it
}

void DecalController::OnDestroy()
{
    instance.Withdraw(this);
}

void DecalController::Add(GameObject* mark)
{
    if (mark) decals.emplace_back(mark);
}

// Runs late in the frame, so a mark added by any frame step is counted in that same frame.
void DecalController::Trim()
{
    decals.erase(std::remove_if(decals.begin(), decals.end(), [](const Ref<GameObject>& d) { return !d || d->IsDestroying(); }),
                 decals.end());
    // A frame that adds more than the limit (an explosion shattering a pile)
    // halves again until the count is under the limit.
    while (decalLimit > 0 && int(decals.size()) >= decalLimit) {
        size_t half = std::max<size_t>(decals.size() / 2, 1);
        for (size_t i = 0; i < half; ++i) Destroy(decals[i].Get());
        decals.erase(decals.begin(), decals.begin() + long(half));
    }
}

void DecalController::Describe(TypeBuilder<DecalController>& t)
{
    t.Field("decalLimit", &DecalController::decalLimit);
}

}  // namespace plinthar
