/*
 * Checks the written form of a project and that reading it restores the same state. The round-trip
 * tests write from the fixture's Project and Camera and load into a second store and camera, so a
 * setting lost on the way shows as a difference. The format tests look at the text itself: key
 * order, indentation, digits and how empty lists appear. Several of them depend on how many
 * chroma-key colours the sample has, because numbered members are sorted as text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/ProjectDocumentFixture.h"
#include "persistence/ReadProblems.h"
#include "persistence/Serialization.h"

namespace
{

using nlohmann::json;
using Tessaly::ProjectSettings;
using TessalyTest::ReadProblems;

// Adds an untouched store as the target. Loading back into Project would hide a dropped setting,
// since the old value would still be there.
class ProjectSettingsDocumentRoundTrip : public TessalyTest::ProjectDocumentFixture
{
protected:
    // Must be declared before FreshCamera, which is constructed from it; members are initialised
    // in the order of declaration.
    ProjectSettings Fresh{Global, Owner};
    TessalyTest::ProjectCameraRig FreshCamera{Global, Fresh, Owner};

    bool LoadFresh(const std::string& text)
    {
        return Tessaly::Serialization::LoadProjectSettings(text, Fresh, FreshCamera.Live());
    }
};

// Twelve colours are used so that the reordering of numbered members is part of what is checked.
TEST_F(ProjectSettingsDocumentRoundTrip, ReadsBackEverySettingWithoutALine)
{
    TessalyTest::FillSampleProject(Project, 12);
    ASSERT_TRUE(LoadFresh(Written()));
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});

    EXPECT_EQ(Fresh.GetCameraSettings(), Project.GetCameraSettings());
    EXPECT_EQ(Fresh.GetFocusSettings(), Project.GetFocusSettings());
    EXPECT_EQ(Fresh.GetPlatformSettings(), Project.GetPlatformSettings());
    EXPECT_FALSE(Fresh.GetMasterSequenceSettings() != Project.GetMasterSequenceSettings());
    EXPECT_EQ(Fresh.GetMasterSequenceSettings().MasterSequenceStartOffset, 0.125);
    EXPECT_EQ(Fresh.GetOutputColorSpace(), Project.GetOutputColorSpace());
    EXPECT_EQ(Fresh.GetApplicationMode(), 1);
    EXPECT_EQ(Fresh.GetExposureMode(), 1);
    EXPECT_EQ(Fresh.GetProjectTimebase(), 10);
    // Compared as flat numbers, which covers the entry count through the length.
    EXPECT_EQ(TessalyTest::Fields(Fresh.GetOverlayData()), TessalyTest::Fields(Project.GetOverlayData()));

    const Tessaly::SimulcamMediaSettings& media = Fresh.GetSimulcamMediaSettings();
    std::vector<float> redsInReadOrder;
    for (uint32_t i = 0; i < media.ChromaKeyColors.Count; ++i)
        redsInReadOrder.push_back(media.ChromaKeyColors.Data[i].R);
    // Sorted as text, the numbers run 0, 1, 10, 11, 2 and so on, and the reader adds colours in
    // that order. The colour at index 2 after loading is therefore the one that was at 10.
    EXPECT_EQ(redsInReadOrder, (std::vector<float>{0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(TessalyTest::Components(media.DespillColors),
              TessalyTest::Components(Project.GetSimulcamMediaSettings().DespillColors));
    EXPECT_EQ(TessalyTest::Values(media.ChromaKeyParams), (std::vector<float>{0.3f, -2.0f}));
    // Exact equality holds because the text carries enough digits for the same float to come back,
    // even for a value this small.
    EXPECT_EQ(TessalyTest::Values(media.DespillParams), (std::vector<float>{1e-7f}));
    EXPECT_EQ(TessalyTest::Values(media.ErodeParams), (std::vector<float>{4.0f}));

    ASSERT_EQ(Fresh.GetAllActorSettings().size(), 2u);
    const Tessaly::SimulcamActorSettings* front = Fresh.FindActorSettings("Front");
    const Tessaly::SimulcamActorSettings* back = Fresh.FindActorSettings("Back");
    // Both pointers are used below, so a missing entry has to end the test here.
    ASSERT_TRUE(front != nullptr && back != nullptr);
    EXPECT_EQ(TessalyTest::Names(front->ForegroundActors), (std::vector<std::string>{"Hero", "Sidekick"}));
    EXPECT_EQ(TessalyTest::Names(front->HoldoutActors), (std::vector<std::string>{"Wall"}));
    // An empty list leaves no member in the text and comes back empty, without a reported problem.
    EXPECT_EQ(TessalyTest::Names(back->ForegroundActors), std::vector<std::string>{});
    EXPECT_EQ(TessalyTest::Names(back->HoldoutActors), (std::vector<std::string>{"Floor"}));

    EXPECT_EQ(Fresh.GetDirtySectionCount(), 0);
}

// Lists of more than ten elements come back reordered, so this store keeps its lists shorter.
TEST_F(ProjectSettingsDocumentRoundTrip, WritesTheLoadedStoreByteForByte)
{
    // Ten colours are numbered 0 to 9, all single digits, so sorting them as text keeps their
    // order.
    TessalyTest::FillSampleProject(Project, 10);
    const std::string first = Written();
    ASSERT_TRUE(LoadFresh(first));
    EXPECT_EQ(Tessaly::Serialization::WriteProjectSettings(Fresh, FreshCamera.Live()), first);
}

// Text that is not UTF-8 must not make a project impossible to save. Each bad byte here turns into
// one U+FFFD, the bytes EF BF BD, in values and in object keys alike.
TEST_F(ProjectSettingsDocumentRoundTrip, WritesInvalidUtf8AsReplacementCharacters)
{
    Project.SetOutputColorSpace("sRGB\xff");
    Tessaly::FocusSettings focus = Project.GetFocusSettings();
    // C3 opens a two-byte sequence that never gets its second byte, whereas FF and FE cannot occur
    // in UTF-8 at all.
    focus.FocusTarget.Name = "Hero\xc3";
    Project.SetFocusSettings(focus);
    Tessaly::SimulcamActorSettings actors;
    actors.HoldoutActors.Add("\xfe");
    Project.ReplaceAllActorSettings({{"World\xff", actors}});

    std::string text;
    // The JSON library throws on invalid UTF-8 by default, so writing has to ask for replacement.
    // The string is declared outside the macro because it is needed afterwards.
    ASSERT_NO_THROW(text = Written());
    const json document = TessalyTest::Parsed(text);
    EXPECT_EQ(document["OutputColorSpace"], "sRGB\xEF\xBF\xBD");
    EXPECT_EQ(document["Focus"]["FocusTarget"]["Name"], "Hero\xEF\xBF\xBD");
    EXPECT_EQ(document["SimulcamActors"]["World\xEF\xBF\xBD"]["HoldoutActor_0"], "\xEF\xBF\xBD");
    // The replaced text is valid and loads, while the same string with its raw FF byte is refused
    // by the loader.
    EXPECT_TRUE(LoadFresh(text));
    EXPECT_EQ(Fresh.GetOutputColorSpace(), "sRGB\xEF\xBF\xBD");
}

using ProjectSettingsDocumentFormat = TessalyTest::ProjectDocumentFixture;

TEST_F(ProjectSettingsDocumentFormat, SortsKeysAndWritesNumbersAsTheyRead)
{
    TessalyTest::FillSampleProject(Project, 12);
    const std::string text = Written();

    std::vector<std::string> keys;
    // The ordered type keeps members as they stand in the text; the plain json type sorts its keys
    // and would pass for any order.
    const nlohmann::ordered_json inFileOrder = nlohmann::ordered_json::parse(text);
    for (const auto& member : inFileOrder.items())
        keys.push_back(member.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ApplicationMode", "Camera", "ExposureMode", "FStop", "FocalLength",
                                              "Focus", "ISO", "MasterSequence", "NDFilter", "OutputColorSpace",
                                              "Overlays", "Platforming", "Position", "ProjectTimebase", "ShutterAngle",
                                              "SimulcamActors", "SimulcamMedia", "ZeroPosition", "ZeroRotation"}));
    // The first 29 characters fix the four-space indent, the space after the colon and the line
    // break after the comma.
    EXPECT_EQ(text.substr(0, 29), "{\n    \"ApplicationMode\": 1,\n ");
    // The text ends at the closing brace, with no line break after it.
    EXPECT_EQ(text.back(), '}');

    // Floats are widened to double before printing, so 0.2f appears as 0.20000000298023224, while
    // 20.25 is exact and stays short. Fragments that span lines also fix the indentation and the
    // order of neighbouring members, and the "Back" one shows that its empty foreground list
    // leaves no member behind.
    for (const char* golden : {
             "\"FocusTargetOffset\": 0.20000000298023224",
             "\"FixedFocusDistance\": 123.4000015258789",
             "\"MasterSequenceEndTime\": 20.25",
             "\"bHasMasterSequence\": 1",
             "\"Camera\": {\n        \"CameraProfile_AssetPath\": \"/Game/Cameras/Studio\",\n"
             "        \"CameraProfile_ID\": 0,\n        \"LensProfile_AssetPath\": \"/Game/Lenses/Prime50\",\n"
             "        \"LensProfile_ID\": 0,\n        \"OutputFormat\": 3\n    }",
             "\"ChromaKeyParams\": [\n            0.30000001192092896,\n            -2.0\n        ]",
             "\"Back\": {\n            \"HoldoutActor_0\": \"Floor\"\n        }",
             "\"Enabled\": true",
         })
        EXPECT_NE(text.find(golden), std::string::npos) << golden;
    EXPECT_LT(text.find("\"ChromaKeyColor_10\""), text.find("\"ChromaKeyColor_2\""));
}

// Lists stored as numbered members become null when there is nothing to number, whereas plain
// number lists become an empty array. A reader has to accept both forms.
TEST_F(ProjectSettingsDocumentFormat, WritesEmptyListsAsNull)
{
    Project.ReplaceAllActorSettings({{"Empty", Tessaly::SimulcamActorSettings{}}});
    // Indexing a const json requires the key to exist, so these checks also rely on empty sections
    // still being written.
    const json document = TessalyTest::Parsed(Written());
    EXPECT_TRUE(document["Overlays"].is_null());
    EXPECT_TRUE(document["SimulcamMedia"]["ChromaKeyColors"].is_null());
    EXPECT_TRUE(document["SimulcamMedia"]["DespillColors"].is_null());
    EXPECT_EQ(document["SimulcamMedia"]["ChromaKeyParams"], json::array());
    // The name survives even though both of its lists are empty.
    EXPECT_TRUE(document["SimulcamActors"]["Empty"].is_null());

    // With no entries left, the whole section turns null.
    Project.ReplaceAllActorSettings({});
    EXPECT_TRUE(TessalyTest::Parsed(Written())["SimulcamActors"].is_null());
}

}

// Covers the live camera, whose lens values and position are held outside the project store but
// saved in the same document.
TEST_F(ProjectSettingsDocumentRoundTrip, BringsBackTheLensValuesAndWhereTheCameraWas)
{
    TessalyTest::FillSampleProject(Project, 2);
    // The zero transform is the operator's only without platforming.
    Project.SetPlatformSettings({Tessaly::PlatformSettings::NoPlatform, Project.GetPlatformSettings().PlatformTarget});
    Camera.Lens.SetCameraParameters(4.0f, 35.0f, 172.8f, 800, 0.6f);
    // The arguments are w, x, y, z. Since 0.8 * 0.8 + 0.6 * 0.6 = 1, the rotation already has unit
    // length and normalising it keeps y at 0.6.
    ASSERT_TRUE(Camera.Tracking.SetZeroTransform({1.0f, 2.0f, 3.0f}, Tessaly::Quaternion(0.8f, 0.0f, 0.6f, 0.0f)));
    // Moves the camera off its zero point, so restoring the zero transform alone would not give
    // the right position.
    Camera.Tracking.AddPositionOffset({10.0f, 0.0f, -5.0f});
    // Taken from the resulting transform, so the comparison covers where the camera ends up and
    // not just the stored parts.
    const Tessaly::Vector position = Camera.Tracking.GetCameraTransform().Position;

    ASSERT_TRUE(LoadFresh(Written()));
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
    EXPECT_FLOAT_EQ(FreshCamera.Lens.GetFStop(), 4.0f);
    EXPECT_FLOAT_EQ(FreshCamera.Lens.GetFocalLength(), 35.0f);
    EXPECT_FLOAT_EQ(FreshCamera.Lens.GetShutterAngle(), 172.8f);
    EXPECT_EQ(FreshCamera.Lens.GetISO(), 800);
    EXPECT_FLOAT_EQ(FreshCamera.Lens.GetNDFilterStrength(), 0.6f);
    EXPECT_FLOAT_EQ(FreshCamera.Tracking.ZeroPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(FreshCamera.Tracking.ZeroRotation.y, 0.6f);
    const Tessaly::Vector loaded = FreshCamera.Tracking.GetCameraTransform().Position;
    // The position is allowed an absolute difference of 1e-4, while the float checks above allow
    // only a few rounding steps.
    EXPECT_NEAR(loaded.x, position.x, 1e-4f);
    EXPECT_NEAR(loaded.y, position.y, 1e-4f);
    EXPECT_NEAR(loaded.z, position.z, 1e-4f);
    // Restoring the lens and the tracking must not leave the project looking edited.
    EXPECT_EQ(Fresh.GetDirtySectionCount(), 0);
}
