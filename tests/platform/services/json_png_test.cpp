/*
 * Sends floats through JSON text and pixels through PNG bytes, and requires what comes back to be
 * identical. Other cases fix the exact text written, tell missing fields from empty ones, and feed
 * in damaged data that must be refused by a false result. Everything happens in memory, so no test
 * world is needed.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/services/json.h"
#include "platform/services/png.h"

namespace plinthar {
namespace {

// The float travels as text under one key, so printing and parsing are both covered.
float RoundTrip(float f)
{
    Json j = Json::object();
    j["v"] = FloatToJson(f);
    Json back;
    std::string error;
    EXPECT_TRUE(ParseJson(DumpJson(j), back, error)) << error;
    return back["v"].get<float>();
}

TEST(JsonRecords, EveryFloatReadsBackTheSame)
{
    // Awkward values: 1e-45f becomes the smallest float above zero, and 16777217 is 2^24 + 1,
    // which a float cannot hold, so it is already 16777216 before the trip.
    for (float f : {0.1f, -0.0f, 1.0f / 3, 2.5f, 1e-45f, FLT_MIN, FLT_MAX, -FLT_MAX, 16777217.f, 0.3f, 1e10f}) {
        float back = RoundTrip(f);
        // Bytes are compared because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << f;
    }
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937 rng(1);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // JSON has no number for infinity or NaN.
        if (!std::isfinite(f)) continue;
        float back = RoundTrip(f);
        ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << "bits " << bits;
    }
}

TEST(JsonRecords, CompactAndInDeclarationOrder)
{
    Json j = Json::object();
    j["name"] = "Crate";
    j["mass"] = FloatToJson(0.1f);
    j["alive"] = true;
    j["items"] = FloatListToJson({1.5f, 2});
    // Keys keep the order they were added in. 0.1f is written in its short form, not widened to
    // 0.10000000149011612, and the whole number 2 keeps its ".0" as a float.
    EXPECT_EQ(DumpJson(j), R"({"name":"Crate","mass":0.1,"alive":true,"items":[1.5,2.0]})");
}

TEST(JsonRecords, OptionalFieldsTellAbsentFromEmpty)
{
    Json j;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"title":"","tags":[],"count":3,"ratio":0.5,"bad":"x"})", j, error));
    EXPECT_EQ(GetString(j, "title"), std::optional<std::string>(""));
    EXPECT_EQ(GetString(j, "missing"), std::nullopt);
    EXPECT_EQ(GetFloatList(j, "tags"), std::optional<std::vector<float>>(std::vector<float>{}));
    EXPECT_EQ(GetFloatList(j, "missing"), std::nullopt);
    EXPECT_EQ(GetInt(j, "count"), std::optional<int64_t>(3));
    // A value of the wrong kind reads as absent: 0.5 is not cut down to 0.
    EXPECT_EQ(GetInt(j, "ratio"), std::nullopt);
    EXPECT_EQ(GetFloat(j, "bad"), std::nullopt);
    Json out = Json::object();
    SetOptional(out, "a", std::optional<float>(0.1f));
    // An unset optional writes no key at all, so it reads back as absent.
    SetOptional(out, "b", std::optional<std::string>());
    EXPECT_EQ(DumpJson(out), R"({"a":0.1})");
}

TEST(JsonRecords, DamagedTextIsAnErrorNotACrash)
{
    Json j;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\":", j, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseJson("", j, error));
}

TEST(Png, PixelsSurviveEncodeAndDecode)
{
    RgbaImage img;
    img.width = 3;
    img.height = 2;
    // Six pixels of four bytes. The blue one has alpha 0, so a step that multiplied colour by
    // alpha would lose its 255.
    img.pixels = {255, 0, 0, 255,  0, 255, 0, 128,  0, 0, 255, 0,
                  10, 20, 30, 40,  50, 60, 70, 80,  255, 255, 255, 255};
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(img, png));
    // Must come before the comparison, which reads eight bytes.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    RgbaImage back;
    std::string error;
    ASSERT_TRUE(DecodeImage(png, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, img.pixels);
}

TEST(Png, BadPicturesAreRefused)
{
    RgbaImage out;
    std::string error;
    EXPECT_FALSE(DecodeImage({}, out, error));
    EXPECT_FALSE(DecodeImage({1, 2, 3, 4, 5, 6, 7, 8, 9}, out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(out.valid());
    // A real PNG cut in half.
    RgbaImage img{16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)};
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(img, png));
    // The first half still has the right signature, so the damage can only be found while decoding
    // what follows.
    png.resize(png.size() / 2);
    EXPECT_FALSE(DecodeImage(png, out, error));
    std::vector<uint8_t> none;
    // A 2 by 2 picture needs 16 bytes and this one has 3, so the size must be checked before the
    // pixels are read.
    EXPECT_FALSE(EncodePng(RgbaImage{2, 2, {1, 2, 3}}, none));
}

}  // namespace
}  // namespace plinthar
