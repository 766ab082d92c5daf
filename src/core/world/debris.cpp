/*
 * Gathers the bodies below its object in Awake, then gives them one shared velocity and marks them
 * as debris on request.
 */
#include "core/world/debris.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

void Debris::Awake()
{
    // A list that is already filled is kept; the search below covers inactive children but skips
    // this object's own body.
    if (!debris.empty()) return;
    for (Rigidbody2D* rb : gameObject().GetComponentsInChildren<Rigidbody2D>(true))
        if (&rb->gameObject() != &gameObject()) debris.emplace_back(rb);
}

void Debris::SetVelocity(Vector2 v)
{
    for (const Ref<Rigidbody2D>& piece : debris) {
        Rigidbody2D* rb = piece.Get();
        if (!rb) continue;
        rb->SetVelocity(v);
        rb->gameObject().layer = kDebrisLayer;
        rb->gameObject().tag = "Debris";
    }
}

void Debris::Describe(TypeBuilder<Debris>& t) { t.Field("debris", &Debris::debris); }

}  // namespace plinthar
