// Screenshots as scripts take them: whole files under the output folder, and
// clear failures where nothing can be drawn or compared.
#include <cstdlib>
#include <filesystem>

#include "platform/core/script_commands.h"
#include "platform/render/screenshot.h"
#include "render_fixture.h"

namespace fs = std::filesystem;

namespace plinthar::test {

namespace {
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
    EXPECT_EQ(shot->GetPixel(5, 5), Color::Bytes(10, 120, 200));

    // Compared with itself it matches; against another picture the report says how far off it is.
    EXPECT_TRUE(RunCommand({"golden", file.string(), file.string()}, error)) << error;
    MakeSprite("Sprites/Test/Square", {0, 0}, Color::white())->transform().SetLocalScale({8, 6, 1});
    world_->Frames(1);
    fs::path other = out / "white.png";
    ASSERT_TRUE(TakeScreenshot(other.string()));
    EXPECT_FALSE(RunCommand({"golden", other.string(), file.string()}, error));
    EXPECT_NE(error.find("pixels differ"), std::string::npos) << error;
    EXPECT_FALSE(RunCommand({"golden", other.string(), (out / "missing.png").string()}, error));
    EXPECT_NE(error.find("PLINTHAR_UPDATE_GOLDEN"), std::string::npos) << error;
    EXPECT_FALSE(RunCommand({"screenshot"}, error));
}

TEST(Screenshot, HeadlessRunsSayWhyNothingIsWritten)
{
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
