/*
 * Saves takes to their binary image, loads them back and checks the layout, the round trip and the
 * treatment of damaged or odd input. An image holds a magic and a version, then the key frame
 * data, then a JSON document that runs to the end. Many cases build a valid image, exchange its
 * document and pass it to Load. A refused image does not throw but leaves a Recording with ID 0,
 * so the ID tells success from failure and a take needs another ID before it is saved to be loaded
 * again.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using TessalyTest::NewTake;
using TessalyTest::RecordedTake;

namespace
{

// Without key frames the document follows 4 bytes of magic, 4 of version, 32 zero bytes and 16
// more: 4 + 4 + 32 + 16 = 56.
constexpr size_t EmptyDocumentStart = 56;

// The parser takes the whole rest of the image and throws if anything follows the document, so
// start must be exact.
nlohmann::json Document(const std::string& image, size_t start)
{
    return nlohmann::json::parse(image.substr(start));
}

std::unique_ptr<Recording> Load(const std::string& image)
{
    // Static, so the stores are still there while a returned take is in use. All callers share
    // them, so a case that adds an output format makes its own.
    static TessalyTest::TakeStores stores;
    return std::make_unique<Recording>(image, stores.Global);
}

// An empty stopped take's image with the document replaced.
std::string WithDocument(const nlohmann::json& document)
{
    // The bytes before the document come from a take without key frames, so the documents given
    // here should describe such a take.
    auto take = NewTake();
    take->Stop(0);
    return take->Save().substr(0, EmptyDocumentStart) + document.dump(4);
}

nlohmann::json EmptyTakeDocument()
{
    auto take = NewTake();
    take->Stop(0);
    // A document with ID 0 is refused, so the cases start from an ID that loads.
    take->ID = 8;
    return Document(take->Save(), EmptyDocumentStart);
}

}

TEST(RecordingFile, EmptyTakeHasItsDocumentAtByte56)
{
    auto take = NewTake();
    take->Stop(0);
    take->ID = 4;
    const std::string image = take->Save();
    EXPECT_EQ(image.substr(0, 4), "REC_");
    uint32_t version = 0;
    std::memcpy(&version, image.data() + 4, 4);
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(image.substr(8, 32), std::string(32, '\0'));
    EXPECT_EQ(image[EmptyDocumentStart], '{');
    const nlohmann::json document = Document(image, EmptyDocumentStart);
    EXPECT_TRUE(document["ShotTracking"].is_null());
    EXPECT_FALSE(document.contains("ShotTracking_Snapshot"));
    EXPECT_TRUE(document["Levels"].is_null());
    EXPECT_EQ(document["Camera"]["OutputFormats"], nlohmann::json::array());
    EXPECT_EQ(document["InitialTimecode"]["SubFrames"], 1056964608);
    // A parsed object is sorted by key whatever the order in the file, so these two lines check
    // which keys stand at the ends. The order in the file itself is checked on the raw text below.
    EXPECT_EQ(document.begin().key(), "AdditiveRecording");
    EXPECT_EQ((--document.end()).key(), "Timestamp");
    // Pretty-printed by four spaces, the keys in byte order.
    EXPECT_NE(image.find("\n    \"AdditiveRecording\": {\n        \"AddedPlatformLocation\""), std::string::npos);
    EXPECT_LT(image.find("\"Denominator\""), image.find("\"Numerator\""));
}

TEST(RecordingFile, TakeReadsBackKeyFrameForKeyFrame)
{
    auto take = RecordedTake(12, 240, 120);
    take->SetSmoothingSettings({0.05f, 0.05f, 0.1f, 0.0f, 0.0f});
    CustomFbxProperty visible;
    visible.Name = "Scene";
    visible.Type = CustomFbxProperty::StringType;
    visible.StringValue = "Forest";
    take->CustomProperties.push_back(visible);
    take->ShotTracking.Scenes.Add({"Main", 77});
    SceneObject level;
    level.Name = "Level1";
    take->Levels.Levels.Add(level);
    const std::string image = take->Save();
    // The document moves back by 48 bytes for each of the 240 frames and 104 for each of the 120:
    // 56 + 11520 + 12480 = 24056. The snapshot member is there because a scene was added; a take
    // without one has no such member.
    EXPECT_EQ(Document(image, 56 + 240 * 48 + 120 * 104)["ShotTracking_Snapshot"]["Checkpoint_SnapshotName"],
              "NewSnapshot");

    const auto loaded = Load(image);
    ASSERT_EQ(loaded->ID, 12u);
    // Saving the loaded take must give the same bytes, which covers each member that the image
    // holds.
    EXPECT_EQ(loaded->Save(), image);
    // Index 2 comes after Date and Rating, which the stopped take already has.
    EXPECT_EQ(loaded->CustomProperties[2].IsVisibleInGUI, 1);
    EXPECT_EQ(loaded->Raw()->TrackingTimes, take->Raw()->TrackingTimes);
    for (const double t : {-1.0, 0.0, 0.3, 1.0, 1.99, 50.0})
    {
        const CameraKeyFrameV2 a = take->GetTickKeyFrameAtTime(t);
        const CameraKeyFrameV2 b = loaded->GetTickKeyFrameAtTime(t);
        // Comparing bytes asks for identical bits, so a difference in the last digit or a -0 in
        // place of 0 fails too.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << t;
        const CameraKeyFrameV2 sa = take->SmoothedStore()->CameraKeyFrameAt(t);
        const CameraKeyFrameV2 sb = loaded->SmoothedStore()->CameraKeyFrameAt(t);
        EXPECT_EQ(std::memcmp(&sa, &sb, sizeof(sa)), 0) << t;
    }
}

TEST(RecordingFile, TakeReadsBackEqualInASecondProcess)
{
    // Started again as the second process, the case reads the file the first one wrote.
    constexpr const char* TakeFileVariable = "VANTOR_TEST_TAKE_FILE";
    if (const char* file = std::getenv(TakeFileVariable))
    {
        std::ifstream in(file, std::ios::binary);
        const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        TessalyTest::TakeStores stores;
        const Recording loaded(image, stores.Global);
        // Leaves at once, so the second process does not go on into the part that starts another
        // one. The exit status is its whole report: 0 for an equal take, 1 for any difference.
        _exit(loaded.ID == 3 && loaded.Save() == image ? 0 : 1);
    }
    auto take = RecordedTake(3, 100, 50);
    const TessalyTest::TempFolder folder;
    const std::string file = (folder / "take.rec").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the second process opens it.
    std::ofstream(file, std::ios::binary) << take->Save();

    const pid_t child = TessalyTest::StartCaseAgain({std::string(TakeFileVariable) + "=" + file});
    ASSERT_NE(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something just when the process ended by itself, so a crash has to be
    // ruled out first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(RecordingFile, ReSavingKeepsTheTakesOwnExposure)
{
    auto take = RecordedTake(5, 2, 2);
    const auto loaded = Load(take->Save());
    EXPECT_EQ(loaded->Exposure.ShutterSpeed, 180.0f);
    EXPECT_EQ(loaded->Exposure.ISO, 800);
    EXPECT_EQ(loaded->Exposure.NDFilterStrength, 0.6f);
    // Edits that have nothing to do with exposure, so that the second save writes a changed take
    // whose exposure must still be the recorded one.
    loaded->CustomProperties[1].IntValue = 4;
    loaded->SetSmoothingSettings({0.1f, 0.0f, 0.0f, 0.0f, 0.0f});
    const nlohmann::json document = Document(loaded->Save(), 56 + 2 * 48 + 2 * 104);
    EXPECT_EQ(document["CameraShutterSpeed"], 180.0);
    EXPECT_EQ(document["CameraISO"], 800);
    // The document holds doubles, and 0.6f widened to double is not the double 0.6, so the
    // expected value goes through float as well.
    EXPECT_EQ(document["DepthOfFieldFstop"], static_cast<double>(0.6f));
}

TEST(RecordingFile, InvalidUtf8InNamesSavesWithoutThrowing)
{
    // Neither byte can occur in UTF-8, and the \\xc3 below opens a two-byte character that is cut
    // off. By default the JSON library throws when it writes such text.
    auto take = NewTake("Take\xff\xfe");
    take->Stop(0);
    take->CustomProperties[0].StringValue = "\xc3";
    take->ID = 2;
    std::string image;
    EXPECT_NO_THROW(image = take->Save());
    EXPECT_EQ(Load(image)->ID, 2u);
}

TEST(RecordingFile, RefusesBrokenImages)
{
    auto take = RecordedTake(9, 4, 4);
    const std::string image = take->Save();
    // 8 + 32 + 192 + 416 = 648 is where the key frame data ends. Another 16 bytes lie between it
    // and the document, so a cut at 648 + 8 falls in their middle.
    const size_t blockEnd = 8 + 32 + 4 * 48 + 4 * 104;
    std::string hugeCount = image;
    // Far more elements than the image has bytes. Multiplied by an element size such a count can
    // overflow: 2^60 * 16 wraps to 0 in 64 bits, so it has to be held against the bytes left
    // before it is used.
    const uint64_t huge = uint64_t{1} << 60;
    std::memcpy(hugeCount.data() + 8, &huge, sizeof(huge));
    std::string unknownVersion = image;
    // Byte 4 is the lowest byte of the little-endian version, so 2 becomes 7.
    unknownVersion[4] = 7;
    struct Case
    {
        const char* What;
        std::string Image;
        const char* Line;
    };
    // Ordered as the image is read: header, key frame data, document, then single members. A null
    // Line leaves the message open and asks just for the refusal. The members here make the whole
    // take fail, unlike those of the next case, which fall back to a start value.
    const Case cases[] = {
        {"bad magic", "REK_" + image.substr(4), "Tried to load a recording with a bad magic header."},
        {"too short for a magic", "RE", "Tried to load a recording with a bad magic header."},
        {"unknown collector version", unknownVersion, "Unsupported recording version [7]"},
        {"count beyond the bytes left", hugeCount, nullptr},
        {"block cut short", image.substr(0, blockEnd - 10), nullptr},
        {"rotation cut short", image.substr(0, blockEnd + 8), nullptr},
        {"document cut short", image.substr(0, image.size() - 2), nullptr},
        {"garbage after the document", image + "}x", nullptr},
        {"no object", WithDocument(nlohmann::json::array()), nullptr},
        {"id missing", WithDocument([] { auto d = EmptyTakeDocument(); d.erase("ID"); return d; }()), nullptr},
        {"time not a number", WithDocument([] { auto d = EmptyTakeDocument(); d["LastTime"] = true; return d; }()),
         nullptr},
        {"sensor not an object", WithDocument([] { auto d = EmptyTakeDocument(); d["Sensor"] = 3; return d; }()),
         nullptr},
        {"property not an object",
         WithDocument([] { auto d = EmptyTakeDocument(); d["CustomProperties"] = {1}; return d; }()), nullptr},
        {"id 0", WithDocument([] { auto d = EmptyTakeDocument(); d["ID"] = 0; return d; }()), nullptr},
    };
    for (const Case& c : cases)
    {
        TessalyTest::DrainLog();
        EXPECT_EQ(Load(c.Image)->ID, 0u) << c.What;
        const auto lines = TessalyTest::DrainLog();
        if (c.Line != nullptr)
        {
            // One broken header gives one message: reading must stop there and not go on to report
            // what follows.
            ASSERT_EQ(lines.size(), 1u) << c.What;
            EXPECT_TRUE(TessalyTest::HasLine(lines, c.Line, Level::Error)) << c.What;
        }
    }
}

TEST(RecordingFile, MissingAndMistypedMembersKeepTheirStartValues)
{
    nlohmann::json document = EmptyTakeDocument();
    document.erase("CameraISO");
    // A fraction is cut, not rounded: 2.9 is read as 2. Text in place of a number, as in the next
    // line, leaves the start value 0.
    document["ExposureMode"] = 2.9;
    document["FocusMethod"] = "two";
    document.erase("Smoothing");
    document.erase("AdditiveRecording");
    document["InitialTimecode"] = {{"Hours", 1}};
    // Just the first of the two, with the exact name Date and a type, has its text brought to the
    // form 2023/01/05. The second keeps 2023/1/5, and its unusable visibility falls back to 1.
    document["CustomProperties"] = {{{"Name", "Date"}, {"Type", 2}, {"StringValue", "2023/1/5"}},
                                    {{"Name", "date"}, {"StringValue", "2023/1/5"}, {"IsVisibleInGUI", "x"}}};
    document["Camera"]["AssetPath"] = "/Game/Cam";
    document["Camera"]["ID"] = 6;
    // ID 0 sends the loader to look for the output format by name. The shared stores have no Full
    // Frame, hence the error line, but the take still loads.
    document["Sensor"]["ID"] = 0;
    TessalyTest::DrainLog();
    const auto take = Load(WithDocument(document));
    ASSERT_EQ(take->ID, 8u);
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Error: Could not read value 'CameraISO' from config!", Level::Verbose));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Failed finding output format by name: Full Frame", Level::Error));
    EXPECT_EQ(take->Exposure.ISO, 0);
    EXPECT_EQ(take->ExposureMode, 2);
    EXPECT_EQ(take->FocusMethod, 0);
    EXPECT_EQ(take->Smoothing, SmoothingSettings{});
    // The smoothed store must exist even when the document has no smoothing settings, as readers
    // of the take go through it.
    EXPECT_NE(take->SmoothedStore(), nullptr);
    EXPECT_TRUE(take->KeptPlatformLocation && take->KeptPlatformRotation);
    EXPECT_FALSE(take->AddedPlatformLocation || take->AddedPlatformRotation);
    EXPECT_EQ(take->InitialTimecode.Hours, 1);
    EXPECT_EQ(take->InitialTimecode.Minutes, 0);
    EXPECT_EQ(take->InitialTimecode.SubFrames, 0.0f);
    EXPECT_EQ(std::string(take->CustomProperties[0].StringValue.c_str()), "2023/01/05");
    EXPECT_EQ(std::string(take->CustomProperties[1].StringValue.c_str()), "2023/1/5");
    EXPECT_EQ(take->CustomProperties[1].IsVisibleInGUI, 1);
    EXPECT_EQ(std::string(take->Camera.AssetIdentifier.AssetPath.c_str()), "/Game/Cam");
    // The ID 6 in the document's Camera object is not taken over as the ID of the asset.
    EXPECT_EQ(take->Camera.AssetIdentifier.ID, 0u);
}

TEST(RecordingFile, MissingOutputFormatIdIsFoundByName)
{
    TessalyTest::TakeStores stores;
    OutputFormat format;
    format.Name = "Wide";
    format.Width = 50.0f;
    stores.Global.AddOutputFormat(&format);
    const OutputFormat* known = stores.Global.FindOutputFormatByName("Wide");
    ASSERT_NE(known, nullptr);
    nlohmann::json document = EmptyTakeDocument();
    document["Sensor"]["ID"] = 0;
    document["Sensor"]["Name"] = "Wide";
    const Recording take(WithDocument(document), stores.Global);
    // Just the ID comes from the format found by name. The width stays the take's own 36 and does
    // not become the 50 of the stored format.
    EXPECT_EQ(take.OutputFormat.ID, known->ID);
    EXPECT_EQ(take.OutputFormat.Width, 36.0f);
}

TEST(RecordingFile, LevelsKeepTheFirstSixteen)
{
    nlohmann::json document = EmptyTakeDocument();
    document["Levels"] = nlohmann::json::array();
    for (int i = 0; i < 17; ++i)
        document["Levels"].push_back({{"Name", "L" + std::to_string(i)}});
    const auto take = Load(WithDocument(document));
    // Of L0 to L16 the last is dropped without refusing the take, so index 15 holds L15.
    EXPECT_EQ(take->Levels.Levels.Count, 16);
    EXPECT_EQ(std::string(take->Levels.Levels.Items[15].Name.c_str()), "L15");
}

TEST(RecordingFile, ATakeFilesRateIsSettledByTheSettingsRuleAndNamesTheTake)
{
    using Json = nlohmann::json;
    struct Case
    {
        const char* What;
        Json Numerator;
        Json Denominator;
        bool Loaded;
        uint64_t ReadNumerator;
        uint64_t ReadDenominator;
        const char* Line;
    };
    // A zero term is repaired to 1 and the take loads, while a negative, huge or too large term
    // refuses it. 2147483647 is the largest int32 and still passes; 2147483648 is one too many.
    // The message shows -24 as an unsigned 64-bit number: 2^64 - 24 = 18446744073709551592.
    const Case cases[] = {
        {"a usable rate", 30000, 1001, true, 30000, 1001, nullptr},
        {"the largest terms", 2147483647, 2147483647, true, 2147483647, 2147483647, nullptr},
        {"numerator 0", 0, 1, true, 1, 1, "The take Take_v1 has the frame rate 0/1: it is read as 1/1."},
        {"denominator 0", 24, 0, true, 24, 1, "The take Take_v1 has the frame rate 24/0: it is read as 24/1."},
        {"numerator -24", -24, 1, false, 0, 0,
         "The take Take_v1 has the frame rate 18446744073709551592/1, which cannot be used: its terms must be whole "
         "numbers from 1 to 2147483647. The take is not loaded."},
        {"numerator 1e30", 1e30, 1, false, 0, 0, nullptr},
        {"denominator -1", 24, -1, false, 0, 0, nullptr},
        {"numerator past the engine's terms", 2147483648, 1, false, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Json document = EmptyTakeDocument();
        document["FrameRate"]["Numerator"] = c.Numerator;
        document["FrameRate"]["Denominator"] = c.Denominator;
        document["LastTime"] = 2.0;
        TessalyTest::DrainLog();
        const auto take = Load(WithDocument(document));
        const auto lines = TessalyTest::DrainLog();
        EXPECT_EQ(c.Loaded, take->ID != 0);
        if (c.Loaded)
        {
            EXPECT_EQ(c.ReadNumerator, take->FrameRate.Numerator);
            EXPECT_EQ(c.ReadDenominator, take->FrameRate.Denominator);
            // Every frame lies within the take's two seconds.
            EXPECT_LE(take->GetFrameTime(take->GetNumFrames() - 1), 2.0);
        }
        else
        {
            // A refused rate must give exactly one warning that names the take, also where the
            // table leaves the full text open.
            EXPECT_EQ(1u, std::count_if(lines.begin(), lines.end(), [](const auto& line) {
                          return line.Text.find("The take Take_v1 has the frame rate") != std::string::npos &&
                                 line.Level == Level::Warning;
                      }));
        }
        if (c.Line != nullptr)
        {
            EXPECT_TRUE(TessalyTest::HasLine(lines, c.Line, Level::Warning));
        }
    }
}

TEST(RecordingFile, ATakeFilesUnplayableSpeedIsReadAsOneForItsDurationReviewAndExport)
{
    // Keyframes at 0, 1 and 2 s whose focal length tells the time.
    auto recorded = NewTake();
    for (int i = 0; i <= 2; ++i)
    {
        // The call below is given no time, so LastTime has to be set first to place the key frame.
        recorded->LastTime = i;
        CameraFrameValues values;
        values.FocalLength = 35.0f + static_cast<float>(i);
        recorded->AddMainUpdateKeyFrame(values);
    }
    recorded->Stop(0);
    recorded->ID = 4;
    const std::string image = recorded->Save();
    // The search starts behind the header and the first 3 * 48 bytes, so that a byte there which
    // happens to equal a brace is not taken for the document.
    const size_t documentStart = image.find('{', 8 + 32 + 3 * 48);
    for (const float speed : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(speed);
        nlohmann::json document = Document(image, documentStart);
        // JSON has no NaN, so that case is written as null. It then counts as an unreadable value,
        // and the warning about the speed is not asked for below.
        document["Recording"]["RecordingSpeed"] = std::isnan(speed) ? nlohmann::json() : nlohmann::json(speed);
        TessalyTest::DrainLog();
        const auto take = Load(image.substr(0, documentStart) + document.dump());
        ASSERT_NE(0u, take->ID);
        const auto lines = TessalyTest::DrainLog();
        if (!std::isnan(speed))
        {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
                return line.Text.find("The take Take_v1 has the recording speed") != std::string::npos &&
                       line.Text.find("it is read at speed 1.000000.") != std::string::npos;
            }));
        }
        EXPECT_EQ(1.0f, take->Settings.RecordingSpeed);
        EXPECT_EQ(2.0, take->GetDuration());
        TessalyTest::TakeStores stores;
        AnimationState state;
        double sampleTime = 0.0;
        take->GetAnimationStateAtTime(1.0, stores.Tracking, state, sampleTime);
        // At speed 1 one second of review is one second of the take, which meets the key frame at
        // 1 s with focal length 35 + 1 = 36.
        EXPECT_NEAR(36.0f, state.FocalLength, 1e-4f);
    }
}
