#pragma once
// Small builders for physics tests: boxes, circles and a ground slab made in code.
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "support/test_world.h"

namespace plinthar::test {

/// A box object at `pos`; with a body of `type` unless `withBody` is false (a static collider).
inline GameObject* MakeBox(Vector2 pos, Vector2 size = {1, 1}, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                           bool withBody = true, const std::string& name = "Box")
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    if (withBody) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        rb->ApplySettings();
    }
    go->AddComponent<BoxCollider2D>()->size = size;
    return go;
}

inline GameObject* MakeCircle(Vector2 pos, float radius = 0.5f, const std::string& name = "Ball")
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->radius = radius;
    return go;
}

/// A static slab whose top surface is at height `top`.
inline GameObject* MakeGround(float top = 0, float width = 200)
{
    return MakeBox({0, top - 0.5f}, {width, 1}, RigidbodyType2D::Static, false, "Ground");
}

inline Rigidbody2D& Body(GameObject* go) { return *go->GetComponent<Rigidbody2D>(); }

}  // namespace plinthar::test
