// Presses of the primary pointer on colliders: the components of the collider's
// object (and of its body's object, when that is another) hear OnMouseDown; the
// same objects hear OnMouseUp when the press ends, wherever the pointer is then.
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar {

namespace {

std::vector<Ref<GameObject>> g_pressed;  // objects that heard the current press

template <class F> void Tell(GameObject& go, F&& f)
{
    // Copied first: a hook may add or remove components.
    std::vector<Ref<Component>> list;
    for (const auto& c : go.components()) list.emplace_back(c.get());
    for (const Ref<Component>& c : list)
        if (Component* comp = c.Get(); comp && comp->enabled() && !comp->IsDestroying() && go.activeInHierarchy()) f(*comp);
}

}  // namespace

void PhysicsSystem::BeginFrame()
{
    if (Input::GetMouseButtonUp(0) && !g_pressed.empty()) {
        std::vector<Ref<GameObject>> pressed;
        pressed.swap(g_pressed);
        for (const Ref<GameObject>& r : pressed)
            if (GameObject* go = r.Get()) Tell(*go, [](Component& c) { c.OnMouseUp(); });
    }
    if (!Input::GetMouseButtonDown(0)) return;
    if (pressCapturedAt && pressCapturedAt(Input::mousePosition())) return;
    Collider2D* found = nullptr;
    for (Collider2D* c : Physics2D::OverlapPointAll(Input::pointerWorldPosition(), Physics2D::DefaultRaycastLayers)) {
        if (!found || (found->isTrigger && !c->isTrigger)) found = c;
        if (!found->isTrigger) break;
    }
    if (!found) return;
    g_pressed.clear();
    g_pressed.emplace_back(&found->gameObject());
    if (Rigidbody2D* body = found->attachedRigidbody(); body && &body->gameObject() != &found->gameObject())
        g_pressed.emplace_back(&body->gameObject());
    std::vector<Ref<GameObject>> pressed = g_pressed;
    for (const Ref<GameObject>& r : pressed)
        if (GameObject* go = r.Get()) Tell(*go, [](Component& c) { c.OnMouseDown(); });
}

}  // namespace plinthar
