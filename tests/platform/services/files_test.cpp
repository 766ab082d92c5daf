/*
 * Checks which names may be used for files, how folders are made, listed and deleted, and that a
 * failed write leaves the old file untouched. Each file test starts its own world with a fresh
 * data folder, so a listing can be compared in full and a stray file would show up in it.
 */
#include <gtest/gtest.h>

#include "platform/services/files.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

TEST(SafeName, Table)
{
    const std::string tooLong(256, 'x');  // outlives the table's views
    // The value is a view so that the nul row can carry its length of 3; read as a C string it
    // would end after "a" and look like a good name.
    const struct { const char* name; std::string_view value; bool safe; } kNames[] = {
        {"plain", "My world", true},
        {"cyrillic", "\xD0\x9C\xD0\xB8\xD1\x80", true},
        {"dots inside", "v1.2.save", true},
        {"leading dot", ".hidden", true},
        {"empty", "", false},
        {"dot", ".", false},
        {"dot dot", "..", false},
        {"slash", "a/b", false},
        {"backslash", "a\\b", false},
        {"parent path", "../Saves", false},
        {"newline", "a\nb", false},
        {"tab", "a\tb", false},
        {"nul", std::string_view("a\0b", 3), false},
        {"delete char", "a\x7f", false},
        {"too long", tooLong, false},
    };
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(IsSafeName(c.value, &why), c.safe);
        // A reason is given exactly when the name is refused.
        EXPECT_EQ(why.empty(), c.safe);
    }
}

TEST(Files, FoldersAndFilesCanBeMadeListedAndDeleted)
{
    test::TestWorld world;
    EXPECT_EQ(DataFolder(), world.dataDir());
    // "Saves" does not exist yet either, so CreateFolder has to make the parent as well.
    std::string saves = Files::Join(DataFolder(), "Saves/World one");
    ASSERT_TRUE(Files::CreateFolder(saves));
    ASSERT_TRUE(Files::WriteText(Files::Join(saves, "World one.save"), "{}"));
    ASSERT_TRUE(Files::WriteBytes(Files::Join(saves, "icon.png"), std::vector<uint8_t>{1, 2, 3}));
    // The order is by byte value, 'W' (87) before 'i' (105); a sort that ignores case would put
    // the icon first.
    EXPECT_EQ(Files::ListFiles(saves), (std::vector<std::string>{"World one.save", "icon.png"}));
    EXPECT_EQ(Files::ListFiles(saves, ".save"), (std::vector<std::string>{"World one.save"}));
    EXPECT_EQ(Files::ListFolders(Files::Join(DataFolder(), "Saves")), (std::vector<std::string>{"World one"}));
    EXPECT_EQ(Files::FileSize(Files::Join(saves, "icon.png")), 3);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Files::ReadBytes(Files::Join(saves, "icon.png"), bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    // The folder still holds two files, so deleting it must remove its contents too.
    EXPECT_TRUE(Files::DeleteFolder(saves));
    EXPECT_FALSE(Files::Exists(saves));
    EXPECT_TRUE(Files::ListFiles(saves).empty());
    std::string text;
    EXPECT_FALSE(Files::ReadText(Files::Join(saves, "World one.save"), text));
}

TEST(Files, AFailedWriteLeavesTheOldFileAndNoLeftovers)
{
    test::TestWorld world;
    std::string path = Files::Join(DataFolder(), "campaign_last.save");
    ASSERT_TRUE(Files::WriteText(path, "old record"));
    // Longer than the largest failAt, 70000, so each failure strikes before the write is complete.
    std::string big(200000, 'n');
    for (int64_t failAt : {int64_t(0), int64_t(5), int64_t(70000)}) {
        SCOPED_TRACE(failAt);
        Files::FailNextWriteAfter(failAt);
        EXPECT_FALSE(Files::WriteText(path, big));
        std::string text;
        ASSERT_TRUE(Files::ReadText(path, text));
        EXPECT_EQ(text, "old record");
        // The whole folder is listed, so a half-written temporary file under whatever name would
        // be noticed.
        EXPECT_EQ(Files::ListFiles(DataFolder()), (std::vector<std::string>{"campaign_last.save"}));
    }
    // The hook fails one write only.
    EXPECT_TRUE(Files::WriteText(path, big));
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, big);
}

TEST(Files, WritingIntoAMissingFolderFailsCleanly)
{
    test::TestWorld world;
    // Unlike CreateFolder, writing a file does not make missing folders, and the failed attempt
    // must not leave one behind.
    EXPECT_FALSE(Files::WriteText(Files::Join(DataFolder(), "no such folder/x.save"), "x"));
    EXPECT_FALSE(Files::Exists(Files::Join(DataFolder(), "no such folder")));
}

}  // namespace
}  // namespace plinthar
