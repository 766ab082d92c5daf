// The context menu's object actions, group actions on the selection, the
// value, text and angle dialogue and the slider window.
#include <cmath>

#include "support/manager_scene.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar::test {
namespace {

// Runs the manager's actions directly on spawned crates and reads the result from the body, the
// transform, the undo list and the dialogue. A test points hitObject at an item, calls the action
// and checks; Freeze and Delete clear hitObject, so a further call has to set it again. The
// dialogue and the slider window work in two stages: opening turns dragging off, and applying or
// cancelling turns it on. Deleted objects are freed by the next frame, so tests that look at them
// afterwards hold a Ref.
class ManagerActionsTest : public ManagerScene {
protected:
    GameObject* Crate(Vector2 at = {0, 0})
    {
        GameObject* go = Item("Crate", at);
        world.Frames(1);
        return go;
    }
};

TEST_F(ManagerActionsTest, FreezeTurnsAKinematicBodyStaticThenDynamic)
{
    GameObject* crate = Crate();
    auto* rb = crate->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    manager->hitObject = crate;
    manager->Freeze();
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Static);
    EXPECT_FALSE(manager->hitObject);
    manager->hitObject = crate;
    manager->Freeze();
    // Unfreezing does not bring back the kinematic type the body began with: the second call goes
    // from static to dynamic.
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Dynamic);
}

TEST_F(ManagerActionsTest, GravityGoesToZeroAndBackToTheStartGravity)
{
    GameObject* crate = Crate();
    auto* rb = crate->GetComponent<Rigidbody2D>();
    crate->GetComponent<PhysicalObject>()->startGravity = 1;
    // 0.5 is set apart from the start gravity of 1, so the last check can tell a restored start
    // value from a restored last value.
    rb->SetGravityScale(0.5f);
    manager->hitObject = crate;
    manager->OffGravity();
    EXPECT_EQ(rb->gravityScale, 0);
    manager->OffGravity();
    EXPECT_EQ(rb->gravityScale, 1);  // the start gravity, not 0.5
}

TEST_F(ManagerActionsTest, DeleteRemovesTheWholeSelectionEvenFromAnUnselectedItemsMenu)
{
    // Refs taken before the frame: the frame frees the deleted objects.
    const Ref<GameObject> picked[3] = {Crate({-3, 0}), Crate({-1.5f, 0}), Crate({0, 0})};
    const Ref<GameObject> other = Crate({3, 0});
    for (const Ref<GameObject>& g : picked) Selecting::selectedObjects->push_back(g);
    manager->hitObject = other.Get();
    manager->Delete();
    world.Frames(1);
    for (const Ref<GameObject>& g : picked) EXPECT_FALSE(g);
    EXPECT_TRUE(other);
    EXPECT_FALSE(manager->hitObject);
    EXPECT_TRUE(DragTool::canDrag);
}

TEST_F(ManagerActionsTest, GroupActionsSkipSelectedItemsThatAreGone)
{
    GameObject* a = Crate({-2, 0});
    GameObject* b = Crate({2, 0});
    Selecting::selectedObjects.get() = {Ref<GameObject>(a), Ref<GameObject>(b)};
    Destroy(a);
    world.Frames(1);
    manager->hitObject = b;
    manager->Freeze();
    EXPECT_EQ(b->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Static);
}

TEST_F(ManagerActionsTest, CollisionMovesTheGroupToTheNoCollisionLayerAndBack)
{
    GameObject* a = Crate({-2, 0});
    GameObject* b = Crate({2, 0});
    b->layer = 3;
    // The start layer is set along with the current one, as that is what the second call goes back
    // to: a returns to 0 and b to 3, so the group does not share one remembered layer.
    b->GetComponent<PhysicalObject>()->startLayer = 3;
    Selecting::selectedObjects.get() = {Ref<GameObject>(a), Ref<GameObject>(b)};
    manager->hitObject = a;
    manager->DisableCollision();
    EXPECT_EQ(a->layer, Manager::kNoCollisionLayer);
    EXPECT_EQ(b->layer, Manager::kNoCollisionLayer);
    manager->DisableCollision();
    EXPECT_EQ(a->layer, 0);
    EXPECT_EQ(b->layer, 3);
}

TEST_F(ManagerActionsTest, DeleteWithoutSelectionLeavesTheUndoList)
{
    GameObject* crate = Crate();
    GameObject* spawnerObject = GameObject::Create("Spawner");
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<Spawner>();
    spawner->spawned.emplace_back(crate);
    manager->spawner = spawner;
    manager->hitObject = crate;
    const Ref<GameObject> deleted = crate;  // before the frame frees it
    manager->Delete();
    // The list is checked before any frame runs, so the undo entry has to go within Delete itself,
    // while the object lives on until the frame.
    EXPECT_TRUE(spawner->spawned.empty());
    world.Frames(1);
    EXPECT_FALSE(deleted);
}

TEST_F(ManagerActionsTest, FlipMirrorsAPlainItem)
{
    GameObject* crate = Crate();
    manager->hitObject = crate;
    manager->FlipObject();
    EXPECT_EQ(crate->transform().localScale().x, -1);
    Manager::Flip(crate);
    EXPECT_EQ(crate->transform().localScale().x, 1);
    Manager::Flip(nullptr);  // nothing to mirror
}

TEST_F(ManagerActionsTest, TheSamePoseTwiceReturnsToIdle)
{
    GameObject* part = Crate();
    auto* helper = part->AddComponent<RobotHelper>();
    auto* pose = part->AddComponent<PoseState>();
    helper->poseState = pose;
    manager->hitObject = part;
    manager->SetPose("Burn");
    EXPECT_EQ(pose->currentAnimation, "Burn");
    EXPECT_EQ(pose->callType(), "SetTrigger");
    // hitObject is set once, so SetPose must leave it in place. The repeated name leads to Idle,
    // and as Idle is now current the next name, Walk, is taken as a new pose.
    manager->SetPose("Burn");
    EXPECT_EQ(pose->currentAnimation, "Idle");
    manager->SetPose("Walk");
    EXPECT_EQ(pose->currentAnimation, "Walk");
}

TEST_F(ManagerActionsTest, TheAngleDialogueRejectsTextThatIsNoNumberAndStillCloses)
{
    GameObject* crate = Crate();
    // With the grid on, -52 / 15 is about -3.47 and rounds to -3 steps, or -45; 97 / 15 is about
    // 6.47 and gives 6 steps, or 90. The first two texts are refused, so the angle of 0 set before
    // the dialogue stays.
    const struct {
        const char* text;
        float angle;
        bool grid = false;
    } kCases[] = {{"12a", 0}, {"", 0}, {"30", 30}, {"-45.5", -45.5f}, {"-52", -45, true}, {"97", 90, true}};
    struct GridHost final : DragHost {
        void EndDrag() override {}
    } hands;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        hands.grid = c.grid;  // with the grid on, a typed angle snaps to 15 degrees
        // Publish is given a pointer to a local object, which is why each completed pass ends by
        // withdrawing it.
        DragHost::dragTool.Publish(&hands);
        crate->transform().SetEulerAngles({0, 0, 0});
        manager->hitObject = crate;
        manager->UseDialogue(true);
        ASSERT_TRUE(DialogueOpen());
        EXPECT_EQ(Prompt(), "Enter angle");
        EXPECT_EQ(dialogue->inputField->characterLimit, 5);
        EXPECT_EQ(dialogue->inputField->contentType, ContentType::DecimalNumber);
        EXPECT_FALSE(DragTool::canDrag);  // permissions closed while it is open
        EXPECT_TRUE(DialogueSystem::isDialogueActive);
        dialogue->inputField->text = c.text;
        ClickApply();
        EXPECT_FALSE(DialogueOpen());
        // Euler angles may come back as 314.5 for -45.5. The difference of 360 has a remainder of
        // 0, so both forms pass.
        EXPECT_NEAR(std::remainder(crate->transform().eulerAngles().z - c.angle, 360.f), 0, 1e-3);
        EXPECT_TRUE(DragTool::canDrag);
        EXPECT_FALSE(DialogueSystem::isDialogueActive);
        DragHost::dragTool.Withdraw(&hands);
    }
}

TEST_F(ManagerActionsTest, AValueContainerTakesWholeNumbersOnlyAndApplyRunsOnce)
{
    GameObject* box = Crate();
    Component* container = box->AddComponent("ValueContainerBehaviour");
    ASSERT_NE(container, nullptr);
    const FieldInfo* field = container->type()->FindField("value");
    ASSERT_NE(field, nullptr);
    // The field's type is known only at run time: a codec with getInt is read through it, and
    // otherwise the memory is read as a float and cut to a whole number.
    auto valueOf = [&] {
        return field->codec->getInt ? field->codec->getInt(field->address(container))
                                    : int64_t(*static_cast<float*>(field->address(container)));
    };
    const int64_t before = valueOf();

    manager->hitObject = box;
    manager->UseDialogue(false);
    ASSERT_TRUE(DialogueOpen());
    EXPECT_EQ(Prompt(), "Enter value");
    EXPECT_EQ(dialogue->type, "value");
    EXPECT_EQ(dialogue->inputField->characterLimit, 7);
    // A parser that stops at the first bad character would store 12 here. The text has to be
    // refused as a whole, yet the dialogue still closes.
    dialogue->inputField->text = "12a";
    ClickApply();
    EXPECT_EQ(valueOf(), before);
    EXPECT_FALSE(DialogueOpen());

    manager->hitObject = box;
    manager->UseDialogue(false);
    dialogue->inputField->text = "42";
    ClickApply();
    EXPECT_EQ(valueOf(), 42);
    dialogue->inputField->text = "7";
    ClickApply();  // the handler was removed: a second click changes nothing
    EXPECT_EQ(valueOf(), 42);
    EXPECT_EQ(dialogue->applyButton->onClick.listenerCount(), 0u);
}

TEST_F(ManagerActionsTest, NoDialogueOpensForAnItemWithoutValues)
{
    manager->hitObject = Crate();
    manager->UseDialogue(false);
    EXPECT_FALSE(DialogueOpen());
    EXPECT_TRUE(DragTool::canDrag);
}

TEST_F(ManagerActionsTest, ADialogueWhoseItemWentAwayChangesNothingAndCloses)
{
    GameObject* crate = Crate();
    manager->hitObject = crate;
    manager->UseDialogue(true);
    // The item is freed while its dialogue is open, so Apply finds no target. It must still close
    // the window and open the permissions, or dragging would stay off.
    Destroy(crate);
    world.Frames(1);
    dialogue->inputField->text = "30";
    ClickApply();
    EXPECT_FALSE(DialogueOpen());
    EXPECT_TRUE(DragTool::canDrag);
}

TEST_F(ManagerActionsTest, ResizingKeepsAMirroredItemMirroredAndCancelRestoresTheStartSize)
{
    GameObject* crate = Crate();
    crate->GetComponent<PhysicalObject>()->startSize = 1;
    crate->transform().SetLocalScale({-1, 1, 1});  // flipped by the player
    manager->hitObject = crate;
    manager->OpenSliderChange("Resize");
    ASSERT_TRUE(manager->sliderChangePanel->activeSelf());
    Slider* slider = manager->sizeSlider.Get();
    // The range runs from half to twice the start size of 1. The slider carries a size without
    // sign: 1.5 is written to y and z as it stands and to x as -1.5.
    EXPECT_FLOAT_EQ(slider->minValue, 0.5f);
    EXPECT_FLOAT_EQ(slider->maxValue, 2);
    EXPECT_FALSE(DragTool::canDrag);
    slider->SetValue(1.5f);
    EXPECT_EQ(crate->transform().localScale(), (Vector3{-1.5f, 1.5f, 1.5f}));
    manager->ResizeCancel();
    // Cancel goes back to the start size itself, so x ends at 1 and not at the -1 it had when the
    // window opened.
    EXPECT_EQ(crate->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(manager->sliderChangePanel->activeSelf());
    EXPECT_TRUE(DragTool::canDrag);

    manager->hitObject = crate;
    manager->OpenSliderChange("Resize");
    slider->SetValue(0.75f);
    manager->SliderChangeDone();
    EXPECT_EQ(crate->transform().localScale(), (Vector3{0.75f, 0.75f, 0.75f}));
    EXPECT_FALSE(DialogueSystem::isDialogueActive);
}

TEST_F(ManagerActionsTest, AnItemThatStartsMirroredResizesOverTheMirroredRange)
{
    GameObject* crate = Crate();
    crate->GetComponent<PhysicalObject>()->startSize = -1;
    crate->transform().SetLocalScale({-1, 1, 1});
    manager->hitObject = crate;
    manager->OpenSliderChange("Resize");
    Slider* slider = manager->sizeSlider.Get();
    // A start size of -1 taken literally would give limits of -0.5 and -2, upside down for a
    // slider. The magnitude is used, and the sign comes back on x when the size is written.
    EXPECT_FLOAT_EQ(slider->minValue, 0.5f);
    EXPECT_FLOAT_EQ(slider->maxValue, 2);
    EXPECT_FLOAT_EQ(slider->value, 1);
    slider->SetValue(2);
    EXPECT_EQ(crate->transform().localScale(), (Vector3{-2, 2, 2}));
}

TEST_F(ManagerActionsTest, AChildItemGrowsAtMostToItsParentsScale)
{
    GameObject* parent = GameObject::Create("Holder");
    parent->transform().SetLocalScale({1.2f, 1.2f, 1});
    GameObject* crate = Item("Part", {0, 0}, {1, 1}, &parent->transform());
    world.Frames(1);
    crate->GetComponent<PhysicalObject>()->startSize = 1;
    manager->hitObject = crate;
    manager->OpenSliderChange("Resize");
    // Twice the start size would allow 2, but the parent's scale of 1.2 is the lower limit and
    // wins.
    EXPECT_FLOAT_EQ(manager->sizeSlider->maxValue, 1.2f);
}

TEST_F(ManagerActionsTest, AMirroredChildItemResizesOverItsSizeRange)
{
    // The minus sign sits in a different place in each case: start size and x scale, x scale
    // alone, or the parent. In all three the range must be 0.5 to 1.2, with the parent's limit
    // taken as a magnitude.
    const struct { const char* name; float startSize, scaleX, parentX; } kCases[] = {
        {"template that starts mirrored", -1, -1, 1.2f},
        {"flipped by the player", 1, -1, 1.2f},
        {"under a mirrored parent", 1, 1, -1.2f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Holder");
        parent->transform().SetLocalScale({c.parentX, 1.2f, 1});
        GameObject* part = Item("Part", {0, 0}, {1, 1}, &parent->transform());
        world.Frames(1);
        part->GetComponent<PhysicalObject>()->startSize = c.startSize;
        part->transform().SetLocalScale({c.scaleX, 1, 1});
        manager->hitObject = part;
        manager->OpenSliderChange("Resize");
        Slider* slider = manager->sizeSlider.Get();
        EXPECT_FLOAT_EQ(slider->minValue, 0.5f);
        EXPECT_FLOAT_EQ(slider->maxValue, 1.2f);
        EXPECT_FLOAT_EQ(slider->value, 1);
        // 1.1 lies inside the range but away from the opening value of 1, so a slider whose limits
        // had collapsed would show up here.
        slider->SetValue(1.1f);
        EXPECT_FLOAT_EQ(part->transform().localScale().y, 1.1f) << "the slider is stuck";
        EXPECT_EQ(part->transform().localScale().x < 0, c.scaleX < 0);
        manager->SliderChangeDone();
        Destroy(parent);
        world.Frames(1);
    }
}

}  // namespace
}  // namespace plinthar::test
