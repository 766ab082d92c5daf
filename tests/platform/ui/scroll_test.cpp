#include "platform/core/time.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace plinthar::test {

// A 200 x 200 view over a 200 x 1000 column, top edges aligned, with a vertical scrollbar.
class UiScroll : public UiTest {
protected:
    UiScroll()
    {
        view = Box("View", {0, 0}, {200, 200});
        view->AddComponent<RectMask>();
        content = Box("Content", {}, {}, view, false);
        auto* crt = content->GetComponent<RectTransform>();
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {0, 1000};
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = crt;
        GameObject* bar = Box("Bar", {210, 0}, {20, 200});
        scrollbar = bar->AddComponent<Scrollbar>();
        scrollbar->handleRect = Box("Handle", {}, {}, bar)->GetComponent<RectTransform>();
        scroll->verticalScrollbar = scrollbar;
        world.Frames(1);
    }
    float ContentY() const { return scroll->content->anchoredPosition.y; }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* scrollbar = nullptr;
};

TEST_F(UiScroll, ClampedDragsAndWheelsStopAtTheEdges)
{
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top is shown
    EXPECT_FLOAT_EQ(scrollbar->size, 0.2f);
    scroll->inertia = false;

    Drag({100, 100}, {100, 50});  // pulling down past the top does nothing
    EXPECT_FLOAT_EQ(ContentY(), 0);
    Drag({100, 20}, {100, 180});  // up 160: the content follows
    EXPECT_FLOAT_EQ(ContentY(), 160);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 160.f / 800);
    EXPECT_FLOAT_EQ(scrollbar->value, scroll->verticalNormalizedPosition());
    for (int i = 0; i < 5; ++i) Drag({100, 20}, {100, 190});  // far past the bottom
    EXPECT_FLOAT_EQ(ContentY(), 800);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    ui().Scroll({100, 100}, {0, 1});  // one notch up shows more of the top
    EXPECT_FLOAT_EQ(ContentY(), 800 - scroll->scrollSensitivity);
    ui().Scroll({100, 100}, {0, 100});
    EXPECT_FLOAT_EQ(ContentY(), 0);

    scrollbar->SetValue(0.5f);  // the bar moves the content
    EXPECT_FLOAT_EQ(ContentY(), 400);
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(UiScroll, AFlingCoastsSlowsAndStopsAtTheEdge)
{
    // A quick upward drag over three frames leaves the content moving.
    ui().PointerDown(0, {100, 20});
    for (int i = 1; i <= 3; ++i) {
        ui().PointerMove(0, {100, 20 + 30.f * float(i)});
        world.Frames(1);
    }
    ui().PointerUp(0, {100, 110});
    float released = ContentY();
    EXPECT_GT(scroll->velocity.y, 100);
    world.Frames(1);
    float coasted = ContentY() - released;
    EXPECT_GT(coasted, 0);
    world.Frames(5);
    EXPECT_LT(ContentY() - released - coasted, coasted * 5);  // slowing down
    world.Step(30);
    EXPECT_EQ(scroll->velocity, Vector2{});
    EXPECT_LE(ContentY(), 800);

    // Elastic content pulled past the top springs back once released.
    scroll->movementType = MovementType::Elastic;
    scroll->SetVerticalNormalizedPosition(1);
    ui().PointerDown(0, {100, 150});
    ui().PointerMove(0, {100, 100});
    ui().PointerMove(0, {100, 50});
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -100);  // the rubber band gives less than the finger moved
    ui().PointerUp(0, {100, 50});
    world.Step(1);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

}  // namespace plinthar::test
