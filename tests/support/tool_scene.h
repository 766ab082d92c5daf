#pragma once
// A headless game scene for the tools and the camera: the main camera with
// its pan, follow and zoom controls, the pointer probes and the drag tool, a
// canvas whose units are screen pixels with one button in the lower-left
// corner, and helpers to press, move and release the pointer in world units.
#include <gtest/gtest.h>

#include "core/camera/camera_move.h"
#include "core/camera/camera_zoom.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "support/player.h"
#include "support/test_world.h"
#include "tools/drag_tool.h"
#include "tools/probes/graphic_raycaster_manager.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar::test {

class ToolScene : public ::testing::Test {
protected:
    static constexpr Vector2 kScreen{1280, 720};
    static constexpr Vector2 kButtonCentre{100, 50};   // screen pixels; the button is 200 x 100

    ToolScene()
    {
        Time::SetTimeScale(1);
        DragTool::canDrag = true;
        CameraMove::blocked = false;
        CameraZoom::zooming = false;
        Canvas::SetScreenSize(kScreen);
        Canvas::SetUiScale(1);

        cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5;
        follow = cameraObject->AddComponent<FollowCamera>();
        move = cameraObject->AddComponent<CameraMove>();
        zoom = cameraObject->AddComponent<CameraZoom>();

        GameObject* managers = GameObject::Create("Managers");
        uiProbe = managers->AddComponent<GraphicRaycasterManager>();
        managers->AddComponent<RaycastController>();
        drag = managers->AddComponent<DragTool>();

        canvasObject = GameObject::Create("Canvas");
        EnsureRect(*canvasObject);
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->referenceWidth = canvas->referenceHeight = 0;
        button = Widget("Button", {0, 0}, {200, 100});
        button->AddComponent<Button>();
        world.Frames(1);
    }
    ~ToolScene() override
    {
        Time::SetTimeScale(1);
        Canvas::SetScreenSize({0, 0});
    }

    /// A UI box whose lower-left corner is at `pos` (screen pixels).
    GameObject* Widget(const std::string& name, Vector2 pos, Vector2 size, bool image = true)
    {
        return UiBox(*canvasObject, name, pos, size, image);
    }

    /// A box body: dynamic, or static when `mass` is 0.
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, float mass = 1) { return BodyBox(name, pos, size, mass); }

    /// A placed item: a box body that carries the sandbox core's item component
    /// (nullptr when that component is not part of the build).
    GameObject* Item(const std::string& name, Vector2 pos, Vector2 size = {1, 1}, Transform* parent = nullptr)
    {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(pos);
        go->AddComponent<BoxCollider2D>()->size = size;
        go->AddComponent<Rigidbody2D>();
        if (!go->AddComponent("PhysicalObject")) return nullptr;
        return go;
    }

    Vector2 ScreenOf(Vector2 worldPoint) const { return Input::WorldToScreen(worldPoint); }
    Vector2 WorldOf(Vector2 screenPoint) const { return Input::ScreenToWorld(screenPoint); }
    Vector2 CameraAt() const { return cameraObject->transform().position(); }

    void Press(Vector2 at) { PressAt(world, at); }
    void MoveTo(Vector2 at, int frames = 1) { test::MoveTo(world, at, frames); }
    void Release() { test::Release(world); }
    void Tap(Vector2 at) { test::Tap(world, at); }
    void PressScreen(Vector2 px) { test::PressScreen(world, px); }
    void MoveScreen(Vector2 px, int frames = 1) { test::MoveScreen(world, px, frames); }

    TestWorld world;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
    CameraMove* move = nullptr;
    CameraZoom* zoom = nullptr;
    GraphicRaycasterManager* uiProbe = nullptr;
    DragTool* drag = nullptr;
    GameObject* canvasObject = nullptr;
    GameObject* button = nullptr;
};

}  // namespace plinthar::test
