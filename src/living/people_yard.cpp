// PeopleYard: a plain ground with a camera, for trying people out and for the
// scenario scripts that watch them stand, fall, bleed and die. It also offers
// "HeavyCrate", a 120 kg crate to drop on someone.
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

namespace {
void AddHeavyCrateTemplate()
{
    if (Templates::Find("HeavyCrate")) return;
    GameObject* crate = GameObject::Create("HeavyCrate");
    auto* body = crate->AddComponent<Rigidbody2D>();
    body->mass = 120;
    crate->AddComponent<BoxCollider2D>();
    auto* sr = crate->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>("Sprites/Test/Crate");
    sr->sortingOrder = 50;
    Templates::Add(crate);
}

void BuildYard()
{
    AddHeavyCrateTemplate();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 1.6f, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2.6f;
    camera->backgroundColor = Color::Bytes(150, 196, 226);

    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    ground->transform().SetPosition({0, -1});
    ground->transform().SetLocalScale({60, 2, 1});
    ground->AddComponent<BoxCollider2D>();
    auto* sr = ground->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>("Sprites/Test/Square");
    sr->color = Color::Bytes(104, 150, 78);
    sr->sortingOrder = -10;
}
}  // namespace

void RegisterPeopleYardScene()
{
    SceneManager::RegisterBuilder("PeopleYard", BuildYard);
}

}  // namespace plinthar
