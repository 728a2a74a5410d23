/*
 * Checks what loading does to a store when the text is broken, incomplete, mistyped or out of
 * range. Text that is no settings document is refused as a whole and changes nothing. An accepted
 * document is read member by member, and a bad member falls back without spoiling its neighbours.
 * The tests compare the resulting records and also the log, which they drain so that a check sees
 * the lines of the load it is about.
 */
#include <string>

#include <gtest/gtest.h>

#include "persistence/GlobalSettingsDocumentFixture.h"
#include "persistence/ReadProblems.h"
#include "persistence/Serialization.h"
#include "support/LogCapture.h"

namespace
{

using nlohmann::json;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

using GlobalSettingsDocumentBadInput = TessalyTest::GlobalSettingsDocumentFixture;

TEST_F(GlobalSettingsDocumentBadInput, RefusesTextThatIsNoSettingsDocumentAndKeepsTheStore)
{
    TessalyTest::FillEverySection(Settings);
    // The store is away from its defaults, so a reset would change this text just as a partial
    // load would.
    const std::string before = Written();
    // Kept to show that a refused load neither marks a section as changed nor clears such a mark.
    const uint8_t dirtySections = Settings.GetDirtySectionCount();

    // In order: empty and blank text, an object cut short, text after the object, a byte that is
    // not valid UTF-8, roots that are no object, an empty object, and an object without any
    // section the loader accepts.
    for (const char* text : {
             "",
             "  \n ",
             "{\"Scaling\": {\"Space\": 2",
             "{} trailing",
             "{\"Scaling\": {\"Space\": \"\xff\"}}",
             "null",
             "[{\"Scaling\": {}}]",
             "42",
             "\"Scaling\"",
             "{}",
             "{\"SensorID\": 3, \"Camera\": {}}",
         })
    {
        EXPECT_FALSE(Load(text)) << text;
        const auto lines = TessalyTest::DrainLog();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_LE(lines[0].Level, Tessaly::Level::Warning) << text;
        EXPECT_EQ(lines[0].Text.rfind("[LoadGlobalSettings] ", 0), 0u) << lines[0].Text;
        EXPECT_EQ(Written(), before) << text;
        EXPECT_EQ(Settings.GetDirtySectionCount(), dirtySections) << text;
    }
}

using GlobalSettingsDocumentReading = TessalyTest::GlobalSettingsDocumentFixture;

TEST_F(GlobalSettingsDocumentReading, MissingAndMistypedKeysKeepTheRecordDefaults)
{
    // These values differ from the record defaults, so the test can tell a fallback to the
    // defaults from a value left in the store.
    Settings.SetScalingSettings({0, 4.0f, 4.0f, 4.0f});
    Settings.SetCompanionAppSettings({1234, "Kept", 1, 1});
    const std::string text = R"({
        "Scaling": {"Space": "two", "Y": 2.5, "Z": 3},
        "VideoSettings": {"Type": 1, "FrameRate": "60", "Format": true, "VideoResolution": 1.9}
    })";

    ASSERT_TRUE(Load(text));
    const auto lines = TessalyTest::DrainLog();
    // One line each for Space, X and FrameRate; the boolean Format and the fractional
    // VideoResolution are converted without a word.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Level, Unconvertible);
    EXPECT_EQ(lines[0].Text.rfind("[LoadGlobalSettings] ", 0), 0u) << lines[0].Text;
    EXPECT_TRUE(TessalyTest::HasLine(lines,
                                     "Could not convert config value 'Space' to required type! Details:\n"
                                     "  [json.exception.type_error.302] type must be number, but is string",
                                     Unconvertible));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Error: Could not read value 'X' from config!", Missing));
    EXPECT_TRUE(TessalyTest::HasLine(lines,
                                     "Could not convert config value 'FrameRate' to required type! Details:\n"
                                     "  [json.exception.type_error.302] type must be number, but is string",
                                     Unconvertible));

    // Inside a section that is present, a bad or absent member takes the record's default and not
    // the store's old value: Space becomes 1 and X becomes 1.0, where the store held 0 and 4.0.
    EXPECT_EQ(Settings.GetScalingSettings(), (Tessaly::ScalingSettings{1, 1.0f, 2.5f, 3.0f}));
    // The text "60" is not converted; the 60 here is the default, which happens to be the same
    // number. true becomes 1, and 1.9 is cut to 1.
    EXPECT_EQ(Settings.GetVideoRecordingSettings(), (Tessaly::VideoRecordingSettings{1, 60, 1, 1}));
    // Absent sections keep what the store held; the recording settings alone fall back.
    EXPECT_EQ(Settings.GetCompanionAppSettings(), (Tessaly::CompanionAppSettings{1234, "Kept", 1, 1}));
    EXPECT_EQ(Settings.GetRecordingSettings(), Tessaly::RecordingSettings{});
    // A successful load leaves nothing marked as changed, even though setters ran before it.
    EXPECT_FALSE(Settings.IsDirty());
}

TEST_F(GlobalSettingsDocumentReading, AVideoFrameRateTheTakeVideoCannotTakeFallsBackAlone)
{
    // Rate is text because it is pasted into both the document and the expected warning. 65535 is
    // the last rate kept and 65536 the first to fall back to 60; 2147483647 tries the upper end of
    // the 32-bit field.
    const struct
    {
        const char* Rate;
        int32_t Read;
        bool Warned;
    } cases[] = {{"65535", 65535, false}, {"65536", 60, true}, {"70000", 60, true}, {"2147483647", 60, true}};
    for (const auto& c : cases)
    {
        // Back to the defaults, so a rate read in the case before cannot pass for the result of
        // this one.
        Settings.SetVideoRecordingSettings({});
        TessalyTest::DrainLog();
        ASSERT_TRUE(Load(std::string(R"({"VideoSettings": {"Type": 1, "FrameRate": )") + c.Rate +
                         R"(, "Format": 2, "VideoResolution": 6}})"))
            << c.Rate;
        // The type, format and resolution still come from the document, also when the rate is
        // replaced.
        EXPECT_EQ(Settings.GetVideoRecordingSettings(), (Tessaly::VideoRecordingSettings{1, c.Read, 2, 6})) << c.Rate;
        const auto lines = TessalyTest::DrainLog();
        ASSERT_EQ(lines.size(), c.Warned ? 1u : 0u) << c.Rate;
        if (c.Warned)
        {
            EXPECT_TRUE(TessalyTest::HasLine(lines,
                                             std::string("The video frame rate ") + c.Rate +
                                                 " is above 65535, the most the take video takes: it is read as 60; "
                                                 "the other video settings are kept.",
                                             Tessaly::Level::Warning))
                << lines[0].Text;
        }
    }
}

TEST_F(GlobalSettingsDocumentReading, OutOfRangeNumbersAreCutAndClampedLikeTheSetters)
{
    const std::string text = R"({
        "Scaling": {"Space": 258, "X": -2, "Y": 1, "Z": 1},
        "Recording": {"RecordingSpeed": 1, "FrameRatePreset": 1, "RecordingName": "A", "PreRollSeconds": 0,
                      "Version": 70000, "AppendVersionNumber": true},
        "CompanionApp": {"ServerName": "S", "StreamMode": 257, "Port": 0, "Mode": 0},
        "Tracker": {"TrackingMode": 3,
                    "Optitrack": {"ConnectionType": 0, "CoordinateSystem": 1, "RigidBodyId": 0, "ClientIP": "a",
                                  "ServerIP": "b", "MulticastIP": "c", "ServerCommandPort": 70000,
                                  "ServerDataPort": 65536}},
        "FrameRatePackage": {"a": {"Name": "zero", "ID": 5, "Numerator": 0, "Denominator": 0},
                             "b": {"Name": "flag", "ID": 6, "Numerator": true, "Denominator": 1}}
    })";

    ASSERT_TRUE(Load(text));
    // Only the boolean Numerator counts as a read problem; the numbers out of range are cut or
    // clamped without one.
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Unconvertible, "Numerator"}}));

    // 258 is 0x102, so its low byte 2 is kept as Space, and the negative X is raised to 0.
    EXPECT_EQ(Settings.GetScalingSettings(), (Tessaly::ScalingSettings{2, 0.0f, 1.0f, 1.0f}));
    // Only the low 16 bits are kept: 70000 - 65536 = 4464.
    EXPECT_EQ(Settings.GetRecordingSettings().Version, 4464);
    // Port 0 is raised to 1, the lowest the setter lets through. StreamMode 257 becomes 1 in
    // another way, by keeping its low byte.
    EXPECT_EQ(Settings.GetCompanionAppSettings().Port, 1);
    EXPECT_EQ(Settings.GetCompanionAppSettings().StreamMode, 1);
    const Tessaly::OptitrackTrackingSettings& optitrack = Settings.GetTrackerSettings().Optitrack;
    // The ports are cut to 16 bits first and clamped afterwards: 70000 becomes 4464, while 65536
    // becomes 0 and is then raised to 1.
    EXPECT_EQ(optitrack.ServerCommandPort, 4464);
    EXPECT_EQ(optitrack.ServerDataPort, 1);

    ASSERT_EQ(Settings.GetNumFrameRatePresets(), 2);
    const Tessaly::FrameRatePreset* zero = Settings.GetFrameRatePreset(5);
    ASSERT_NE(zero, nullptr);
    // Zero is raised to 1 in both parts of the fraction, and the preset is kept rather than
    // dropped.
    EXPECT_EQ(zero->Numerator, 1u);
    EXPECT_EQ(zero->Denominator, 1u);
    const Tessaly::FrameRatePreset* flag = Settings.GetFrameRatePreset(6);
    ASSERT_NE(flag, nullptr);
    // Here true is not taken as a number, unlike in the video settings, so the numerator falls
    // back to its default of 30000.
    EXPECT_EQ(flag->Numerator, 30000u);
}

TEST_F(GlobalSettingsDocumentReading, PackageWithEntriesReplacesItsWholeMap)
{
    const std::string text = R"({
        "LensPackage": {},
        "SensorPackage": null,
        "CameraProfile": [{"ID": 4, "Name": "Only", "SerialNumber": "", "Manufacturer": "",
                           "OutputFormats": [3, 5, "x", 7], "ColorSpace": ""}],
        "FrameRatePackage": {"1_24": {"Name": "24", "Numerator": 24, "Denominator": 1}}
    })";

    ASSERT_TRUE(Load(text));
    EXPECT_EQ(TessalyTest::DrainReadProblems(),
              (ReadProblems{{Missing, "ID"}, {Unconvertible, "OutputFormats"}}));

    // An empty object and a null both leave their package alone, so the 9 lenses and 13 formats
    // the store began with are still there.
    EXPECT_EQ(Settings.GetNumLensProfiles(), 9);
    EXPECT_EQ(Settings.GetNumOutputFormats(), 13);
    // A package may also be an array; its single entry replaces all the cameras the store held.
    ASSERT_EQ(Settings.GetNumCameraProfiles(), 1);
    const Tessaly::CameraProfile* camera = Settings.GetCameraProfile({4, {}});
    ASSERT_NE(camera, nullptr);
    // Reading the list stops at the first element that is no number: 3 and 5 are kept, "x" is
    // reported, and the 7 after it is not read.
    EXPECT_EQ(camera->OutputFormats.Count, 2);
    // Without an id the preset takes the first id of the emptied map.
    ASSERT_EQ(Settings.GetNumFrameRatePresets(), 1);
    EXPECT_EQ(Settings.GetFrameRateIDByIndex(0), 1u);
}

}

TEST_F(GlobalSettingsDocumentReading, CompanionBindAddressAndSecretTravelBesideThePort)
{
    Settings.SetCompanionLinkAccess({"192.168.1.20", "table-7"});
    const nlohmann::json written = WrittenDocument();
    EXPECT_EQ(written["CompanionApp"]["BindAddress"], "192.168.1.20");
    EXPECT_EQ(written["CompanionApp"]["PairingSecret"], "table-7");
    // The test sets only the address and the secret, so this is the port the store started with.
    EXPECT_EQ(written["CompanionApp"]["Port"], 8888);

    // Cleared first, so the address and secret found after the load must come from the document.
    Settings.SetCompanionLinkAccess({});
    ASSERT_TRUE(Load(written.dump()));
    EXPECT_EQ(Settings.GetCompanionLinkAccess(), (Tessaly::CompanionLinkAccess{"192.168.1.20", "table-7"}));
    // A file from before they existed opens the server to every address without a secret.
    ASSERT_TRUE(Load(R"({"CompanionApp": {"ServerName": "S", "StreamMode": 0, "Port": 9, "Mode": 0}})"));
    // The two absent members are not reported. They also do not keep what the previous load
    // brought in, but go back to the record's defaults.
    EXPECT_TRUE(TessalyTest::DrainReadProblems().empty());
    EXPECT_EQ(Settings.GetCompanionLinkAccess(), Tessaly::CompanionLinkAccess{});
}
