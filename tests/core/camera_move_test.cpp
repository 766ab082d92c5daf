// Panning and following: the grabbed world point stays under the pointer, the
// camera never leaves its border rectangle, presses that begin on UI never pan.
#include "support/tool_scene.h"

namespace plinthar::test {

namespace {
constexpr Vector2 kCentre{640, 360};
constexpr float kPixelsPerUnit = 72;  // 720 pixels show 10 units at size 5
}  // namespace

using CameraPan = ToolScene;

TEST_F(CameraPan, TheGrabbedPointStaysUnderThePointer)
{
    PressScreen(kCentre);
    MoveScreen(kCentre + Vector2{2, 1} * kPixelsPerUnit);
    EXPECT_NEAR(CameraAt().x, -2, 1e-3);
    EXPECT_NEAR(CameraAt().y, -1, 1e-3);
    EXPECT_NEAR(cameraObject->transform().position().z, -10, 1e-6);
    // Holding still does not drift: the world point under the pointer is the one grabbed.
    world.Frames(5);
    EXPECT_NEAR(CameraAt().x, -2, 1e-3);
    Vector2 under = WorldOf(Input::mousePosition());
    EXPECT_NEAR(under.x, 0, 1e-3);
    EXPECT_NEAR(under.y, 0, 1e-3);
    MoveScreen(kCentre + Vector2{3, 1} * kPixelsPerUnit);
    EXPECT_NEAR(CameraAt().x, -3, 1e-3);
    Release();
    MoveScreen(kCentre);
    EXPECT_NEAR(CameraAt().x, -3, 1e-3);  // no pan without the button
}

TEST_F(CameraPan, BordersClampAndThePanSlidesAlongThem)
{
    move->xBorderMinus = 1;
    move->xBorderPlus = 1;
    move->yBorderMinus = 3;
    move->yBorderPlus = 3;
    PressScreen(kCentre);
    MoveScreen(kCentre + Vector2{-4, -2} * kPixelsPerUnit);  // wants the camera at (4, 2)
    EXPECT_NEAR(CameraAt().x, 1, 1e-3);
    EXPECT_NEAR(CameraAt().y, 2, 1e-3);
    MoveScreen(kCentre + Vector2{-6, -3} * kPixelsPerUnit);
    EXPECT_NEAR(CameraAt().x, 1, 1e-3);
    EXPECT_NEAR(CameraAt().y, 3, 1e-3);
    for (int i = 0; i < 10; ++i) MoveScreen(kCentre + Vector2{float(i), float(i)} * kPixelsPerUnit * 3);
    EXPECT_GE(CameraAt().x, -1 - 1e-4);
    EXPECT_LE(CameraAt().x, 1 + 1e-4);
    EXPECT_GE(CameraAt().y, -3 - 1e-4);
    EXPECT_LE(CameraAt().y, 3 + 1e-4);
}

TEST_F(CameraPan, APressThatBeganOnUiNeverPansEvenAfterLeavingIt)
{
    PressScreen(kButtonCentre);
    EXPECT_EQ(uiProbe->resultCount, 1);
    EXPECT_TRUE(uiProbe->holding);
    MoveScreen(kCentre);
    MoveScreen(kCentre + Vector2{200, 100}, 3);
    EXPECT_EQ(uiProbe->resultCount, 0);
    EXPECT_TRUE(uiProbe->holding);
    EXPECT_NEAR(CameraAt().x, 0, 1e-6);
    EXPECT_NEAR(CameraAt().y, 0, 1e-6);
    Release();
    EXPECT_FALSE(uiProbe->holding);
    // The next press on empty space pans again.
    PressScreen(kCentre);
    MoveScreen(kCentre + Vector2{kPixelsPerUnit, 0});
    EXPECT_NEAR(CameraAt().x, -1, 1e-3);
}

TEST_F(CameraPan, SwitchingMovementBackOnNeverJumps)
{
    PressScreen(kCentre);
    MoveScreen(kCentre + Vector2{kPixelsPerUnit, 0});
    ASSERT_NEAR(CameraAt().x, -1, 1e-3);
    move->SetEnabled(false);
    MoveScreen(kCentre + Vector2{4 * kPixelsPerUnit, 0}, 2);
    EXPECT_NEAR(CameraAt().x, -1, 1e-3);
    move->SetEnabled(true);
    world.Frames(2);
    EXPECT_NEAR(CameraAt().x, -1, 1e-3);
    // Still held: the pan goes on from where movement came back.
    MoveScreen(kCentre + Vector2{5 * kPixelsPerUnit, 0});
    EXPECT_NEAR(CameraAt().x, -2, 1e-3);
}

TEST_F(CameraPan, BlockedAndFullyDisabledStopThePan)
{
    move->fullyDisabled = true;
    PressScreen(kCentre);
    MoveScreen(kCentre + Vector2{kPixelsPerUnit, 0});
    EXPECT_NEAR(CameraAt().x, 0, 1e-6);
    Release();
    move->fullyDisabled = false;
    // Nothing of the UI under the pointer, so the probe clears the block each frame;
    // a block set between probes still stops that frame's pan.
    PressScreen(kCentre);
    uiProbe->Probe();
    CameraMove::blocked = true;
    move->Update();
    EXPECT_NEAR(CameraAt().x, 0, 1e-6);
}

TEST_F(CameraPan, FollowingTracksTheTargetWithinTheBordersAndStopsPanning)
{
    move->xBorderPlus = 4;
    GameObject* item = Box("Crate", {6, 2}, {1, 1}, 0);
    follow->target = &item->transform();
    world.Frames(1);
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_NEAR(CameraAt().x, 4, 1e-4);
    EXPECT_NEAR(CameraAt().y, 2, 1e-4);
    EXPECT_NEAR(cameraObject->transform().position().z, -10, 1e-6);
    PressScreen(kCentre);
    MoveScreen(kCentre + Vector2{2 * kPixelsPerUnit, 0});
    EXPECT_NEAR(CameraAt().x, 4, 1e-4);
    Release();
    // Switched off, the follow lets the pan come back.
    follow->SetEnabled(false);
    EXPECT_FALSE(follow->isFollowing);
    PressScreen(kCentre);
    MoveScreen(kCentre + Vector2{kPixelsPerUnit, 0});
    EXPECT_NEAR(CameraAt().x, 3, 1e-3);
    Release();
    follow->SetEnabled(true);
    Destroy(item);
    world.Frames(2);
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_FALSE(move->isFollowing);
}

}  // namespace plinthar::test
