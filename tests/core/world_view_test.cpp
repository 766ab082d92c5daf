// The three sandbox worlds as the player sees them: the camera's limits reach
// every place an item can rest, clear of the HUD; the drawn ground is solid;
// what leaves the world below is removed; the HUD's bars keep clear of each
// other; tool buttons explain themselves on hover.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/description_manager.h"
#include "catalogue/spawner.h"
#include "core/camera/camera_move.h"
#include "core/camera/camera_zoom.h"
#include "core/hud/time_manager.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace plinthar::test {

namespace {

// The inside of each world: walls, floor and ceiling, as far as an item's centre
// can come (a crate is 0.8 wide).
struct WorldBox {
    const char* scene;
    float left, right, floor, ceiling;
};
// With half a crate being 0.4, these limits put the floor's top at y = 0, the walls at x = -30 and
// 30, and the ceiling at 42, or 11 in Space.
constexpr WorldBox kWorlds[] = {
    {"Ground", -29.6f, 29.6f, 0.4f, 41.6f},
    {"Sea", -29.6f, 29.6f, 0.4f, 41.6f},
    {"Space", -29.6f, 29.6f, 0.4f, 10.6f},
};

// The comparisons are strict, so rectangles that just touch don't overlap: one ending at x = 10
// and one starting there are clear of each other.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

class WorldView : public ::testing::Test {
protected:
    // Time scale and screen size are global and outlive the fixture, so they are put back for the
    // tests that follow.
    ~WorldView() override
    {
        Time::SetTimeScale(1);
        Canvas::SetScreenSize({0, 0});
    }
    void Load(const char* scene)
    {
        Time::SetTimeScale(1);
        // The size is set before the scene loads, so its canvases are laid out for it. FreeScreen
        // counts on the width of 1280.
        Canvas::SetScreenSize({1280, 720});
        world.world().LoadSceneNow(scene);
        world.Frames(2);
        // Forces the layout now, so rectangles read straight after Load are up to date.
        if (UISystem* ui = UISystem::Current()) ui->Layout();
        camera = Camera::main();
        move = CameraMove::instance.Get();
        zoom = camera ? camera->GetComponent<CameraZoom>() : nullptr;
        ASSERT_TRUE(camera && move && zoom) << scene;
    }
    // The part before the first slash names the canvas, the rest is the path below it:
    // "HUD/TimeBar/Percent" looks for "TimeBar/Percent" under the canvas HUD. The path needs at
    // least one slash.
    GameObject* Find(const std::string& path) const
    {
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (Canvas* c : FindObjectsOfType<Canvas>(true))
            if (c->gameObject().name == rootName) {
                Transform* t = c->transform().Find(path.substr(slash + 1));
                return t ? &t->gameObject() : nullptr;
            }
        return nullptr;
    }
    Rect ScreenRectOf(const std::string& path) const
    {
        GameObject* go = Find(path);
        // A missing object fails the test but yields an empty rectangle, so the remaining checks
        // still run.
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }
    /// The part of the screen the HUD leaves free, in pixels: right of the catalogue,
    /// above the tool bar, below the time bar.
    Rect FreeScreen() const
    {
        Rect catalogue = ScreenRectOf("Catalogue/Panel"), tools = ScreenRectOf("HUD/ToolBar"), time = ScreenRectOf("HUD/TimeBar");
        // Screen y grows upwards and a rectangle's y is its lower edge, so the tool bar's top is y
        // + height, while the time bar's lower edge is plain y.
        float left = catalogue.x + catalogue.width, bottom = tools.y + tools.height, top = time.y;
        return {left, bottom, 1280 - left, top - bottom};
    }
    // Turns two opposite corners of the free screen part into world points. The result holds for
    // the camera's present position and size only, so it has to be read again after either
    // changes.
    Rect FreeWorld() const
    {
        Rect s = FreeScreen();
        Vector3 a = camera->ScreenToWorldPoint({s.x, s.y, 0}), b = camera->ScreenToWorldPoint({s.x + s.width, s.y + s.height, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    /// Pans as far as the limits let the camera go towards showing `p` in the middle of the free part.
    void PanToward(Vector2 p)
    {
        Vector3 at = camera->transform().position();
        Rect free = FreeWorld();
        // The free part is not centred on the screen, so the camera has to stand off from the
        // target by this much. If the free part's middle lies 2 to the right of the camera,
        // showing x = 10 there puts the camera at x = 8.
        Vector2 offset = free.center() - Vector2{at.x, at.y};
        // The limits are applied to the camera's position and not to the target, as in play; the
        // depth is kept.
        Vector2 next = move->Clamp(p - offset);
        camera->transform().SetPosition({next.x, next.y, at.z});
    }

    TestWorld world;
    // These belong to the loaded scene. Load fetches them anew, and pointers taken before it must
    // not be used afterwards.
    Camera* camera = nullptr;
    CameraMove* move = nullptr;
    CameraZoom* zoom = nullptr;
};

// Tries five places at three zooms in each of three worlds, 45 views in all.
TEST_F(WorldView, EveryCornerOfEachWorldCanBeBroughtIntoTheFreeViewAtEveryZoom)
{
    for (const WorldBox& w : kWorlds) {
        SCOPED_TRACE(w.scene);
        Load(w.scene);
        // Read before the loop below overwrites the size with the smallest zoom.
        const float startSize = camera->orthographicSize;
        const Vector2 places[] = {{w.left, w.floor}, {w.right, w.floor}, {0, w.floor},
                                  {w.left, w.ceiling}, {w.right, w.ceiling}};
        for (float size : {zoom->minOrtho, startSize, zoom->maxOrtho}) {
            camera->orthographicSize = size;
            for (Vector2 p : places) {
                SCOPED_TRACE(testing::Message() << "size " << size << " at (" << p.x << ", " << p.y << ")");
                PanToward(p);
                // Measured again after the pan, since the limits may have stopped the camera
                // before the place reached the middle.
                Rect free = FreeWorld();
                // 0.4 is half a crate, so an item resting there is seen whole and not just its
                // centre.
                EXPECT_GE(p.x, free.x + 0.4f);
                EXPECT_LE(p.x, free.x + free.width - 0.4f);
                EXPECT_GE(p.y, free.y + 0.4f);
                EXPECT_LE(p.y, free.y + free.height - 0.4f);
            }
        }
    }
}

TEST_F(WorldView, TheStartViewShowsTheFloorAboveTheToolBar)
{
    for (const WorldBox& w : kWorlds) {
        SCOPED_TRACE(w.scene);
        Load(w.scene);
        Rect free = FreeScreen();
        // The floor's top edge is at y = 0 in each world, so this point gives its height on the
        // screen.
        Vector2 floor = camera->WorldToScreenPoint({0, 0, 0});
        EXPECT_GT(floor.y, free.y + 12) << "the floor's top edge shows above the tool bar";
        EXPECT_LT(floor.y, free.y + free.height / 2) << "and the world above it fills the view";
    }
}

TEST_F(WorldView, ItemsReleasedInTheDrawnGroundComeUpOnItAndNothingFallsForEver)
{
    for (const WorldBox& w : kWorlds) {
        SCOPED_TRACE(w.scene);
        Load(w.scene);
        // Six units below the floor's top, inside the drawn ground, from where it has to be lifted
        // out.
        Spawned buried = world.Spawn("Crate", {6, -6});
        Spawned outside = world.Spawn("Crate", {34, 5});  // beyond the wall: nothing under it
        ASSERT_TRUE(buried.Alive() && outside.Alive());
        world.Step(4);
        ASSERT_TRUE(buried.Alive());
        // The tolerance covers 0.39 to 0.59, which includes 0.4, the centre of a crate lying
        // exactly on the floor.
        EXPECT_NEAR(buried->transform().position().y, 0.49f, 0.1f) << "resting on the ground";
        EXPECT_FALSE(outside.Alive()) << "removed once below the world";
        // The removed crate must leave the list of selectable items as well, so one of the two is
        // counted.
        const auto& units = Selecting::units;
        EXPECT_EQ(std::count_if(units.begin(), units.end(), [](PhysicalObject* p) { return p && p->gameObject().name == "Crate"; }),
                  1);
    }
}

TEST_F(WorldView, TheDescriptionBarKeepsClearOfTheHudAndGoesAfterTwoAndAHalfSeconds)
{
    Load("Ground");
    Text* percent = Find("HUD/TimeBar/Percent")->GetComponent<Text>();
    EXPECT_EQ(percent->text, "100%");
    // Runs once at normal speed and once with time stopped: the bar's 2.5 s must pass on the real
    // clock in both.
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Find("HUD/ToolBar/Freeze")->GetComponent<Button>()->Press();
        // This frame and the 2.4 s below make 2.42 s, just short of the limit; the further 0.2 s
        // goes beyond it.
        world.Frames(1);
        GameObject* bar = Find("Catalogue/DescriptionBar");
        ASSERT_TRUE(bar && bar->activeInHierarchy());
        EXPECT_EQ(DescriptionManager::Instance->shownText(), "Freeze tool");
        Rect r = bar->GetComponent<RectTransform>()->ScreenRect();
        for (const char* other : {"HUD/TimeBar", "HUD/MenuButton", "HUD/HelpButton", "HUD/ToolBar", "Catalogue/Panel",
                                  "HUD/InfoText", "HUD/Notification"})
            EXPECT_FALSE(Overlap(r, ScreenRectOf(other))) << other;
        EXPECT_GT(r.width, 300) << "room for a line of text";
        world.Step(2.4f);
        EXPECT_TRUE(bar->activeSelf());
        world.Step(0.2f);
        EXPECT_FALSE(bar->activeSelf()) << "gone after 2.5 s on the clock";
    }
    Time::SetTimeScale(1);
    // The loop set the scale directly, past the time manager, so time is resumed through the
    // manager before the percent text is checked.
    TimeManager::Instance->ResumeTime();
    EXPECT_EQ(percent->text, "100%");
}

TEST_F(WorldView, HoveringAToolButtonShowsTheToolBox)
{
    Load("Ground");
    Spawner* spawner = Spawner::Instance.Get();
    ASSERT_TRUE(spawner && spawner->toolInfoCell);
    UISystem* ui = UISystem::Current();
    ui->PointerMove(-1, ScreenRectOf("HUD/ToolBar/Delete").center());
    ASSERT_TRUE(spawner->toolInfoCell->activeSelf());
    // Tools and catalogue items have separate boxes; hovering a tool must not open the item's one.
    EXPECT_FALSE(spawner->infoCell->activeSelf());
    EXPECT_EQ(spawner->toolName->text, "Delete tool");
    EXPECT_FALSE(spawner->toolDescription->text.empty());
    Rect box = spawner->toolInfoCell->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(box.y, 0) << "the box stays whole on screen above the tool bar's lower edge";
    // Goes straight from one button to the next, so the text has to be replaced without the
    // pointer first leaving the bar.
    ui->PointerMove(-1, ScreenRectOf("HUD/ToolBar/Poses").center());
    EXPECT_EQ(spawner->toolName->text, "Poses");
    ui->PointerMove(-1, {900, 400});  // out over the world
    EXPECT_FALSE(spawner->toolInfoCell->activeSelf());
}

}  // namespace plinthar::test
