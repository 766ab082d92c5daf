/*
 * Starts an off-screen world for a rendering test, fills it with a camera and sprites, and reads
 * frames back to check single pixels or compare whole images. SetUp has to run first, as it
 * creates the world and skips the test when no renderer comes up. Capture draws the scene as it
 * stands, and PixelAtWorld finds its pixel through the current main camera, so that camera must
 * not move between the two. ExpectGolden captures a frame of its own.
 */
#include "render_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite_renderer.h"

namespace fs = std::filesystem;

namespace plinthar::test {

void RenderTest::SetUp()
{
    PlatformOptions o;
    o.video = VideoMode::Offscreen;
    o.width = kWidth;
    o.height = kHeight;
    world_ = std::make_unique<TestWorld>(o);
    RenderSystem* r = RenderSystem::Current();
    rendering_ = r && r->ok();
    if (!rendering_) GTEST_SKIP() << "off-screen rendering is not available here (EGL/Mesa missing?)";
    // With post-processing off, tests can compare pixels directly with the colours they set.
    RenderSystem::SetPostProcessing(false);
}

Camera& RenderTest::MakeCamera(Color background)
{
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // This is half the view height: 6 units over 120 pixels gives 20 pixels per unit, and 160
    // pixels give the width of 8.
    cam->orthographicSize = 3;
    cam->backgroundColor = background;
    return *cam;
}

GameObject* RenderTest::MakeSprite(const std::string& spritePath, Vector2 pos, Color tint, int order)
{
    GameObject* go = GameObject::Create(spritePath);
    go->transform().SetPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>(spritePath);
    // ASSERT_TRUE would not compile in a function that returns a value, so a missing sprite is
    // recorded and the object is still returned.
    EXPECT_TRUE(sr->sprite) << spritePath;
    sr->color = tint;
    sr->sortingOrder = order;
    return go;
}

std::shared_ptr<Texture> RenderTest::Capture() { return RenderSystem::Current()->CaptureFrame(); }

Color RenderTest::PixelAtWorld(const Texture& frame, Vector2 world) const
{
    Camera* cam = Camera::main();
    Vector3 s = cam->WorldToScreenPoint(world);
    return frame.GetPixel(int(s.x), int(s.y));
}

void RenderTest::ExpectGolden(const std::string& name)
{
    auto frame = Capture();
    ASSERT_TRUE(frame);
    fs::path golden = fs::path(PLINTHAR_TEST_DATA) / "golden" / (name + ".png");
    auto writePng = [&](const fs::path& p) {
        fs::create_directories(p.parent_path());
        auto png = frame->EncodeToPNG();
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    };
    const char* update = std::getenv("PLINTHAR_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites the image, and nothing is compared in that run.
    if (update && std::string(update) == "1") {
        writePng(golden);
        return;
    }
    auto expected = Texture::FromFile(golden.string());
    ASSERT_TRUE(expected) << "no golden image " << golden << " (write it with PLINTHAR_UPDATE_GOLDEN=1)";
    std::string report;
    if (!MatchesGolden(*frame, *expected, 40, report)) {
        fs::path actual = fs::current_path() / "golden-failures" / (name + ".png");
        writePng(actual);
        ADD_FAILURE() << name << ": " << report << "; this frame: " << actual;
    }
}

}  // namespace plinthar::test
