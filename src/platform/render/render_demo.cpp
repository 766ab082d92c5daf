// Scenes built in code that show every drawing feature at once: the smoke
// scene of the renderer's scenario test and the demo the game plays off-screen.
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

namespace {

GameObject* SpriteObject(const std::string& name, const std::string& sprite, Vector2 pos, Color tint = Color::white(), int order = 0)
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>(sprite);
    sr->color = tint;
    sr->sortingOrder = order;
    return go;
}

void BuildCamera(Color background)
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 4;
    c->backgroundColor = background;
}

void BuildSmoke()
{
    BuildCamera(Color::Bytes(52, 61, 79));
    // Sorting and tint: three crates overlapping, the middle one in front.
    SpriteObject("Crate Back", "Sprites/Test/Crate", {-5.2f, 1.6f}, Color::white(), 0);
    SpriteObject("Crate Front", "Sprites/Test/Crate", {-4.6f, 1.2f}, Color(1.f, 0.75f, 0.75f), 2);
    GameObject* mirrored = SpriteObject("Crate Mirrored", "Sprites/Test/Crate", {-4.0f, 1.6f}, Color(0.7f, 0.85f, 1.f), 1);
    mirrored->transform().SetLocalScale({-1, 1, 1});
    mirrored->transform().SetRotation(10);

    // Masks: stripes clipped to a disc, and a second stripes patch showing only outside it.
    GameObject* mask = GameObject::Create("Disc Mask");
    mask->transform().SetPosition({-1.2f, 1.4f});
    mask->transform().SetLocalScale({1.6f, 1.6f, 1});
    mask->AddComponent<SpriteMask>()->sprite = Resources::Load<Sprite>("Sprites/Test/Disc");
    GameObject* inside = SpriteObject("Stripes Inside", "Sprites/Test/Stripes", {-1.2f, 1.4f});
    inside->GetComponent<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* outside = SpriteObject("Stripes Outside", "Sprites/Test/Stripes", {1.2f, 1.4f}, Color(0.6f, 1.f, 0.6f));
    outside->GetComponent<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    outside->transform().SetLocalScale({1.4f, 1.4f, 1});
    GameObject* mask2 = GameObject::Create("Disc Mask 2");
    mask2->transform().SetPosition({1.2f, 1.4f});
    mask2->AddComponent<SpriteMask>()->sprite = Resources::Load<Sprite>("Sprites/Test/Disc");

    // A line from orange to blue, thick to thin, with a bend.
    GameObject* line = GameObject::Create("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-6, -2.5f, 0}, {-3.5f, -1.2f, 0}, {-1, -2.8f, 0}, {1.5f, -1.5f, 0}};
    lr->startColor = Color::Bytes(255, 150, 40);
    lr->endColor = Color::Bytes(60, 120, 255);
    lr->startWidth = 0.35f;
    lr->endWidth = 0.1f;
    lr->sortingOrder = 3;

    // Particles: one burst of sparks that falls onto a floor and bounces.
    GameObject* floor = SpriteObject("Floor", "Sprites/Test/Square", {0, -3.6f}, Color::Bytes(90, 96, 110));
    floor->transform().SetLocalScale({14, 0.8f, 1});
    floor->AddComponent<BoxCollider2D>();
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform().SetPosition({4.2f, -0.5f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 60}};
    ps->startSpeed = 4;
    ps->startSpeedRandom = 1.5f;
    ps->shapeAngle = 50;
    ps->startSize = 0.18f;
    ps->startLifetime = 3;
    ps->startColor = Color::Bytes(255, 220, 120);
    ps->gravityModifier = 1;
    ps->colorOverLifetime = true;
    ps->colorOverLifetimeEnd = Color(1, 0.4f, 0.2f, 0.6f);
    ps->collision = true;
    ps->bounce = 0.4f;
    ps->sortingOrder = 5;
    ps->sprite = Resources::Load<Sprite>("Sprites/Effects/Spark");
    ps->Play();

    // A warm point light over the masks.
    GameObject* light = GameObject::Create("Lamp");
    light->transform().SetPosition({4.5f, 2});
    auto* l = light->AddComponent<Light2D>();
    l->color = Color::Bytes(255, 200, 120);
    l->intensity = 0.6f;
    l->pointLightOuterRadius = 2.2f;
    l->pointLightInnerRadius = 0.3f;
}

// The smoke scene with the reference figure standing on the floor, to judge sizes by.
void BuildDemo()
{
    BuildSmoke();
    GameObject* figure = SpriteObject("Reference Figure", "Sprites/Test/ScaleFigure", {2.8f, -3.2f}, Color::white(), 4);
    (void)figure;
}

}  // namespace

void RegisterRenderDemoScenes()
{
    SceneManager::RegisterBuilder("RenderSmoke", BuildSmoke);
    SceneManager::RegisterBuilder("RenderDemo", BuildDemo);
}

}  // namespace plinthar
