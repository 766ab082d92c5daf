/*
 * Removes the whole object of a body as soon as one of its solid colliders enters the area, ending
 * a drag of it first.
 */
#include "damage/death_zone.h"

#include "core/world/game_hooks.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

void DeathZone::Awake()
{
    if (!gameManager) gameManager = GameObject::Find("Game Manager");
}

void DeathZone::OnTriggerEnter2D(Collider2D& other)
{
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || other.isTrigger) return;
    GameObject& go = body->gameObject();
    // Several colliders of one body can enter together; after the first, the object is already
    // being destroyed and is left alone.
    if (go.IsTemplate() || go.IsDestroying()) return;
    if (DragHost* drag = DragHost::dragTool; drag && drag->isDrag && drag->draggedObject == &go) drag->EndDrag();
    Destroy(&go);
}

void DeathZone::Describe(TypeBuilder<DeathZone>& t) { t.Field("gameManager", &DeathZone::gameManager); }

}  // namespace plinthar
