/*
 * Checks how JSON members, list elements and small value types are read into C++ fields. A guarded
 * read either converts the value, stores it and returns true, or leaves the field alone, logs one
 * line and returns false; the level of that line tells a missing value from an unconvertible one.
 * The vector and quaternion loaders build a new value from such reads and use start values for the
 * gaps, while the colour loader fills in a colour that the caller owns. Draining empties the log,
 * so the loops that expect lines drain once for each case.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/JsonRead.h"
#include "persistence/ReadProblems.h"
#include "support/LogCapture.h"

namespace
{

using nlohmann::json;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

// The type parameter is not used by the fixture itself; it lets one test body run once for each
// integer width, where it appears as TypeParam.
template <typename Integer>
class JsonReadIntegers : public TessalyTest::ReadTest
{
};

using IntegerWidths = testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>;
TYPED_TEST_SUITE(JsonReadIntegers, IntegerWidths);

// Every width stores the low bits of the same 64-bit value.
TYPED_TEST(JsonReadIntegers, TruncatesFloatsAndKeepsLowBits)
{
    struct Case
    {
        json value;
        uint64_t bits;
    };
    // Fractions are cut towards zero, so -1.9 becomes -1, which has all bits set. Numbers beyond
    // 64 bits are taken modulo 2^64; a plain C++ cast from such a double would be undefined
    // behaviour.
    const Case cases[] = {
        {1.9, 1},
        {-1.9, ~uint64_t{0}},
        {true, 1},
        {false, 0},
        {70000, 70000},
        {-70000, 0 - uint64_t{70000}},
        {300.7, 300},
        {4294967301.0, 4294967301},
        {1e20, 7766279631452241920u}, // 1e20 modulo 2^64
        {-1e20, 0 - uint64_t{7766279631452241920u}},
        {std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max()},
        {std::numeric_limits<int64_t>::min(), uint64_t{1} << 63},
    };
    for (const Case& c : cases)
    {
        const json object{{"V", c.value}};
        // No case yields 42 at any width, so a field that was never written is noticed.
        TypeParam field = 42;
        EXPECT_TRUE(TESSALY_READ(object, "V", field));
        // The cast cuts the expected bits to the width under test. 70000 is 0x11170, so an 8-bit
        // field gets 0x70 or 112, a 16-bit field 0x1170 or 4464, and wider fields the whole
        // number.
        EXPECT_EQ(field, static_cast<TypeParam>(c.bits)) << c.value.dump();
    }
    // Cutting off high bits is not a read problem, so nothing is logged even where the number does
    // not fit.
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

using JsonReadGuarded = TessalyTest::ReadTest;

TEST_F(JsonReadGuarded, ConvertsNumbersToFloatingFields)
{
    struct Case
    {
        json value;
        double expected;
    };
    // The largest uint64_t, 2^64 - 1, has no exact double; the nearest one is 2^64, which is the
    // expected value.
    const Case cases[] = {
        {1.5, 1.5},
        {true, 1.0},
        {false, 0.0},
        {-7, -7.0},
        {std::numeric_limits<uint64_t>::max(), 18446744073709551616.0},
    };
    for (const Case& c : cases)
    {
        const json object{{"V", c.value}};
        float single = 42.0f;
        double wide = 42.0;
        EXPECT_TRUE(TESSALY_READ(object, "V", single));
        EXPECT_TRUE(TESSALY_READ(object, "V", wide));
        EXPECT_EQ(single, static_cast<float>(c.expected)) << c.value.dump();
        EXPECT_EQ(wide, c.expected) << c.value.dump();
    }
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

// Beyond the field's range a number would become infinity: it is refused and the field kept.
TEST_F(JsonReadGuarded, RefusesNumbersBeyondTheFloatingRange)
{
    // 1e39 is above the float maximum of about 3.4e38 but well inside the range of a double, as is
    // 1e300.
    const json object{{"Single", 1e39}, {"Wide", 1e300}};
    float single = 42.0f;
    double wide = 7.0;
    EXPECT_FALSE(TESSALY_READ(object, "Single", single));
    EXPECT_TRUE(TESSALY_READ(object, "Wide", wide));
    EXPECT_EQ(single, 42.0f);
    EXPECT_EQ(wide, 1e300);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Unconvertible, "Single"}}));
}

TEST_F(JsonReadGuarded, ReadsBooleansTextsAndEnumerationBytes)
{
    bool flag = false;
    String text("old");
    String cut("old");
    uint8_t byte = 0;
    // The explicit length of 5 keeps the NUL and the "cd" behind it in the JSON string; the field
    // is expected to end at the NUL. 258 is 256 + 2, so the byte keeps 2.
    const json object = {{"Flag", true}, {"Text", "Lens"}, {"Cut", std::string("ab\0cd", 5)}, {"Byte", 258}};

    EXPECT_TRUE(TESSALY_READ(object, "Flag", flag));
    EXPECT_TRUE(TESSALY_READ(object, "Text", text));
    EXPECT_TRUE(TESSALY_READ(object, "Cut", cut));
    // The wrapper is a temporary, yet the result arrives in byte. It makes the read stricter than
    // for a plain uint8_t: a boolean is refused, as the type error test shows.
    EXPECT_TRUE(TESSALY_READ(object, "Byte", Tessaly::EnumByte{byte}));

    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "Lens");
    EXPECT_EQ(cut, "ab");
    EXPECT_EQ(byte, 2);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

TEST_F(JsonReadGuarded, MissingOrNullMemberKeepsFieldAtVerboseLevel)
{
    // An object without the key, a null member, an array, a text equal to the key and a null
    // document all count as a missing member; none of them throws or is logged as a type error.
    const json values[] = {json::object(), json{{"V", nullptr}}, json::array({1}), json("V"), json()};
    for (const json& value : values)
    {
        int32_t field = 7;
        EXPECT_FALSE(TESSALY_READ(value, "V", field));
        EXPECT_EQ(field, 7);
        EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Missing, "V"}})) << value.dump();
    }
}

TEST_F(JsonReadGuarded, TypeErrorKeepsFieldAndQuotesLibraryText)
{
    struct Case
    {
        // The closures hide the different field types behind one signature. They capture by
        // reference, so the fields checked after the loop are the ones the reads could have
        // changed.
        std::function<bool(const json&)> read;
        json value;
        std::string details;
    };
    float number = 3.0f;
    int32_t integer = 3;
    uint8_t byte = 3;
    bool flag = true;
    String text("kept");
    // Conversion goes one way only: a boolean is accepted for an integer or float field, but a
    // number is refused for a bool field.
    const Case cases[] = {
        {[&](const json& v) { return TESSALY_READ(v, "V", number); }, "2", "type must be number, but is string"},
        {[&](const json& v) { return TESSALY_READ(v, "V", integer); }, json::array({1}),
         "type must be number, but is array"},
        {[&](const json& v) { return TESSALY_READ(v, "V", byte); }, json::object(),
         "type must be number, but is object"},
        {[&](const json& v) { return TESSALY_READ(v, "V", Tessaly::EnumByte{byte}); }, true,
         "type must be number, but is boolean"},
        {[&](const json& v) { return TESSALY_READ(v, "V", flag); }, 1, "type must be boolean, but is number"},
        {[&](const json& v) { return TESSALY_READ(v, "V", text); }, 5, "type must be string, but is number"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(c.read(json{{"V", c.value}}));
        // The full lines are drained here, not just level and key, because the wording is under
        // test.
        const std::vector<Tessaly::LogEntry> lines = TessalyTest::DrainLog();
        ASSERT_EQ(lines.size(), 1u) << c.details;
        // The tail is the exception text of the JSON library, so a library release that rewords it
        // would make this fail.
        EXPECT_TRUE(TessalyTest::HasLine(lines,
                                         "Could not convert config value 'V' to required type! Details:\n  "
                                         "[json.exception.type_error.302] " +
                                             c.details,
                                         Unconvertible))
            << lines[0].Text;
    }
    // One check after the loop is enough, since a refused read that wrote anything would have
    // changed the start value for good.
    EXPECT_EQ(number, 3.0f);
    EXPECT_EQ(integer, 3);
    EXPECT_EQ(byte, 3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "kept");
}

TEST_F(JsonReadGuarded, ElementInHandIsReadWhereItIsAndNamedByTheKey)
{
    // The element is passed directly, so the key is not looked up; "List" only names the element
    // in the log. The null counts as missing and the text as unconvertible.
    const json list = json::array({7, nullptr, "x"});
    uint32_t value = 1;
    EXPECT_TRUE(Tessaly::GuardedReadElement(list[0], "List", value, TESSALY_READ_SITE));
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(Tessaly::GuardedReadElement(list[1], "List", value, TESSALY_READ_SITE));
    EXPECT_FALSE(Tessaly::GuardedReadElement(list[2], "List", value, TESSALY_READ_SITE));
    // Still the value of the first read, as both refusals leave the field alone.
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Missing, "List"}, {Unconvertible, "List"}}));
}

using JsonReadValues = TessalyTest::ReadTest;

TEST_F(JsonReadValues, VectorsTakeStartValuesForWhatCannotBeRead)
{
    using Reader = std::function<std::vector<float>(const json&)>;
    // The three readers flatten their result into floats, so that one table can cover types of
    // different size.
    const Reader vec3 = [](const json& v) {
        const Tessaly::Vector r = Tessaly::LoadVec3(v, "V");
        return std::vector<float>{r.x, r.y, r.z};
    };
    const Reader vec2 = [](const json& v) {
        const Tessaly::Vector2 r = Tessaly::LoadVec2(v, "V");
        return std::vector<float>{r.x, r.y};
    };
    const Reader quat = [](const json& v) {
        const Tessaly::Quaternion r = Tessaly::LoadQuat(v, "V");
        return std::vector<float>{r.x, r.y, r.z, r.w};
    };
    struct Case
    {
        Reader read;
        const char* text;
        std::vector<float> expected; // in storage order: x, y, z, w
        ReadProblems problems;
    };
    // A document without the member gives the start value silently: zeros, or the identity
    // rotation 0, 0, 0, 1 for a quaternion. Once the member is there, even as null or an array,
    // each unreadable component is reported. Keys are case-sensitive, so "x" does not supply X,
    // and extra members are ignored. The problems are listed in reading order, which puts W first
    // for a quaternion.
    const Case cases[] = {
        {vec3, R"({})", {0, 0, 0}, {}},
        {quat, R"({})", {0, 0, 0, 1}, {}},
        {vec2, R"([1, 2])", {0, 0}, {}},
        {vec3, R"({"V": [1, 2, 3]})", {0, 0, 0}, {{Missing, "X"}, {Missing, "Y"}, {Missing, "Z"}}},
        {vec3, R"({"V": {"X": 1, "Y": null, "Z": "2"}})", {1, 0, 0}, {{Missing, "Y"}, {Unconvertible, "Z"}}},
        {vec3, R"({"V": {"X": true, "Y": false, "Z": 2}})", {1, 0, 2}, {}},
        {quat, R"({"V": {"W": 0.5}})", {0, 0, 0, 0.5}, {{Missing, "X"}, {Missing, "Y"}, {Missing, "Z"}}},
        {quat, R"({"V": null})", {0, 0, 0, 1}, {{Missing, "W"}, {Missing, "X"}, {Missing, "Y"}, {Missing, "Z"}}},
        {vec3, R"({"V": {"x": 1, "Y": 2, "Z": 3}})", {0, 2, 3}, {{Missing, "X"}}},
        {vec2, R"({"V": {"X": 1, "Y": 2, "Other": "ignored"}})", {1, 2}, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.read(json::parse(c.text)), c.expected) << c.text;
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.problems) << c.text;
    }
}

TEST_F(JsonReadValues, ComponentLinesCarryTheReadersName)
{
    Tessaly::LoadVec3(json::parse(R"({"V": {"X": 1, "Y": 2, "Z": "2"}})"), "V");
    const std::vector<Tessaly::LogEntry> lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines[0].Text.rfind("[LoadVec3] ", 0), 0u) << lines[0].Text;
    // The logged source position is inside the loader, not at the place that called it.
    EXPECT_NE(lines[0].Text.find("JsonRead.cpp:"), std::string::npos) << lines[0].Text;
}

TEST_F(JsonReadValues, ColourKeepsCallersComponentsThatAreMissing)
{
    // Four distinct start values show which components were kept. The loader gets the colour
    // object itself, not a parent and a key, and leaves gaps at the caller's values where LoadVec3
    // would put zeros.
    Tessaly::LinearColor color{0.1f, 0.2f, 0.3f, 0.4f};
    Tessaly::LoadLinearColorFromJSN(color, json::parse(R"({"R": 1})"));
    EXPECT_EQ(color.R, 1.0f);
    EXPECT_EQ(color.G, 0.2f);
    EXPECT_EQ(color.B, 0.3f);
    EXPECT_EQ(color.A, 0.4f);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Missing, "G"}, {Missing, "B"}, {Missing, "A"}}));
}

}
