/*
 * Checks the JSON readers and writers of three small records: axis locks, recording settings and
 * scene objects. Each group round-trips a record through text, then feeds the reader absent, null
 * or wrongly typed members. The resulting record is compared as a whole, and DrainReadProblems
 * gives the problems in the order they were logged. ReadTest empties the log before each test, and
 * each drain empties it again for the next case.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "persistence/JsonWrite.h"
#include "persistence/ReadProblems.h"
#include "persistence/ThroughText.h"
#include "persistence/SmallRecordJson.h"
#include "support/LogCapture.h"

namespace
{

using nlohmann::json;
using TessalyTest::ThroughText;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

using SmallRecordJsonAxisLocks = TessalyTest::ReadTest;

TEST_F(SmallRecordJsonAxisLocks, AbsentMemberGivesZerosSilently)
{
    // An axis that is not even an object counts as one without the member, so it too gives zeros
    // and no log line.
    for (const json& axis : {json::object(), json::array(), json(3)})
    {
        EXPECT_EQ(Tessaly::GetAxisLockSettingsFromJSON(axis), Tessaly::AxisLockSettings{}) << axis.dump();
        EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
    }
}

TEST_F(SmallRecordJsonAxisLocks, AcceptsBooleansAndTruncatesFloats)
{
    const json axis = json::parse(R"({"AxisLockSettings": {"LocationX": true, "RotationRoll": 1.9}})");
    // RotationRoll is the last field: 1.9 is cut to 1, not rounded to 2, and true becomes 1. The
    // four members left out become 0 and are each logged.
    EXPECT_EQ(Tessaly::GetAxisLockSettingsFromJSON(axis), (Tessaly::AxisLockSettings{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(
        TessalyTest::DrainReadProblems(),
        (ReadProblems{
            {Missing, "LocationY"}, {Missing, "LocationZ"}, {Missing, "RotationYaw"}, {Missing, "RotationPitch"}}));
}

TEST_F(SmallRecordJsonAxisLocks, RoundTripsAsIntegers)
{
    // The locks are plain integers here, so -1 and the largest 32-bit value must survive and not
    // be reduced to 0 or 1.
    const Tessaly::AxisLockSettings locks{1, 0, -1, 2147483647, 5, 1};
    // The text under AxisLockSettings must be replaced by an object, while the neighbouring
    // JoystickSpeed has to stay.
    json axis = {{"JoystickSpeed", 2.0}, {"AxisLockSettings", "replaced"}};
    Tessaly::AxisLockSettingsToJSON(axis, locks);
    EXPECT_TRUE(axis["AxisLockSettings"]["LocationX"].is_number_integer());
    EXPECT_EQ(axis["JoystickSpeed"], 2.0);
    EXPECT_EQ(Tessaly::GetAxisLockSettingsFromJSON(ThroughText(axis)), locks);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

using SmallRecordJsonRecording = TessalyTest::ReadTest;

Tessaly::RecordingSettings SampleRecording()
{
    Tessaly::RecordingSettings settings;
    settings.RecordingSpeed = 0.1f;
    // Above the largest signed 32-bit value, so a detour through a signed integer would show.
    settings.FrameRatePreset = 4000000000u;
    // Holds bytes outside ASCII to check that UTF-8 text survives being written and parsed.
    settings.RecordingName = "Take \xc3\xa9";
    settings.PreRollSeconds = 2.5f;
    // The largest value of a 16-bit field.
    settings.Version = 65535;
    settings.AppendVersionNumber = 0;
    return settings;
}

TEST_F(SmallRecordJsonRecording, RoundTripsEqual)
{
    json document;
    Tessaly::RecordingSettingsToJSON(document, SampleRecording());
    // The field is set as a number but stands in the file as a boolean, and the reader accepts no
    // other kind.
    EXPECT_TRUE(document["Recording"]["AppendVersionNumber"].is_boolean());
    EXPECT_TRUE(document["Recording"]["Version"].is_number_unsigned());
    EXPECT_EQ(Tessaly::GetRecordingSettingsFromJSON(ThroughText(document)), SampleRecording());
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

TEST_F(SmallRecordJsonRecording, AbsentMemberGivesDefaultsSilently)
{
    EXPECT_EQ(Tessaly::GetRecordingSettingsFromJSON(json::parse(R"({"Other": 1})")), Tessaly::RecordingSettings{});
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

TEST_F(SmallRecordJsonRecording, OddMemberCostsOnlyItsOwnField)
{
    using Settings = Tessaly::RecordingSettings;
    const Settings defaults;
    struct Case
    {
        const char* key;
        json value;
        std::function<void(Settings&)> expect; // applied to the sample; unread fields keep the defaults
        ReadProblems problems;
    };
    // Numbers wrap to the width of their field without a log line: 70000 - 65536 gives 4464, and
    // -1 gives 4294967295. A wrong type or a null leaves that field at its default and logs one
    // problem; null counts as missing, not as unconvertible.
    const Case cases[] = {
        {"Version", 70000, [](Settings& s) { s.Version = 4464; }, {}},
        {"FrameRatePreset", -1, [](Settings& s) { s.FrameRatePreset = 4294967295u; }, {}},
        {"AppendVersionNumber",
         1,
         [&](Settings& s) { s.AppendVersionNumber = defaults.AppendVersionNumber; },
         {{Unconvertible, "AppendVersionNumber"}}},
        {"RecordingName",
         5,
         [&](Settings& s) { s.RecordingName = defaults.RecordingName; },
         {{Unconvertible, "RecordingName"}}},
        {"RecordingSpeed",
         nullptr,
         [&](Settings& s) { s.RecordingSpeed = defaults.RecordingSpeed; },
         {{Missing, "RecordingSpeed"}}},
    };
    for (const Case& c : cases)
    {
        // A fresh document for each case, so that just one member is odd.
        json document;
        Tessaly::RecordingSettingsToJSON(document, SampleRecording());
        document["Recording"][c.key] = c.value;
        Settings expected = SampleRecording();
        c.expect(expected);
        EXPECT_EQ(Tessaly::GetRecordingSettingsFromJSON(document), expected) << c.key << " = " << c.value.dump();
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.problems) << c.key;
    }
}

TEST_F(SmallRecordJsonRecording, TypeErrorLineCarriesReadersName)
{
    // All six members are present and only AppendVersionNumber has the wrong type, so exactly one
    // line is expected.
    Tessaly::GetRecordingSettingsFromJSON(json::parse(
        R"({"Recording": {"RecordingSpeed": 1, "FrameRatePreset": 0, "RecordingName": "a",
            "PreRollSeconds": 0, "Version": 1, "AppendVersionNumber": 1}})"));
    const std::vector<Tessaly::LogEntry> lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text.rfind("[GetRecordingSettingsFromJSON] ", 0), 0u) << lines[0].Text;
    // The line also carries the JSON library's own account of the type error.
    EXPECT_TRUE(TessalyTest::HasLine(lines, "type must be boolean, but is number", Unconvertible));
}

using SmallRecordJsonSceneObject = TessalyTest::ReadTest;

Tessaly::SceneObject Prefilled()
{
    // Each field has a text of its own, so a field the reader left alone can be told from one it
    // set or cleared.
    return {"asset", "name", "id", "sub", "subsub", "scene"};
}

TEST_F(SmallRecordJsonSceneObject, RoundTripsEqual)
{
    const Tessaly::SceneObject written{"/Game/Map", "Camera", "Camera_2", "Mount", "Head", "Level"};
    Tessaly::SceneObject read;
    Tessaly::LoadSceneObjFromJSN(read, ThroughText(Tessaly::SceneObjToJSON(written)));
    EXPECT_EQ(read, written);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

TEST_F(SmallRecordJsonSceneObject, SceneIsOptionalButNullIsMissing)
{
    struct Case
    {
        const char* text;
        Tessaly::SceneObject expected;
        ReadProblems problems;
    };
    // Fields that cannot be read keep their earlier value, such as "name" for a Name of 5. Scene
    // may be absent without a log line, but a null Scene is logged as missing. A text in place of
    // the object logs the five required members and leaves the whole record as it was.
    const Case cases[] = {
        {R"({"Asset": "A", "Name": "N", "NameID": "I", "SubName": "S", "SubSubName": "SS"})",
         {"A", "N", "I", "S", "SS", "scene"},
         {}},
        {R"({"Asset": "A", "Name": 5, "SubName": "S", "SubSubName": "SS", "Scene": null})",
         {"A", "name", "id", "S", "SS", "scene"},
         {{Unconvertible, "Name"}, {Missing, "NameID"}, {Missing, "Scene"}}},
        {R"("not an object")",
         Prefilled(),
         {{Missing, "Asset"}, {Missing, "Name"}, {Missing, "NameID"}, {Missing, "SubName"}, {Missing, "SubSubName"}}},
    };
    for (const Case& c : cases)
    {
        // The reader changes the object it is given, so each case starts from a new one.
        Tessaly::SceneObject read = Prefilled();
        Tessaly::LoadSceneObjFromJSN(read, json::parse(c.text));
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.problems) << c.text;
    }
}

}
