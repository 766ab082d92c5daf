// Custom item files: the text written, what reads and what is refused, and the
// file names a typed name may give.
#include <gtest/gtest.h>

#include "creator/item_file.h"
#include "creator/item_loader.h"
#include "platform/services/files.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Fills the top-level fields, one shape of each kind and both pictures, but leaves entityData at
// its defaults. That is why the writer test expects empty "pixelPerUnit" and "rebakeCollider"
// lists, and why the record does not count as a person when read back.
ItemData FullRecord()
{
    ItemData d;
    d.itemName = "Star";
    d.itemDescription = "Five \"points\"";
    d.sampleName = "Crate";
    d.itemCategory = category::Weapon;
    d.pixelsPerUnit = 120;
    d.rebakeColliders = true;
    d.activeSelf = true;
    d.collidersData.polygonCollider.push_back({{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}});
    d.collidersData.circleCollider.push_back({0.25f, {0.1f, -0.2f}});
    d.collidersData.boxCollider.push_back({{1.5f, 0.5f}, {2, 0}});
    d.icon = {137, 80, 78, 71};
    d.texture = {0, 255, 7};
    return d;
}

// Checks the writer by searching its text, then the reader by writing the read record again.
// Comparing the two texts covers whatever the writer puts out without a field-by-field comparison
// of the records.
TEST(ItemFile, WritesEveryKeyInOrderAndReadsItBack)
{
    const ItemData d = FullRecord();
    const std::string text = ItemToText(d);
    // Zero works as the starting point because the opening brace holds position 0, so even the
    // first key is found further on. The quotes in the searched keys matter: they keep
    // "rebakeCollider" from matching inside "rebakeColliders".
    size_t last = 0;
    for (const char* key : {"\"itemName\"", "\"itemDescription\"", "\"sampleName\"", "\"category\":3", "\"pixelsPerUnit\":120",
                            "\"rebakeColliders\":true", "\"activeSelf\":true", "\"entityData\"", "\"pixelPerUnit\":[]",
                            "\"rebakeCollider\":[]", "\"showBones\":false", "\"head\":[]", "\"foot\":[]", "\"collidersData\"",
                            "\"polygonCollider\"", "\"circleCollider\":[{\"radius\":0.25,\"offset\"", "\"boxCollider\":[{\"size\"",
                            "\"icon\":[137,80,78,71]", "\"texture\":[0,255,7]"}) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key << " in " << text;
        EXPECT_GT(at, last) << key << " out of order";
        last = at;
    }
    EXPECT_EQ(text.find('\n'), std::string::npos);

    ItemData back;
    std::string error;
    ASSERT_TRUE(ItemFromText(text, back, error)) << error;
    EXPECT_EQ(ItemToText(back), text);
    EXPECT_EQ(back.itemCategory, category::Weapon);
    ASSERT_EQ(back.collidersData.boxCollider.size(), 1u);
    EXPECT_FLOAT_EQ(back.collidersData.boxCollider[0].offset.x, 2);
    EXPECT_FALSE(back.isEntity());
}

TEST(ItemFile, UnknownKeysAreIgnoredAndMissingKeysStayUnset)
{
    ItemData d;
    std::string error;
    // The raw string hands the escapes to the reader undecoded. The last two form a surrogate
    // pair: 0x10000 + (0xd83d - 0xd800) * 0x400 + (0xde00 - 0xdc00) = 0x1F600, one character from
    // two escapes.
    ASSERT_TRUE(ItemFromText(R"( {"itemName":"Old \u00e9\ud83d\ude00","future":{"a":[1,2,-3,null]},"texture":[ 1 , 2 ],
                                 "entityData":{"pixelPerUnit":[200, 300, 7]}} )", d, error)) << error;
    EXPECT_EQ(d.itemName, "Old \u00e9\U0001F600");
    EXPECT_EQ(d.entityData.pixelPerUnit, (std::vector<int32_t>{200, 300, 7}));
    EXPECT_FALSE(d.activeSelf) << "an item without the key is hidden";
    EXPECT_EQ(d.texture, (Bytes{1, 2}));
    // A single filled entityData list makes the record a person, although its category is missing
    // and therefore reads as Props. The two answers are independent.
    EXPECT_TRUE(d.isEntity());
    EXPECT_EQ(d.itemCategory, category::Props);
}

TEST(ItemFile, DamagedTextIsRefusedSayingWhere)
{
    const std::string good = ItemToText(FullRecord());
    struct Case {
        std::string text;
        // Left empty where the wording is not fixed: searching for an empty string succeeds in
        // whatever message comes back, so such a case checks just that there is a message.
        std::string where;  // part of the message
    };
    // Messages name the full path to the bad value, with indices from zero: in [1,256] the value
    // too large for a byte is texture[1]. The radius 1e300 is a valid number in the text but is
    // beyond the range of a float.
    const std::vector<Case> cases = {
        {good.substr(0, good.size() / 2), ""},  // cut off half way
        {"", ""},
        {"[1,2,3]", "expected an object"},
        {R"({"category":"Props"})", "category"},
        {R"({"category":42})", "unknown category"},
        {R"({"texture":[1,256]})", "texture[1]"},
        {R"({"icon":[-1]})", "icon[0]"},
        {R"({"pixelsPerUnit":1e12})", "pixelsPerUnit"},
        {R"({"collidersData":{"boxCollider":[{"size":{"x":"wide"}}]}})", "collidersData.boxCollider[0].size.x"},
        {R"({"entityData":{"rebakeCollider":[true,3]}})", "entityData.rebakeCollider[1]"},
        {R"({"collidersData":{"circleCollider":[{"radius":1e300}]}})", "radius"},
        {R"({"itemName":"x"} and more)", "after the record"},
        {R"({"itemName":"\ud800"})", "surrogate"},
        {R"({"pixelsPerUnit":01})", ""},
        {R"({"texture":[1,2,]})", ""},
        {"{\"a\":" + std::string(400, '['), "nested too deeply"},
    };
    for (const Case& c : cases) {
        // Starts from a filled record on purpose. An empty itemName afterwards shows that the
        // reader cleared what was there, rather than leaving old fields mixed with half-read ones.
        ItemData d = FullRecord();
        std::string error;
        EXPECT_FALSE(ItemFromText(c.text, d, error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error << " for " << c.text;
        EXPECT_TRUE(d.itemName.empty()) << "a refused file leaves a fresh record";
    }
}

// An empty result means the name was refused. The folder may be given with or without its closing
// slash and the path comes out the same. Separators of both kinds, the dot names and a name of 300
// characters are refused.
TEST(ItemFile, TypedNamesBecomeFileNamesOnlyWhenSafe)
{
    EXPECT_EQ(ItemSaving::FileFor("/d/Custom Items/", "Star"), "/d/Custom Items/Star.item");
    EXPECT_EQ(ItemSaving::FileFor("/d/Custom Items", ""), "/d/Custom Items/.item") << "the empty name is the file \".item\"";
    for (const char* bad : {"a/b", "..", ".", "a\\b", "../../etc", "/abs"}) EXPECT_EQ(ItemSaving::FileFor("/d/", bad), "") << bad;
    EXPECT_EQ(ItemSaving::FileFor("/d/", std::string(300, 'x')), "");
}

// Follows one file through three rewrites: key missing, key present with another value, key
// present with the same value. Comparing raw text rather than a parsed record shows that unknown
// keys such as "extra" survive.
TEST(ItemFile, VisibilityRewriteChangesOnlyThatKey)
{
    test::TestWorld world;
    const std::string folder = ItemSaving::path();
    ASSERT_TRUE(Files::CreateFolder(folder));
    const std::string file = folder + "Kept.item";
    ASSERT_TRUE(Files::WriteText(file, R"({"itemName":"Kept","rebakeColliders":false,"extra":[1,{"b":2}],"texture":[9]})"));
    ASSERT_TRUE(ItemSaving::RewriteActiveSelf(file, true));
    std::string text;
    ASSERT_TRUE(Files::ReadText(file, text));
    // The missing key goes in straight after "rebakeColliders", the place it has in the writer's
    // own order, and the text around it is unchanged.
    EXPECT_EQ(text, R"({"itemName":"Kept","rebakeColliders":false,"activeSelf":true,"extra":[1,{"b":2}],"texture":[9]})");
    ASSERT_TRUE(ItemSaving::RewriteActiveSelf(file, false));
    ASSERT_TRUE(Files::ReadText(file, text));
    EXPECT_NE(text.find("\"activeSelf\":false,\"extra\""), std::string::npos) << text;

    // A damaged file is left exactly as it was.
    ASSERT_TRUE(Files::WriteText(folder + "Broken.item", "{\"itemName\":"));
    EXPECT_FALSE(ItemSaving::RewriteActiveSelf(folder + "Broken.item", true));
    ASSERT_TRUE(Files::ReadText(folder + "Broken.item", text));
    EXPECT_EQ(text, "{\"itemName\":");

    // The value already stored: the file is not written at all (its spacing stays).
    const std::string spaced = R"({ "itemName": "Kept", "activeSelf": true })";
    ASSERT_TRUE(Files::WriteText(file, spaced));
    EXPECT_TRUE(ItemSaving::RewriteActiveSelf(file, true));
    ASSERT_TRUE(Files::ReadText(file, text));
    EXPECT_EQ(text, spaced);
}

}  // namespace
}  // namespace plinthar
