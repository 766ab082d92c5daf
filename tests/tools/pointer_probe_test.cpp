// The world probe, the UI probe and the hover effects on UI elements.
#include "platform/audio/audio_source.h"
#include "platform/ui/joystick.h"
#include "tools/joystick_rotator.h"
#include "tools/probes/pointer_effects.h"
#include "support/tool_scene.h"

namespace plinthar::test {

using PointerProbe = ToolScene;

// Drives a simulated pointer over world boxes and UI widgets and checks what the probes and hover
// components report after each move. Much of the state is static and shared
// (RaycastController::hit, CameraMove::blocked, DragTool::canDrag, PointerActivate::canWork), so
// the order of moves, presses and releases inside a test matters. Most hover checks first park the
// pointer at {640, 360}, clear of the widgets, so that the next move counts as an enter.
TEST_F(PointerProbe, TheWorldProbeFindsWhatIsUnderThePointerEvenWhilePaused)
{
    GameObject* crate = Box("Crate", {2, 1}, {1, 1}, 0);
    GameObject* zone = Box("Water", {0, 0}, {10, 10}, 0);
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    world.Frames(2);
    Time::SetTimeScale(0);
    // The crate spans x 1.5 to 2.5 and y 0.5 to 1.5, wholly inside the zone's -5 to 5, so both
    // crate points also lie in the trigger and test which of the two wins. The last row returns
    // from empty space, to show that a miss does not stick.
    const struct { const char* name; Vector2 at; GameObject* expected; } kCases[] = {
        {"a solid item inside a trigger zone wins", {2.2f, 1.3f}, crate},
        {"only the zone", {-2, -2}, zone},
        {"nothing at all", {20, 20}, nullptr},
        {"back on the item", {1.6f, 0.6f}, crate},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MoveTo(c.at);   // no physics steps run: the frame step keeps the probe fresh
        // The hit tests false when nothing is found, so the collider is only followed after a real
        // hit.
        GameObject* found = RaycastController::hit ? &RaycastController::hit.collider->gameObject() : nullptr;
        EXPECT_EQ(found, c.expected);
        // Checked for the empty case too: the point has to follow the pointer even with no
        // collider under it.
        EXPECT_NEAR(RaycastController::hit.point.x, c.at.x, 1e-4);
    }
    // A destroyed item reads as nothing.
    MoveTo({2, 1});
    Destroy(crate);
    world.Frames(1);
    // The pointer still rests over the zone, so a collider may well be reported; it just must not
    // be the crate's. The old pointer is only compared, not followed.
    EXPECT_FALSE(RaycastController::hit.collider && &RaycastController::hit.collider->gameObject() == crate);
}

TEST_F(PointerProbe, TheUiProbeGatesDraggingAndPanning)
{
    MoveScreen(kButtonCentre);
    EXPECT_EQ(uiProbe->resultCount, 1);
    EXPECT_TRUE(CameraMove::blocked);
    EXPECT_FALSE(DragTool::canDrag);
    EXPECT_FALSE(uiProbe->holding);
    MoveScreen({640, 360});
    EXPECT_EQ(uiProbe->resultCount, 0);
    EXPECT_FALSE(CameraMove::blocked);
    EXPECT_FALSE(DragTool::canDrag);   // given back by a press or release over the world
    PressScreen({640, 360});
    EXPECT_TRUE(DragTool::canDrag);
    // The press made over the world is still down here, which is what sets holding; the same move
    // without a press left it false above.
    MoveScreen(kButtonCentre);
    EXPECT_TRUE(uiProbe->holding);     // a held pointer that wanders over UI counts as on UI
    EXPECT_FALSE(DragTool::canDrag);
    // Leaving the button before letting go makes this a release over the world, which is what
    // gives dragging back.
    MoveScreen({640, 360});
    Release();
    EXPECT_FALSE(uiProbe->holding);
    EXPECT_TRUE(DragTool::canDrag);
}

TEST_F(PointerProbe, HoverEffectsShowHideRecolourAndBlock)
{
    GameObject* tip = Widget("Tip", {400, 600}, {100, 40});
    GameObject* badge = Widget("Badge", {520, 600}, {40, 40});
    auto* show = button->AddComponent<PointerActivate>();
    show->_object = tip;
    button->AddComponent<PointerDeactivate>()->_object = badge;
    // Hidden by hand first, so that only the pointer entering the button can explain it showing
    // up.
    tip->SetActive(false);
    MoveScreen({640, 360});
    MoveScreen(kButtonCentre);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_FALSE(badge->activeSelf());
    MoveScreen({640, 360});
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(badge->activeSelf());   // hiding is one-way

    // The switch is static and so covers every PointerActivate; it is turned back on below so that
    // it does not stay off for later code.
    PointerActivate::canWork = false;
    MoveScreen(kButtonCentre);
    EXPECT_FALSE(tip->activeSelf());
    PointerActivate::canWork = true;
    MoveScreen({640, 360});

    // A label turns to its hover colour and back.
    GameObject* label = Widget("Label", {0, 200}, {200, 50}, false);
    auto* text = label->AddComponent<Text>();
    auto* recolour = label->AddComponent<PointerColorChange>();
    recolour->startColor = Color::black();
    recolour->newColor = Color::red();
    // Widget positions are the lower corner, not the centre: this label covers x 0 to 200 and y
    // 200 to 250, and the pointer goes to its middle.
    MoveScreen({100, 225});
    EXPECT_EQ(text->color, Color::red());
    MoveScreen({640, 360});
    EXPECT_EQ(text->color, Color::black());

    // A panel that blocks dragging while the pointer is over it.
    GameObject* panel = Widget("Panel", {1000, 0}, {280, 720});
    panel->AddComponent<PointerSelectBlock>();
    // Set by hand because no press over the world has granted it here; otherwise the check for
    // false could pass without the panel doing anything.
    DragTool::canDrag = true;
    MoveScreen({1100, 360});
    EXPECT_FALSE(DragTool::canDrag);
    MoveScreen({640, 360});
    // Leaving the panel restores dragging with no press or release, unlike leaving the plain
    // button in the UI probe test.
    EXPECT_TRUE(DragTool::canDrag);
}

TEST_F(PointerProbe, AHoverSoundPlaysOnEnterAndAMissingOneIsQuiet)
{
    auto* sound = button->AddComponent<PointerSound>();
    sound->soundPath = "Sounds/MouseClick";
    GameObject* other = Widget("Other", {300, 0}, {100, 100});
    other->AddComponent<PointerSound>()->soundPath = "Sounds/NoSuchSound";
    MoveScreen({640, 360});
    // The path is assigned after the component is added, so the clip must be loaded later than
    // that, by the time the pointer has moved once.
    ASSERT_NE(sound->sound, nullptr);
    MoveScreen(kButtonCentre);
    auto* source = button->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->spatialBlend, 0);
    MoveScreen({350, 50});
    // With no clip to play, entering the widget does not even create an AudioSource.
    EXPECT_EQ(other->GetComponent<AudioSource>(), nullptr);
}

TEST_F(PointerProbe, TheRotationJoystickFreezesAndTurnsTheDraggedItemOnlyWhenTouched)
{
    GameObject* stick = Widget("Stick", {1000, 100}, {200, 200});
    auto* joystick = stick->AddComponent<Joystick>();
    auto* rotator = stick->AddComponent<JoystickRotator>();
    rotator->joystick = joystick;
    GameObject* crate = Box("Crate", {0, 3}, {1, 1});
    auto* body = crate->GetComponent<Rigidbody2D>();
    // Assigned directly, without a press, so the rotator has a dragged item while the drag tool's
    // own picking stays out of the test.
    DragTool::dragTool->draggedObject = crate;
    world.Frames(2);
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Dynamic);   // at rest the stick changes nothing

    PointerEventData e;
    // The stick covers 1000 to 1200 across and 100 to 300 up, so its centre is {1100, 200}. An
    // offset of 50 out of a half width of 100 gives 0.5, hence half of kMaxAngle below.
    e.position = {1100 + 50, 200};   // half right
    joystick->OnPointerDown(e);
    world.Frames(1);
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Static);
    EXPECT_NEAR(crate->transform().rotation(), 0.5f * JoystickRotator::kMaxAngle, 1e-3);
    joystick->Release();
    DragTool::dragTool->draggedObject = nullptr;

    // The arrow points at its mark.
    GameObject* arrow = GameObject::Create("Arrow");
    GameObject* mark = GameObject::Create("Mark");
    // Seen from the arrow at the origin, {-1, 1} is up and to the left: atan2(1, -1) is 135
    // degrees, counted anticlockwise from the x axis.
    mark->transform().SetPosition({-1, 1});
    rotator->obj = &arrow->transform();
    rotator->look = &mark->transform();
    world.Frames(1);
    EXPECT_NEAR(arrow->transform().rotation(), 135, 1e-3);
}

}  // namespace plinthar::test
