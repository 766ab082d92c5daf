// ToolsYard: a plain ground world with the game camera and the drag tool, for
// trying the hands-on tools out and for the scenario scripts that drag, throw,
// carry, pan and zoom. Its HUD has the grid toggle and the two activate buttons.
#include "core/camera/camera_move.h"
#include "core/camera/camera_zoom.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"
#include "tools/drag_tool.h"
#include "tools/probes/graphic_raycaster_manager.h"
#include "tools/probes/raycast_controller.h"
#include "tools/tools_types.h"

namespace plinthar {

namespace {

// Creates the whole scene in code: camera, floor, posts, the tools object and last the HUD. The
// HUD comes after the drag tool because its button listeners hold a reference to that tool.
void BuildYard()
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 3, -10});
    auto* camera = cam->AddComponent<Camera>();
    // Half the height of the view in world units: with the camera at y = 3 the view first spans y
    // = -2 to 8, so two units of floor show below the ground line.
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Bytes(150, 196, 226);
    cam->AddComponent<FollowCamera>();
    auto* move = cam->AddComponent<CameraMove>();
    move->xBorderMinus = move->xBorderPlus = 20;
    move->yBorderMinus = -3;   // never below y = 3: the floor stays in the lower part of the view
    move->yBorderPlus = 15;
    auto* zoom = cam->AddComponent<CameraZoom>();
    zoom->minOrtho = 2;
    zoom->maxOrtho = 12;

    GameObject* floor = GameObject::Create("Floor");
    floor->tag = "Ground";
    floor->transform().SetPosition({0, -10});   // its top is y = 0
    floor->transform().SetLocalScale({60, 20, 1});
    floor->AddComponent<BoxCollider2D>();
    auto* sr = floor->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>("Sprites/Test/Square");
    sr->color = Color::Bytes(104, 150, 78);
    // Lower orders are drawn first, so the floor at -10 stays behind the posts at -9.
    sr->sortingOrder = -10;
    // Posts every two units show how far things move.
    for (int x = -20; x <= 20; x += 2) {
        GameObject* post = GameObject::Create("Post " + std::to_string(x));
        // With a height of 0.3 centred at -0.15 a post reaches just up to y = 0, flush with the
        // floor's top. It has no collider, so dragged items do not catch on it.
        post->transform().SetPosition({float(x), -0.15f});
        post->transform().SetLocalScale({0.05f, 0.3f, 1});
        auto* p = post->AddComponent<SpriteRenderer>();
        p->sprite = Resources::Load<Sprite>("Sprites/Test/Square");
        p->color = x == 0 ? Color::Bytes(240, 240, 240) : Color::Bytes(60, 90, 50);
        p->sortingOrder = -9;
    }

    GameObject* tools = GameObject::Create("Tools");
    tools->AddComponent<GraphicRaycasterManager>();
    tools->AddComponent<RaycastController>();
    auto* drag = tools->AddComponent<DragTool>();

    GameObject* hud = UiFactory::Canvas("HUD");
    GameObject* grid = UiFactory::Button(hud, "Grid", "Grid", {1, 1}, {-140, -20}, {120, 56});
    if (Transform* label = grid->transform().Find("Label"))
        if (auto* t = label->gameObject().GetComponent<Text>()) t->SetKey("Grid");
    // The listeners outlive this function, so they capture Refs and test them on each click
    // instead of holding bare pointers to objects that may be gone.
    Ref<DragTool> d(drag);
    Ref<GameObject> gridObject(grid);
    grid->GetComponent<Button>()->onClick.AddListener([d, gridObject] {
        if (!d) return;
        d->grid = !d->grid;
        if (Transform* label = gridObject ? gridObject->transform().Find("Label") : nullptr)
            if (auto* t = label->gameObject().GetComponent<Text>()) t->SetKey(d->grid ? "Grid: on" : "Grid");
    });
    // The pair mirrors itself: the left button sits at 20 from the left edge, the right one at
    // -160 from the right edge, which is its width of 140 plus the same margin of 20.
    for (int i = 0; i < 2; ++i) {
        GameObject* b = UiFactory::Button(hud, i == 0 ? "Activate Left" : "Activate Right", "On/Off",
                                          {i == 0 ? 0.f : 1.f, 0}, {i == 0 ? 20.f : -160.f, 20}, {140, 64});
        if (Transform* label = b->transform().Find("Label"))
            if (auto* t = label->gameObject().GetComponent<Text>()) t->SetKey("On/Off");
        b->GetComponent<Button>()->onClick.AddListener([d] {
            if (d) d->ActivateDragged();
        });
        // The drag tool gets both buttons in its list; they start hidden, and nothing in this
        // builder shows them again.
        drag->activateButton.emplace_back(b->GetComponent<Button>());
        b->SetActive(false);
    }
}

}  // namespace

void RegisterToolsScenes()
{
    // Passes the function without calling it, so registering creates no objects.
    SceneManager::RegisterBuilder("ToolsYard", BuildYard);
}

}  // namespace plinthar
