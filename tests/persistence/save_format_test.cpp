// The saved-world file: keys, order, encodings, older files, damaged files.
// Expected texts are written by hand from the format's tables.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "persistence/save_file.h"
#include "platform/services/files.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Every key of a save file, in file order.
const std::vector<std::string> kSaveKeys = {
    "saveName", "tags", "mapName", "saveVerison", "savedPrefab", "savedPosition", "savedRotation", "savedScale",
    "savedFrozen", "savedColor", "savedSprite", "savedGravity", "savedLayer", "savedTag", "savedVelocity",
    "savedAngularVelocity", "savedChickenVariable", "savedSickness", "savedFireDamage", "savedSpawnedFire",
    "savedPhysicDamage", "savedGeneratorForce", "savedActivated", "savedHuman", "savedCameraPos", "savedCameraSize",
    "savedPiston", "savedPinPos", "savedPinTypes", "savedFixedFirstConnection", "savedFixedFirstObjectPos",
    "savedFixedFirstObjectLocalPos", "savedFixedSecondConnection", "savedFixedSecondObjectPos",
    "savedFixedSecondObjectLocalPos", "savedDataFirstConnection", "savedDataFirstObjectPos",
    "savedDataSecondConnection", "savedDataSecondObjectPos", "savedSignalFirstConnection",
    "savedSignalFirstObjectPos", "savedSignalSecondConnection", "savedSignalSecondObjectPos",
    "savedBloodFirstConnection", "savedBloodFirstObjectPos", "savedBloodSecondConnection",
    "savedBloodSecondObjectPos", "savedLivingHealth", "savedLivingState", "savedBloodBags", "savedTextContainer",
    "savedValueContainer", "savedDebrisPrefab", "savedDebrisPosition", "savedDebrisParentPosition",
    "savedDebrisColor", "savedCampaignObjects", "savedAndroidData", "savedThingToken", "savedHandThings",
    "savedHandPosition", "savedCustomItem", "savedTimerTime", "savedTimerRate", "savedComparatorMode",
    "savedGunShot", "savedGunAmmo", "savedStuckPerson", "savedStuckPart"};

// The keys of one person's record, in the order they are written. They are kept apart from the
// list above because they sit one level deeper, and savedCustomItem occurs in both.
const char* kAndroidKeys[] = {"prefabName", "savedHumanPosition", "savedHumanRotation", "savedHumanScale",
                              "savedHumanFrozen", "savedHumanBone", "savedHumanHealth", "savedHumanCloth", "savedPose",
                              "savedHandTokens", "savedBodyPositions", "savedBodyRotations", "savedBodyClothes",
                              "savedBodyFrozen", "savedJoints", "savedPartHealth", "savedTargetRotation",
                              "savedBalanceForce", "savedBodyBones", "savedCustomItem"};

/// The keys of a compact JSON object's top level, in order.
std::vector<std::string> TopKeys(const std::string& text)
{
    // A small scanner rather than a parser, so that the order of keys is seen exactly as written.
    // It relies on compact text: a colon must follow the closing quote directly, or the key is
    // missed.
    std::vector<std::string> keys;
    int depth = 0;
    bool inString = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') {
                inString = false;
                // At depth 1 a string is a key only if a colon follows; otherwise it is a value.
                // In {"a":"b","c":["d"]} this keeps a and c, drops b for its missing colon and d
                // for its depth of 2.
                if (depth == 1 && i + 1 < text.size() && text[i + 1] == ':') keys.push_back(text.substr(start, i - start));
            }
        } else if (c == '"') {
            inString = true;
            start = i + 1;
        } else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') --depth;
    }
    return keys;
}

// Compares floats by representation, since == calls 0.0 and -0.0 equal although their bits are
// 0x00000000 and 0x80000000. memcpy is the well-defined way to read those bits.
uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(SaveFormat, AnEmptyWorldWritesEveryKeyInFileOrderCompactly)
{
    SaveData empty;
    // The texts set here contain no spaces, so a space found in the output can only come from the
    // layout.
    empty.saveName = "Empty";
    empty.tags = {"Save"};
    empty.mapName = "Ground";
    empty.saveVerison = "0.1.0";
    empty.savedCameraSize = 5;
    const std::string text = SaveToText(empty);
    // Nearly all lists are empty here, so this also shows that an empty one is written and not
    // skipped.
    EXPECT_EQ(TopKeys(text), kSaveKeys);
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact: no spaces between tokens";
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind(R"({"saveName":"Empty","tags":["Save"],"mapName":"Ground","saveVerison":"0.1.0","savedPrefab":[],)", 0), 0u);
    // A whole-valued float keeps its fraction: 5 is written as 5.0, while whole numbers such as
    // layers are written without one.
    EXPECT_NE(text.find(R"("savedCameraPos":{"x":0.0,"y":0.0,"z":0.0},"savedCameraSize":5.0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("savedAndroidData":[],"savedThingToken":[],"savedHandThings":[],"savedHandPosition":[],"savedCustomItem":[],"savedTimerTime":[],"savedTimerRate":[],"savedComparatorMode":[],"savedGunShot":[],"savedGunAmmo":[],"savedStuckPerson":[],"savedStuckPart":[]})"), std::string::npos);
}

TEST(SaveFormat, ValuesUseTheFormatsEncodings)
{
    SaveData d;
    d.savedPrefab = {"Crate"};
    d.savedFrozen = {true};
    // These parts are exact in binary, so their decimal text is short and can be written out by
    // hand.
    d.savedColor = {Color(1, 0.5f, 0.25f, 1)};
    d.savedSprite = {SpriteRef{42}};
    d.savedLayer = {10};
    d.savedSickness = {SicknessType::Flu};
    AndroidData person;
    person.prefabName = "Human";
    person.savedHumanCloth = "nope";
    // Set as 1 and 0, yet expected in the file as true and false.
    person.savedJoints = {1, 0};
    d.savedAndroidData = {person};
    const std::string text = SaveToText(d);
    EXPECT_NE(text.find(R"("savedFrozen":[true],"savedColor":[{"r":1.0,"g":0.5,"b":0.25,"a":1.0}],"savedSprite":[{"instanceID":42}])"), std::string::npos);
    EXPECT_NE(text.find(R"("savedLayer":[10])"), std::string::npos);
    EXPECT_NE(text.find(R"("savedSickness":[3])"), std::string::npos) << "an enumeration is its number";
    // The search text ends with the opening brace to make sure there is a person in the list. The
    // cut two lines on leaves that brace out of its length, so personText begins with it and the
    // person's own keys lie at depth 1.
    const size_t at = text.find(R"("savedAndroidData":[{)");
    ASSERT_NE(at, std::string::npos);
    const std::string personText = text.substr(at + std::strlen(R"("savedAndroidData":[)"));
    // Cuts at the first closing brace followed by a bracket, which is the end of the list of
    // people. This holds while the person has no filled list of objects inside; such a list would
    // end the cut too early.
    std::vector<std::string> keys = TopKeys(personText.substr(0, personText.find("}]") + 1));
    EXPECT_EQ(keys, std::vector<std::string>(std::begin(kAndroidKeys), std::end(kAndroidKeys)));
    EXPECT_NE(personText.find(R"("savedJoints":[true,false])"), std::string::npos);
}

TEST(SaveFormat, EveryFloatReadsBackAsTheSameFloat)
{
    // Picked from the edges of the range: negative zero, the smallest normal and smallest
    // subnormal float, the largest finite one, and values such as 0.1 and a third that have no
    // exact decimal or binary form in few digits.
    const float kFloats[] = {0.1f, -0.0f, 1.0f / 3.0f, 1e-30f, 1.17549435e-38f, 1e-45f, 3.40282347e38f, -123456.789f, 9.81f};
    SaveData d;
    for (float f : kFloats) {
        d.savedGravity.push_back(f);
        // Gives each value a negated and a halved neighbour. Negating turns -0.0 into 0.0, and
        // halving the smallest normal float gives a subnormal one. x repeats the value in
        // savedGravity, so the checks below leave it out.
        d.savedPosition.push_back({f, -f, f * 0.5f});
    }
    SaveData back;
    std::string error;
    ASSERT_TRUE(SaveFromText(SaveToText(d), back, error)) << error;
    ASSERT_EQ(back.savedGravity.size(), d.savedGravity.size());
    for (size_t i = 0; i < d.savedGravity.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(back.savedGravity[i]), Bits(d.savedGravity[i]));
        EXPECT_EQ(Bits(back.savedPosition[i].y), Bits(d.savedPosition[i].y));
        EXPECT_EQ(Bits(back.savedPosition[i].z), Bits(d.savedPosition[i].z));
    }
}

TEST(SaveFormat, AHandWrittenFileReadsWithUnknownKeysIgnoredAndMissingKeysUnset)
{
    // An older file: no savedPiston, savedCampaignObjects, savedHandThings or
    // savedAndroidData, with whitespace, and a key from some other version.
    const char* text = R"({ "saveName": "Old world", "tags": ["Save"], "mapName": "Sea", "saveVerison": "0.0.9",
        "savedPrefab": ["Crate", "Ball"], "savedPosition": [{"x": 1.5, "y": 2, "z": 0}, {"x": -3, "y": 0.25, "z": 0}],
        "savedFrozen": [false, true], "savedSickness": [0, 4], "savedCameraPos": {"x": 2, "y": 3},
        "savedCameraSize": 6.5, "somethingNew": {"deep": [1, 2, 3]}, "savedPinTypes": [] })";
    SaveData d;
    std::string error;
    // The text mixes whole numbers into float members, such as y as 2, and these must be accepted.
    ASSERT_TRUE(SaveFromText(text, d, error)) << error;
    EXPECT_EQ(d.saveName, "Old world");
    EXPECT_EQ(d.mapName, "Sea");
    EXPECT_EQ(d.saveVerison, "0.0.9");
    ASSERT_EQ(d.savedPosition.size(), 2u);
    EXPECT_FLOAT_EQ(d.savedPosition[1].x, -3);
    EXPECT_FLOAT_EQ(d.savedPosition[1].y, 0.25f);
    EXPECT_EQ(d.savedFrozen, (std::vector<bool>{false, true}));
    // Number 4 in the file stands for Zombie.
    EXPECT_EQ(d.savedSickness[1], SicknessType::Zombie);
    EXPECT_FLOAT_EQ(d.savedCameraPos.y, 3);
    EXPECT_FLOAT_EQ(d.savedCameraPos.z, 0) << "a missing member reads as 0";
    EXPECT_FLOAT_EQ(d.savedCameraSize, 6.5f);
    // A restore can tell a key that an older file never had from one whose list was empty, though
    // both leave the same empty list in the record. That difference is kept in the record's set of
    // present keys, which Has answers from.
    for (const char* absent : {"savedPiston", "savedCampaignObjects", "savedHandThings", "savedAndroidData"})
        EXPECT_FALSE(d.Has(absent)) << absent << " is absent, not empty";
    EXPECT_TRUE(d.Has("savedPinTypes")) << "an empty list is present";
    EXPECT_TRUE(d.Has("savedPrefab"));
    // The reader passes over an unknown key, nested content included, without noting it as
    // present.
    EXPECT_FALSE(d.Has("somethingNew"));
}

TEST(SaveFormat, CaptureWriteReadGivesTheSameRecord)
{
    SaveData d;
    d.saveName = "Round trip";
    d.savedPrefab = {"Crate", "Human"};
    d.savedVelocity = {{1, 2, 0}, {0, -9.5f, 0}};
    // Quotes, a backslash and letters outside ASCII test the escaping; the empty string must stay
    // as an entry of its own and not shorten the list.
    d.savedTextContainer = {"line \"quoted\" \\ and ünïcode", ""};
    d.savedCampaignObjects = {3, 0, -1};
    AndroidData p;
    p.prefabName = "Human";
    p.savedHumanHealth = 87.5f;
    p.savedHandTokens = {0, 1234, 0};
    p.savedBodyClothes = {"nope", "Helmet", "nope"};
    p.savedPartHealth = {100, 0, 55.25f};
    // The same person twice shows that the reader starts a new record for each entry instead of
    // adding to the last one.
    d.savedAndroidData = {p, p};
    SaveData back;
    std::string error;
    ASSERT_TRUE(SaveFromText(SaveToText(d), back, error)) << error;
    // Comparing the two texts covers every written field at once. Something lost in writing would
    // be missing from both texts, so the checks after it compare against the original record as
    // well.
    EXPECT_EQ(SaveToText(back), SaveToText(d));
    EXPECT_EQ(back.savedTextContainer[0], d.savedTextContainer[0]);
    EXPECT_EQ(back.savedAndroidData.size(), 2u);
    EXPECT_EQ(back.savedAndroidData[1].savedHandTokens, p.savedHandTokens);
}

TEST(SaveFormat, ADamagedFileSaysWhereAndReadsAsNothing)
{
    // Each message names the path to the fault, with list positions counted from 0, so the second
    // position in a list is reported as [1]. The numbers sit just past a limit: 1e39 is above the
    // largest float of about 3.4e38, and 4294967297 is 2^32 + 1, which would turn into 1 if it
    // were cut to 32 bits.
    const struct {
        const char* name;
        const char* text;
        const char* error;  // what the message must contain
    } kCases[] = {
        {"empty", "", "not a save file"},
        {"cut short", R"({"saveName":"A","savedPrefab":["Cra)", "not a save file"},
        {"a list at the top", R"([1,2])", "expected one JSON object"},
        {"wrong type", R"({"saveName":5})", "saveName: expected a string"},
        {"bad vector member", R"({"savedPosition":[{"x":1,"y":2},{"x":1,"y":"up"}]})", "savedPosition[1]: y: expected a number"},
        {"vector not an object", R"({"savedPosition":[[1,2,3]]})", "savedPosition[0]: expected an object"},
        {"float too big", R"({"savedGravity":[1e39]})", "savedGravity[0]: number out of range"},
        {"int too big", R"({"savedLayer":[4294967297]})", "savedLayer[0]: whole number out of range"},
        {"int as fraction", R"({"savedLayer":[1.5]})", "savedLayer[0]: expected a whole number"},
        {"unknown sickness", R"({"savedSickness":[9]})", "savedSickness[0]: unknown sickness 9"},
        {"bool as number", R"({"savedFrozen":[1]})", "savedFrozen[0]: expected true or false"},
        {"person field", R"({"savedAndroidData":[{"prefabName":"Human","savedPartHealth":[1,null]}]})",
         "savedAndroidData[0]: savedPartHealth[1]: expected a number"},
        {"list expected", R"({"tags":"Save"})", "tags: expected a list"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SaveData d;
        // Filled beforehand so that the test can tell a cleared record from one that was merely
        // left untouched.
        d.saveName = "left over";
        std::string error;
        EXPECT_FALSE(SaveFromText(c.text, d, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(d.saveName, "") << "a failed read leaves a fresh record";
        // Even a file that fails at a late field must not leave the keys read before it marked as
        // present.
        EXPECT_TRUE(d.present.empty());
    }
}

TEST(SaveFormat, FilesLiveInAFolderNamedAfterTheSave)
{
    test::TestWorld world;
    EXPECT_EQ(SaveFilePath("My world 2"), DataFolder() + "/Saves/My world 2/My world 2.save");
    EXPECT_EQ(SaveIconPath("My world 2"), DataFolder() + "/Saves/My world 2/icon.png");
    EXPECT_EQ(CampaignSavePath(), DataFolder() + "/campaign_last.save");
    // A name that would lead out of its folder, name no folder or break the line gets an empty
    // path instead of a corrected one, so callers have to check for the empty string.
    for (const char* hostile : {"../escape", "a/b", "..", "", "line\nbreak"}) {
        SCOPED_TRACE(hostile);
        EXPECT_EQ(SaveFilePath(hostile), "");
        EXPECT_EQ(SaveIconPath(hostile), "");
    }
}

TEST(SaveFormat, AFailedWriteKeepsThePreviousSave)
{
    test::TestWorld world;
    SaveData first;
    first.saveName = "Keep";
    first.savedPrefab = {"Crate"};
    const std::string path = SaveFilePath("Keep");
    ASSERT_TRUE(WriteSaveFile(path, first)) << "the folder is made when missing";

    SaveData second = first;
    // 500 entries take several thousand bytes, so the failure after 100 bytes falls in the middle
    // of the writing.
    second.savedPrefab.assign(500, "Barrel");
    Files::FailNextWriteAfter(100);
    EXPECT_FALSE(WriteSaveFile(path, second));
    // Reached even when the check above fails, because EXPECT does not leave the test; an ASSERT
    // there could leave the failure switched on.
    Files::FailNextWriteAfter(-1);

    SaveData back;
    std::string error;
    ASSERT_TRUE(ReadSaveFile(path, back, error)) << error;
    EXPECT_EQ(back.savedPrefab, first.savedPrefab);
    // A temporary file left by the broken write would show up as a second entry.
    EXPECT_EQ(Files::ListFiles(DataFolder() + "/Saves/Keep"), std::vector<std::string>{"Keep.save"}) << "no temporary file is left";

    // A missing file is reported through the return value and the message, like a damaged one.
    EXPECT_FALSE(ReadSaveFile(DataFolder() + "/Saves/none/none.save", back, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace plinthar

namespace plinthar {
namespace {

// A game killed in the middle of saving never leaves a half-written save: the
// file read afterwards is one whole version or the other.
TEST(SaveFormat, AProcessKilledWhileSavingLeavesAWholeSave)
{
    test::TestWorld world;
    const std::string path = SaveFilePath("Crash");
    SaveData first;
    first.saveName = "Crash";
    first.savedPrefab.assign(2000, "Crate");
    // A whole version must exist before the first kill; otherwise an early one could find no file
    // at all.
    ASSERT_TRUE(WriteSaveFile(path, first));
    // Each round lets the child write for longer before the kill, from 2 ms up to 2000 + 11 * 1700
    // = 20700 microseconds, so that the kills land at different points of a save.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        // Has to come before the kill: a failed fork gives -1, and kill with -1 signals every
        // process it may reach.
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveData d = first;
            // The child never leaves this loop, so it cannot return into the test runner and run
            // the remaining tests a second time.
            for (int i = 0;; ++i) {
                // The length tells versions apart: i = 3 gives 2000 + 3 * 300 = 2900 entries of
                // Barrel. Every length written is 2000 plus a multiple of 300, which the last
                // check of the round relies on.
                d.savedPrefab.assign(2000 + (i % 7) * 300, i % 2 ? "Barrel" : "Crate");
                WriteSaveFile(path, d);
            }
        }
        usleep(useconds_t(2000 + round * 1700));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a write.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that nothing writes to the file while it is read, and
        // no dead child is left behind.
        waitpid(child, &status, 0);
        SaveData back;
        std::string error;
        ASSERT_TRUE(ReadSaveFile(path, back, error)) << error;
        EXPECT_EQ(back.saveName, "Crash");
        ASSERT_FALSE(back.savedPrefab.empty());
        EXPECT_EQ((back.savedPrefab.size() - 2000) % 300, 0u) << "a whole version, not a mix";
    }
}

}  // namespace
}  // namespace plinthar
