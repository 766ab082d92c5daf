#pragma once
// Shared set-up for the living-thing tests: a ground, a bare living body with
// the human's marks, and a way to hit it.
#include <string>

#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/player.h"
#include "support/test_world.h"

namespace plinthar::test {

inline GameObject* MakeGround(float top = 0)
{
    GameObject* g = GameObject::Create("Ground");
    g->tag = "Ground";
    g->transform().SetPosition({0, top - 1});
    g->transform().SetLocalScale({80, 2, 1});
    g->AddComponent<BoxCollider2D>();
    return g;
}

/// A floating body with a living state that carries the human's marks and effects.
/// With `active` false the object waits for SetActive(true), so fields can be set before Init.
inline LivingBehaviour& MakeBody(Vector2 at = {0, 5}, const std::string& name = "Body", bool active = true)
{
    GameObject* go = GameObject::Create(name);
    if (!active) go->SetActive(false);
    go->transform().SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<SpriteRenderer>()->sortingOrder = 7;
    auto* l = go->AddComponent<LivingBehaviour>();
    l->blood = Templates::Find("Wound");
    l->bruise = Templates::Find("Bruise");
    l->burn = Templates::Find("BurnMark");
    l->bloodParticle = Templates::Find("BloodSpray");
    l->electricityParticle = Templates::Find("Spark");
    l->chickenpox = Templates::Find("PoxSpot");
    l->sneeze = Templates::Find("Sneeze");
    l->cough = Templates::Find("Cough");
    return *l;
}

/// A contact beginning on `living`'s collider with `other` at relative speed `speed`.
inline void Hit(Component& receiver, GameObject& other, float speed)
{
    Collision2D c;
    c.gameObject = &other;
    c.collider = other.GetComponent<Collider2D>();
    c.transform = &other.transform();
    c.otherCollider = receiver.GetComponent<Collider2D>();
    c.relativeVelocity = {speed, 0};
    receiver.OnCollisionEnter2D(c);
}

}  // namespace plinthar::test
