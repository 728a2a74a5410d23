/*
 * Exercises the store's output formats: validation and numbering of new ones, replacement,
 * refusals, deletion, lookup by name and loading. An id of 0 asks for a new format, while another
 * id must name an existing one. Ids come from a counter that moves past deleted formats, and
 * deleting a format also removes it from the camera profiles that list it. The event counter runs
 * from SetUp on, so formats a test creates as preparation are counted until it resets
 * SensorEvents.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"
#include "support/LogCapture.h"
#include "support/NotANumber.h"

using Tessaly::OutputFormat;

using TessalyTest::NaN;

namespace
{

class EquipmentFormats : public TessalyTest::GlobalSettingsFixture
{
protected:
    void SetUp() override
    {
        TessalyTest::DrainLog();
        TessalyTest::CountFires(Settings.OnSensorsModified, SensorEvents);
    }

    // New formats up to and including the given id.
    void AddFormatsUpTo(uint32_t lastId)
    {
        // Waits for the id to appear as the counter climbs. An id that was already handed out and
        // deleted would never come back, so call this before deleting anything. The assertion ends
        // the loop if the store refuses a format.
        while (Settings.GetOutputFormat(lastId) == nullptr)
            ASSERT_NE(Settings.SetOutputFormat(0, {"User", 10.0f, 10.0f, 100, 100, 0}), 0u);
    }

    // Needs an existing camera, since the profile is used without a null check.
    std::vector<uint32_t> FormatsOf(const Tessaly::AssetIdentifier& camera) const
    {
        const Tessaly::CameraProfile* profile = Settings.GetCameraProfile(camera);
        return {profile->OutputFormats.Items, profile->OutputFormats.Items + profile->OutputFormats.Count};
    }

    int SensorEvents = 0;
};

}

TEST_F(EquipmentFormats, MismatchedIdIsLoggedAndNothingStored)
{
    // The id is given twice, as an argument and inside the record. When the two disagree neither
    // is used, so format 5 keeps its name and nothing becomes dirty.
    EXPECT_EQ(Settings.SetOutputFormat(5, {"Renamed", 10.0f, 10.0f, 100, 100, 6}), 0u);
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Error: Setting output format with mismatching IDS: 5 vs 6",
                                     Tessaly::Level::Error));
    EXPECT_NE(lines[0].Text.find("[SetOutputFormat]"), std::string::npos);
    EXPECT_EQ(Settings.GetOutputFormat(5)->Name, "Super 16mm");
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
}

TEST_F(EquipmentFormats, NewFormatIsClampedNamedAndAnnounced)
{
    struct Case
    {
        float width, height;
        int32_t hResolution, vResolution;
        float wantWidth, wantHeight;
        int32_t wantH, wantV;
    };
    // Sizes have a floor of 0.01 and resolutions a floor of 0. A width of -3 or NaN becomes 0.01,
    // a height of 0.005 is raised to 0.01, and a resolution of -5 becomes 0. The last row sits
    // exactly on the floor and passes unchanged.
    const Case cases[] = {
        {0.0f, 13.5f, -5, 1080, 0.01f, 13.5f, 0, 1080},
        {NaN, NaN, 1920, -1, 0.01f, 0.01f, 1920, 0},
        {-3.0f, 0.005f, 0, 0, 0.01f, 0.01f, 0, 0},
        {0.01f, 24.0f, 4096, 2160, 0.01f, 24.0f, 4096, 2160},
    };
    // Ids 1 to 13 are built in, so the four cases take 14 to 17.
    uint32_t wantId = 14;
    for (const Case& c : cases)
    {
        EXPECT_EQ(Settings.SetOutputFormat(0, {"", c.width, c.height, c.hResolution, c.vResolution, 0}), wantId);
        const OutputFormat* stored = Settings.GetOutputFormat(wantId);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->Name, "Unnamed Format");
        EXPECT_EQ(stored->ID, wantId);
        EXPECT_EQ(stored->Width, c.wantWidth) << c.width;
        EXPECT_EQ(stored->Height, c.wantHeight) << c.height;
        EXPECT_EQ(stored->HResolution, c.wantH);
        EXPECT_EQ(stored->VResolution, c.wantV);
        ++wantId;
    }
    // One event for each new format.
    EXPECT_EQ(SensorEvents, 4);
}

TEST_F(EquipmentFormats, ReplacesAnExistingFormatSilentlyAndNeverCreatesOne)
{
    // Replacing fires no event, although creating does; the change shows up as a dirty section
    // instead.
    EXPECT_EQ(Settings.SetOutputFormat(3, {"DSLR", 36.0f, 24.0f, 1920, 1280, 3}), 3u);
    EXPECT_EQ(Settings.GetOutputFormat(3)->VResolution, 1280);
    // Both ids agree here, so this is refused because format 40 does not exist, not because of a
    // mismatch.
    EXPECT_EQ(Settings.SetOutputFormat(40, {"Missing", 36.0f, 24.0f, 1920, 1280, 40}), 0u);
    EXPECT_EQ(Settings.GetOutputFormat(40), nullptr);
    EXPECT_EQ(SensorEvents, 0);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
}

TEST_F(EquipmentFormats, RecordingRefusesOnlyTheEquippedFormat)
{
    Owner.Recording = true;
    Owner.Equipped.OutputFormat = 3;
    // Refused as the equipped format of a running recording, so the vertical resolution stays at
    // 1080. Format 4 is not equipped and can be replaced meanwhile.
    EXPECT_EQ(Settings.SetOutputFormat(3, {"DSLR", 36.0f, 24.0f, 1920, 1280, 3}), 0u);
    EXPECT_EQ(Settings.GetOutputFormat(3)->VResolution, 1080);
    EXPECT_EQ(Settings.SetOutputFormat(4, {"Eight", 5.79f, 4.01f, 1559, 1080, 4}), 4u);
}

TEST_F(EquipmentFormats, RefusesToDeleteBuiltInAndEquippedFormatsSilently)
{
    AddFormatsUpTo(14);
    Owner.Equipped.OutputFormat = 14;
    // Creating format 14 made a section dirty and fired an event; both are cleared so the zeros
    // below belong to the refused deletions.
    Settings.MarkSaved();
    SensorEvents = 0;
    // The empty id, both ends of the built-in range 1 to 13, and a user format that is equipped.
    // None of them logs a warning, unlike refused camera and lens deletions.
    for (const uint32_t id : {0u, 1u, 13u, 14u})
        EXPECT_FALSE(Settings.DeleteOutputFormat(id)) << id;
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    EXPECT_EQ(Settings.GetNumOutputFormats(), 14);
    EXPECT_EQ(SensorEvents, 0);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
}

TEST_F(EquipmentFormats, DeletedIdsAreNeverHandedOutAgain)
{
    AddFormatsUpTo(20);
    SensorEvents = 0;
    EXPECT_TRUE(Settings.DeleteOutputFormat(20));
    EXPECT_EQ(Settings.GetOutputFormat(20), nullptr);
    // Format 20 was the highest and is gone, yet the next id is 21: it comes from a counter, not
    // from the highest id left.
    EXPECT_EQ(Settings.SetOutputFormat(0, {"After", 10.0f, 10.0f, 100, 100, 0}), 21u);

    // Removes every user format; 20 is already missing, so its result is ignored. Even with only
    // the 13 built-in formats left, the next id is 22.
    for (uint32_t id = 14; id <= 21; ++id)
        Settings.DeleteOutputFormat(id);
    EXPECT_EQ(Settings.GetNumOutputFormats(), 13);
    EXPECT_EQ(Settings.SetOutputFormat(0, {"Later", 10.0f, 10.0f, 100, 100, 0}), 22u);
}

TEST_F(EquipmentFormats, DeletingAMissingFormatStillMarksAndAnnounces)
{
    Settings.MarkSaved();
    // The result is false because nothing was removed, but the event and the dirty mark come
    // regardless.
    EXPECT_FALSE(Settings.DeleteOutputFormat(99));
    EXPECT_EQ(SensorEvents, 1);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
}

TEST_F(EquipmentFormats, DeletedFormatLeavesEveryCameraList)
{
    AddFormatsUpTo(22);
    Tessaly::CameraProfile first;
    first.Name = "First";
    // Format 20 appears twice, to show that deletion removes each occurrence and closes the gaps
    // in order: 3, 20, 21, 20, 22 becomes 3, 21, 22.
    for (const uint32_t id : {3u, 20u, 21u, 20u, 22u})
        first.OutputFormats.Add(id);
    Tessaly::CameraProfile second;
    second.Name = "Second";
    second.OutputFormats.Add(20);
    const Tessaly::AssetIdentifier firstId = Settings.SetCameraProfile({}, first);
    const Tessaly::AssetIdentifier secondId = Settings.SetCameraProfile({}, second);

    EXPECT_TRUE(Settings.DeleteOutputFormat(20));
    EXPECT_EQ(FormatsOf(firstId), (std::vector<uint32_t>{3, 21, 22}));
    // A camera whose only format is deleted stays in the store with an empty list.
    EXPECT_TRUE(FormatsOf(secondId).empty());
    EXPECT_EQ(FormatsOf({1, {}}).size(), 13u);
}

TEST_F(EquipmentFormats, FindsTheFirstFormatWithExactlyThatName)
{
    // Creates 14 and 15, both named "User", so the lookup has to choose and returns the lower id.
    AddFormatsUpTo(15);
    EXPECT_EQ(Settings.FindOutputFormatByName("User")->ID, 14u);
    EXPECT_EQ(Settings.FindOutputFormatByName("Super 35mm")->ID, 6u);
    // The match is case-sensitive, and the next line shows that a prefix is not enough.
    EXPECT_EQ(Settings.FindOutputFormatByName("super 35mm"), nullptr);
    EXPECT_EQ(Settings.FindOutputFormatByName("Super 35"), nullptr);
}

TEST_F(EquipmentFormats, LoadingWritesTheNewIdIntoTheRecord)
{
    // Clearing also restarts the numbering, so the first unnumbered record gets id 1.
    Settings.ClearOutputFormats();
    OutputFormat unnumbered{"Read", 0.0f, 10.0f, -1, 100, 0};
    // Takes a pointer because the assigned id is written back into the caller's record.
    Settings.AddOutputFormat(&unnumbered);
    EXPECT_EQ(unnumbered.ID, 1u);
    OutputFormat numbered{"Thirty", 10.0f, 10.0f, 100, 100, 30};
    Settings.AddOutputFormat(&numbered);
    OutputFormat duplicate{"Other", 10.0f, 10.0f, 100, 100, 30};
    // Id 30 is taken, so this record is dropped, and the null pointer after it is ignored. Two
    // formats remain.
    Settings.AddOutputFormat(&duplicate);
    Settings.AddOutputFormat(nullptr);

    EXPECT_EQ(Settings.GetNumOutputFormats(), 2);
    // Loading does not apply the 0.01 floor that SetOutputFormat enforces, so the width stays 0.
    EXPECT_EQ(Settings.GetOutputFormat(1)->Width, 0.0f);
    EXPECT_EQ(Settings.GetOutputFormat(30)->Name, "Thirty");
    EXPECT_EQ(Settings.GetFormatIDByIndex(1), 30u);
    // Index 2 is one past the last format and gives 0, which is no format's id.
    EXPECT_EQ(Settings.GetFormatIDByIndex(2), 0u);
    // The loaded id 30 lifted the counter, so the next new format is 31.
    EXPECT_EQ(Settings.SetOutputFormat(0, {"New", 10.0f, 10.0f, 100, 100, 0}), 31u);
}
