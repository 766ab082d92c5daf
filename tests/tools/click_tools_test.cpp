// The click tools, the tool buttons and the placement modes.
#include "support/manager_scene.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "tools/select_click_tool.h"

namespace plinthar::test {
namespace {

// Checks what a press does under each click tool, how choosing a tool button changes the tool
// state, and what pin placement and pose choices lead to. A test picks a tool, either by calling
// Select on a SelectClickTool or by writing to tools directly, then presses with Tap and reads the
// outcome from the item, the manager or the person. Tool state is split between statics such as
// Tools::moveTool and fields of tools, so a choice made by one step stays in force for later
// presses until something replaces it.
class ClickToolsTest : public ManagerScene {
protected:
    /// A tool button with its SelectClickTool.
    SelectClickTool* ToolButton(ClickTool tool, bool mainMoveTool = false, bool moveDirectly = false, bool ropeLike = false)
    {
        // The button is only a carrier for the component: the tests call Select on the result
        // themselves, so no press has to hit this widget.
        GameObject* b = Widget("Tool " + std::to_string(int(tool)), {1000, 0}, {60, 60});
        auto* s = b->AddComponent<SelectClickTool>();
        s->tool = tool;
        s->mainMoveTool = mainMoveTool;
        s->moveDirectly = moveDirectly;
        s->ropeLike = ropeLike;
        return s;
    }
};

TEST_F(ClickToolsTest, APressOnAnObjectWithoutABodyDoesNothingInAnyTool)
{
    GameObject* wall = Box("Wall", {0, 2}, {1, 1}, 0);  // a collider without a body
    // The wall gets these components so that a press without effect comes from the missing body
    // and not from a missing Activate.
    wall->AddComponent("PhysicalObject");
    wall->AddComponent("Activate");
    world.Frames(1);
    for (ClickTool t : {ClickTool::Activation, ClickTool::Delete, ClickTool::Freeze, ClickTool::Flip, ClickTool::ContextMenu}) {
        SCOPED_TRACE(int(t));
        tools->currentClickTool = t;
        // Clears the target so that no object hit in an earlier round is carried into this one.
        manager->hitObject.Reset();
        Tap({0, 2});
        world.Frames(1);
        ASSERT_TRUE(Ref<GameObject>(wall));
        // A flip negates the x scale, so an untouched wall still reads 1.
        EXPECT_EQ(wall->transform().localScale().x, 1);
        // The cast gives null when "Activate" is registered as another type; the call count is
        // then skipped.
        if (auto* a = dynamic_cast<TestActivate*>(wall->GetComponent("Activate"))) {
            EXPECT_EQ(a->calls, 0);
        }
        // Spaces the rounds out, so that taps on the same spot don't follow each other as closely
        // as a double press.
        world.Step(0.3f);
    }
}

TEST_F(ClickToolsTest, EachToolActsOnThePressedItem)
{
    GameObject* crate = Item("Crate", {0, 0});
    Component* activation = crate->AddComponent("Activate");
    auto* rb = crate->GetComponent<Rigidbody2D>();
    world.Frames(1);

    tools->currentClickTool = ClickTool::Freeze;
    Tap({0, 0});
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Static);
    world.Step(0.3f);
    // Freeze works as a toggle: the second press makes the Static body Dynamic again.
    Tap({0, 0});
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Dynamic);
    world.Step(0.3f);

    tools->currentClickTool = ClickTool::Flip;
    Tap({0, 0});
    EXPECT_EQ(crate->transform().localScale().x, -1);
    world.Step(0.3f);

    tools->currentClickTool = ClickTool::Activation;
    Tap({0, 0});
    if (auto* a = dynamic_cast<TestActivate*>(activation)) {
        EXPECT_EQ(a->calls, 1);
    }
    world.Step(0.3f);

    tools->currentClickTool = ClickTool::ContextMenu;
    // The earlier taps hit the same crate, so the target is cleared to make sure the check below
    // sees what this tap set.
    manager->hitObject.Reset();
    Tap({0, 0});
    EXPECT_EQ(manager->hitObject.Get(), crate);
}

TEST_F(ClickToolsTest, TheDeleteToolNeverOpensAMenuAsADoublePress)
{
    // Refs, not pointers: the taps' frames free the deleted items.
    const Ref<GameObject> a = Item("A", {-0.6f, 0});
    const Ref<GameObject> b = Item("B", {0.6f, 0});
    world.Frames(1);
    ToolButton(ClickTool::Delete)->Select();
    ASSERT_EQ(tools->currentClickTool, ClickTool::Delete);
    Tap({-0.6f, 0});
    Tap({0.6f, 0});  // within the double-press time
    EXPECT_FALSE(Manager::contextMenuOpened);
    world.Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(move->enabled());   // panning waits a moment after a delete press
    // The check before this one finds panning still off a frame after the presses; 0.12 s more is
    // enough for the wait to run out.
    world.Step(0.12f);
    EXPECT_TRUE(move->enabled());
}

TEST_F(ClickToolsTest, ChoosingAClickToolSwitchesTheDragToolOffAndMainMoveToolsBackOn)
{
    ToolButton(ClickTool::Freeze)->Select();
    EXPECT_FALSE(drag->enabled());
    EXPECT_FALSE(Tools::moveTool);
    // A mainMoveTool button sets its click tool and still turns dragging on, so both work
    // together, unlike the Freeze button above.
    ToolButton(ClickTool::Activation, /*mainMoveTool=*/true)->Select();
    EXPECT_TRUE(drag->enabled());
    EXPECT_TRUE(Tools::moveTool);
    EXPECT_EQ(tools->currentClickTool, ClickTool::Activation);
    // Dragging is already on here, so this shows that a moveDirectly button keeps it on while None
    // replaces Activation.
    ToolButton(ClickTool::None, false, /*moveDirectly=*/true)->Select();
    EXPECT_TRUE(drag->enabled());
    EXPECT_EQ(tools->currentClickTool, ClickTool::None);
}

TEST_F(ClickToolsTest, ARopeLikeToolStopsHoldingFromOpeningTheMenu)
{
    ToolButton(ClickTool::None, false, false, /*ropeLike=*/true)->Select();
    EXPECT_TRUE(tools->isRopeLike);
    // The flag follows the button chosen last, so one with ropeLike false clears it.
    ToolButton(ClickTool::Freeze)->Select();
    EXPECT_FALSE(tools->isRopeLike);
}

TEST_F(ClickToolsTest, AnyToolButtonButTheWireRemoverSwitchesWireRemovalOff)
{
    GameObject* marker = GameObject::Create("Cut Marker");
    // Objects in wireDeleters are shown and hidden with the mode, so the marker's active state
    // must match isWireRemover after each choice.
    tools->wireDeleters.emplace_back(marker);
    const struct {
        ClickTool tool;
        bool staysOn;
    } kCases[] = {{ClickTool::RemovingCable, true}, {ClickTool::Freeze, false}, {ClickTool::None, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(int(c.tool));
        // Switched on anew in each round, because a round with staysOn false leaves it off.
        tools->SelectWireRemover(true);
        EXPECT_TRUE(marker->activeSelf());
        ToolButton(c.tool)->Select();
        EXPECT_EQ(tools->isWireRemover, c.staysOn);
        EXPECT_EQ(marker->activeSelf(), c.staysOn);
    }
}

TEST_F(ClickToolsTest, PinModePlacesPinsOnBodiesOnly)
{
    GameObject* pinTemplate = GameObject::Create("Pin Template");
    pinTemplate->AddComponent<SpriteRenderer>();
    // Keeps the template well away from the points tapped below.
    pinTemplate->transform().SetPosition({20, 20});
    tools->pin = pinTemplate;
    GameObject* crate = Item("Crate", {0, 0});
    // A Static body doesn't fall, so the crate is still at the origin when it is tapped.
    crate->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    world.Frames(1);
    Tools::ApplyPlacement(PlacementMode::Pin);
    ASSERT_TRUE(Tools::pinTool);
    EXPECT_EQ(Tools::pinType, "default");

    // Switched on by hand so that the check after the tap can show that a press in pin mode
    // switches it off, even over empty space.
    drag->SetEnabled(true);
    Tap({5, 3});  // empty space
    EXPECT_EQ(GameObject::Find("Pin"), nullptr);
    EXPECT_FALSE(drag->enabled());

    Tap({0.2f, 0.1f});
    GameObject* pin = GameObject::Find("Pin");
    ASSERT_NE(pin, nullptr);
    // The pin lands on the pressed point, not on the crate's centre at the origin.
    EXPECT_NEAR(pin->transform().position().x, 0.2f, 1e-4);
    EXPECT_NEAR(pin->transform().position().y, 0.1f, 1e-4);
    EXPECT_EQ(pin->GetComponent<SpriteRenderer>()->sortingOrder, -2);

    // Pin mode pairs pinTool with "default", while FixedPin sets "fixed" and leaves pinTool false,
    // so pinTool alone doesn't tell whether a pin kind is chosen.
    Tools::ApplyPlacement(PlacementMode::FixedPin);
    EXPECT_EQ(Tools::pinType, "fixed");
    EXPECT_FALSE(Tools::pinTool);
    Tools::ApplyPlacement(PlacementMode::Move);
    EXPECT_TRUE(Tools::moveTool);
    EXPECT_TRUE(drag->enabled());
}

TEST_F(ClickToolsTest, APressGivesTheChosenPoseToAPerson)
{
    GameObject* part = Item("Body", {0, 0});
    auto* helper = part->AddComponent<RobotHelper>();
    auto* pose = part->AddComponent<PoseState>();
    // Linked by hand, since this single part is not a whole spawned person.
    helper->poseState = pose;
    world.Frames(1);
    // The name and the call type are chosen separately, and one press hands both to the pose
    // state.
    tools->ChoosePose("Walk");
    tools->SetCallType("SetBool");
    Tap({0, 0});
    EXPECT_EQ(pose->currentAnimation, "Walk");
    EXPECT_EQ(pose->callType(), "SetBool");
}

// A pose record from a pose button goes to the person the next press lands on and
// raises its arms; "Idle" from the pose panel then lets the arms down again.
TEST_F(ClickToolsTest, APoseButtonsPoseBendsThePersonPressedAndIdleLetsItGo)
{
    Spawned person = world.Spawn("Human", {0, 1.08f});
    world.Step(1);
    PoseState& state = *person->GetComponent<PoseState>();
    RagdollPart& arm = *state.parts[1];  // the front arm
    // Guards the index: the angle and force checks below mean nothing if part 1 is another limb.
    ASSERT_EQ(arm.gameObject().name, "ArmFront");
    auto* button = Widget("HandsUp", {1000, 100}, {60, 60})->AddComponent<SelectPose>();
    button->pose.poseName = "HandsUp";
    button->pose.changeForce = 120;
    // The checks below compare the front arm with the 160 degrees here and the force of 40 in
    // balanceForce.
    button->pose.poseAngles = {160, 160, 160, 160, 0, 0, 0, 0};
    button->pose.balanceForce = {40, 40, 40, 40, 0, 0, 0, 0};
    tools->ChoosePose("Burn");
    button->Select();  // the record replaces the chosen name
    // Clearing the name leaves the record as the one pose for the next press to give.
    EXPECT_EQ(tools->selectedPose_String, "");

    Tap(person->transform().position());
    EXPECT_EQ(state.currentPoseName, "HandsUp");
    world.Step(2.5f);
    EXPECT_FLOAT_EQ(arm.force, 40);
    // DeltaAngle takes the shortest way round, so -200 degrees counts as 160. The tolerance is
    // wide because physics moves the arm.
    EXPECT_NEAR(Mathf::DeltaAngle(arm.transform().rotation(), 160), 0, 30) << "the arm is raised";

    tools->ChoosePose("Idle");
    Tap(person->transform().position());
    // "Idle" ends the pose instead of being stored as the current one.
    EXPECT_EQ(state.currentPoseName, "");
    world.Step(3);
    // Force and target go back to their start values exactly, while the arm's real angle only has
    // to come near.
    EXPECT_FLOAT_EQ(arm.force, arm.startForce());
    EXPECT_FLOAT_EQ(arm.targetRotation, arm.startTargetRotation());
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(arm.transform().rotation(), arm.startTargetRotation())), 45) << "the arm is down";
}

// However the head goes (the delete tool, the context menu, the script's destroy,
// or only its living state), the body it leaves behind dies as when the head dies.
TEST_F(ClickToolsTest, RemovingAPersonsHeadKillsTheBodyWhateverRemovesIt)
{
    enum class Way { DeleteTool, ContextMenuDelete, Destroy, LivingStateRemoved };
    struct Case {
        const char* name;
        Way way;
        // The people stand 4 units apart, so that each tap or fall concerns one person.
        float x;
        Spawned person;
    } cases[] = {
        {"delete tool", Way::DeleteTool, -6, {}},
        {"context menu delete", Way::ContextMenuDelete, -2, {}},
        {"destroyed", Way::Destroy, 2, {}},
        {"its living state removed", Way::LivingStateRemoved, 6, {}},
    };
    for (Case& c : cases) c.person = world.Spawn("Human", {c.x, 1.08f});
    world.Step(1);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        HumanBehaviour& human = *c.person->GetComponent<HumanBehaviour>();
        GameObject& head = *human.parts[0];
        // The person must be alive first, or the death checked later would prove nothing.
        ASSERT_GT(human.livingBehaviour->health, 0);
        switch (c.way) {
        case Way::DeleteTool:
            tools->currentClickTool = ClickTool::Delete;
            Tap(head.transform().position());
            // Put back so that the delete tool is not left active for the cases that follow.
            tools->currentClickTool = ClickTool::None;
            break;
        case Way::ContextMenuDelete:
            // The menu's delete acts on hitObject, so setting it stands for opening the menu on
            // the head.
            manager->hitObject = &head;
            manager->Delete();
            break;
        case Way::Destroy: Destroy(&head); break;
        case Way::LivingStateRemoved: Registry::Invoke(head.GetComponent<LivingBehaviour>(), "DeleteSprite"); break;
        }
    }
    // Gives the removals time to take effect and the bodies time to react before they are checked.
    world.Frames(3);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        HumanBehaviour& human = *c.person->GetComponent<HumanBehaviour>();
        EXPECT_FALSE(human.livingBehaviour);
        // Starts at 1 because part 0 is the head, which may be gone by now.
        for (size_t i = 1; i < human.parts.size(); ++i) {
            ASSERT_TRUE(human.parts[i]);
            EXPECT_LE(human.parts[i]->GetComponent<LivingBehaviour>()->health, 0) << human.parts[i]->name;
            EXPECT_TRUE(human.IsTorn(human.parts[i].Get())) << human.parts[i]->name;
        }
    }
    world.Step(3);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The person was spawned at a height of 1.08, so a value under 0.4 means the body has
        // collapsed.
        EXPECT_LT(c.person->transform().position().y, 0.4f) << "a dead body falls limp";
    }
}

}  // namespace
}  // namespace plinthar::test
