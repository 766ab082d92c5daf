/*
 * Checks the scene's bodies at intervals of game time and destroys the root item of those below
 * the depth. RemoveFallen gathers the roots first and destroys them in a second pass.
 */
#include "core/world/kill_depth.h"

#include <vector>

#include "core/world/game_hooks.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

int KillDepth::RemoveFallen()
{
    std::vector<GameObject*> fallen;
    for (Rigidbody2D* body : FindObjectsOfType<Rigidbody2D>()) {
        GameObject& go = body->gameObject();
        if (go.IsTemplate() || go.IsDestroying() || body->bodyType == RigidbodyType2D::Static) continue;
        if (go.transform().position().y >= depth) continue;
        // The whole item goes, not just the part that fell.
        GameObject* root = &go.transform().root().gameObject();
        // Several bodies of one item can be below together; listing their root once makes the
        // result count items, not bodies.
        bool seen = false;
        for (GameObject* f : fallen) seen = seen || f == root;
        if (!seen && !root->IsDestroying()) fallen.push_back(root);
    }
    for (GameObject* root : fallen) {
        // Roots are compared because the dragged object may be a child of the fallen item; the
        // drag ends before its item is destroyed.
        if (DragHost* drag = DragHost::dragTool; drag && drag->isDrag && drag->draggedObject &&
                                                 &drag->draggedObject->transform().root() == &root->transform())
            drag->EndDrag();
        Destroy(root);
    }
    return int(fallen.size());
}

void KillDepth::FixedUpdate()
{
    sinceCheck_ += Time::fixedDeltaTime();
    if (sinceCheck_ < checkSeconds) return;
    // Drops any excess: with steps of 0.02 and a limit of 0.25, the check comes at 0.26 and
    // counting restarts from 0.
    sinceCheck_ = 0;
    RemoveFallen();
}

void KillDepth::Describe(TypeBuilder<KillDepth>& t)
{
    t.Field("depth", &KillDepth::depth);
    t.Field("checkSeconds", &KillDepth::checkSeconds);
}

}  // namespace plinthar
