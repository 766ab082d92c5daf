#pragma once
// A headless world with one constant-pixel canvas on an 800 x 600 screen, so
// canvas units are screen pixels, and helpers that build widgets in it.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/player.h"
#include "support/test_world.h"

namespace plinthar::test {

class UiTest : public ::testing::Test {
protected:
    UiTest()
    {
        Canvas::SetScreenSize({800, 600});
        Canvas::SetUiScale(1);
        ui().readInput = false;  // events come straight from the test
        canvasObject = GameObject::Create("Canvas");
        EnsureRect(*canvasObject);
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->referenceWidth = canvas->referenceHeight = 0;
    }
    ~UiTest() override
    {
        Canvas::SetScreenSize({0, 0});
        Canvas::SetUiScale(1);
    }

    UISystem& ui() { return *UISystem::Current(); }

    /// A box of `size` whose lower-left corner is at `pos` inside `parent` (the canvas by default).
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr, bool image = true)
    {
        return UiBox(parent ? *parent : *canvasObject, name, pos, size, image);
    }

    void Click(Vector2 p, int id = 0)
    {
        ui().PointerDown(id, p);
        ui().PointerUp(id, p);
    }

    void Drag(Vector2 from, Vector2 to, int id = 0, int steps = 10)
    {
        ui().PointerDown(id, from);
        for (int i = 1; i <= steps; ++i) ui().PointerMove(id, from + (to - from) * (float(i) / float(steps)));
        ui().PointerUp(id, to);
    }

    TestWorld world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace plinthar::test
