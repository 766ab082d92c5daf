// The control panel: taking control of a person or an animal, the walk and arm
// sticks, the use buttons that follow what the hands hold, the pinch zoom that
// waits while a stick is held, and control ending when the body is removed.
#include <gtest/gtest.h>

#include "core/camera/camera_move.h"
#include "core/camera/camera_zoom.h"
#include "core/hud/humanoid_controller.h"
#include "living/hands.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/ragdoll_part.h"
#include "platform/render/camera.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "support/hud_scene.h"

namespace plinthar::test {
namespace {

// Drives the controller singleton through a spawned person or pig and reads back its state, the
// camera and which panel objects are shown. The constructor hooks two counters to the start and
// end events, while Person and Hold supply a body and a held stick. A test hands the body to the
// controller, holds a stick or clicks a button, and checks the result. Sticks and touches need
// frames to take effect, whereas stopping or switching control is checked straight after the call.
class ControlTest : public HudScene {
protected:
    // The counters let a test tell one start or end from a repeated one, which isControlling alone
    // cannot show.
    ControlTest()
    {
        controller = HumanoidController::Instance.Get();
        controller->onControlStarted.AddListener([this] { ++started; });
        controller->onControlEnded.AddListener([this] { ++ended; });
    }

    // The step gives the body time in the world before a test takes control of it. The reference
    // points into the spawned object, so it must not be used once that object is destroyed.
    HumanBehaviour& Person(Vector2 at = {0, 1.58f})
    {
        Spawned p = world.Spawn("Human", at);
        world.Step(1);
        return *p->GetComponent<HumanBehaviour>();
    }

    /// Holds a stick `offset` (in stick radii, y up) away from its centre.
    static void Hold(Joystick& stick, Vector2 offset)
    {
        // Half the width or height counts as one radius, so on a rectangle 200 wide an offset of
        // 0.7 puts the pointer 70 to the right of the centre. The stick stays held until the test
        // calls Release.
        const Rect r = stick.GetComponent<RectTransform>()->ScreenRect();
        PointerEventData e;
        e.position = r.center() + Vector2{offset.x * r.width / 2, offset.y * r.height / 2};
        stick.OnPointerDown(e);
    }

    HumanoidController* controller = nullptr;
    int started = 0, ended = 0;
};

TEST_F(ControlTest, ControllingAPersonShowsThePanelAndRemovingThePersonEndsIt)
{
    ASSERT_TRUE(controller);
    EXPECT_FALSE(Shown("HUD/ControlPanel"));
    HumanBehaviour& h = Person();
    controller->SetHumanControl(h, h.armsToControl);
    world.Frames(1);
    EXPECT_TRUE(controller->isControlling);
    EXPECT_TRUE(h.isControlled);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Shown("HUD/ControlPanel"));
    EXPECT_TRUE(Shown("HUD/ControlPanel/GrabFront"));
    EXPECT_FALSE(Shown("HUD/ControlPanel/UseFront")) << "the hand holds nothing";
    Destroy(&h.gameObject());
    world.Frames(2);
    EXPECT_FALSE(controller->isControlling);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shown("HUD/ControlPanel"));
    world.Frames(2);  // nothing steers a removed body
}

TEST_F(ControlTest, FollowKeepsTheCameraOnThePersonUntilPressedAgainOrControlEnds)
{
    HumanBehaviour& h = Person();
    controller->SetHumanControl(h, h.armsToControl);
    CameraMove* move = CameraMove::instance.Get();
    ASSERT_TRUE(move && move->followCamera);
    Click("HUD/ControlPanel/Follow");
    EXPECT_TRUE(controller->isFollowing);
    EXPECT_EQ(move->followCamera->target.Get(), &h.transform());
    EXPECT_TRUE(Shown("HUD/ControlPanel/Follow/FollowBlocker"));
    Click("HUD/ControlPanel/Follow");
    EXPECT_FALSE(controller->isFollowing);
    EXPECT_FALSE(move->followCamera->target);
    // The third press turns following back on, so that StopControl has a follow to end; without it
    // the last checks would pass on state left by the second press.
    Click("HUD/ControlPanel/Follow");
    controller->StopControl();
    EXPECT_FALSE(controller->isFollowing);
    EXPECT_FALSE(move->followCamera->target);
    EXPECT_TRUE(move->canMove);
}

TEST_F(ControlTest, TheUseButtonShowsWhileTheControlledHandHoldsSomething)
{
    HumanBehaviour& h = Person();
    controller->SetHumanControl(h, h.armsToControl);
    auto* hand = dynamic_cast<HandBehaviour*>(h.armsToControl[1]->handBehaviour.Get());
    ASSERT_TRUE(hand);
    // The apple is put at the hand's grab zone and loses its gravity, so it is still within reach
    // when the button is clicked a frame later.
    const Vector3 grip = hand->grabZone->position();
    Spawned apple = world.Spawn("Apple", {grip.x, grip.y});
    apple.Get<Rigidbody2D>().gravityScale = 0;
    world.Frames(1);
    Click("HUD/ControlPanel/GrabFront");
    EXPECT_TRUE(hand->holding());
    EXPECT_TRUE(Shown("HUD/ControlPanel/UseFront"));
    EXPECT_FALSE(Shown("HUD/ControlPanel/UseBack"));
    Destroy(&apple.object());  // the held item goes away: its button goes too
    world.Frames(2);
    EXPECT_FALSE(hand->holding());
    EXPECT_FALSE(Shown("HUD/ControlPanel/UseFront"));
}

TEST_F(ControlTest, TheArmStickTurnsTheArmOnlyWhileBothAxesAreOffCentre)
{
    HumanBehaviour& h = Person();
    controller->SetHumanControl(h, h.armsToControl);
    RagdollPart& arm = *h.armsToControl[1];
    // Equal offsets point the stick at 45 degrees, and the controller is expected to report 135,
    // which is 90 more.
    Hold(*controller->armJoystick, {0.7f, 0.7f});  // forward and up
    world.Step(0.5f);
    EXPECT_TRUE(arm.isControlled);
    EXPECT_NEAR(controller->angle(), 135, 1);
    // The arm is a physics body that need not sit exactly on its target, hence the band of 25
    // degrees. DeltaAngle takes the shortest way round, so full turns do not upset the comparison.
    EXPECT_NEAR(Mathf::DeltaAngle(arm.rb->rotation(), 135), 0, 25);
    controller->armJoystick->Release();
    Hold(*controller->armJoystick, {0.9f, 0});  // one axis only
    world.Frames(2);
    EXPECT_FALSE(arm.isControlled);
}

TEST_F(ControlTest, ThePinchZoomWaitsWhileAStickIsHeld)
{
    HumanBehaviour& h = Person();
    controller->SetHumanControl(h, h.armsToControl);
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    const float size = camera->orthographicSize;
    Hold(*controller->walkJoystick, {0.8f, 0});
    world.Frames(1);
    EXPECT_EQ(controller->usedJoysticks.size(), 1u);
    // The fingers start 144 apart and end 200 apart around the same middle at 640, which is a
    // plain pinch. The exact comparison below demands that no part of it reached the camera.
    Input::InjectTouch(0, TouchPhase::Began, {568, 360});
    Input::InjectTouch(1, TouchPhase::Began, {712, 360});
    world.Frames(1);
    Input::InjectTouch(0, TouchPhase::Moved, {540, 360});
    Input::InjectTouch(1, TouchPhase::Moved, {740, 360});
    world.Frames(1);
    EXPECT_EQ(camera->orthographicSize, size);
    EXPECT_TRUE(h.isWalkingAnimation) << "the held stick walks the person";
    Input::InjectTouch(0, TouchPhase::Ended, {540, 360});
    Input::InjectTouch(1, TouchPhase::Ended, {740, 360});
    controller->walkJoystick->Release();
    world.Frames(2);
    EXPECT_TRUE(controller->usedJoysticks.empty());
    EXPECT_FALSE(h.isWalkingAnimation);
}

TEST_F(ControlTest, AnAnimalWalksWithTheStickAndControllingAPersonStopsIt)
{
    Spawned pig = world.Spawn("Pig", {-3, 0.4f});
    world.Frames(2);
    LivingBehaviour& living = pig.Get<LivingBehaviour>();
    controller->StartAnimalControl(living);
    world.Frames(1);
    EXPECT_TRUE(Shown("HUD/ControlPanel"));
    EXPECT_FALSE(Shown("HUD/ControlPanel/GrabFront")) << "animals have no hands";
    Hold(*controller->walkJoystick, {-0.9f, 0});
    world.Frames(2);
    EXPECT_TRUE(living.move);
    controller->walkJoystick->Release();
    world.Frames(2);
    EXPECT_FALSE(living.move);
    HumanBehaviour& h = Person({3, 1.58f});
    controller->SetHumanControl(h, h.armsToControl);
    EXPECT_FALSE(controller->livingBehaviour);
    EXPECT_EQ(controller->humanBehaviour.Get(), &h);
    // Taking over the person ended the pig's control and began a new one inside the same call: one
    // end, and two starts counting the pig's own.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(started, 2);
    controller->StopControl();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(h.isControlled);
    // Removing an animal under control ends the control too.
    controller->StartAnimalControl(living);
    Destroy(&pig.object());
    world.Frames(2);
    EXPECT_FALSE(controller->isControlling);
    EXPECT_EQ(ended, 3);
}

}  // namespace
}  // namespace plinthar::test
