/*
 * Checks what a store holds after reading a document that is old, damaged, oversized or plainly
 * wrong. The tests take hand-written JSON or a written sample with one member changed, load it,
 * and compare the resulting values with the problems found in the log. Change counters, dirty
 * sections and callbacks show which side effects a load has. The log queue carries over from one
 * load to the next, so loops drain it on each pass before the next case starts.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/ProjectDocumentFixture.h"
#include "persistence/ProjectRecordJson.h"
#include "persistence/ReadProblems.h"
#include "persistence/Serialization.h"
#include "support/LogCapture.h"

namespace
{

using nlohmann::json;
using Tessaly::ProjectSection;
using Tessaly::ProjectSettings;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

// What a document without these nine top-level values reports. Absent sections and absent position
// or rotation members add nothing to it, as the overlay test below shows with a document that
// holds only "Overlays".
const ReadProblems UnsetScalars{{Missing, "FStop"},
                                {Missing, "FocalLength"},
                                {Missing, "ShutterAngle"},
                                {Missing, "ISO"},
                                {Missing, "NDFilter"},
                                {Missing, "OutputColorSpace"},
                                {Missing, "ApplicationMode"},
                                {Missing, "ExposureMode"},
                                {Missing, "ProjectTimebase"}};

using ProjectSettingsDocumentCameraKeys = TessalyTest::ProjectDocumentFixture;

// LensPreset, SensorPreset and CameraProfile are read only where the newer member is absent or
// null. The lens, the output format and the camera profile make that choice separately, so one
// document can mix both forms.
TEST_F(ProjectSettingsDocumentCameraKeys, OlderKeysStandInOnlyWithoutAPath)
{
    struct Case
    {
        const char* Camera;
        Tessaly::CameraSettings Expected;
        ReadProblems Problems;
    };
    // In the second case the null path lets LensPreset 4 through, while the path "/C" makes
    // CameraProfile_ID 8 win over CameraProfile 9. In the third the path "/L" rules out LensPreset
    // 9, so the missing id falls back to 1 and is reported. In the fourth the path has the wrong
    // type but still counts as present: it reads as empty, id 8 is used and LensPreset stays
    // ignored. With nothing given, each number becomes 1 and the reported names are the older
    // ones.
    const Case cases[] = {
        {R"({"LensPreset": 3, "SensorPreset": 2, "CameraProfile": 5})", {{3, ""}, 2, {5, ""}}, {}},
        {R"({"LensProfile_AssetPath": null, "LensPreset": 4, "OutputFormat": null, "SensorPreset": 6,
             "CameraProfile_AssetPath": "/C", "CameraProfile_ID": 8, "CameraProfile": 9})",
         {{4, ""}, 6, {8, "/C"}},
         {}},
        {R"({"LensProfile_AssetPath": "/L", "LensPreset": 9, "OutputFormat": 2, "CameraProfile": 5})",
         {{1, "/L"}, 2, {5, ""}},
         {{Missing, "LensProfile_ID"}}},
        {R"({"LensProfile_AssetPath": 5, "LensProfile_ID": 8, "LensPreset": 9, "OutputFormat": 2, "CameraProfile": 5})",
         {{8, ""}, 2, {5, ""}},
         {{Unconvertible, "LensProfile_AssetPath"}}},
        {"{}", {{1, ""}, 1, {1, ""}}, {{Missing, "LensPreset"}, {Missing, "SensorPreset"}, {Missing, "CameraProfile"}}},
    };
    for (const Case& c : cases)
    {
        const json document = {{"Camera", json::parse(c.Camera)}};
        EXPECT_EQ(Tessaly::GetCamSettingsfromJSN(document), c.Expected) << c.Camera;
        // Draining here also empties the queue, so a case sees only its own problems.
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.Problems) << c.Camera;
    }

    // A document with no camera section gives the same defaults as an empty section.
    EXPECT_EQ(Tessaly::GetCamSettingsfromJSN(json::object()), (Tessaly::CameraSettings{{1, ""}, 1, {1, ""}}));
    // The result is dropped on purpose: a null section must neither throw nor go beyond the line
    // count checked below.
    Tessaly::GetCamSettingsfromJSN(json{{"Camera", nullptr}});
    const std::vector<Tessaly::LogEntry> lines = TessalyTest::DrainLog();
    // The loop left the queue empty, so these three lines come from the two calls above taken
    // together.
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(lines[0].Text.rfind("[GetCamSettingsfromJSN] ", 0), 0u) << lines[0].Text;
}

using ProjectSettingsDocumentKeys = TessalyTest::ProjectDocumentFixture;

// Each case spoils one member of a written sample document; the rest reads back silently.
TEST_F(ProjectSettingsDocumentKeys, MissingOrMistypedKeyTakesTheDefaultWithTheGuardedLine)
{
    // One change to the sample document, the problems it must cause, and a check on the store that
    // was loaded from it.
    struct Case
    {
        // A JSON pointer whose last part must be an object key, because removal erases by key from
        // the parent.
        const char* Pointer;
        json Value; // null removes the member
        ReadProblems Problems;
        std::function<void(const ProjectSettings&)> Check;
    };
    // Numbers convert without a report even when they lose something: 258 keeps its low byte, 258
    // - 256 = 2, and 2.9 is cut to 2. A string is not converted, so "2" gives the default 0 and a
    // problem. The flags differ: bHasCustomFrameOffset accepts false, whereas Enabled refuses the
    // number 1 and reads as 0. Removing the whole Focus section is silent, but removing a single
    // member of it is reported.
    const Case cases[] = {
        {"/OutputColorSpace", nullptr, {{Missing, "OutputColorSpace"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetOutputColorSpace(), ""); }},
        {"/OutputColorSpace", 5, {{Unconvertible, "OutputColorSpace"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetOutputColorSpace(), ""); }},
        {"/ApplicationMode", "2", {{Unconvertible, "ApplicationMode"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetApplicationMode(), 0); }},
        {"/ApplicationMode", 258, {}, [](const ProjectSettings& p) { EXPECT_EQ(p.GetApplicationMode(), 2); }},
        {"/ProjectTimebase", 2.9, {}, [](const ProjectSettings& p) { EXPECT_EQ(p.GetProjectTimebase(), 2); }},
        {"/Focus", nullptr, {}, [](const ProjectSettings& p) { EXPECT_EQ(p.GetFocusSettings(), Tessaly::FocusSettings{}); }},
        {"/Focus/FocusMethod", nullptr, {{Missing, "FocusMethod"}},
         [](const ProjectSettings& p) {
             // The sample holds 2 here, so 0 proves the fallback. The offset next to it keeps its
             // sample value, which shows that one missing member does not discard its section.
             EXPECT_EQ(p.GetFocusSettings().FocusMethod, 0);
             EXPECT_EQ(p.GetFocusSettings().FocusTargetOffset, 0.2f);
         }},
        {"/Focus/FocusMethod", 258, {}, [](const ProjectSettings& p) { EXPECT_EQ(p.GetFocusSettings().FocusMethod, 2); }},
        {"/MasterSequence/bHasCustomFrameOffset", false, {},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetMasterSequenceSettings().bHasCustomFrameOffset, 0); }},
        {"/Platforming/PlatformMode", "x", {{Unconvertible, "PlatformMode"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetPlatformSettings().PlatformMode, 0); }},
        {"/Camera", 7, {{Missing, "LensPreset"}, {Missing, "SensorPreset"}, {Missing, "CameraProfile"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetCameraSettings(), (Tessaly::CameraSettings{{1, ""}, 1, {1, ""}})); }},
        {"/SimulcamMedia/ChromaKeyParams", json::parse(R"([0.5, "x", 0.7])"), {{Unconvertible, "ChromaKeyParams"}},
         [](const ProjectSettings& p) {
             // Reading stops at the first element that is not a number: 0.5 is kept, and 0.7 is
             // lost although it is valid.
             EXPECT_EQ(TessalyTest::Values(p.GetSimulcamMediaSettings().ChromaKeyParams), std::vector<float>{0.5f});
         }},
        {"/SimulcamMedia/ErodeParams", 0.25, {},
         [](const ProjectSettings& p) {
             // A bare number is read as a list of one element.
             EXPECT_EQ(TessalyTest::Values(p.GetSimulcamMediaSettings().ErodeParams), std::vector<float>{0.25f});
         }},
        {"/SimulcamMedia/DespillParams", nullptr, {{Missing, "DespillParams"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetSimulcamMediaSettings().DespillParams.Count, 0u); }},
        {"/SimulcamActors/Front/ForegroundActor_0", 3, {{Unconvertible, "ForegroundActor_0"}},
         [](const ProjectSettings& p) {
             // Unlike the number list, an actor list skips the bad member and goes on, so the
             // second name moves up to the front. The pointer is used unchecked because the sample
             // always contains "Front".
             EXPECT_EQ(TessalyTest::Names(p.FindActorSettings("Front")->ForegroundActors),
                       std::vector<std::string>{"Sidekick"});
         }},
        {"/Overlays/0/Type", nullptr, {{Missing, "Type"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetOverlayData().Entries[0].Type, 0); }},
        {"/Overlays/1/Enabled", 1, {{Unconvertible, "Enabled"}},
         [](const ProjectSettings& p) { EXPECT_EQ(p.GetOverlayData().Entries[1].Enabled, 0); }},
    };

    TessalyTest::FillSampleProject(Project, 3);
    // Parsed once and then only copied, so every case starts from the same text.
    const json sample = TessalyTest::Parsed(Written());
    for (const Case& c : cases)
    {
        // A copy for each case keeps one case's damage out of the next.
        json document = sample;
        const json::json_pointer pointer(c.Pointer);
        // For "/Overlays/0/Type" the parent is "/Overlays/0" and the erased key is "Type". Null
        // therefore cannot be used to store a JSON null in this table.
        if (c.Value.is_null())
            document[pointer.parent_pointer()].erase(pointer.back());
        else
            document[pointer] = c.Value;

        // A store that has never been loaded, so a value found in it comes from this document or
        // from the defaults, not from an earlier case.
        ProjectSettings loaded(Global, Owner);
        TessalyTest::ProjectCameraRig camera(Global, loaded, Owner);
        EXPECT_TRUE(Tessaly::Serialization::LoadProjectSettings(document.dump(), loaded, camera.Live())) << c.Pointer;
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.Problems) << c.Pointer;
        c.Check(loaded);
    }
}

using ProjectSettingsDocumentBadInput = TessalyTest::ProjectDocumentFixture;

// A refused load must be all or nothing: no value, counter, dirty mark or callback may change, and
// exactly one error is logged.
TEST_F(ProjectSettingsDocumentBadInput, RefusesWithOneLineAndKeepsTheStore)
{
    TessalyTest::FillSampleProject(Project, 3);
    Project.SetApplicationMode(0); // one section left dirty: a refused load must not mark it saved
    // The written text covers both the store and the live camera, so comparing it later catches a
    // partial load in either.
    const std::string before = Written();
    // One counter per section, in enum order, so that index s below refers to the same section.
    std::vector<uint32_t> counters;
    for (size_t s = 0; s < Tessaly::ProjectSectionCount; ++s)
        counters.push_back(Project.GetChangeCounter(static_cast<ProjectSection>(s)));
    // The callbacks count into this local by reference, so it has to outlive every load below.
    int fired = 0;
    Project.OnOverlaysModified = [&] { ++fired; };
    Project.OnFocusSettingsModified = [&] { ++fired; };

    // Four kinds of input: blank or broken text, including a trailing comma and text after the
    // closing brace; valid JSON whose top level is not an object; objects with no known member,
    // which are refused even though they parse; and a known member whose string is not valid
    // UTF-8.
    for (const std::string text : {"", "   ", "null", "hello", "{\"Focus\": {", "{\"Focus\": {},}", "{} x", "[]",
                                   "[{\"Focus\": {}}]", "3", "\"text\"", "true", "{}", "{\"Unknown\": 1}",
                                   "{\"OutputColorSpace\": \"sRGB\xff\"}"})
    {
        EXPECT_FALSE(Load(text)) << text;
        const std::vector<Tessaly::LogEntry> lines = TessalyTest::DrainLog();
        // Stops the test here on a wrong count, because the next lines index the first entry.
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(lines[0].Level, Tessaly::Level::Error);
        EXPECT_EQ(lines[0].Text.rfind("[LoadProjectSettings] ", 0), 0u) << lines[0].Text;

        EXPECT_EQ(Written(), before) << text;
        // The one dirty section is that of the application mode set above; 0 would mean that the
        // refused load had marked the store saved.
        EXPECT_EQ(Project.GetDirtySectionCount(), 1) << text;
        for (size_t s = 0; s < Tessaly::ProjectSectionCount; ++s)
            EXPECT_EQ(Project.GetChangeCounter(static_cast<ProjectSection>(s)), counters[s]) << text;
        EXPECT_EQ(fired, 0) << text;
    }
}

using ProjectSettingsDocumentStore = TessalyTest::ProjectDocumentFixture;

// The list is cut to what the store can hold. The load tells listeners about the overlays but does
// not count as a change of their section.
TEST_F(ProjectSettingsDocumentStore, KeepsFiveOverlaysFiresAndCountsNothing)
{
    // Seven entries against room for five, each without a Tint.
    json overlays = json::array();
    for (int i = 0; i < 7; ++i)
        overlays.push_back({{"Type", i}, {"Enabled", true}, {"Value1", 0.5 * i}, {"Value2", 0.0}});
    int fired = 0;
    Project.OnOverlaysModified = [&] { ++fired; };
    const uint32_t counter = Project.GetChangeCounter(ProjectSection::SimulcamMediaAndOverlays);

    ASSERT_TRUE(Load(json{{"Overlays", overlays}}));
    // Neither the two surplus entries nor the missing tints are reported; only the absent
    // top-level values are.
    EXPECT_EQ(TessalyTest::DrainReadProblems(), UnsetScalars);
    ASSERT_EQ(Project.GetOverlayData().Count, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Project.GetOverlayData().Entries[i].Value1, 0.5f * i);
    // A missing tint reads with alpha 0, not as an opaque colour.
    EXPECT_EQ(Project.GetOverlayData().Entries[4].Tint.A, 0.0f);
    // One call for the whole list, not one per entry.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Project.OverlaysChangedForCompanion(), 1);
    EXPECT_EQ(Project.GetChangeCounter(ProjectSection::SimulcamMediaAndOverlays), counter);
}

// Loads the same document twice. The first pass changes both sections, the second changes nothing,
// so every expectation stays at exactly one change after either pass.
TEST_F(ProjectSettingsDocumentStore, CountsAndSignalsThePlatformOnlyWhenItChanges)
{
    int platformFired = 0;
    Project.OnPlatformSettingsModified = [&] { ++platformFired; };
    const uint32_t platform = Project.GetChangeCounter(ProjectSection::Platform);
    const uint32_t sequence = Project.GetChangeCounter(ProjectSection::MasterSequence);
    const json document = json::parse(R"({"Platforming": {"PlatformMode": 1, "PlatformTarget": {}},
        "MasterSequence": {"MasterSequenceStartTime": 2.0}})");

    for (int load = 0; load < 2; ++load)
    {
        ASSERT_TRUE(Load(document));
        // The document leaves out many members; the lines this causes are not the subject here.
        TessalyTest::DrainLog();
        EXPECT_EQ(platformFired, 1) << load;
        EXPECT_EQ(Project.GetChangeCounter(ProjectSection::Platform), platform + 1) << load;
        EXPECT_EQ(Project.GetChangeCounter(ProjectSection::MasterSequence), sequence + 1) << load;
        // The counters have moved, yet no section is dirty: a successful load leaves the store in
        // the saved state.
        EXPECT_EQ(Project.GetDirtySectionCount(), 0) << load;
    }
    EXPECT_EQ(Project.GetPlatformSettings().PlatformMode, 1);
    EXPECT_EQ(Project.GetMasterSequenceSettings().MasterSequenceStartTime, 2.0);
}

// Loading a project must not reach into the global store, where the axis locks are kept.
TEST_F(ProjectSettingsDocumentStore, LeavesTheAxisLocksAndTheGlobalStoreAlone)
{
    Tessaly::AxisInputSettings locked;
    locked.LocationX = 1;
    locked.RotationRoll = 1;
    Global.SetAxisInputSettings(locked);
    // Clears the dirty mark left by the setter, so the final check sees only what filling, writing
    // and loading do.
    Global.MarkSaved();
    TessalyTest::FillSampleProject(Project, 3);
    const std::string document = Written();

    ASSERT_TRUE(Load(document));
    EXPECT_EQ(Global.GetAxisInputSettings(), locked);
    EXPECT_FALSE(Global.IsDirty());
}

}

TEST_F(ProjectSettingsDocumentKeys, ZeroRotationIsNormalisedAsTheSetterDoes)
{
    struct Case
    {
        const char* rotation;
        Tessaly::Quaternion expected;
    };
    // Four zeros have no length to divide by, so the default rotation is expected. W = 2 has
    // length 2 and becomes 2 / 2 = 1, which is exact and allows plain equality below. The
    // constructor takes w first, while the JSON names W last.
    const Case cases[] = {
        {R"({"X": 0, "Y": 0, "Z": 0, "W": 0})", Tessaly::Quaternion()},
        {R"({"X": 0, "Y": 0, "Z": 0, "W": 2})", Tessaly::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        // The second pass writes from the store that the first one loaded; only ZeroRotation
        // matters, and it is replaced each time.
        json document = TessalyTest::Parsed(Written());
        document["ZeroRotation"] = json::parse(c.rotation);
        ASSERT_TRUE(Load(document)) << c.rotation;
        const Tessaly::Quaternion& stored = Camera.Tracking.ZeroRotation;
        EXPECT_EQ(stored.x, c.expected.x) << c.rotation;
        EXPECT_EQ(stored.y, c.expected.y) << c.rotation;
        EXPECT_EQ(stored.z, c.expected.z) << c.rotation;
        EXPECT_EQ(stored.w, c.expected.w) << c.rotation;
    }
}
