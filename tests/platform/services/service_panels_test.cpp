/*
 * Tests the placeholder ad panel and the file browser panel by pressing their buttons as a player
 * would. A panel is installed first, then a request through InterstitialAd or FilePicker brings up
 * its canvas after a frame, ButtonAt finds the button, and Press sends the answer back through the
 * callback. The presenter and the browser are set through static calls, so the tests that install
 * them clear them at the end. The last test needs no panel and looks only at the owner of a
 * request.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/services/service_panels.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// The path is relative to the canvas object, whose own name is left out. A missing canvas, path or
// Button gives null, so the same helper can show that a button is absent.
Button* ButtonAt(const char* canvas, const char* path)
{
    GameObject* root = GameObject::Find(canvas);
    if (!root) return nullptr;
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

TEST(AdPlaceholderPanel, AppearsWhenShownAndItsButtonClosesTheAd)
{
    test::TestWorld world;
    Application::OverrideReachability(2);
    AdsSettings s;
    s.mode = AdsMode::Desktop;
    s.loadSeconds = 0.1f;
    MobileAds::Configure(s);
    InstallAdPlaceholderPanel();
    std::vector<std::string> events;
    InterstitialAd ad("unit-panel");
    ad.OnAdClosed = [&] { events.push_back("closed"); };
    ad.LoadAd();
    // The load takes 0.1 seconds, so a step of 0.2 gets past it before Show is called.
    world.Step(0.2f);
    ad.Show();
    world.Frames(1);
    Button* close = ButtonAt("AdPlaceholder", "Panel/Close");
    ASSERT_NE(close, nullptr);
    Transform* title = GameObject::Find("AdPlaceholder")->transform().Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<Text>()->alignment, TextAnchor::MiddleCenter) << "the title sits over the middle";
    close->Press();
    world.Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(GameObject::Find("AdPlaceholder"), nullptr);
    MobileAds::SetPresenter({});
    Application::OverrideReachability(-1);
}

TEST(FileBrowserPanel, ListsTheFolderAndAnswersWithTheChosenFile)
{
    test::TestWorld world;
    std::string pictures = Files::Join(DataFolder(), "Pictures");
    ASSERT_TRUE(Files::CreateFolder(Files::Join(pictures, "Holiday")));
    ASSERT_TRUE(Files::WriteText(Files::Join(pictures, "Holiday/beach.png"), "x"));
    ASSERT_TRUE(Files::WriteText(Files::Join(pictures, "notes.txt"), "x"));
    InstallFileBrowserPanel();
    SetFileBrowserFolder(pictures);
    std::string picked = "none";
    ASSERT_TRUE(FilePicker::Pick("image/*", [&](const std::string& p) { picked = p; }));
    world.Frames(1);
    EXPECT_EQ(ButtonAt("FileBrowser", "Panel/List/Viewport/Content/notes.txt"), nullptr);  // filtered out
    // Finding this entry also proves that the list was built, so the null for notes.txt above
    // means filtered and not simply no panel.
    Button* folder = ButtonAt("FileBrowser", "Panel/List/Viewport/Content/Holiday");
    ASSERT_NE(folder, nullptr);
    // Pressing a folder opens it instead of answering: the next frame lists beach.png from inside
    // it.
    folder->Press();
    world.Frames(1);
    Button* beach = ButtonAt("FileBrowser", "Panel/List/Viewport/Content/beach.png");
    ASSERT_NE(beach, nullptr);
    beach->Press();
    world.Frames(2);
    EXPECT_EQ(picked, Files::Join(pictures, "Holiday/beach.png"));
    EXPECT_EQ(GameObject::Find("FileBrowser"), nullptr);

    // Cancel answers with no path.
    ASSERT_TRUE(FilePicker::Pick("image/*", [&](const std::string& p) { picked = p; }));
    world.Frames(1);
    Button* cancel = ButtonAt("FileBrowser", "Panel/Cancel");
    ASSERT_NE(cancel, nullptr);
    cancel->Press();
    world.Frames(1);
    // The variable still held the beach path, so an empty string shows that the callback ran.
    EXPECT_EQ(picked, "");
    FilePicker::SetBrowser({});
}

TEST(FilePickerOwner, AnAnswerForAGoneRequesterIsDropped)
{
    test::TestWorld world;
    GameObject* go = GameObject::Create("ItemCreator");
    auto* owner = go->AddComponent<Component>();
    bool called = false;
    ASSERT_TRUE(FilePicker::Pick("image/*", [&](const std::string&) { called = true; }, owner));
    Destroy(go);
    world.Frames(1);
    // The request is still open here although its owner is gone. Cancelling would normally answer
    // with an empty path; that answer must be dropped, and the request must still end so that the
    // picker is no longer busy.
    FilePicker::Cancel();
    world.Frames(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(FilePicker::IsBusy());
}

}  // namespace
}  // namespace plinthar
