/*
 * Checks the functions that turn floats, vectors, quaternions, colours and texts into JSON, mostly
 * by reading the result back with the matching loaders. The round trips go through real text,
 * since digits could be lost in printing and parsing and not in the JSON object itself. Fixed
 * strings pin what a round trip cannot show, such as member names, indentation and the treatment
 * of broken UTF-8.
 */
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/ReadProblems.h"
#include "persistence/ThroughText.h"

namespace
{

using nlohmann::json;
using TessalyTest::ThroughText;

using JsonWrite = TessalyTest::ReadTest;

TEST_F(JsonWrite, FloatIsTheWidenedDouble)
{
    // The float nearest to 0.1 is slightly larger than 0.1. Widening keeps that value exactly, and
    // the digits are the shortest that identify the resulting double.
    EXPECT_EQ(Tessaly::FloatToJSON(0.1f).dump(), "0.10000000149011612");
    EXPECT_EQ(Tessaly::FloatToJSON(0.2f).dump(), "0.20000000298023224");
}

TEST_F(JsonWrite, ValueFormsRoundTripBitIdentical)
{
    // These are values that careless printing damages: a negative zero, a fraction without a
    // finite binary form, and the ends of the float range. 16777217 is 2^24 + 1, which no float
    // can hold, so the literal itself becomes 16777216.
    constexpr float Awkward[] = {0.1f,
                                 -0.0f,
                                 1.0f / 3.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 16777217.0f};
    for (const float f : Awkward)
    {
        json document;
        Tessaly::Vec3ToJSON(document, "Position", {f, -f, f * 0.5f});
        Tessaly::Vec2ToJSON(document, "Size", {f, 1.0f});
        // The constructor takes w first, so w and z carry f here and x carries -f.
        Tessaly::QuatToJSON(document, "Rotation", Tessaly::Quaternion(f, -f, 2.0f, f));
        document["Tint"] = Tessaly::LinearColorToJSON({f, 0.0f, -f, 1.0f});
        const json read = ThroughText(document);

        const Tessaly::Vector position = Tessaly::LoadVec3(read, "Position");
        const Tessaly::Vector2 size = Tessaly::LoadVec2(read, "Size");
        const Tessaly::Quaternion rotation = Tessaly::LoadQuat(read, "Rotation");
        Tessaly::LinearColor tint;
        Tessaly::LoadLinearColorFromJSN(tint, read["Tint"]);

        // Bits are compared because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
        EXPECT_EQ(bits(position.x), bits(f));
        EXPECT_EQ(bits(position.y), bits(-f));
        EXPECT_EQ(bits(position.z), bits(f * 0.5f));
        EXPECT_EQ(bits(size.x), bits(f));
        EXPECT_EQ(bits(rotation.w), bits(f));
        EXPECT_EQ(bits(rotation.x), bits(-f));
        EXPECT_EQ(bits(rotation.z), bits(f));
        EXPECT_EQ(bits(tint.R), bits(f));
        EXPECT_EQ(bits(tint.B), bits(-f));
    }
    EXPECT_EQ(TessalyTest::DrainReadProblems(), TessalyTest::ReadProblems{});
}

TEST_F(JsonWrite, ValueWriterReplacesMemberOfAnyType)
{
    // Indexing a JSON text, array or number with a key throws, so the writer has to replace the
    // held value and not add to it. The neighbour "Other" must survive.
    for (const json& held : {json("text"), json::array({1, 2}), json(5), json()})
    {
        json object = {{"V", held}, {"Other", 1}};
        Tessaly::Vec3ToJSON(object, "V", {1.0f, 2.0f, 3.0f});
        EXPECT_EQ(object, json::parse(R"({"V": {"X": 1.0, "Y": 2.0, "Z": 3.0}, "Other": 1})")) << held.dump();
    }
}

TEST_F(JsonWrite, QuaternionMembersAreNamedNotPositional)
{
    json object;
    // The arguments are w, x, y, z, while the struct is stored as x, y, z, w; a writer that went
    // by position would mix up the members.
    Tessaly::QuatToJSON(object, "Q", Tessaly::Quaternion(4.0f, 1.0f, 2.0f, 3.0f));
    EXPECT_EQ(
        Tessaly::DumpDocument(object),
        "{\n    \"Q\": {\n        \"W\": 4.0,\n        \"X\": 1.0,\n        \"Y\": 2.0,\n        \"Z\": 3.0\n    }\n}");
}

TEST_F(JsonWrite, TextStopsAtFirstNul)
{
    String text("abc");
    text[1] = '\0';
    EXPECT_EQ(Tessaly::StringToJSON(text), json("a"));
}

TEST_F(JsonWrite, InvalidUtf8IsWrittenWithReplacementCharacters)
{
    // ff is never valid and 80 is a continuation byte without a start, so both are replaced; c3 a9
    // is a valid letter and stays.
    const json document = {{"Name", Tessaly::StringToJSON(String("Lens \xff-\x80 \xc3\xa9"))}};
    std::string text;
    // By default the library's dump throws on invalid UTF-8, so DumpDocument has to choose the
    // replacing mode.
    ASSERT_NO_THROW(text = Tessaly::DumpDocument(document));
    EXPECT_EQ(text, "{\n    \"Name\": \"Lens \xef\xbf\xbd-\xef\xbf\xbd \xc3\xa9\"\n}");
}

}
