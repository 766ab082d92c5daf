/*
 * Sends requests through the file picker and answers them from a script, a dropped file or the
 * browser. Whatever the source, the callback runs once when a later frame does, and gets an empty
 * path for a cancelled or unsuitable choice. One request can wait at a time, and a new one is
 * refused until it is answered. The closing table checks the name filter alone, without a world.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/input/input_sdl.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/services/services_script.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Records what a callback was told. The optional path keeps "not called yet" apart from "called
// with an empty path", and the count would expose a second call.
struct Picked {
    std::optional<std::string> path;
    int calls = 0;
    FilePicker::Callback callback()
    {
        // The callback holds a pointer to this object, so the object must stay in place until the
        // request is answered.
        return [this](const std::string& p) {
            path = p;
            ++calls;
        };
    }
};

class FilePickerTest : public ::testing::Test {
protected:
    test::TestWorld world;
    // Declared after world because members are initialised in that order, and DataFolder() is the
    // folder of the running world.
    std::string picture = Files::Join(DataFolder(), "cat.PNG");
    std::string text = Files::Join(DataFolder(), "notes.txt");
    void SetUp() override
    {
        // The contents are not a picture, yet the tests expect this file to be accepted: it is
        // judged by its name, whose upper-case ending must count too.
        ASSERT_TRUE(Files::WriteText(picture, "not really a png"));
        ASSERT_TRUE(Files::WriteText(text, "hello"));
    }
    bool Script(std::vector<std::string> words)
    {
        std::string error;
        return RunServicesScriptCommand(words, error);
    }
};

TEST_F(FilePickerTest, AScriptAnswersTheNextRequestOnALaterFrame)
{
    // Here the answer comes before the request and is kept for it; the next test gives it
    // afterwards.
    ASSERT_TRUE(Script({"pick", picture}));
    Picked picked;
    ASSERT_TRUE(FilePicker::Pick("image/*", picked.callback()));
    EXPECT_TRUE(FilePicker::IsBusy());
    EXPECT_FALSE(FilePicker::Pick("image/*", [](const std::string&) { FAIL() << "a busy picker takes no request"; }));
    EXPECT_EQ(picked.calls, 0);  // never inside Pick
    world.Frames(1);
    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(picked.path, picture);
    EXPECT_FALSE(FilePicker::IsBusy());
}

TEST_F(FilePickerTest, CancelAndUnsuitableFilesReportNoPath)
{
    // The text file exists but has the wrong ending, while gone.png has a right ending but does
    // not exist. Both end like a cancel.
    const struct { const char* name; std::string answer; } kCases[] = {
        {"cancel", "cancel"},
        {"wrong kind", text},
        {"missing", Files::Join(DataFolder(), "gone.png")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Picked picked;
        ASSERT_TRUE(FilePicker::Pick("image/*", picked.callback()));
        world.Frames(1);
        EXPECT_EQ(picked.calls, 0);  // waits for an answer
        ASSERT_TRUE(Script({"pick", c.answer}));
        world.Frames(1);
        EXPECT_EQ(picked.calls, 1);
        EXPECT_EQ(picked.path, std::string());
    }
}

TEST_F(FilePickerTest, ADroppedFileAnswersAWaitingRequest)
{
    Picked picked;
    ASSERT_TRUE(FilePicker::Pick("image/png", picked.callback()));
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    // SDL wants a writable char pointer, so the event borrows this copy. It is sent twice, so the
    // text must stay valid, and unfreed, after the first time.
    std::string path = picture;
    e.drop.file = path.data();
    TranslateSdlEvent(e);
    world.Frames(1);
    EXPECT_EQ(picked.path, picture);
    // Without a request the drop is kept for the game.
    TranslateSdlEvent(e);
    // Only the second drop is here, since the first was used up as an answer. Taking the list also
    // empties it.
    EXPECT_EQ(FilePicker::TakeDroppedFiles(), (std::vector<std::string>{picture}));
    EXPECT_TRUE(FilePicker::TakeDroppedFiles().empty());
}

TEST_F(FilePickerTest, TheBrowserOpensAndClosesAroundARequest)
{
    std::vector<std::string> calls;
    FilePicker::SetBrowser({[&](const std::string& mime) { calls.push_back("open " + mime); },
                            [&] { calls.push_back("close"); }});
    Picked picked;
    ASSERT_TRUE(FilePicker::Pick("image/*", picked.callback()));
    FilePicker::Choose(picture);
    world.Frames(1);
    // The browser functions refer to the local list, so they are removed before it goes out of
    // scope.
    FilePicker::SetBrowser({});
    EXPECT_EQ(calls, (std::vector<std::string>{"open image/*", "close"}));
    EXPECT_EQ(picked.path, picture);
    auto entries = ListForBrowser(DataFolder(), "image/*");
    // The folder also holds notes.txt, which the filter leaves out.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "cat.PNG");
}

TEST(FilePickerFilter, Table)
{
    // Only an ending in the last part of the path counts: "png" has no dot, and "dir.png/a" has
    // its dot in the folder name.
    const struct { const char* file; const char* mime; bool match; } kCases[] = {
        {"a.png", "image/*", true}, {"a.JPG", "image/*", true}, {"a.jpeg", "image/jpeg", true},
        {"a.png", "image/jpeg", false}, {"a.txt", "image/*", false}, {"png", "image/*", false},
        {"a.txt", "*/*", true}, {"dir.png/a", "image/*", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.mime);
        EXPECT_EQ(FilePicker::Matches(c.file, c.mime), c.match);
    }
}

}  // namespace
}  // namespace plinthar
