// Values in the stored preferences beyond what their kind holds, and the
// temporary files that interrupted writes leave behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <limits>

#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

TEST(PlayerPrefs, StoredNumbersBeyondTheirKindAreClamped)
{
    test::TestWorld world;
    ASSERT_TRUE(Files::WriteText(PlayerPrefs::FilePath(), R"({"ints": {"Big": 1000000000000, "Small": -1000000000000,
        "Huger": 18446744073709551615}, "floats": {"BloodCount": 3e9, "Huge": 1e300, "Tiny": -1e300, "Fine": 2.5}})"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Big"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("Small"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("Huger"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("Huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("Tiny"), -std::numeric_limits<float>::max());
    // A float used as a count: 3e9 is beyond an int (casting it was undefined).
    const struct { const char* key; int want; } kCounts[] = {
        {"BloodCount", 10000}, {"Tiny", 0}, {"Fine", 2}, {"Missing", 2}, {"Big", 2} /* an int, not a float */,
    };
    for (const auto& c : kCounts) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetIntFromFloat(c.key, 2, 0, 10000), c.want);
    }
    EXPECT_FALSE(Files::FileExists(PlayerPrefs::FilePath() + ".damaged")) << "clamped values are not damage";
}

TEST(Files, TheLongestSafeNameIsWritableAndLeavesNoTemporary)
{
    test::TestWorld world;
    std::string name(255, 'n');
    ASSERT_TRUE(IsSafeName(name));
    std::string path = Files::Join(DataFolder(), name);
    ASSERT_TRUE(Files::WriteText(path, "whole"));
    ASSERT_TRUE(Files::WriteText(path, "again"));
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "again");
    EXPECT_EQ(Files::ListFiles(DataFolder()), (std::vector<std::string>{name}));
}

TEST(Files, StaleTemporariesAreRemovedAtStart)
{
    test::TestWorld world;
    const std::string root = DataFolder();
    const std::string dead = "999999999";            // no such process
    const std::string alive = std::to_string(::getppid());  // still running: its write may be under way
    const struct { const char* folder; std::string name; bool removed; } kCases[] = {
        {"", ".plinthar-tmp-" + dead + "-0badcafe", true},
        {"Saves", ".plinthar-tmp-" + dead + "-12345678", true},
        {"Custom Items/Robot", ".plinthar-tmp-" + dead + "-00000001", true},
        {"Saves", "World.save.tmp-" + dead + "-7", true},   // the writer's earlier names
        {"Saves", ".plinthar-tmp-" + alive + "-12345678", false},
        {"Saves", "World.save", false},
        {"Saves", "notes.tmp-later", false},
        {"Saves", ".plinthar-tmp-" + dead + "-notours", false},
    };
    for (const auto& c : kCases) {
        std::string folder = Files::Join(root, c.folder);
        ASSERT_TRUE(Files::CreateFolder(folder));
        ASSERT_TRUE(Files::WriteText(Files::Join(folder, c.name), "x"));
    }
    SetDataFolder(root);  // what the game does at start
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files::FileExists(Files::Join(Files::Join(root, c.folder), c.name)), !c.removed);
    }
}

}  // namespace
}  // namespace plinthar
