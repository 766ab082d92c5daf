/*
 * Runs the static PlayerPrefs store against its real file: values are set, a frame passes or Save
 * is called, Reload goes back to the file, and the getters show what came through. The cases cover
 * round trips, how often the file is rewritten, changes lost before a write, damaged files and
 * hand-written ones. Every case builds a TestWorld before its first call to the store.
 */
#include <gtest/gtest.h>

#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

TEST(PlayerPrefs, ValuesSurviveARestart)
{
    test::TestWorld world;
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_EQ(PlayerPrefs::GetFloat("EffectsVolume"), 0.f);  // never stored reads as 0
    PlayerPrefs::SetFloat("MusicVolume", 0.3f);
    PlayerPrefs::SetInt("Language", 1);
    PlayerPrefs::SetInt("Tutorial#3", 1);
    PlayerPrefs::SetString("LastSave", "World \"one\"");
    // Zero is a value like any other: HasKey must still find this key after the reload, so a store
    // that left out zeros would fail.
    PlayerPrefs::SetInt("DebrisLimit", 0);
    PlayerPrefs::DeleteKey("Tutorial#3");
    world.Frames(1);  // written at the end of the frame

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastSave"), "World \"one\"");
    EXPECT_TRUE(PlayerPrefs::HasKey("DebrisLimit"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial#3"));
    // A key of another kind reads as the default.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", 7), 7);
    PlayerPrefs::SetInt("MusicVolume", 2);  // replaces the float
    // The float 0.3 is gone and the int 2 is not converted, so the caller's default of -1 comes
    // back.
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", -1), -1.f);
}

TEST(PlayerPrefs, ASliderDraggedEveryFrameIsWrittenAtMostOnceASecond)
{
    test::TestWorld world;
    auto stored = [] {
        std::string text;
        Files::ReadText(PlayerPrefs::FilePath(), text);
        return text;
    };
    PlayerPrefs::SetFloat("MusicVolume", 0.5f);
    world.Frames(1);
    EXPECT_NE(stored().find("0.5"), std::string::npos);
    // The drag sets 0.51 up to 0.6, one value per frame, all within a second of the write above.
    for (int i = 1; i <= 10; ++i) {
        PlayerPrefs::SetFloat("MusicVolume", 0.5f + i * 0.01f);
        world.Frames(1);
    }
    // The brace matters: "0.5" alone would also match 0.51 or 0.59, while "0.5}" needs the number
    // to end there.
    EXPECT_NE(stored().find("0.5}"), std::string::npos);  // not yet rewritten
    world.Step(1.0f);
    EXPECT_NE(stored().find("0.6"), std::string::npos);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST(PlayerPrefs, UnsavedChangesAreLostOnReload)
{
    test::TestWorld world;
    PlayerPrefs::SetInt("Hints", 1);
    // No frame passes between the set and the reload, so nothing has reached the file. A
    // world.Frames(1) in between would store the key.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("Hints"));
}

TEST(PlayerPrefs, ADamagedFileIsKeptAsideAndDefaultsApply)
{
    const struct { const char* name; const char* text; } kDamaged[] = {
        {"cut short", "{\"ints\":{\"Language\":1"},
        {"not an object", "[1,2]"},
        {"wrong kind", "{\"ints\":{\"Language\":\"one\"}}"},
        {"section not an object", "{\"floats\":3}"},
    };
    for (const auto& c : kDamaged) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        ASSERT_TRUE(Files::WriteText(PlayerPrefs::FilePath(), c.text));
        PlayerPrefs::Reload();
        // Two of the texts do name Language, one of them with a readable 1 before the cut, yet
        // nothing from a damaged file may be used.
        EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
        EXPECT_EQ(PlayerPrefs::GetInt("Language", 5), 5);
        std::string kept;
        ASSERT_TRUE(Files::ReadText(PlayerPrefs::FilePath() + ".damaged", kept));
        EXPECT_EQ(kept, c.text);
        // The game goes on and stores again.
        PlayerPrefs::SetInt("Language", 0);
        PlayerPrefs::Save();
        PlayerPrefs::Reload();
        // The 0 differs from the default of 5, so it can only come from the newly written file.
        EXPECT_EQ(PlayerPrefs::GetInt("Language", 5), 0);
    }
}

TEST(PlayerPrefs, AFileWrittenByHandIsRead)
{
    test::TestWorld world;
    ASSERT_TRUE(Files::WriteText(PlayerPrefs::FilePath(),
                                 R"({"ints":{"A_to_B_levels_completed":4},"floats":{"BloodCount":2,"MusicVolume":0.5},"strings":{}})"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("A_to_B_levels_completed"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("BloodCount"), 2.f);  // a whole number is a fine float
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.5f);
}

}  // namespace
}  // namespace plinthar
