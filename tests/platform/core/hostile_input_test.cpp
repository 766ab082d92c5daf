// Numbers from text, template trees nested without end, numbers in templates
// beyond what a field holds, and dumps of values that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/object_builder.h"
#include "platform/core/parse.h"
#include "platform/core/type_json.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// The text must be a number from its first to its last character: spaces, trailing letters, a
// second sign or a decimal comma give no value. 3e38 still fits a float, while 1e39 does not and
// is refused instead of becoming infinity.
TEST(Parse, NumbersAreTheWholeTextAndWithinRange)
{
    const struct { const char* text; std::optional<float> value; } kFloats[] = {
        {"2", 2.f}, {"-0.5", -0.5f}, {"+1.25", 1.25f}, {"1e-3", 1e-3f}, {"3e38", 3e38f}, {".5", 0.5f},
        {"", std::nullopt}, {"2x", std::nullopt}, {" 2", std::nullopt}, {"2 ", std::nullopt},
        {"inf", std::nullopt}, {"-inf", std::nullopt}, {"nan", std::nullopt}, {"1e39", std::nullopt},
        {"0x10", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& c : kFloats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.value);
    }
    // Infinity and NaN are refused by default, as the table shows, and are read only when the
    // caller asks for them.
    EXPECT_TRUE(std::isinf(*ParseFloat("inf", NonFinite::Allow)));
    EXPECT_TRUE(std::isnan(*ParseFloat("nan", NonFinite::Allow)));
    // A number outside the given bounds gives no value; it is not moved to the nearest bound.
    EXPECT_EQ(ParseFloatIn("1e30", 0, 1e6f), std::nullopt);
    EXPECT_EQ(ParseFloatIn("-1", 0, 1e6f), std::nullopt);
    EXPECT_EQ(ParseFloatIn("7.5", 0, 1e6f), 7.5f);
    EXPECT_EQ(ParseDouble("0.1"), 0.1);

    // 2147483647 is the largest int and the next number is refused. 4294967297 is 2^32 + 1, which
    // would turn into 1 if the upper bits were simply dropped.
    const struct { const char* text; std::optional<int> value; } kInts[] = {
        {"0", 0}, {"42", 42}, {"-7", -7}, {"+7", 7}, {"2147483647", 2147483647},
        {"4294967297", std::nullopt}, {"2147483648", std::nullopt}, {"1.5", std::nullopt}, {"1e3", std::nullopt},
        {"10abc", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : kInts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt(c.text), c.value);
    }
    EXPECT_EQ(ParseInt("-1", 0), std::nullopt);
    EXPECT_EQ(ParseInt("101", 0, 100), std::nullopt);
    EXPECT_EQ(ParseUint64("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    // The C library's unsigned conversion accepts a minus sign and wraps -1 to the largest value,
    // so the sign has to be refused explicitly.
    EXPECT_EQ(ParseUint64("-1"), std::nullopt);
}

// Writes a chain of objects, each the only child of the one before, with "Leaf" at the bottom.
// Nested(2) gives L0 holding L1 holding Leaf. It builds the text in a loop, so a large depth costs
// no stack here.
std::string Nested(int levels)
{
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "Leaf"})" + close;
}

// Depth must be checked on the way down, so that a tree far over the limit is given up early with
// a short message.
TEST(TemplateDepth, ADeepTreeIsLeftOutWithAMessageNamingTheFile)
{
    test::TestWorld world;
    // 20,000 levels overflowed the stack, 10,000 took many seconds (every level rebuilt its parent's path).
    for (int levels : {10000, 20000}) {
        SCOPED_TRACE(levels);
        std::string text = R"({"name": "Deep)" + std::to_string(levels) + R"(", "children": [)" + Nested(levels) + "]}";
        // A refused template gives null and adds its reason to Templates::Errors(), whose last
        // entry is read below.
        EXPECT_EQ(Templates::LoadFromText(text, "deep.json"), nullptr);
        ASSERT_FALSE(Templates::Errors().empty());
        const std::string& e = Templates::Errors().back();
        EXPECT_NE(e.find("deep.json"), std::string::npos) << e;
        EXPECT_NE(e.find("nested more than " + std::to_string(ObjectBuilder::kMaxDepth) + " levels"), std::string::npos) << e;
        EXPECT_LT(e.size(), 200u) << "the message names the top of the tree, not a path thousands of names long";
    }
    // A tree as deep as allowed still loads, with its paths as before.
    std::string ok = R"({"name": "DeepOk", "children": [)" + Nested(ObjectBuilder::kMaxDepth - 1) + "]}";
    // The root has kMaxDepth - 1 named levels below it and then Leaf, so the deepest object lies
    // exactly kMaxDepth levels under the root.
    GameObject* t = Templates::LoadFromText(ok, "ok.json");
    ASSERT_NE(t, nullptr) << (Templates::Errors().empty() ? "" : Templates::Errors().back());
    // Find takes a path that starts below the root. L2 is the third level down, enough to show
    // that the paths are intact.
    Transform* leaf = t->transform().Find("L0/L1/L2");
    ASSERT_NE(leaf, nullptr);
}

// Two rules side by side: a float too large for its field is clamped to the largest float, while
// whole numbers and enum numbers that do not fit are errors.
TEST(TemplateNumbers, NumbersBeyondAFieldAreClampedOrRefused)
{
    test::TestWorld world;
    // A float field takes the largest float for anything beyond (how endless values are written).
    GameObject* t = Templates::LoadFromText(
        R"({"name": "HugeNumbers", "components": [{"type": "Rigidbody2D", "mass": 1e300, "velocity": [-1e39, 2]}]})",
        "huge.json");
    ASSERT_NE(t, nullptr) << Templates::Errors().back();
    auto* rb = t->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->mass, std::numeric_limits<float>::max());
    // A whole number beyond its field, or an enum number that names no value, is an error.
    const struct { const char* name; const char* json; const char* message; } kCases[] = {
        {"int beyond int", R"({"name": "B1", "layer": 3, "components": [{"type": "SpriteRenderer", "sortingOrder": 1e12}]})",
         "out of range"},
        {"enum number", R"({"name": "B2", "components": [{"type": "Rigidbody2D", "bodyType": 77}]})", "is not a value of"},
    };
    // 1e12 is beyond a 32-bit int, and 77 stands for no body type. One bad field makes the whole
    // template fail, not just that field.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Templates::LoadFromText(c.json, "bad.json"), nullptr);
        ASSERT_FALSE(Templates::Errors().empty());
        EXPECT_NE(Templates::Errors().back().find(c.message), std::string::npos) << Templates::Errors().back();
    }
}

// JSON has no NaN. The dump is meant for reading, so it writes the word and counts it, while
// FloatToJson writes 0 so that the result stays a number.
TEST(WorldDump, NaNShowsAsTextAndIsCounted)
{
    test::TestWorld world;
    GameObject* go = GameObject::Create("Broken");
    go->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 1, 0});
    Json dump = DumpWorld();
    // Points into the dump itself, because the loop below goes by reference, so it stays valid as
    // long as the dump does.
    const Json* obj = nullptr;
    for (const Json& o : dump["objects"])
        if (o["name"] == "Broken") obj = &o;
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ((*obj)["position"][0], "NaN");
    EXPECT_EQ((*obj)["position"][1], 1.0);
    // The default of 0 makes the check fail if the dump carries no count at all.
    EXPECT_GE(dump.value("notNumbers", 0), 1);
    // Files that must load again keep writing 0.
    EXPECT_EQ(FloatToJson(std::numeric_limits<float>::quiet_NaN()), 0.0);
}

}  // namespace
}  // namespace plinthar
