#include "render_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace fs = std::filesystem;

namespace plinthar::test {

ImageDiff CompareImages(const Texture& a, const Texture& b, int tolerance)
{
    ImageDiff d;
    if (a.width() != b.width() || a.height() != b.height()) {
        d.sizeMismatch = true;
        return d;
    }
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    long total = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            int e = std::abs(int(pa[i + c]) - int(pb[i + c]));
            total += e;
            worst = std::max(worst, e);
        }
        if (worst > tolerance) ++d.differing;
    }
    d.meanError = double(total) / double(pa.size() / 4 * 3);
    return d;
}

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
    RenderSystem::SetPostProcessing(false);
}

Camera& RenderTest::MakeCamera(Color background)
{
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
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
    if (update && std::string(update) == "1") {
        writePng(golden);
        return;
    }
    auto expected = Texture::FromFile(golden.string());
    ASSERT_TRUE(expected) << "no golden image " << golden << " (write it with PLINTHAR_UPDATE_GOLDEN=1)";
    ImageDiff d = CompareImages(*frame, *expected, 40);
    // llvmpipe and GPUs round edges differently: a few edge pixels may differ.
    bool ok = !d.sizeMismatch && d.differing <= kWidth * kHeight / 100 && d.meanError < 3.0;
    if (!ok) {
        fs::path actual = fs::current_path() / "golden-failures" / (name + ".png");
        writePng(actual);
        ADD_FAILURE() << name << ": " << d.differing << " pixels differ, mean error " << d.meanError
                      << (d.sizeMismatch ? " (size differs)" : "") << "; this frame: " << actual;
    }
}

}  // namespace plinthar::test
