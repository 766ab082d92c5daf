// Zooming: the two-finger pinch with its limits and the pause before panning
// comes back, and the mouse wheel about the pointer.
#include "support/tool_scene.h"

namespace plinthar::test {

using CameraZoomTest = ToolScene;

TEST_F(CameraZoomTest, ZoomStepsStopPastTheLimits)
{
    const struct { const char* name; float size; float amount; float after; } kSteps[] = {
        {"zoom in above the lower limit", 3, -1, 2},
        {"a step over the lower limit stops at it", 1.2f, -0.5f, 1},
        {"zoom in once below the lower limit", 0.9f, -0.5f, 0.9f},
        {"zoom out once below the lower limit", 0.9f, 0.5f, 1.4f},
        {"a step over the upper limit stops at it", 19.8f, 0.5f, 20},
        {"zoom out past the upper limit", 20.3f, 0.5f, 20.3f},
        {"zoom in past the upper limit", 20.3f, -0.5f, 19.8f},
        {"a huge step in stops at the lower limit", 1.5f, -10, 1},
        {"a huge step out stops at the upper limit", 6, 30, 20},
    };
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.name);
        camera->orthographicSize = c.size;
        zoom->Zoom(c.amount);
        EXPECT_NEAR(camera->orthographicSize, c.after, 1e-4);
    }
}

TEST_F(CameraZoomTest, APinchZoomsAndPanningResumesAfterTheFingersLift)
{
    Input::InjectTouch(0, TouchPhase::Began, {568, 360});
    Input::InjectTouch(1, TouchPhase::Began, {712, 360});
    world.Frames(1);
    // Spreading the fingers by 14.4 pixels zooms in by 1.44.
    Input::InjectTouch(0, TouchPhase::Moved, {560.8f, 360});
    Input::InjectTouch(1, TouchPhase::Moved, {719.2f, 360});
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 5 - 1.44f, 1e-2);
    EXPECT_TRUE(CameraZoom::zooming);
    EXPECT_FALSE(move->enabled());
    EXPECT_NEAR(CameraAt().x, 0, 1e-6);   // two fingers never pan

    // Pinching back zooms out again.
    Input::InjectTouch(0, TouchPhase::Moved, {568, 360});
    Input::InjectTouch(1, TouchPhase::Moved, {712, 360});
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-2);

    Input::InjectTouch(1, TouchPhase::Ended, {712, 360});
    world.Frames(1);
    world.Step(0.3f);
    EXPECT_TRUE(CameraZoom::zooming);
    EXPECT_FALSE(move->enabled());
    world.Step(0.14f);
    EXPECT_FALSE(CameraZoom::zooming);
    EXPECT_TRUE(move->enabled());
}

TEST_F(CameraZoomTest, TheWheelZoomsAboutThePointerWithinTheSameLimits)
{
    const Vector2 pointer{1000, 600};
    Input::InjectPointerMove(pointer);
    world.Frames(1);
    Vector2 before = WorldOf(pointer);
    Input::InjectWheel({0, 2});  // two notches up: in
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 4, 1e-3);
    Vector2 after = WorldOf(pointer);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_FALSE(CameraZoom::zooming);
    EXPECT_TRUE(move->enabled());

    // One fast spin is one big step: it ends at the limit, never past it.
    zoom->maxOrtho = 8;
    camera->orthographicSize = 6;
    Input::InjectWheel({0, -10});  // would double the size
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 8, 1e-4);
    Input::InjectWheel({0, 40});
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 1, 1e-4);
    zoom->maxOrtho = 20;

    camera->orthographicSize = 0.95f;
    Input::InjectWheel({0, 1});
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 0.95f, 1e-5);
    camera->orthographicSize = 20.5f;
    Input::InjectWheel({0, -1});
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 20.5f, 1e-5);

    // Over UI the wheel belongs to the UI.
    camera->orthographicSize = 5;
    Input::InjectPointerMove(kButtonCentre);
    Input::InjectWheel({0, 1});
    world.Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-5);
}

}  // namespace plinthar::test
