// The drag tool: running drags through the target joint, throws, paused drags
// on the carrier, two-finger rotation, grid snapping, and what never starts a drag.
#include "core/world/selecting.h"
#include <cmath>

#include "platform/physics/joint2d.h"
#include "core/world/world_controller.h"
#include "tools/probes/item_links.h"
#include "support/tool_scene.h"

namespace plinthar::test {

namespace {
// Drives a DragTool with presses, injected touches and keys, and checks both the tool's state and
// what happens to the item. While time runs, a drag pulls the item's body through a TargetJoint2D;
// at time scale 0 it puts the item, or the whole selection, under a carrier object and gives the
// parents back on release. A second finger turns the held item. The DragToolTest fixture supplies
// ground and a crate, while the DragToolAlone tests build a bare world to see which objects the
// tool and the world scenes bring along.
constexpr const char* kNoItems = "a sandbox item's template is missing";

// Until the devices and the hands are built in, stand-ins answer to their names.
struct StandInActivate final : Component {
    // Lets a test see that an activation reached the device.
    int calls = 0;
    void CallActivate() { ++calls; }
    // Registers the operation under its name, so that callers which don't know this type can still
    // invoke it.
    static void Describe(TypeBuilder<StandInActivate>& t) { t.Operation("CallActivate", &StandInActivate::CallActivate); }
};
// Has no members because the test needs just a component that answers to the hand's name.
struct StandInHand final : Component {};

void EnsureDeviceTypes()
{
    if (!Registry::Find("Activate")) Registry::Register<StandInActivate>("Activate");
    if (!Registry::Find("HandBehaviour")) Registry::Register<StandInHand>("HandBehaviour");
}
}  // namespace

class DragToolTest : public ToolScene {
protected:
    DragToolTest()
    {
        Box("Ground", {0, -1}, {40, 1}, 0);  // the items rest on it at y = 0
        // The ground is 1 high and centred at y = -1, so its top is at -0.5, where an item 1 high
        // and centred at 0 just touches it.
        crate = Item("Crate", {0, 0});
        world.Frames(2);
    }
    GameObject* crate = nullptr;
};

TEST_F(DragToolTest, ARunningDragPullsTheGrabbedPointAndLetsGoCleanly)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    // Pressing off the centre makes the grabbed point differ from the body's origin, so a joint
    // anchored at the centre would fail the checks below.
    Press({0.25f, 0.25f});
    ASSERT_TRUE(drag->isDrag);
    auto* body = crate->GetComponent<Rigidbody2D>();
    Vector2 grabbed = body->GetPoint({0.25f, 0.25f});   // on the body as simulated
    EXPECT_EQ(DragTool::dragTool->draggedObject.Get(), crate);
    TargetJoint2D* joint = drag->dragJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(&joint->gameObject(), crate);
    EXPECT_NEAR(joint->anchor.x, grabbed.x, 1e-4);
    EXPECT_NEAR(joint->anchor.y, grabbed.y, 1e-4);
    EXPECT_FLOAT_EQ(joint->frequency, 15);
    EXPECT_FLOAT_EQ(joint->dampingRatio, 1);
    ASSERT_NE(drag->runningDragger(), nullptr);
    EXPECT_EQ(drag->runningDragger()->name, "Dragger");
    EXPECT_FALSE(move->enabled());  // no panning while an item is held

    // The long move gives the joint time to bring the grabbed point up to the pointer, which it
    // reaches only to within a tolerance.
    MoveTo({3, 2}, 60);
    // Turns the local grab point back into a world position, which stays right even if the body
    // has rotated.
    Vector2 held = body->GetRelativePoint(grabbed);
    EXPECT_NEAR(held.x, 3, 0.05);
    EXPECT_NEAR(held.y, 2, 0.05);
    EXPECT_NEAR(CameraAt().x, 0, 1e-6);

    Release();
    EXPECT_FALSE(drag->isDrag);
    EXPECT_FALSE(DragTool::dragTool->draggedObject);
    EXPECT_EQ(crate->GetComponent<TargetJoint2D>(), nullptr);
    EXPECT_EQ(GameObject::Find("Dragger"), nullptr);
    EXPECT_FALSE(crate->GetComponent<Rigidbody2D>()->freezeRotation);
    // Panning is checked only after a short wait, not at the moment of release.
    world.Step(0.1f);
    EXPECT_TRUE(move->enabled());
}

TEST_F(DragToolTest, AReleasedFastItemKeepsItsVelocity)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    Press({0, 0});
    // The pointer goes from {0.4, 2.1} to {6, 3.5} in equal steps. It starts well above the
    // ground, so the crate gathers speed without scraping along it.
    for (int i = 1; i <= 15; ++i) MoveTo({0.4f * float(i), 2 + 0.1f * float(i)});
    auto* body = crate->GetComponent<Rigidbody2D>();
    Vector2 before = body->velocity();
    // Without real speed before the release, the comparisons below would pass for an item that
    // hardly moves.
    ASSERT_GT(before.x, 5);
    Release();
    Vector2 after = body->velocity();
    EXPECT_NEAR(after.x, before.x, 0.5f);
    world.Frames(5);
    EXPECT_GT(body->velocity().x, 0.5f * before.x);   // flying on, only gravity and air at work
}

TEST_F(DragToolTest, NothingStartsOverUiDuringAPinchOrWhenForbidden)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    // An item lying under the button cannot be grabbed through it.
    crate->transform().SetPosition(WorldOf(kButtonCentre));
    // Static keeps the crate under the button instead of letting it fall away before the press.
    crate->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    world.Frames(1);
    PressScreen(kButtonCentre);
    EXPECT_FALSE(drag->isDrag);
    EXPECT_FALSE(DragTool::canDrag);
    // The pointer leaves the button while still held down: a press that began over the UI must not
    // turn into a drag later.
    MoveScreen({640, 360}, 2);
    EXPECT_FALSE(drag->isDrag);
    Release();

    Vector2 at = crate->transform().position();
    crate->transform().SetPosition({0, 0});
    world.Frames(1);
    at = {0, 0};
    // This is a static flag, so it has to be set back below or it would block the later presses
    // too.
    CameraZoom::zooming = true;
    Press(at);
    EXPECT_FALSE(drag->isDrag);
    Release();
    CameraZoom::zooming = false;

    Press({5, 5});  // empty space
    EXPECT_FALSE(drag->isDrag);
    Release();
    // The same point can be grabbed once nothing forbids it, which shows that the refusals above
    // came from their conditions and not from the crate.
    Press(at);
    EXPECT_TRUE(drag->isDrag);
    Release();
}

TEST_F(DragToolTest, APinchDuringADragDoesNotZoom)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    Input::InjectTouch(0, TouchPhase::Began, ScreenOf({0, 0}));
    world.Frames(1);
    ASSERT_TRUE(drag->isDrag);
    // The first finger already holds the crate, so the second one must not start a pinch.
    Input::InjectTouch(1, TouchPhase::Began, {900, 500});
    world.Frames(1);
    // The fingers' distance changes here, which would alter the camera size if the pinch counted;
    // it has to stay at 5.
    Input::InjectTouch(1, TouchPhase::Moved, {1100, 650});
    world.Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_FALSE(CameraZoom::zooming);
    Input::InjectTouch(1, TouchPhase::Ended, {1100, 650});
    Input::InjectTouch(0, TouchPhase::Ended, ScreenOf({0, 0}));
    world.Frames(2);
    EXPECT_FALSE(drag->isDrag);
}

TEST_F(DragToolTest, GridSnapsTheMouseDragButNotTheFinger)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    EXPECT_FALSE(drag->grid);
    // The key goes down and up with a frame between, which toggles the grid once; it stays on
    // after the key is released.
    Input::InjectKey(DragTool::kGridKey, true);
    world.Frames(1);
    Input::InjectKey(DragTool::kGridKey, false);
    world.Frames(1);
    ASSERT_TRUE(drag->grid);

    Press({0.1f, 0.1f});
    MoveTo({2.3f, 1.7f});
    ASSERT_NE(drag->dragJoint(), nullptr);
    // Each coordinate is rounded to a whole unit: 2.3 becomes 2 and 1.7 becomes 2.
    EXPECT_EQ(drag->dragJoint()->target, (Vector2{2, 2}));
    EXPECT_EQ(Vector2(drag->runningDragger()->transform().position()), (Vector2{2, 2}));
    Release();

    // Two fingers: the marker snaps, the item follows the first finger exactly.
    auto* body = crate->GetComponent<Rigidbody2D>();
    // The mouse drag left the crate moved and perhaps in motion, so position, angle and both
    // velocities are reset before the touch part.
    body->SetPosition({0, 0});
    body->SetRotation(0);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    world.Frames(1);
    // Read back after the frame instead of assuming the origin, since the simulation may have
    // shifted the body slightly.
    Vector2 crateAt = body->position();
    Input::InjectTouch(0, TouchPhase::Began, ScreenOf(crateAt));
    world.Frames(1);
    ASSERT_TRUE(drag->isDrag);
    Input::InjectTouch(1, TouchPhase::Began, ScreenOf(crateAt + Vector2{3, 0}));
    Vector2 finger = crateAt + Vector2{1.3f, 0.6f};
    Input::InjectTouch(0, TouchPhase::Moved, ScreenOf(finger));
    world.Frames(1);
    ASSERT_NE(drag->dragJoint(), nullptr);
    EXPECT_NEAR(drag->dragJoint()->target.x, finger.x, 1e-3);
    EXPECT_NEAR(drag->dragJoint()->target.y, finger.y, 1e-3);
    Vector2 marker = drag->runningDragger()->transform().position();
    // With the crate at the origin the finger is at {1.3, 0.6}, so the marker sits at {1, 1} while
    // the joint's target stays at the finger.
    EXPECT_EQ(marker, (Vector2{std::round(finger.x), std::round(finger.y)}));
    Input::InjectTouch(1, TouchPhase::Ended, {0, 0});
    Input::InjectTouch(0, TouchPhase::Ended, ScreenOf(finger));
    world.Frames(2);
}

TEST_F(DragToolTest, APausedDragCarriesTheItemAndGivesItsParentBack)
{
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->transform().SetPosition({4, 0});
    GameObject* jar = Item("Jar", {5, 0}, {1, 1}, &shelf->transform());
    ASSERT_NE(jar, nullptr) << kNoItems;
    world.Frames(2);
    // Time has to stop before the press, because the drag starts with a carrier or a joint
    // depending on whether time runs.
    Time::SetTimeScale(0);
    Vector2 start = jar->transform().position();
    Press({5.2f, 0.1f});
    ASSERT_TRUE(drag->isDrag);
    GameObject* carrier = drag->pauseDragger();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->name, "Pause Dragger");
    EXPECT_EQ(jar->transform().parent(), &carrier->transform());
    // A paused simulation would not pull on a joint, so the item moves by its parent alone.
    EXPECT_EQ(drag->dragJoint(), nullptr);

    // The pointer goes from {5.2, 0.1} to {7.2, 3.1}, so the jar moves by {2, 3} and keeps its
    // offset from the pointer.
    MoveTo({7.2f, 3.1f}, 3);
    EXPECT_NEAR(jar->transform().position().x, start.x + 2, 1e-4);
    EXPECT_NEAR(jar->transform().position().y, start.y + 3, 1e-4);
    Release();
    EXPECT_FALSE(drag->isDrag);
    // The old parent comes back but the item stays where it was dropped: the next check finds the
    // same world position.
    EXPECT_EQ(jar->transform().parent(), &shelf->transform());
    EXPECT_NEAR(jar->transform().position().x, start.x + 2, 1e-4);
    world.Frames(1);
    EXPECT_EQ(GameObject::Find("Pause Dragger"), nullptr);
    // Still paused: nothing fell.
    EXPECT_NEAR(jar->transform().position().y, start.y + 3, 1e-4);
}

TEST_F(DragToolTest, APausedDragMovesTheWholeSelectionAndRestoresEachParent)
{
    GameObject* shelf = GameObject::Create("Shelf");
    GameObject* jar = Item("Jar", {3, 0}, {1, 1}, &shelf->transform());
    GameObject* ball = Item("Ball", {-3, 0});
    ASSERT_TRUE(jar && ball && crate) << kNoItems;
    // The selection is shared static state, so the test clears it at the end to keep these items
    // out of later drags.
    Selecting::selectedObjects.get() = {Ref<GameObject>(jar), Ref<GameObject>(ball)};
    world.Frames(2);
    Time::SetTimeScale(0);
    Vector2 jarAt = jar->transform().position(), ballAt = ball->transform().position();
    Vector2 crateAt = crate->transform().position();

    // The crate is not selected: grabbing it carries the selection, not the crate.
    Press(crateAt);
    ASSERT_TRUE(drag->isDrag);
    Transform* carrier = &drag->pauseDragger()->transform();
    EXPECT_EQ(jar->transform().parent(), carrier);
    EXPECT_EQ(ball->transform().parent(), carrier);
    // The grabbed crate keeps its place in the hierarchy; it merely supplies the point from which
    // the movement is measured.
    EXPECT_EQ(crate->transform().parent(), nullptr);
    MoveTo(crateAt + Vector2{1, 2}, 2);
    EXPECT_NEAR(jar->transform().position().x, jarAt.x + 1, 1e-4);
    EXPECT_NEAR(ball->transform().position().y, ballAt.y + 2, 1e-4);
    EXPECT_NEAR(crate->transform().position().x, crateAt.x, 1e-4);
    Release();
    EXPECT_EQ(jar->transform().parent(), &shelf->transform());
    EXPECT_EQ(ball->transform().parent(), nullptr);
    EXPECT_NEAR(jar->transform().position().x, jarAt.x + 1, 1e-4);

    // Grabbing a selected item moves it with the rest.
    Press(ball->transform().position());
    // The first drag moved both items by +1 in x, so this one by -1 brings them back to their
    // starting x.
    MoveTo(Vector2(ball->transform().position()) + Vector2{-1, 0}, 2);
    Release();
    EXPECT_NEAR(ball->transform().position().x, ballAt.x, 1e-4);
    EXPECT_NEAR(jar->transform().position().x, jarAt.x, 1e-4);
    Selecting::selectedObjects->clear();
}

TEST_F(DragToolTest, TwoFingersTurnTheItemWithTheMirroredAngleForFlippedItems)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    // The angle is the direction from the first finger at the origin to the second. {2, 2} gives
    // 45 and {-2, 2} gives 135; a flipped item gets that angle less 180, so -135 and -45. {2,
    // 2.965} gives about 56, or -124 when flipped, before the grid snaps it.
    const struct { const char* name; Vector3 scale; Vector2 second; float angle; bool grid = false; } kCases[] = {
        {"upright, second finger up-right", {1, 1, 1}, {2, 2}, 45},
        {"upright, second finger up-left", {1, 1, 1}, {-2, 2}, 135},
        {"flipped, second finger up-right", {-1, 1, 1}, {2, 2}, -135},
        {"flipped, second finger up-left", {-1, 1, 1}, {-2, 2}, -45},
        {"resized turns like unresized", {2, 2, 1}, {2, 2}, 45},
        {"with the grid on, 56 degrees snaps to 60", {1, 1, 1}, {2, 2.965f}, 60, true},
        {"with the grid on, flipped, -124 snaps to -120", {-1, 1, 1}, {2, 2.965f}, -120, true},
    };
    // With time stopped, gravity and collisions don't disturb the crate, so the angle can be
    // checked closely.
    Time::SetTimeScale(0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        drag->grid = c.grid;
        // Every case starts from the same pose, since the one before left the crate turned and
        // perhaps scaled.
        crate->transform().SetRotation(0);
        crate->transform().SetLocalScale(c.scale);
        crate->transform().SetPosition({0, 0});
        world.Frames(1);
        Vector2 first = ScreenOf({0, 0});
        Input::InjectTouch(0, TouchPhase::Began, first);
        world.Frames(1);
        ASSERT_TRUE(drag->isDrag);
        Input::InjectTouch(1, TouchPhase::Began, ScreenOf(c.second));
        world.Frames(1);
        EXPECT_FALSE(drag->isRotate);
        EXPECT_NEAR(crate->transform().rotation(), 0, 1e-4);   // not before the second finger rested 0.25 s
        // Passes the 0.25 s rest. The turn begins although the time scale is 0, so the wait goes
        // on while the game is paused.
        world.Step(0.3f);
        EXPECT_TRUE(drag->isRotate);
        // Compares by the shortest difference, so -135 and 225 count as the same angle.
        EXPECT_NEAR(Mathf::DeltaAngle(crate->transform().rotation(), c.angle), 0, 1e-2);
        // The second finger lifts first, so the end of the turn can be checked apart from the end
        // of the drag.
        Input::InjectTouch(1, TouchPhase::Ended, ScreenOf(c.second));
        world.Frames(1);
        EXPECT_FALSE(drag->isRotate);
        Input::InjectTouch(0, TouchPhase::Ended, first);
        world.Frames(2);
        EXPECT_FALSE(drag->isDrag);
    }
}

TEST_F(DragToolTest, ARunningTwoFingerTurnMovesTheBody)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    auto* body = crate->GetComponent<Rigidbody2D>();
    // Locked in advance so that the later check can show the second finger releasing the lock.
    body->SetFreezeRotation(true);
    Input::InjectTouch(0, TouchPhase::Began, ScreenOf({0, 0}));
    world.Frames(1);
    Input::InjectTouch(0, TouchPhase::Moved, ScreenOf({0, 2}));   // lift it clear of the ground
    world.Step(0.5f);
    Input::InjectTouch(1, TouchPhase::Began, ScreenOf({0, 4}));
    world.Frames(1);
    EXPECT_FALSE(body->freezeRotation);   // two fingers unlock turning
    // Covers the second finger's rest and leaves time for the body to turn.
    world.Step(0.5f);
    // The second finger is straight above the first, at {0, 4} over {0, 2}, which makes 90
    // degrees. The tolerance allows for a body turned by the simulation.
    EXPECT_NEAR(Mathf::DeltaAngle(body->rotation(), 90), 0, 2);
    Input::InjectTouch(1, TouchPhase::Ended, ScreenOf({0, 4}));
    world.Frames(1);
    EXPECT_TRUE(body->freezeRotation);    // one finger again: the item holds its angle
    Input::InjectTouch(0, TouchPhase::Ended, ScreenOf({0, 2}));
    world.Frames(1);
    EXPECT_FALSE(body->freezeRotation);   // let go: it turns freely
}

TEST_F(DragToolTest, ActivateButtonsShowWhileADeviceIsDraggedAndSwitchIt)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    // The types must be registered before "Activate" and "HandBehaviour" are added by name below.
    EnsureDeviceTypes();
    std::vector<GameObject*> buttons;
    for (const char* name : {"Activate Left", "Activate Right"}) {
        GameObject* b = Widget(name, {400, 600}, {80, 80});
        b->AddComponent<Button>();
        b->GetComponent<Image>()->sprite = "Sprites/ui/button";
        drag->activateButton.emplace_back(b->GetComponent<Button>());
        // The buttons start hidden, so seeing them active later means that the drag showed them.
        b->SetActive(false);
        buttons.push_back(b);
    }
    drag->handIcon = "Sprites/ui/knob";

    // A plain crate: the buttons stay hidden.
    Press({0, 0});
    ASSERT_TRUE(drag->isDrag);
    EXPECT_FALSE(buttons[0]->activeSelf());
    Release();

    // A device: both buttons show, and pressing one switches the device.
    Component* device = crate->AddComponent("Activate");
    ASSERT_NE(device, nullptr);
    Press({0, 0});
    ASSERT_TRUE(drag->isDrag);
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_TRUE(buttons[1]->activeSelf());
    EXPECT_EQ(buttons[0]->GetComponent<Image>()->sprite, "Sprites/ui/button");
    if (auto* standIn = dynamic_cast<StandInActivate*>(device)) {
        // Calls the action directly instead of pressing a button on the screen, so the drag stays
        // held by the same pointer.
        drag->ActivateDragged();
        EXPECT_EQ(standIn->calls, 1);
    }
    Release();
    EXPECT_FALSE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[1]->activeSelf());

    // A hand gets the hand icon on both buttons, and its normal icon back afterwards.
    crate->AddComponent("HandBehaviour");
    Press({0, 0});
    // The crate still has its Activate from the step above, so the hand icon takes precedence when
    // an item has both.
    EXPECT_EQ(buttons[0]->GetComponent<Image>()->sprite, "Sprites/ui/knob");
    EXPECT_EQ(buttons[1]->GetComponent<Image>()->sprite, "Sprites/ui/knob");
    Release();
    EXPECT_EQ(buttons[0]->GetComponent<Image>()->sprite, "Sprites/ui/button");
}

TEST_F(DragToolTest, DestroyingTheDraggedItemEndsTheDrag)
{
    ASSERT_NE(crate, nullptr) << kNoItems;
    Press({0, 0});
    ASSERT_TRUE(drag->isDrag);
    Destroy(crate);
    // Leaves time for the crate to be removed and for the tool to notice that its item is gone.
    world.Frames(2);
    EXPECT_FALSE(drag->isDrag);
    EXPECT_EQ(GameObject::Find("Dragger"), nullptr);
    MoveTo({1, 1});   // moving on without a joint does nothing
    Release();
    EXPECT_FALSE(drag->isDrag);
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST(DragToolAlone, BringsThePointerProbesItNeedsWhenTheSceneHasNone)
{
    TestWorld world;
    GameObject::Create("Tools")->AddComponent<DragTool>();
    world.Frames(1);
    EXPECT_TRUE(GraphicRaycasterManager::Instance);
    EXPECT_EQ(FindObjectsOfType<RaycastController>().size(), 1u);
    // Another frame shows that the tool finds the manager it made and doesn't add a second one.
    world.Frames(1);
    EXPECT_EQ(FindObjectsOfType<GraphicRaycasterManager>().size(), 1u);
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST(DragToolAlone, EveryWorldSceneButTheMenuGetsTheDragTool)
{
    TestWorld world;
    const struct { const char* scene; WorldType type; bool tools; } kCases[] = {
        {"ToolsTestGround", WorldType::Ground, true},
        {"ToolsTestSea", WorldType::Sea, true},
        {"ToolsTestMenu", WorldType::MainMenu, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.scene);
        // The builder keeps its own copy of the type, so it doesn't depend on the loop variable
        // when it runs.
        WorldType type = c.type;
        SceneManager::RegisterBuilder(c.scene, [type] {
            GameObject::Create("World")->AddComponent<WorldController>()->worldType = type;
        });
        world.world().LoadSceneNow(c.scene);
        // The world is reused for all cases, so the counts also show that loading a scene drops
        // the drag tool of the one before.
        EXPECT_EQ(FindObjectsOfType<DragTool>().size(), c.tools ? 1u : 0u);
    }
    // A scene that lists its own drag tool keeps just that one.
    SceneManager::RegisterBuilder("ToolsTestOwn", [] {
        GameObject::Create("World")->AddComponent<WorldController>();
        GameObject::Create("Managers")->AddComponent<DragTool>();
    });
    world.world().LoadSceneNow("ToolsTestOwn");
    ASSERT_EQ(FindObjectsOfType<DragTool>().size(), 1u);
    // The count alone can't tell which tool is left; the name shows it is the one the scene listed
    // itself.
    EXPECT_EQ(FindObjectOfType<DragTool>()->name(), "Managers");
}

}  // namespace plinthar::test
