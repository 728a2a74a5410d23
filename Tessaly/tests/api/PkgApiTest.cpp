/*
 * Runs the PKG_ functions for lenses, output formats, cameras and frame rate presets against the
 * process-wide Main. Before a case, the fixture puts global and project settings back to their
 * defaults, so the expected ids and counts follow from the built-in equipment: 9 lenses, 13
 * formats, 1 camera and 12 presets. A record set under id 0 without a path is a new one, and
 * refusals come back as false, 0 or the empty identifier. Log checks drain the captured lines, so
 * each sees what was logged since the drain before it.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/PkgApi.h"
#include "core/Main.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

// Main is one per process; each case starts from the built-in equipment again.
class PackageApi : public testing::Test
{
protected:
    void SetUp() override
    {
        // RefusesEquippedEquipmentWhileRecording leaves this flag set. Without the reset here,
        // later cases would have their changes to equipped lenses and formats refused.
        Main::Get().EngineClientRecording = false;
        Main::Get().Global().ResetToDefaults();
        Main::Get().Project().Reset();
        TessalyTest::DrainLog();
    }
};

// With the default path, Id(0) is the empty identifier: it asks for a new record on input and
// reports a refusal or a missing index on output.
AssetIdentifier Id(uint32_t id, const char* path = "")
{
    return AssetIdentifier{id, String(path)};
}

}

TEST_F(PackageApi, NewLensesGetConsecutiveIds)
{
    const uint32_t before = PKG_GetNumLensProfiles();
    LensProfile lens;
    AssetIdentifier first, second;
    PKG_SetLensProfile(Id(0), &lens, &first);
    PKG_SetLensProfile(Id(0), &lens, &second);
    // The built-in lenses hold ids 1 to 9, so the first new one gets 10.
    EXPECT_EQ(first.ID, 10u);
    EXPECT_EQ(second.ID, 11u);
    EXPECT_EQ(PKG_GetNumLensProfiles(), before + 2);

    LensProfile stored;
    ASSERT_TRUE(PKG_GetLensProfile(first, &stored));
    EXPECT_STREQ(stored.Name.c_str(), "Unnamed Lens");
    // The same struct was stored twice, yet this copy carries the id assigned to it, not that of
    // the second call.
    EXPECT_EQ(stored.AssetIdentifier.ID, 10u);
}

TEST_F(PackageApi, ListsEveryLensByIndexThenTheEmptyIdentifier)
{
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < static_cast<int32_t>(PKG_GetNumLensProfiles()); ++i)
    {
        // The stale value exposes a getter that leaves its output untouched: 99 would then turn up
        // among the ids.
        AssetIdentifier id = Id(99, "stale");
        PKG_GetLensIDByIndex(i, &id);
        ids.push_back(id.ID);
    }
    // Sorting keeps the check independent of the order in which indices list the lenses.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    AssetIdentifier past = Id(99, "stale");
    // Nine lenses fill indices 0 to 8, so 9 is the first one past the end. Both the stale id and
    // the stale path must be overwritten.
    PKG_GetLensIDByIndex(9, &past);
    EXPECT_EQ(past, Id(0));
    PKG_GetLensIDByIndex(-1, &past);
    EXPECT_EQ(past, Id(0));
}

TEST_F(PackageApi, RefusesBuiltInAndEquippedLensDeletion)
{
    // Lens 1 is built in and also equipped by default; the equipped warning is the one logged.
    // Lens 3 below is not equipped, which brings out the built-in warning.
    EXPECT_FALSE(PKG_DeleteLensProfile(Id(1)));
    auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Cannot delete equipped lens profile!", Level::Warning));

    EXPECT_FALSE(PKG_DeleteLensProfile(Id(3)));
    lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Cannot delete in-built Lens Profile [3].", Level::Warning));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].Text.find("[DeleteLensProfile] "), std::string::npos);
}

TEST_F(PackageApi, LookupComparesIdAndExactPath)
{
    LensProfile lens;
    lens.Name = "Asset Lens";
    AssetIdentifier stored;
    PKG_SetLensProfile(Id(0, "/Game/Lenses/Prime"), &lens, &stored);
    // A path is an identity of its own: the lens keeps id 0 and gets no number. The lookup below
    // fails on a single letter's case.
    EXPECT_EQ(stored, Id(0, "/Game/Lenses/Prime"));
    LensProfile out;
    EXPECT_TRUE(PKG_GetLensProfile(Id(0, "/Game/Lenses/Prime"), &out));
    EXPECT_FALSE(PKG_GetLensProfile(Id(0, "/Game/Lenses/prime"), &out));
    EXPECT_TRUE(PKG_DeleteLensProfile(Id(0, "/Game/Lenses/Prime")));
}

TEST_F(PackageApi, SanitizesCallersLensInPlace)
{
    // The second focal length, 35, lies below the first, 50, and the maximum comes back as 50. The
    // zero f-stop comes back as 0.01, all in the caller's own struct.
    LensProfile lens(String("Zoom"), 50.0f, 35.0f, 0.0f, 0.0f, 1);
    PKG_SanitizeLensProfile(&lens);
    EXPECT_FLOAT_EQ(lens.MaxFocalLength, 50.0f);
    EXPECT_FLOAT_EQ(lens.MinFStop, 0.01f);
    PKG_SanitizeLensProfile(nullptr);
}

TEST_F(PackageApi, OutputFormatMismatchAndClamps)
{
    OutputFormat format;
    // The id argument and the record's own ID must agree; 5 against 7 stores nothing and returns
    // 0.
    format.ID = 7;
    EXPECT_EQ(PKG_SetOutputFormat(5, &format), 0u);
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Error: Setting output format with mismatching IDS: 5 vs 7",
                                     Level::Error));

    format.ID = 0;
    // Out-of-range values are no reason for refusal here: the format is stored with the width
    // raised to 0.01 and the resolution to 0.
    format.Width = 0.0f;
    format.HResolution = -1;
    const uint32_t id = PKG_SetOutputFormat(0, &format);
    EXPECT_EQ(id, 14u);
    OutputFormat stored;
    ASSERT_TRUE(PKG_GetOutputFormat(id, &stored));
    EXPECT_FLOAT_EQ(stored.Width, 0.01f);
    EXPECT_EQ(stored.HResolution, 0);
    EXPECT_EQ(PKG_GetFormatIDByIndex(13), 14u);
    EXPECT_EQ(PKG_GetFormatIDByIndex(14), 0u);
}

TEST_F(PackageApi, DeletedFormatIdIsNeverHandedOutAgain)
{
    OutputFormat format;
    const uint32_t id = PKG_SetOutputFormat(0, &format);
    // Listing the format on camera 1 gives the deletion a reference to clean up, which the loop at
    // the end checks.
    ASSERT_TRUE(PKG_SetFormatCamera(static_cast<int32_t>(id), 1));
    ASSERT_TRUE(PKG_DeleteOutputFormat(id));
    // After the deletion 13 formats are left again, so an id derived from the count or the highest
    // remaining id would repeat 14.
    EXPECT_NE(PKG_SetOutputFormat(0, &format), id);

    CameraProfile camera;
    ASSERT_TRUE(PKG_GetCameraProfile(Id(1), &camera));
    for (int32_t i = 0; i < camera.OutputFormats.Count; ++i)
        EXPECT_NE(camera.OutputFormats.Items[i], id) << "a deleted format stays listed";
}

TEST_F(PackageApi, SetFormatCameraRefusesAFullList)
{
    CameraProfile camera;
    ASSERT_TRUE(PKG_GetCameraProfile(Id(1), &camera));
    ASSERT_EQ(camera.OutputFormats.Count, 13);
    // The list holds 16 entries: 13 built-in ones plus these three. Format 1 is already listed, so
    // duplicates are accepted and take up room.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PKG_SetFormatCamera(1, 1));
    EXPECT_FALSE(PKG_SetFormatCamera(1, 1));
    // Camera 77 does not exist, which is refused as well.
    EXPECT_FALSE(PKG_SetFormatCamera(1, 77));
    ASSERT_TRUE(PKG_GetCameraProfile(Id(1), &camera));
    EXPECT_EQ(camera.OutputFormats.Count, 16);
}

TEST_F(PackageApi, UnnamedNewCameraIsRefusedWithTheEmptyIdentifier)
{
    const uint32_t before = PKG_GetNumCameraProfiles();
    CameraProfile camera;
    // Unlike a lens, a new camera without a name is not stored. The filled-in identifier shows
    // that a refusal overwrites the output.
    AssetIdentifier out = Id(5, "x");
    PKG_SetCameraProfile(Id(0), &camera, &out);
    EXPECT_EQ(out, Id(0));
    EXPECT_EQ(PKG_GetNumCameraProfiles(), before);
    EXPECT_FALSE(PKG_DeleteCameraProfile(Id(1)));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Cannot delete equipped camera profile!", Level::Warning));
}

TEST_F(PackageApi, FrameRatePresetsClampAndLookUpExactly)
{
    FrameRatePreset preset;
    // A zero denominator is stored as 1, so the rate can be divided out.
    preset.Denominator = 0;
    const uint32_t id = PKG_SetFrameRatePreset(0, &preset);
    EXPECT_EQ(id, 13u);
    FrameRatePreset stored;
    ASSERT_TRUE(PKG_GetFrameRatePreset(id, &stored));
    EXPECT_EQ(stored.Denominator, 1u);
    EXPECT_FALSE(PKG_GetFrameRatePreset(999, &stored));
    // Preset 4 was there from the start; unlike built-in lenses and cameras, it can be deleted.
    EXPECT_TRUE(PKG_DeleteFrameRatePreset(4));
}

TEST_F(PackageApi, RefusesEquippedEquipmentWhileRecording)
{
    Main::Get().EngineClientRecording = true;
    LensProfile lens;
    lens.Name = "Changed";
    AssetIdentifier out = Id(3);
    // Lens 1 and format 1 are the equipped ones, so both changes are refused while the flag is
    // set; lens 2 is not in use and accepts the same record.
    PKG_SetLensProfile(Id(1), &lens, &out);
    EXPECT_EQ(out, Id(0));
    OutputFormat format;
    format.ID = 1;
    EXPECT_EQ(PKG_SetOutputFormat(1, &format), 0u);
    PKG_SetLensProfile(Id(2), &lens, &out);
    EXPECT_EQ(out, Id(2)) << "only the equipped lens is protected";
}

TEST_F(PackageApi, OutputColorSpaceRoundTrip)
{
    String name("ACEScg");
    EXPECT_TRUE(PKG_SetOutputColorSpace(name));
    String out("stale");
    EXPECT_TRUE(PKG_GetOutputColorSpace(&out));
    EXPECT_STREQ(out.c_str(), "ACEScg");
}

TEST_F(PackageApi, NullRecordsAreRefusedNotDereferenced)
{
    AssetIdentifier out = Id(4);
    PKG_SetLensProfile(Id(0), nullptr, &out);
    EXPECT_EQ(out, Id(0));
    EXPECT_EQ(PKG_SetOutputFormat(0, nullptr), 0u);
    EXPECT_EQ(PKG_SetFrameRatePreset(0, nullptr), 0u);
    // Lens 1 exists, so the false result comes from the null output alone. The call below returns
    // nothing; getting past it is the check.
    EXPECT_FALSE(PKG_GetLensProfile(Id(1), nullptr));
    PKG_GetLensIDByIndex(0, nullptr);
}

TEST_F(PackageApi, CallbackMayCallBackIntoTheApi)
{
    uint32_t seenCount = 0;
    // The callback enters the API again on the thread that is still inside PKG_SetLensProfile, so
    // a non-recursive lock held across it would deadlock.
    Main::Get().Global().OnLensesModified = [&] { seenCount = PKG_GetNumLensProfiles(); };
    LensProfile lens;
    AssetIdentifier out;
    PKG_SetLensProfile(Id(0), &lens, &out);
    // Ten, not nine: the new lens is already stored when the callback runs.
    EXPECT_EQ(seenCount, 10u);
    // The lambda refers to a local of this case, so it must be gone before the case returns.
    Main::Get().Global().OnLensesModified = nullptr;
}

TEST_F(PackageApi, ConcurrentCallersAreSerialisedByTheCoreLock)
{
    constexpr int perThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            // Each thread has its own lens and output, which leaves Main as the shared state under
            // test.
            LensProfile lens;
            AssetIdentifier out;
            for (int i = 0; i < perThread; ++i)
                PKG_SetLensProfile(AssetIdentifier(), &lens, &out);
        });
    for (std::thread& thread : threads)
        thread.join();
    // 9 + 4 * 200 = 809; a lost insertion would leave fewer.
    EXPECT_EQ(PKG_GetNumLensProfiles(), 9u + 4 * perThread);
}

TEST_F(PackageApi, CountsAndIndexGettersCoverTheBuiltInEquipment)
{
    EXPECT_EQ(PKG_GetNumLensProfiles(), 9u);
    EXPECT_EQ(PKG_GetNumOutputFormats(), 13u);
    EXPECT_EQ(PKG_GetNumCameraProfiles(), 1u);
    EXPECT_EQ(PKG_GetNumFrameRatePresets(), 12u);

    // Indices count from 0 and ids from 1, so index 12 gives format 13 and index 13 gives 0.
    EXPECT_EQ(PKG_GetFormatIDByIndex(0), 1u);
    EXPECT_EQ(PKG_GetFormatIDByIndex(12), 13u);
    EXPECT_EQ(PKG_GetFormatIDByIndex(13), 0u);
    EXPECT_NE(PKG_GetFrameRateIDByIndex(11), 0u);
    EXPECT_EQ(PKG_GetFrameRateIDByIndex(12), 0u);
    AssetIdentifier camera{7, String("x")};
    PKG_GetCameraIDByIndex(0, &camera);
    EXPECT_EQ(camera.ID, 1u);
    PKG_GetCameraIDByIndex(1, &camera);
    EXPECT_EQ(camera.ID, 0u);
    EXPECT_EQ(camera.AssetPath.len(), 0u);
}

TEST_F(PackageApi, RefusesDeletingBuiltInOrSelectedEquipment)
{
    CameraProfile profile;
    profile.Name = String("B camera");
    AssetIdentifier second;
    PKG_SetCameraProfile(AssetIdentifier{}, &profile, &second);
    ASSERT_EQ(second.ID, 2u);
    Tessaly::CameraSettings selection = Main::Get().Project().GetCameraSettings();
    // Selecting the second camera frees camera 1, whose deletion is then refused for being built
    // in rather than equipped.
    selection.CameraProfile = second;
    Main::Get().Project().SetCameraSettings(selection);
    EXPECT_FALSE(PKG_DeleteCameraProfile(Id(1)));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Cannot delete in-built Camera Profile [1].",
                                     Level::Warning));
    EXPECT_FALSE(PKG_DeleteCameraProfile(second));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Cannot delete equipped camera profile!",
                                     Level::Warning));

    EXPECT_FALSE(PKG_DeleteOutputFormat(13));
    OutputFormat format;
    format.Name = String("Selected");
    const uint32_t selected = PKG_SetOutputFormat(0, &format);
    // The new format is not built in, so its selection is what blocks the deletion. The count
    // stays at 13 + 1.
    selection.OutputFormat = selected;
    Main::Get().Project().SetCameraSettings(selection);
    EXPECT_FALSE(PKG_DeleteOutputFormat(selected));
    EXPECT_EQ(PKG_GetNumOutputFormats(), 14u);

    const uint32_t preset = Main::Get().Global().GetRecordingSettings().FrameRatePreset;
    EXPECT_FALSE(PKG_DeleteFrameRatePreset(preset));
}
