/*
 * Checks the services that reach outside the game: opening addresses and folders, language,
 * network state, frame rate, quitting and full screen. A headless world launches nothing, so the
 * tests read back the last remembered request instead. Overrides replace the machine's own
 * language and network state, which would differ from one computer to the next.
 */
#include <gtest/gtest.h>

#include "platform/services/application.h"
#include "platform/services/files.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

TEST(Application, OnlyWebAddressesAndDataFoldersAreOpened)
{
    test::TestWorld world;  // headless: nothing is launched, the request is remembered
    // The result is false even for an accepted address, because nothing was launched; only
    // lastOpened tells accepted from refused.
    EXPECT_FALSE(Application::OpenURL("https://example.org/chat"));
    EXPECT_EQ(Application::lastOpened(), "https://example.org/chat");
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    // The two refused addresses left the earlier request in place, so they were turned down before
    // being remembered.
    EXPECT_EQ(Application::lastOpened(), "https://example.org/chat");
    std::string items = Files::Join(DataFolder(), "Custom Items");
    ASSERT_TRUE(Files::CreateFolder(items));
    Application::OpenFolder(items);
    EXPECT_EQ(Application::lastOpened(), "file://" + items);
    // The path starts in the data folder but climbs out through its parents, so looking at its
    // beginning is not enough.
    EXPECT_FALSE(Application::OpenFolder(Files::Join(DataFolder(), "../..")));
    EXPECT_EQ(Application::lastOpened(), "file://" + items);
}

TEST(Application, LanguageReachabilityAndFrameRate)
{
    test::TestWorld world;
    Application::OverrideSystemLanguage("UK");
    EXPECT_EQ(Application::systemLanguage(), "uk");
    Application::OverrideSystemLanguage("");
    EXPECT_EQ(Application::systemLanguage().size(), 2u);
    Application::OverrideReachability(0);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::OverrideReachability(-1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Zero is not kept as a rate; it reads back as -1.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::version().empty());
    EXPECT_TRUE(Application::screenModes().empty());  // no window
    // Quitting only raises a flag on the world, so the test process carries on.
    Application::Quit();
    EXPECT_TRUE(world.world().quitRequested());
}

}  // namespace
}  // namespace plinthar

namespace plinthar {
namespace {

TEST(ApplicationWindow, ScreenModesAndFullScreenWithAnOffscreenSurface)
{
    PlatformOptions options;
    options.video = VideoMode::Offscreen;
    test::TestWorld world(options);
    ScreenMode current = Application::currentScreenMode();
    if (current.width == 0) GTEST_SKIP() << "no display modes here";
    auto modes = Application::screenModes();
    ASSERT_FALSE(modes.empty());
    Application::SetFullScreen(true);
    EXPECT_TRUE(Application::fullScreen());
    Application::SetFullScreen(false);
    EXPECT_FALSE(Application::fullScreen());
}

}  // namespace
}  // namespace plinthar
