/*
 * Exercises how the store adds, replaces, deletes and loads camera profiles, and what each of
 * these does to the output formats a camera lists. The fixture first creates user formats, so that
 * the tests can list built-in ids and deletable ids side by side. A test then changes the store
 * through Settings, sets Owner to play the equipped or recording state, and reads back the
 * profile, the formats, the dirty sections, the log and the event count. Creating formats leaves
 * unsaved changes behind, so tests that check for dirty sections call MarkSaved first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"
#include "support/LogCapture.h"

using Tessaly::AssetIdentifier;
using Tessaly::CameraProfile;

namespace
{

class EquipmentCameras : public TessalyTest::GlobalSettingsFixture
{
protected:
    // Built-in formats end at 13 and new ids count up, so the loop creates 14 to 21 and the tests
    // may use 20 and 21 as user formats.
    void SetUp() override
    {
        TessalyTest::DrainLog();
        // A refused format returns 0 and would leave this loop running forever, so the assertion
        // leaves SetUp at the first refusal.
        while (Settings.GetOutputFormat(21) == nullptr)
            ASSERT_NE(Settings.SetOutputFormat(0, {"User", 10.0f, 10.0f, 100, 100, 0}), 0u);
        // Attached after the loop, so the formats created above do not count as sensor events.
        TessalyTest::CountFires(Settings.OnSensorsModified, SensorEvents);
    }

    // Leaves the profile's own AssetIdentifier at its default; the store gets the key as a
    // separate argument.
    static CameraProfile Camera(const char* name, std::initializer_list<uint32_t> formats)
    {
        CameraProfile profile;
        profile.Name = name;
        for (const uint32_t id : formats)
            profile.OutputFormats.Add(id);
        return profile;
    }

    // The profile must exist, because the lookup result is used without a null check, and its
    // Count must lie within the array, because it sets the end of the copied range.
    std::vector<uint32_t> FormatsOf(const AssetIdentifier& camera) const
    {
        const CameraProfile* profile = Settings.GetCameraProfile(camera);
        return {profile->OutputFormats.Items, profile->OutputFormats.Items + profile->OutputFormats.Count};
    }

    int SensorEvents = 0;
};

// The one camera in a newly built store. It lists the 13 built-in formats.
const AssetIdentifier GenericCameraProfile{1, {}};

}

TEST_F(EquipmentCameras, UnnamedNewProfileIsRefusedWithTheEmptyId)
{
    // Clears the dirty state left by SetUp, so the 0 below speaks for the refused call alone.
    Settings.MarkSaved();
    EXPECT_EQ(Settings.SetCameraProfile({}, Camera("", {3})), AssetIdentifier{});
    EXPECT_EQ(Settings.GetNumCameraProfiles(), 1);
    EXPECT_EQ(FormatsOf(GenericCameraProfile).size(), 13u);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
    EXPECT_EQ(SensorEvents, 0);
}

TEST_F(EquipmentCameras, ExistingProfileMayLoseItsName)
{
    // The name is required only when a profile is created; a replacement with an empty name is
    // accepted and stored.
    EXPECT_EQ(Settings.SetCameraProfile(GenericCameraProfile, Camera("", {1})), GenericCameraProfile);
    EXPECT_EQ(Settings.GetCameraProfile(GenericCameraProfile)->Name.len(), 0u);
}

TEST_F(EquipmentCameras, NewProfileTakesTheNextIdAndIsAnnounced)
{
    CameraProfile camera = Camera("Studio", {3});
    // A leftover identifier in the record must not win over the assigned id: the stored copy reads
    // 2, not 8 with a path.
    camera.AssetIdentifier = {8, "/Game/Stale"};
    EXPECT_EQ(Settings.SetCameraProfile({}, camera), (AssetIdentifier{2, {}}));
    EXPECT_EQ(Settings.SetCameraProfile({}, camera), (AssetIdentifier{3, {}}));
    EXPECT_EQ(Settings.GetCameraProfile({2, {}})->AssetIdentifier, (AssetIdentifier{2, {}}));
    EXPECT_EQ(SensorEvents, 2);
}

TEST_F(EquipmentCameras, AssetReferenceIsInsertedQuietlyAndNumberedIdNeverCreated)
{
    const AssetIdentifier reference{0, "/Game/Cameras/Alexa"};
    // An asset reference brings its own key, so the first use inserts it under that key and,
    // unlike a freshly numbered camera, fires no event.
    EXPECT_EQ(Settings.SetCameraProfile(reference, Camera("Alexa", {3})), reference);
    EXPECT_EQ(Settings.GetCameraProfile(reference)->AssetIdentifier, reference);
    EXPECT_EQ(SensorEvents, 0);
    // An unknown number is refused instead of inserted, so the count stays at two: the generic
    // camera and the reference.
    EXPECT_EQ(Settings.SetCameraProfile({7, {}}, Camera("Seven", {3})), AssetIdentifier{});
    EXPECT_EQ(Settings.GetNumCameraProfiles(), 2);
}

TEST_F(EquipmentCameras, ReplacingDeletesTheFormatsNoLongerListed)
{
    const AssetIdentifier id = Settings.SetCameraProfile({}, Camera("Studio", {3, 20, 21}));
    Settings.MarkSaved();
    // Creating the camera has already fired once, so the count starts over before the replacement.
    SensorEvents = 0;

    EXPECT_EQ(Settings.SetCameraProfile(id, Camera("Studio", {3, 21})), id);

    // The list shrinks from 3, 20, 21 to 3, 21. Format 20 is the one dropped, and it disappears
    // from the store itself, not just from the camera.
    EXPECT_EQ(Settings.GetOutputFormat(20), nullptr);
    EXPECT_NE(Settings.GetOutputFormat(21), nullptr);
    EXPECT_NE(Settings.GetOutputFormat(3), nullptr);
    EXPECT_EQ(FormatsOf(id), (std::vector<uint32_t>{3, 21}));
    // The replacement and the format deletion it causes add up to a single event, yet they leave
    // two sections dirty.
    EXPECT_EQ(SensorEvents, 1);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 2);
}

TEST_F(EquipmentCameras, ReplacingKeepsBuiltInAndEquippedFormats)
{
    const AssetIdentifier id = Settings.SetCameraProfile({}, Camera("Studio", {2, 20, 21}));
    Owner.Equipped.OutputFormat = 20;
    // The empty list drops all three formats, but 2 is built in and 20 is equipped, so 21 is the
    // only one deleted.
    EXPECT_EQ(Settings.SetCameraProfile(id, Camera("Studio", {})), id);
    EXPECT_NE(Settings.GetOutputFormat(2), nullptr);
    EXPECT_NE(Settings.GetOutputFormat(20), nullptr);
    EXPECT_EQ(Settings.GetOutputFormat(21), nullptr);
}

TEST_F(EquipmentCameras, RecordingRefusesOnlyTheEquippedCamera)
{
    const AssetIdentifier id = Settings.SetCameraProfile({}, Camera("Studio", {3}));
    Owner.Recording = true;
    Owner.Equipped.CameraProfile = id;
    // The refusal needs both conditions, recording and this very camera being equipped; the
    // generic camera below can still be replaced during the same recording.
    EXPECT_EQ(Settings.SetCameraProfile(id, Camera("Renamed", {3})), AssetIdentifier{});
    EXPECT_EQ(Settings.GetCameraProfile(id)->Name, "Studio");
    EXPECT_EQ(Settings.SetCameraProfile(GenericCameraProfile, Camera("Generic", {1})), GenericCameraProfile);
}

TEST_F(EquipmentCameras, RefusesToDeleteEquippedAndBuiltInCameras)
{
    const AssetIdentifier id = Settings.SetCameraProfile({}, Camera("Studio", {20}));
    Owner.Equipped.CameraProfile = id;
    struct Case
    {
        AssetIdentifier id;
        std::string warning;
    };
    // The equipped camera has id 2 and so gets the equipped warning, not the in-built one. The
    // empty identifier has number 0 and is reported as in-built.
    const Case cases[] = {
        {id, "Cannot delete equipped camera profile!"},
        {GenericCameraProfile, "Cannot delete in-built Camera Profile [1]."},
        {{}, "Cannot delete in-built Camera Profile [0]."},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Settings.DeleteCameraProfile(c.id)) << c.warning;
        // Draining on each pass leaves one case's warning out of the next, which the exact count
        // of one line relies on.
        const auto lines = TessalyTest::DrainLog();
        ASSERT_EQ(lines.size(), 1u) << c.warning;
        EXPECT_TRUE(TessalyTest::HasLine(lines, c.warning, Tessaly::Level::Warning)) << lines[0].Text;
        EXPECT_NE(lines[0].Text.find("[DeleteCameraProfile]"), std::string::npos) << lines[0].Text;
    }
    EXPECT_EQ(Settings.GetNumCameraProfiles(), 2);
    // A refused deletion must stop before the camera's formats are touched, so the user format 20
    // is still there.
    EXPECT_NE(Settings.GetOutputFormat(20), nullptr);
}

TEST_F(EquipmentCameras, DeletingACameraDeletesItsUserFormats)
{
    const AssetIdentifier reference{0, "/Game/Cameras/Alexa"};
    // One format of each kind: 21 is equipped, 3 is built in and 20 is free to go. Only 20 is
    // deleted with the camera.
    Settings.SetCameraProfile(reference, Camera("Alexa", {21, 3, 20}));
    Owner.Equipped.OutputFormat = 21;

    EXPECT_TRUE(Settings.DeleteCameraProfile(reference));
    EXPECT_EQ(Settings.GetCameraProfile(reference), nullptr);
    EXPECT_EQ(Settings.GetOutputFormat(20), nullptr);
    EXPECT_NE(Settings.GetOutputFormat(21), nullptr);
    EXPECT_NE(Settings.GetOutputFormat(3), nullptr);
    // The formats that have to stay are skipped without a warning, and the deletion still reports
    // success.
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    EXPECT_FALSE(Settings.DeleteCameraProfile(reference));
}

TEST_F(EquipmentCameras, FormatCountFromOutsideIsBounded)
{
    for (const int32_t count : {-3, 99})
    {
        CameraProfile camera = Camera("Odd", {20});
        // Written directly, past Add, to imitate a record whose count does not match its array.
        // The store must bring it into 0 to 16 before anything walks the list, including the
        // deletion below.
        camera.OutputFormats.Count = count;
        const AssetIdentifier id = Settings.SetCameraProfile({}, camera);
        ASSERT_NE(id, AssetIdentifier{}) << count;
        const int32_t stored = Settings.GetCameraProfile(id)->OutputFormats.Count;
        EXPECT_GE(stored, 0) << count;
        EXPECT_LE(stored, 16) << count;
        EXPECT_TRUE(Settings.DeleteCameraProfile(id)) << count;
    }
}

TEST_F(EquipmentCameras, LoadingKeepsTheFirstProfileAndLiftsTheNextId)
{
    Settings.ClearCameraProfiles();
    Settings.AddCameraProfile({4, {}}, Camera("Four", {}));
    // The second record with id 4 is ignored, so the first one loaded keeps its place.
    Settings.AddCameraProfile({4, {}}, Camera("Again", {}));
    // Loading id 4 moved the next id to 5, which this unnumbered record takes; the new profile
    // below then gets 6.
    Settings.AddCameraProfile({}, Camera("Fresh", {}));
    EXPECT_EQ(Settings.GetCameraProfile({4, {}})->Name, "Four");
    EXPECT_EQ(Settings.GetCameraProfile({5, {}})->Name, "Fresh");
    EXPECT_EQ(Settings.SetCameraProfile({}, Camera("Next", {})), (AssetIdentifier{6, {}}));
}

TEST_F(EquipmentCameras, AppendsAFormatWhileTheListHasRoom)
{
    const AssetIdentifier id = Settings.SetCameraProfile({}, Camera("Studio", {3}));
    Settings.MarkSaved();
    EXPECT_TRUE(Settings.AddFormatToCamera(20, id.ID));
    EXPECT_EQ(FormatsOf(id), (std::vector<uint32_t>{3, 20}));
    // Appending changes the list without marking a section dirty, unlike SetCameraProfile.
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);

    // The list holds two formats here, so 14 more fill it to 16 and the next one is refused.
    // Repeating 21 also shows that duplicates are accepted.
    for (uint32_t format = 0; format < 14; ++format)
        EXPECT_TRUE(Settings.AddFormatToCamera(21, id.ID));
    EXPECT_FALSE(Settings.AddFormatToCamera(21, id.ID));
    EXPECT_EQ(FormatsOf(id).size(), 16u);
    // No camera has id 9, so this fails for a different reason than the full list above.
    EXPECT_FALSE(Settings.AddFormatToCamera(20, 9));
}
