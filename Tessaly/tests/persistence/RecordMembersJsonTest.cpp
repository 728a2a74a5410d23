/*
 * Checks the member tables that tie struct fields to JSON members for both writing and reading.
 * SampleMembers serves SampleJson and ReadSample alike, and Filled supplies the values. The tests
 * write that sample, in some cases damage the JSON, read it back and compare the fields with the
 * problems drained from the log. The log has to be drained after each read, or its lines would
 * count against the next case.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/CurvePairJson.h"
#include "persistence/CustomMembersJson.h"
#include "persistence/ReadProblems.h"
#include "persistence/RecordMembersJson.h"
#include "support/LogCapture.h"

namespace
{

using nlohmann::json;
using namespace Tessaly;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

struct Inner
{
    int32_t Count = 0;
    String Label;
};

enum class Mode : uint8_t
{
    Off = 0,
    On = 1,
    Auto = 2,
};

// One field of every kind the table knows beyond the plain numbers and texts.
struct Sample
{
    double Seconds = 0.0;
    Vector Position;
    Vector2 Size;
    Quaternion Turn;
    LinearColor Tint;
    Inner Child;
    Tessaly::CurveFloatPair Pair;
    ::Mode Mode = ::Mode::Off;
    uint8_t Kind = 0;
    uint8_t Enabled = 0;
    int32_t Elements = 0;
    FixedArray<uint32_t, 3> Ids;
    String Note;
};

// Handed to NestedRecord as a template argument, so it needs static storage and must stand before
// SampleMembers.
constexpr RecordMember<Inner> InnerMembers[] = {
    {"Count", &Inner::Count},
    {"Label", &Inner::Label},
};

// The order of entries shows in the log: the last test expects the line about Child before the one
// about Pair.
constexpr RecordMember<Sample> SampleMembers[] = {
    {"Seconds", &Sample::Seconds},
    {"Position", &Sample::Position},
    {"Size", &Sample::Size},
    {"Turn", &Sample::Turn},
    {"Tint", &Sample::Tint},
    {"Child", NestedRecord<&Sample::Child, InnerMembers>()},
    {"Pair", OwnForm<&Sample::Pair, GetCurveFloatPairFromJSON, CurveFloatPairToJSON>()},
    {"Mode", SignedByte<&Sample::Mode, ByteReading::NumbersOnly>()},
    {"Kind", SignedByte<&Sample::Kind>()},
    {"Enabled", BooleanByte<Sample>{&Sample::Enabled}},
    {"Elements", UnsignedCount<Sample>{&Sample::Elements}},
    {"Ids", FixedListMember<&Sample::Ids>()},
    {"Note", &Sample::Note, Presence::Optional},
};

Sample Filled()
{
    Sample sample;
    sample.Seconds = 1.0 / 3.0;
    sample.Position = {1.0f, 2.0f, 3.0f};
    sample.Size = {0.25f, 0.5f};
    sample.Turn = Quaternion(0.9f, 0.1f, 0.2f, 0.3f);
    sample.Tint = {0.5f, 0.25f, 1.0f, 1.0f};
    sample.Child = {7, "child"};
    sample.Pair = {"/curve", 0.75f, 1};
    sample.Mode = ::Mode::Auto;
    sample.Kind = 3;
    // Neither 0 nor 1, to show that the byte is written as true and comes back as 1.
    sample.Enabled = 5;
    // Written as unsigned, so -1 stands in the file as 4294967295 and turns into -1 again when
    // read.
    sample.Elements = -1;
    sample.Ids.Add(4);
    sample.Ids.Add(9);
    sample.Note = "note";
    return sample;
}

json SampleJson(const Sample& sample)
{
    return MembersToJSON(sample, SampleMembers);
}

Sample ReadSample(const json& object)
{
    // The read site puts this function's name in front of the log lines, and the last test looks
    // for it, so a rename here must be made there too.
    return ReadRecord<Sample>(object, SampleMembers, TESSALY_READ_SITE);
}

using RecordMembersJson = TessalyTest::ReadTest;

TEST_F(RecordMembersJson, WritesEveryKindInItsFileForm)
{
    const json written = SampleJson(Filled());
    // The long decimals are floats widened to double: 0.9f becomes 0.8999999761581421. Seconds is
    // a double and keeps its full precision.
    EXPECT_EQ(written, json::parse(R"({
        "Seconds": 0.3333333333333333,
        "Position": {"X": 1.0, "Y": 2.0, "Z": 3.0},
        "Size": {"X": 0.25, "Y": 0.5},
        "Turn": {"W": 0.8999999761581421, "X": 0.10000000149011612, "Y": 0.20000000298023224,
                 "Z": 0.30000001192092896},
        "Tint": {"R": 0.5, "G": 0.25, "B": 1.0, "A": 1.0},
        "Child": {"Count": 7, "Label": "child"},
        "Pair": {"DefaultValue": 0.75, "PairType": 1, "Path": "/curve"},
        "Mode": 2,
        "Kind": 3,
        "Enabled": true,
        "Elements": 4294967295,
        "Ids": [4, 9],
        "Note": "note"
    })"));
    // Comparing json values treats 2 and 2.0 as equal, so the kind of number needs checks of its
    // own.
    EXPECT_TRUE(written["Mode"].is_number_integer());
    EXPECT_TRUE(written["Elements"].is_number_unsigned());
    // An empty fixed list is written as an empty array, not as null.
    EXPECT_EQ(SampleJson(Sample{})["Ids"], json::array());
}

TEST_F(RecordMembersJson, ReadsBackWhatItWroteSilently)
{
    const Sample sample = Filled();
    const json written = SampleJson(sample);
    const Sample read = ReadSample(written);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
    // Sample has no equality operator, so the written forms are compared. They cannot tell an
    // Enabled of 5 from 1, as both are written as true, hence the separate check below.
    EXPECT_EQ(SampleJson(read), written);
    EXPECT_EQ(read.Enabled, 1);
    EXPECT_EQ(read.Elements, -1);
}

// Each case changes one member of a written sample and checks what the reader made of it.
TEST_F(RecordMembersJson, EachKindKeepsOrReplacesWhatCannotBeRead)
{
    struct Case
    {
        const char* Key;
        json Value; // null: the member is removed
        // Separate from Value because null can also be stored: a removed Note is silent, while a
        // Note of null is logged as missing.
        bool Remove;
        ReadProblems Problems;
        std::function<bool(const Sample&)> Holds;
    };
    // Mode takes numbers only and refuses true, while Kind reads true as 1. Enabled is the reverse
    // and refuses the number 0. Ids stops at the first bad element, so [1, "x", 3] leaves just 1;
    // a lone 6 is a list of one, and a fourth element is dropped without a log line because the
    // list holds three.
    const Case cases[] = {
        {"Mode", true, false, {{Unconvertible, "Mode"}}, [](const Sample& s) { return s.Mode == ::Mode::Off; }},
        {"Mode", 1, false, {}, [](const Sample& s) { return s.Mode == ::Mode::On; }},
        {"Kind", true, false, {}, [](const Sample& s) { return s.Kind == 1; }},
        {"Enabled", 0, false, {{Unconvertible, "Enabled"}}, [](const Sample& s) { return s.Enabled == 0; }},
        {"Note", nullptr, true, {}, [](const Sample& s) { return s.Note == ""; }},
        {"Note", nullptr, false, {{Missing, "Note"}}, [](const Sample& s) { return s.Note == ""; }},
        {"Child", nullptr, true, {}, [](const Sample& s) { return s.Child.Count == 0; }},
        {"Child", json::object(), false, {{Missing, "Count"}, {Missing, "Label"}},
         [](const Sample& s) { return s.Child.Count == 0; }},
        {"Position", nullptr, true, {}, [](const Sample& s) { return s.Position.x == 0.0f && s.Position.z == 0.0f; }},
        {"Tint", nullptr, true, {}, [](const Sample& s) { return s.Tint.R == 0.0f; }},
        {"Ids", json::array({1, "x", 3}), false, {{Unconvertible, "Ids"}},
         [](const Sample& s) { return s.Ids.Count == 1 && s.Ids.Items[0] == 1; }},
        {"Ids", 6, false, {}, [](const Sample& s) { return s.Ids.Count == 1 && s.Ids.Items[0] == 6; }},
        {"Ids", json::array({1, 2, 3, 4}), false, {}, [](const Sample& s) { return s.Ids.Count == 3; }},
        {"Ids", nullptr, true, {{Missing, "Ids"}}, [](const Sample& s) { return s.Ids.Count == 0; }},
        {"Seconds", "soon", false, {{Unconvertible, "Seconds"}}, [](const Sample& s) { return s.Seconds == 0.0; }},
    };
    for (const Case& c : cases)
    {
        // Built anew for each case, so one change does not carry over into the next.
        json object = SampleJson(Filled());
        if (c.Remove)
            object.erase(c.Key);
        else
            object[c.Key] = c.Value;
        const Sample read = ReadSample(object);
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.Problems) << c.Key << " " << c.Value.dump();
        EXPECT_TRUE(c.Holds(read)) << c.Key << " " << c.Value.dump();
    }
}

TEST_F(RecordMembersJson, NestedRecordsOfTheirOwnLogUnderTheirOwnReader)
{
    json object = SampleJson(Filled());
    // Both members expect text, so each number costs one log line: Label through the table of
    // ReadSample, Path through the reader of the pair's own form.
    object["Pair"]["Path"] = 3;
    object["Child"]["Label"] = 3;
    ReadSample(object);
    const auto lines = TessalyTest::DrainLog();
    // Stops the test here if a line is absent, since the checks below index both.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text.rfind("[ReadSample] ", 0), 0u) << lines[0].Text;
    EXPECT_EQ(lines[1].Text.rfind("[GetCurveFloatPairFromJSON] ", 0), 0u) << lines[1].Text;
}

}
