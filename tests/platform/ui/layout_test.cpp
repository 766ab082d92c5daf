/*
 * Builds small trees of boxes under the UiTest canvas and compares the screen rectangles they
 * resolve to with figures worked out by hand. Rectangles are x, y, width, height from the
 * lower-left corner, with y growing upward. The tests change anchors, canvas scale, local scale or
 * layout settings and then read ScreenRect again. Screen size and UI scale are static state of
 * Canvas, which the fixture sets before a test and resets after it.
 */
#include "platform/ui/layout_group.h"
#include "ui_fixture.h"

namespace plinthar::test {

using UiLayout = UiTest;

TEST_F(UiLayout, AnchoredRectanglesFollowTheWindow)
{
    // A bar stretched along the top, 40 high with 10 margins, and a box pinned to the lower-right corner.
    GameObject* bar = Box("Bar", {}, {}, nullptr, false);
    auto* br = bar->GetComponent<RectTransform>();
    // The anchors span the full width, so sizeDelta.x is added to it (800 - 20 = 780), while
    // sizeDelta.y is the height itself because both y anchors are 1. The top edge lies at 600 - 10
    // = 590, so the bar starts at 550.
    br->anchorMin = {0, 1};
    br->anchorMax = {1, 1};
    br->pivot = {0.5f, 1};
    br->anchoredPosition = {0, -10};
    br->sizeDelta = {-20, 40};
    GameObject* corner = Box("Corner", {}, {}, nullptr, false);
    corner->GetComponent<RectTransform>()->Place({1, 0}, {-5, 5}, {50, 30});

    EXPECT_EQ(br->ScreenRect(), (Rect{10, 550, 780, 40}));
    EXPECT_EQ(corner->GetComponent<RectTransform>()->ScreenRect(), (Rect{745, 5, 50, 30}));

    Canvas::SetScreenSize({1000, 400});
    EXPECT_EQ(br->ScreenRect(), (Rect{10, 350, 980, 40}));
    EXPECT_EQ(corner->GetComponent<RectTransform>()->ScreenRect(), (Rect{945, 5, 50, 30}));
}

TEST_F(UiLayout, ReferenceSizeAndUiScaleScaleTheCanvas)
{
    canvas->referenceWidth = 400;
    canvas->referenceHeight = 300;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    GameObject* b = Box("B", {10, 10}, {100, 50});
    EXPECT_EQ(b->GetComponent<RectTransform>()->ScreenRect(), (Rect{20, 20, 200, 100}));

    // A tall phone: the design still fits across, the extra room goes up and down.
    Canvas::SetScreenSize({720, 1280});
    // The smaller ratio wins while fitInside is set: 720 / 400 = 1.8 against 1280 / 300, about
    // 4.27.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.8f);
    EXPECT_FLOAT_EQ(canvas->sizeUnits().x, 400);
    canvas->fitInside = false;
    canvas->matchWidthOrHeight = 1;  // follow the height
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1280.f / 300);
    canvas->fitInside = true;
    Canvas::SetScreenSize({800, 600});

    // The UI scale multiplies the fitted factor, 2 * 1.5 = 3, so the box at 10 moves to 30 and its
    // width of 100 becomes 300.
    Canvas::SetUiScale(1.5f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3);
    EXPECT_EQ(b->GetComponent<RectTransform>()->ScreenRect(), (Rect{30, 30, 300, 150}));
    Canvas::SetUiScale(100);  // kept within bounds
    EXPECT_FLOAT_EQ(Canvas::UiScale(), 3);
    EXPECT_GT(Canvas::SuggestedUiScale({1080, 1920}, 440), 1);
    EXPECT_EQ(Canvas::SuggestedUiScale({1920, 1080}, 96), 1);
}

TEST_F(UiLayout, LocalScaleGrowsAboutThePivotAndMapsPointsBothWays)
{
    GameObject* b = Box("B", {100, 100}, {100, 100});
    auto* rt = b->GetComponent<RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    // The position moves with the pivot, so the unscaled box still covers 100 to 200. Doubling it
    // about 150 gives 50 to 250.
    rt->anchoredPosition = {150, 150};  // centre stays at (150, 150)
    b->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(rt->ScreenRect(), (Rect{50, 50, 200, 200}));
    GameObject* child = Box("C", {0, 0}, {10, 10}, b);  // lower-left of the parent
    EXPECT_EQ(child->GetComponent<RectTransform>()->ScreenRect(), (Rect{50, 50, 20, 20}));
    // Local points are counted from the pivot in unscaled units: (250 - 150) / 2 = 50.
    Vector2 local = rt->ScreenToLocal({250, 150});
    EXPECT_FLOAT_EQ(local.x, 50);
    EXPECT_FLOAT_EQ(local.y, 0);
    Vector2 back = rt->LocalToScreen(local);
    EXPECT_FLOAT_EQ(back.x, 250);

    // Moving the child's pivot to a screen point, as a box that follows the pointer.
    auto* crt = child->GetComponent<RectTransform>();
    crt->SetPivotScreenPosition({300, 120});
    EXPECT_EQ(crt->PivotScreenPosition(), (Vector2{300, 120}));
    EXPECT_EQ(crt->ScreenRect(), (Rect{300, 120, 20, 20}));
}

TEST_F(UiLayout, LayoutGroupsStackFlowAndFitTheirContent)
{
    GameObject* list = Box("List", {0, 0}, {200, 100}, nullptr, false);
    auto* group = list->AddComponent<LayoutGroup>();
    group->spacing = 5;
    group->padding = {10, 10, 10, 10};
    group->fitContent = true;
    for (int i = 0; i < 3; ++i) Box("Row" + std::to_string(i), {}, {50, 20}, list);
    group->Apply();
    auto rowRect = [&](int i) { return list->transform().GetChild(i)->gameObject().GetComponent<RectTransform>()->ScreenRect(); };
    // 10 + 3 * 20 + 2 * 5 + 10 = 90 high; rows stretched to 180 wide from the top.
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->size().y, 90);
    // The list is now 90 high, so the first row starts at 90 - 10 - 20 = 60. Each further row lies
    // 25 lower, which puts the third at 10.
    EXPECT_EQ(rowRect(0), (Rect{10, 60, 180, 20}));
    EXPECT_EQ(rowRect(2), (Rect{10, 10, 180, 20}));

    group->kind = LayoutKind::Grid;
    group->cellSize = {50, 50};
    group->Apply();  // (180 + 5) / 55: three columns
    EXPECT_EQ(rowRect(2).x, 10 + 2 * 55);
    // Three columns are full, so the fourth box wraps to a second line. The box is only 1 high,
    // yet the line counts as 50 because the grid goes by cellSize.
    Box("Row3", {}, {1, 1}, list);
    group->Apply();
    EXPECT_EQ(rowRect(3).x, 10);
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->size().y, 10 + 50 + 5 + 50 + 10);
}

}  // namespace plinthar::test
