/*
 * Checks the text that the global settings are written to, and that a second store gets the same
 * values back from it. The tests change the fixture's Settings or Owner and then look at the
 * output, either as raw text from Written or as parsed JSON from WrittenDocument. Where reading
 * matters, a separate GlobalDocumentRig loads that text, so the writing store stays at hand for
 * comparison. Raw text is used where bytes, indentation or number forms count, and parsed JSON
 * where only types and values do.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "persistence/GlobalSettingsDocumentFixture.h"
#include "persistence/ReadProblems.h"
#include "persistence/Serialization.h"

namespace
{

using nlohmann::json;
using testing::HasSubstr;
using TessalyTest::ReadProblems;

using GlobalSettingsDocumentRoundTrip = TessalyTest::GlobalSettingsDocumentFixture;

TEST_F(GlobalSettingsDocumentRoundTrip, FreshStoreReadsBackEverySectionSilentlyAndWritesTheSameBytes)
{
    TessalyTest::FillEverySection(Settings);
    const std::string text = Written();

    TessalyTest::GlobalDocumentRig rig;
    const Tessaly::GlobalSettings& fresh = rig.Settings;
    // Asserted, because the comparisons below would say nothing about the format if the load had
    // failed.
    ASSERT_TRUE(rig.Load(text));
    // An empty list means that the reader reported no member as missing or unconvertible in text
    // that the writer had just produced.
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
    // Loading must not count as a change, or a store would look modified right after it was read.
    EXPECT_FALSE(fresh.IsDirty());

    EXPECT_EQ(fresh.GetScalingSettings(), Settings.GetScalingSettings());
    EXPECT_EQ(fresh.GetVideoRecordingSettings(), Settings.GetVideoRecordingSettings());
    EXPECT_EQ(fresh.GetMiscellaneousSettings(), Settings.GetMiscellaneousSettings());
    EXPECT_EQ(fresh.GetTrackingSettings(), Settings.GetTrackingSettings());
    EXPECT_EQ(fresh.GetAxisInputSettings(), Settings.GetAxisInputSettings());
    EXPECT_EQ(fresh.GetRecordingSettings(), Settings.GetRecordingSettings());
    EXPECT_EQ(fresh.GetTrackerSettings(), Settings.GetTrackerSettings());
    EXPECT_EQ(fresh.GetCompanionAppSettings(), Settings.GetCompanionAppSettings());
    EXPECT_EQ(fresh.GetExportSettings(), Settings.GetExportSettings());
    EXPECT_EQ(fresh.GetHUDSettings(), Settings.GetHUDSettings());
    EXPECT_EQ(fresh.GetRemoteControlSettings(), Settings.GetRemoteControlSettings());
    EXPECT_EQ(fresh.GetAdditiveRecordingSettings(), Settings.GetAdditiveRecordingSettings());

    // The lookup goes by the number with an empty path. It yields a pointer, so it is asserted
    // before the members are used.
    const Tessaly::LensProfile* zoom = fresh.GetLensProfile({10, {}});
    ASSERT_NE(zoom, nullptr);
    // The two escaped bytes are one Greek letter in UTF-8, so this covers a name outside ASCII.
    EXPECT_EQ(zoom->Name, "Zoom \xce\xbb");
    // Exact comparison is right here: a float widened to double for writing narrows back to the
    // same float.
    EXPECT_EQ(zoom->DistortionModel_K1, -0.05f);
    const Tessaly::FrameRatePreset* preset = fresh.GetFrameRatePreset(13);
    ASSERT_NE(preset, nullptr);
    // The rate is kept as a fraction of integers, 24000/1001 or about 23.976, so no rounding
    // enters the file.
    EXPECT_EQ(preset->Numerator, 24000u);
    EXPECT_EQ(preset->Denominator, 1001u);
    const Tessaly::CameraProfile* camera = fresh.GetCameraProfile({2, {}});
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->OutputFormats.Count, 2);
    EXPECT_EQ(camera->OutputFormats.Items[0], 14u);
    ASSERT_NE(fresh.GetOutputFormat(14), nullptr);
    EXPECT_EQ(*fresh.GetOutputFormat(14), *Settings.GetOutputFormat(14));
    EXPECT_EQ(fresh.GetNumLensProfiles(), Settings.GetNumLensProfiles());
    EXPECT_EQ(fresh.GetNumOutputFormats(), Settings.GetNumOutputFormats());
    EXPECT_EQ(fresh.GetNumCameraProfiles(), Settings.GetNumCameraProfiles());
    EXPECT_EQ(fresh.GetNumFrameRatePresets(), Settings.GetNumFrameRatePresets());

    // Writing the loaded store again also catches differences that the getters above do not reach.
    EXPECT_EQ(rig.Written(), text);
}

using GlobalSettingsDocumentText = TessalyTest::GlobalSettingsDocumentFixture;

TEST_F(GlobalSettingsDocumentText, WritesSortedKeysIndentedByFourWithoutTrailingNewline)
{
    const std::string text = Written();
    // The prefix pins several things at once: the order of the first two sections, four spaces for
    // each level, null for a section without content, and a whole FStop written as 1 and not 1.0.
    EXPECT_THAT(text, testing::StartsWith("{\n    \"ActionBindingPackage\": null,\n    \"AdditiveRecordingSettings\": "
                                          "{\n        \"FStop\": 1,"));
    EXPECT_EQ(text.back(), '}');

    const json document = json::parse(text);
    std::string previous;
    for (const auto& [key, value] : document.items())
    {
        EXPECT_LT(previous, key);
        previous = key;
    }
    EXPECT_EQ(document.size(), 20u); // the nineteen sections and "SensorID"
    // The id 10 sorts before the id 2: '0' is below '_'.
    Settings.SetLensProfile({}, Tessaly::LensProfile("Zoom", 24.0f, 70.0f, 2.8f, 22.0f, 1));
    // A key is made of the id, an underscore and the name. The lens was handed in without an id
    // and is expected under 10.
    EXPECT_EQ(WrittenDocument()["LensPackage"].begin().key(), "10_Zoom");
}

TEST_F(GlobalSettingsDocumentText, WritesNumbersInTheirFieldsForms)
{
    TessalyTest::FillEverySection(Settings);
    Tessaly::TrackerSettings tracker = Settings.GetTrackerSettings();
    // 5 is neither 0 nor 1; the text below must hold 1, so the flag is normalised on its way from
    // the setter to the file.
    tracker.LiveLink.IsCameraRole = 5;
    Settings.SetTrackerSettings(tracker);
    // 4000000000 lies above the signed 32-bit maximum of 2147483647 and would turn negative in a
    // signed field, while -1 would become 4294967295 in an unsigned one.
    const std::string text = Written();

    // Floats are widened exactly; unsigned fields stay unsigned, flags stay integers.
    for (const char* expected : {
             "\"X\": 0.20000000298023224",
             "\"DeviceTilt\": 0.10000000149011612",
             "\"Port\": 9000",
             "\"MaxExportRamUseMB\": 4000000000",
             "\"RigidBodyId\": -1",
             "\"IsCameraRole\": 1",
             "\"AppendVersionNumber\": false",
             "\"UseTimecode\": 1",
             "\"Numerator\": 24000",
             "\"OutputFormats\": [\n",
         })
        EXPECT_THAT(text, HasSubstr(expected));

    const json document = json::parse(text);
    EXPECT_TRUE(document["Recording"]["AppendVersionNumber"].is_boolean());
    EXPECT_TRUE(document["CompanionApp"]["Port"].is_number_unsigned());
    // This holds for signed and unsigned integers but not for a boolean, so it tells a flag
    // written as 1 from one written as true.
    EXPECT_TRUE(document["HUD"]["UseTimecode"].is_number_integer());
    EXPECT_EQ(document["SensorPackage"]["14_Wide"]["ID"], 14);
    // The list keeps the order of the profile: 14 stays before 2.
    EXPECT_EQ(document["CameraProfile"]["2_Rig Camera"]["OutputFormats"], json::array({14, 2}));
    EXPECT_EQ(document["FrameRatePackage"]["13_23.98 drop"]["ID"], 13);
}

TEST_F(GlobalSettingsDocumentText, SensorIdIsTheOutputFormatOfTheCameraHandedIn)
{
    // Two different values are tried, so neither a constant nor a value left from the first write
    // can pass.
    Owner.Equipped.OutputFormat = 7;
    EXPECT_EQ(WrittenDocument()["SensorID"], 7);
    Owner.Equipped.OutputFormat = 12;
    EXPECT_EQ(WrittenDocument()["SensorID"], 12);
}

TEST_F(GlobalSettingsDocumentText, EmptyPackagesAreNull)
{
    Settings.ClearLensProfiles();
    Settings.ClearOutputFormats();
    Settings.ClearCameraProfiles();
    Settings.ClearFrameRatePresets();
    // A cleared package keeps its key, with null in place of an empty object.
    const json document = WrittenDocument();
    for (const char* package : {"LensPackage", "SensorPackage", "CameraProfile", "FrameRatePackage"})
        EXPECT_TRUE(document[package].is_null()) << package;
}

TEST_F(GlobalSettingsDocumentText, InvalidUtf8IsWrittenAsReplacementCharacters)
{
    Tessaly::RecordingSettings recording;
    // The byte ff never occurs in UTF-8, and the c3 below opens a two-byte sequence that the end
    // of the name cuts off. Each is replaced by U+FFFD, which is ef bf bd in UTF-8, in values and
    // in keys alike.
    recording.RecordingName = "Take\xff";
    Settings.SetRecordingSettings(recording, false);
    Settings.SetLensProfile({}, Tessaly::LensProfile("Lens\xc3", 35.0f, 35.0f, 2.0f, 22.0f, 0));

    const std::string text = Written();
    EXPECT_THAT(text, HasSubstr("\"RecordingName\": \"Take\xef\xbf\xbd\""));
    EXPECT_THAT(text, HasSubstr("\"10_Lens\xef\xbf\xbd\": {"));

    TessalyTest::GlobalDocumentRig rig;
    const Tessaly::GlobalSettings& fresh = rig.Settings;
    ASSERT_TRUE(rig.Load(text));
    // The replacement is final: the text loads, but the original byte does not come back.
    EXPECT_EQ(fresh.GetRecordingSettings().RecordingName, "Take\xef\xbf\xbd");
}

}
