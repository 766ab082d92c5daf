/*
 * Passes a press on to onUse, and offers as a named operation a toggle that flips each listed
 * object from its own state and skips empty entries.
 */
#include "frontend/world_button.h"

#include "platform/core/engine.h"

namespace plinthar {

void WorldButton::OnMouseDown() { onUse.Invoke(); }

void WorldButton::ChangeActiveSelf()
{
    for (const Ref<GameObject>& r : openMassive)
        if (GameObject* go = r.Get()) go->SetActive(!go->activeSelf());
}

void WorldButton::Describe(TypeBuilder<WorldButton>& t)
{
    t.Field("openMassive", &WorldButton::openMassive);
    t.Field("onUse", &WorldButton::onUse);
    t.Operation("ChangeActiveSelf", &WorldButton::ChangeActiveSelf);
}

}  // namespace plinthar
