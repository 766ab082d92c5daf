// Backgrounds that move with the view: parallax layers against the camera,
// the menu background that shifts with the pointer, the endless backdrop.
#include "core/camera/camera_parallax.h"
#include "core/world/world_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/tool_scene.h"

namespace plinthar::test {

using Backgrounds = ToolScene;

// A layer ends at its start plus the camera's travel times parallaxEffect. The camera travels (4,
// 2), so at 0.5 a layer from (1, 2) goes to (3, 3) on both axes and to (3, 2) on x only. The last
// case has parallax_Y set but parallax_X clear, and expects no movement on either axis.
TEST_F(Backgrounds, ParallaxLayersFollowAShareOfTheCamera)
{
    const struct { const char* name; bool x, y; Vector2 expected; } kCases[] = {
        {"both axes", true, true, {1 + 4 * 0.5f, 2 + 2 * 0.5f}},
        {"x only", true, false, {1 + 4 * 0.5f, 2}},
        {"off", false, true, {1, 2}},
    };
    std::vector<Parallax*> layers;
    for (const auto& c : kCases) {
        GameObject* go = GameObject::Create(c.name);
        go->transform().SetPosition({1, 2, 5});
        auto* p = go->AddComponent<Parallax>();
        p->parallaxEffect = 0.5f;
        p->parallax_X = c.x;
        p->parallax_Y = c.y;
        layers.push_back(p);
    }
    // This frame runs before the camera moves, so the step to (4, 2) counts in full as travel.
    world.Frames(1);
    cameraObject->transform().SetPosition({4, 2, -10});
    world.Frames(1);
    for (size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        Vector3 p = layers[i]->transform().position();
        EXPECT_NEAR(p.x, kCases[i].expected.x, 1e-4);
        EXPECT_NEAR(p.y, kCases[i].expected.y, 1e-4);
        EXPECT_NEAR(p.z, 5, 1e-6);
    }
}

TEST_F(Backgrounds, InASpaceWorldTheLayersRestFarBelow)
{
    GameObject::Create("World")->AddComponent<WorldController>()->worldType = WorldType::Space;
    GameObject* go = GameObject::Create("Stars");
    // Starts 10000 above the expected height. A float of this size steps by about 0.001, hence the
    // wide tolerance of 1e-2.
    go->transform().SetPosition({0, 10003});
    auto* p = go->AddComponent<Parallax>();
    p->parallaxEffect = 1;
    world.Frames(1);
    EXPECT_NEAR(go->transform().position().y, 3, 1e-2);   // the camera is at y = 0
}

TEST_F(Backgrounds, TheMenuBackgroundShiftsWithThePointer)
{
    GameObject* go = GameObject::Create("Menu Background");
    go->transform().SetPosition({1, 1, 0});
    go->AddComponent<CameraParallax>()->moveModifier = 2;
    // The shift is the pointer's fraction of the screen times moveModifier, so the background ends
    // at (2.5, 1.5). Its depth starts at 0 and must end at -10.
    MoveScreen({kScreen.x * 0.75f, kScreen.y * 0.25f});
    Vector3 p = go->transform().position();
    EXPECT_NEAR(p.x, 1 + 0.75f * 2, 1e-4);
    EXPECT_NEAR(p.y, 1 + 0.25f * 2, 1e-4);
    EXPECT_NEAR(p.z, -10, 1e-6);
}

TEST_F(Backgrounds, TheEndlessBackdropWrapsAfterOnePictureHeight)
{
    GameObject* go = GameObject::Create("Backdrop");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(nullptr, {0, 0, 100, 300});   // 3 units tall
    auto* b = go->AddComponent<MoveBackground>();
    b->speed = 2;
    world.Frames(1);
    EXPECT_NEAR(b->back_Size, 3, 1e-5);
    // Each second adds 2 units. The second one passes the height of 3 and takes off one height
    // instead of restarting at 0, so no distance is lost.
    world.Step(1);
    EXPECT_NEAR(b->back_pos, 2, 0.05);
    world.Step(1);
    EXPECT_NEAR(b->back_pos, 1, 0.05);   // 4 wraps to 1
    EXPECT_NEAR(go->transform().position().y, b->back_pos, 1e-6);
    EXPECT_LT(b->back_pos, b->back_Size);
}

}  // namespace plinthar::test
