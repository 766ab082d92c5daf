// Screenshots as scripts take them: whole files under the output folder, and
// clear failures where nothing can be drawn or compared.
#include <cstdlib>
#include <filesystem>

#include "platform/core/script_commands.h"
#include "platform/platform.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_draw.h"
#include "render_fixture.h"

namespace fs = std::filesystem;

namespace plinthar::test {

namespace {
// The first word picks the command and the full list, name included, is passed on to it, so words
// must hold at least one entry. An unknown name fails the same way a failing command does: false,
// with a message in error.
bool RunCommand(const std::vector<std::string>& words, std::string& error)
{
    const ScriptCommand* c = FindScriptCommand(words[0]);
    if (!c) {
        error = "no command " + words[0];
        return false;
    }
    return (*c)(words, error);
}
}  // namespace

TEST_F(RenderTest, ScreenshotWritesAWholePngUnderTheOutputFolder)
{
    MakeCamera(Color::Bytes(10, 120, 200));
    world_->Frames(1);
    // The command gets a relative path and this folder decides where it lands. The variable
    // belongs to the whole process, so it is removed right after the command and cannot redirect
    // later screenshots.
    fs::path out = fs::path(world_->dataDir()) / "out";
    ::setenv("PLINTHAR_OUT_DIR", out.c_str(), 1);
    std::string error;
    EXPECT_TRUE(RunCommand({"screenshot", "shots/first.png"}, error)) << error;
    ::unsetenv("PLINTHAR_OUT_DIR");
    fs::path file = out / "shots" / "first.png";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(out / "shots" / "first.png.tmp"));
    auto shot = Texture::FromFile(file.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kWidth);
    // No sprite exists yet, so this pixel is plain camera background, and the exact match shows
    // the colour survived the trip through the file.
    EXPECT_EQ(shot->GetPixel(5, 5), Color::Bytes(10, 120, 200));

    // Compared with itself it matches; against another picture the report says how far off it is.
    EXPECT_TRUE(RunCommand({"golden", file.string(), file.string()}, error)) << error;
    // Stretched by 8 and 6, the size of the view in world units, the white square changes a large
    // part of the picture.
    MakeSprite("Sprites/Test/Square", {0, 0}, Color::white())->transform().SetLocalScale({8, 6, 1});
    world_->Frames(1);
    fs::path other = out / "white.png";
    ASSERT_TRUE(TakeScreenshot(other.string()));
    EXPECT_FALSE(RunCommand({"golden", other.string(), file.string()}, error));
    EXPECT_NE(error.find("pixels differ"), std::string::npos) << error;
    // A missing reference is a failure too, but its message names PLINTHAR_UPDATE_GOLDEN instead
    // of a pixel count.
    EXPECT_FALSE(RunCommand({"golden", other.string(), (out / "missing.png").string()}, error));
    EXPECT_NE(error.find("PLINTHAR_UPDATE_GOLDEN"), std::string::npos) << error;
    EXPECT_FALSE(RunCommand({"screenshot"}, error));
}

// Off-screen script runs draw only the frames a screenshot reads. Everything the
// frames update (particles, transforms, the UI of the last frame) still moves on,
// so the captured picture is the one that drawing every frame gives.
TEST_F(RenderTest, DrawingOnlyCapturedFramesGivesTheSamePicture)
{
    // Plays the same scene from scratch and returns its picture. The old world is destroyed before
    // the next is built, so the two never overlap, and the returned picture has to outlive the
    // world it was taken from.
    auto play = [&](bool onlyCaptured) {
        world_.reset();
        PlatformOptions o;
        o.video = VideoMode::Offscreen;
        o.width = kWidth;
        o.height = kHeight;
        o.drawOnlyCaptured = onlyCaptured;
        world_ = std::make_unique<TestWorld>(o);
        MakeCamera();
        GameObject* crate = MakeSprite("Sprites/Test/Crate", {-2, 0});
        auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->rateOverTime = 0;
        // One burst of 30 at time 0 and no steady rate. The speeds vary at random, so equal
        // pictures also need both runs to draw the same random numbers.
        ps->bursts = {{0, 30}};
        ps->startSpeed = 3;
        ps->startSpeedRandom = 1;
        ps->shapeAngle = 60;
        ps->startSize = 0.25f;
        ps->gravityModifier = 0.5f;
        for (int i = 0; i < 15; ++i) {
            // The crate moves 0.1 unit a frame, from -2 to -0.6 at i = 14, so a transform left
            // stale by an undrawn frame would show.
            crate->transform().SetPosition({-2 + 0.1f * float(i), 0});
            world_->Frames(1);
        }
        ui_draw::Quad({10, 10, 30, 20}, Color::green());
        world_->world().RunFrame(0);
        return Capture();
    };
    auto everyFrame = play(false);
    ASSERT_TRUE(everyFrame);
    // Read before the second play, which replaces the world these counts belong to.
    EXPECT_GT(RenderSystem::Current()->stats().drawCalls, 0);
    auto onlyCaptured = play(true);
    ASSERT_TRUE(onlyCaptured);
    ImageDiff d = CompareImages(*everyFrame, *onlyCaptured, 0);
    EXPECT_FALSE(d.sizeMismatch);
    EXPECT_EQ(d.differing, 0);
    EXPECT_EQ(onlyCaptured->GetPixel(20, 15), Color::green()) << "the last frame's UI is in the picture";
    int drawn = 0;
    // Counting starts at x = 40 because the green quad ends there (10 + 30); it would otherwise be
    // counted along with the crate and the particles.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 40; x < kWidth; ++x) drawn += onlyCaptured->GetPixel(x, y) != Color::Bytes(40, 44, 52);
    EXPECT_GT(drawn, 50) << "the moved crate and the particles are in the picture";
}

TEST(Screenshot, HeadlessRunsSayWhyNothingIsWritten)
{
    // A world made without options has no surface to draw on.
    TestWorld world;
    std::string error;
    const ScriptCommand* c = FindScriptCommand("screenshot");
    ASSERT_TRUE(c);
    fs::path file = fs::path(world.dataDir()) / "none.png";
    EXPECT_FALSE((*c)({"screenshot", file.string()}, error));
    EXPECT_NE(error.find("--offscreen"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(CaptureScreenshotAsTexture(), nullptr);
}

}  // namespace plinthar::test
