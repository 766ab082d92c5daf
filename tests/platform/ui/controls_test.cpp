/*
 * Sends pointer positions into the UI and checks what a slider, a toggle, a dropdown and a
 * joystick make of them. The UiTest fixture supplies the world, the ui() entry point and the Box
 * and Click helpers; a box is given by its lower left corner and size, with y growing upwards and
 * a child placed relative to its parent. Where a control reports changes, a listener collects them
 * in a vector, so the tests pin down both the final value and how many notices were sent.
 */
#include "platform/ui/dropdown.h"
#include "platform/ui/joystick.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace plinthar::test {

using UiControls = UiTest;

TEST_F(UiControls, SliderValuesStayInRangeAndFollowThePointer)
{
    GameObject* go = Box("Slider", {100, 0}, {200, 20});
    auto* s = go->AddComponent<Slider>();
    GameObject* fill = Box("Fill", {0, 0}, {0, 0}, go);
    s->fillRect = fill->GetComponent<RectTransform>();
    s->SetRange(0, 10);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The cases share one slider, so their order counts: the last one leaves wholeNumbers on and
    // the value at 4, and the steps after the loop build on both.
    const struct { float set; bool whole; float value; } kCases[] = {
        {3.4f, false, 3.4f}, {-2, false, 0}, {12, false, 10}, {3.4f, true, 3}, {3.6f, true, 4},
    };
    for (const auto& c : kCases) {
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value, c.value) << c.set;
    }
    seen.clear();
    s->SetValue(4);  // unchanged: no notice
    EXPECT_TRUE(seen.empty());

    // Press at a quarter of the track, drag to the end.
    ui().PointerDown(0, {150, 10});
    EXPECT_FLOAT_EQ(s->value, 3);  // 2.5, rounded to a whole number
    // The track runs from x 100 to 300. At 250 the pointer is 150 of 200 along, which gives 7.5
    // and rounds to 8; 400 lies past the end and is clamped to 10.
    ui().PointerMove(0, {250, 10});
    ui().PointerMove(0, {400, 10});
    ui().PointerUp(0, {400, 10});
    EXPECT_FLOAT_EQ(s->value, 10);
    // One notice each for the press and the two moves. The release at the same spot changes
    // nothing and adds none.
    EXPECT_EQ(seen, (std::vector<float>{3, 8, 10}));
    EXPECT_EQ(fill->GetComponent<RectTransform>()->ScreenRect(), (Rect{100, 0, 200, 20}));

    s->SetInteractable(false);
    // This is the left end of the track, which would set 0 if the slider still took input.
    Click({100, 10});
    EXPECT_FLOAT_EQ(s->value, 10);
}

TEST_F(UiControls, ToggleFlipsOnClickAndShowsItsCheck)
{
    GameObject* go = Box("Toggle", {0, 0}, {40, 40});
    auto* t = go->AddComponent<Toggle>();
    t->graphic = Box("Check", {5, 5}, {30, 30}, go)->GetComponent<Image>();
    world.Frames(1);
    EXPECT_FALSE(t->graphic->enabled());
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Click({20, 20});
    Click({20, 20});
    t->SetIsOn(false);  // already off
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The check mark follows at once, without a frame, but the listener is not called and its
    // count stays at 2.
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->graphic->enabled());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiControls, DropdownOpensAListAndChoosesAnOption)
{
    GameObject* go = Box("Dropdown", {100, 400}, {200, 40});
    auto* d = go->AddComponent<Dropdown>();
    d->captionText = Box("Caption", {0, 0}, {200, 40}, go, false)->AddComponent<Text>();
    d->itemHeight = 30;
    d->AddOptions({"Low", "Medium", "High"});
    std::vector<int> seen;
    d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    EXPECT_EQ(d->captionText->text, "Low");

    Click({200, 420});
    ASSERT_TRUE(d->IsExpanded());
    // The list hangs below the control, one 30-unit row per option.
    Click({200, 400 - 30 - 15});
    EXPECT_FALSE(d->IsExpanded());
    // The control's lower edge is at y 400, so the first row spans 370 to 400 and the second 340
    // to 370. The click at 355 hits the middle of the second, index 1.
    EXPECT_EQ(d->value, 1);
    EXPECT_EQ(d->captionText->text, "Medium");
    world.Frames(1);  // the closed list is gone at the end of the frame

    Click({200, 420});
    Click({700, 100});  // outside: closes without a change
    EXPECT_FALSE(d->IsExpanded());
    world.Frames(1);
    d->SetValue(7);  // clamped
    EXPECT_EQ(d->value, 2);
    // The 1 came from the list and the 2 from the clamped SetValue, which does notify. The click
    // outside added nothing.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    d->ClearOptions();
    EXPECT_EQ(d->captionText->text, "");

    // Thirty options do not fit under the control: the list stops at the screen's
    // edge and scrolls.
    for (int i = 0; i < 30; ++i) d->options.push_back("Mode " + std::to_string(i));
    world.Frames(1);
    Click({200, 420});
    ASSERT_TRUE(d->IsExpanded());
    Rect list = d->listObject()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(list.y, 0);
    // The top edge still touches the control at 400, so at most 400 units are left for rows that
    // need 30 * 30 = 900.
    EXPECT_FLOAT_EQ(list.y + list.height, 400);
    ui().Scroll({200, 200}, {0, -100});  // down to the end of the list
    // After scrolling to the end the last row rests on the list's lower edge; half of its 30 units
    // up is its middle.
    Click({200, list.y + 15});          // the last row
    EXPECT_EQ(d->value, 29);
    EXPECT_EQ(d->captionText->text, "Mode 29");
}

TEST_F(UiControls, JoystickDeadZoneSnappingAndRelease)
{
    GameObject* go = Box("Stick", {0, 0}, {200, 200});
    auto* j = go->AddComponent<Joystick>();
    j->deadZone = 0.2f;
    const Vector2 centre{100, 100};
    // Offsets are divided by the half size of 100. {15, 5} has a length of about 0.16, under the
    // dead zone of 0.2, and reads as zero. {50, 0} reads 0.5, so the dead zone is not subtracted
    // from what lies beyond it. {90, 90} is longer than 1 and is cut to length 1, about 0.707 on
    // each axis. With snapping, an axis gives a full -1 or 1, or 0 when the stick points mostly
    // along the other.
    const struct { const char* name; Vector2 offset; bool snap; float x, y; } kCases[] = {
        {"inside the dead zone", {15, 5}, false, 0, 0},
        {"half right", {50, 0}, false, 0.5f, 0},
        {"past the rim is clamped", {90, 90}, false, 0.70710678f, 0.70710678f},
        {"snapped diagonal", {40, 40}, true, 1, 1},
        {"snapped near vertical", {10, 80}, true, 0, 1},
        {"snapped near horizontal", {-80, 10}, true, -1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        j->snapX = j->snapY = c.snap;
        ui().PointerDown(0, centre + c.offset);
        EXPECT_TRUE(j->held());
        EXPECT_NEAR(j->Horizontal(), c.x, 1e-5f);
        EXPECT_NEAR(j->Vertical(), c.y, 1e-5f);
        ui().PointerUp(0, centre + c.offset);
        EXPECT_FALSE(j->held());
        EXPECT_EQ(j->Direction(), Vector2{});
    }
    // While held it follows the drag.
    j->snapX = j->snapY = false;
    ui().PointerDown(0, centre);
    ui().PointerMove(0, centre + Vector2{0, -60});
    // 60 of the 100 units down from the centre gives -0.6.
    EXPECT_NEAR(j->Vertical(), -0.6f, 1e-5f);
    ui().PointerUp(0, centre);
}

}  // namespace plinthar::test
