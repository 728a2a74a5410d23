/*
 * Exercises the recording settings and the additive recording settings. The first group checks
 * when a take's version is renumbered, which depends on the highest version the owner reports for
 * the recording name, and which speeds are accepted. The second checks who hears of an additive
 * change, depending on where it came from, and which channels the owner is asked to apply during
 * preview. In both groups, setting a record equal to the stored one has no effect, so each case
 * needs a value that really differs.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"

using GlobalSettingsRecording = TessalyTest::GlobalSettingsFixture;
using Tessaly::ChangeSource;
using Tessaly::AdditiveChannel;

namespace
{

// Fields other than name and version keep their defaults, so two calls with the same arguments
// give equal records.
Tessaly::RecordingSettings Named(const char* name, uint16_t version)
{
    Tessaly::RecordingSettings settings;
    settings.RecordingName = name;
    settings.Version = version;
    return settings;
}

}

TEST_F(GlobalSettingsRecording, RenumbersToOneAboveTheTakesOfTheSameName)
{
    // The two spellings of "Crane" show that names are matched by case: the result is 8, not 41.
    Owner.HighestVersions = {{"Crane", 7}, {"crane", 40}, {"Dolly", 65535}};
    struct Case
    {
        const char* name;
        uint16_t want;
    };
    // A name without takes starts at 1. For "Dolly", 65535 + 1 does not fit the 16-bit version and
    // wraps to 0. The caller's 3 is replaced in each case.
    const Case cases[] = {{"Crane", 8}, {"Handheld", 1}, {"Dolly", 0}};
    for (const Case& c : cases)
    {
        Settings.SetRecordingSettings(Named(c.name, 3), true);
        EXPECT_EQ(Settings.GetRecordingSettings().Version, c.want) << c.name;
    }
}

TEST_F(GlobalSettingsRecording, KeepsTheCallersVersionWithoutRenumbering)
{
    Owner.HighestVersions = {{"Crane", 7}};
    Settings.SetRecordingSettings(Named("Crane", 3), false);
    EXPECT_EQ(Settings.GetRecordingSettings().Version, 3);
}

TEST_F(GlobalSettingsRecording, AnUnchangedRecordIsNotRenumbered)
{
    Settings.SetRecordingSettings(Named("Crane", 3), false);
    Settings.MarkSaved();
    Owner.HighestVersions = {{"Crane", 7}};
    // Renumbering is requested and would give 8, but the record equals the stored one, so the call
    // ends before that and marks nothing dirty.
    Settings.SetRecordingSettings(Named("Crane", 3), true);
    EXPECT_EQ(Settings.GetRecordingSettings().Version, 3);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
}

TEST_F(GlobalSettingsRecording, AdditiveSourceDecidesWhoIsTold)
{
    struct Case
    {
        ChangeSource source;
        int wantDirty;
        int wantFires;
        int wantCompanionMarks;
    };
    // The origin of a change is not told about it again. A change from the settings file leaves
    // nothing to save, one from the host fires no event, and one from the companion app is not
    // marked for it. A source outside these three informs everyone.
    const Case cases[] = {
        {ChangeSource::SettingsFile, 0, 1, 1},
        {ChangeSource::Host, 1, 0, 1},
        {ChangeSource::CompanionApp, 1, 1, 0},
        {static_cast<ChangeSource>(7), 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        // Each case needs its own owner and store; in a shared store the second case would set an
        // equal record and do nothing.
        TessalyTest::GlobalSettingsOwner owner;
        Tessaly::GlobalSettings settings(owner);
        int fires = 0;
        TessalyTest::CountFires(settings.OnAdditiveRecordingSettingsModified, fires);
        const Tessaly::AdditiveRecordingSettings changed{2, 1, 1, 1, 0, 1.5f};
        settings.SetAdditiveRecordingSettings(changed, c.source);
        const int source = static_cast<int>(c.source);
        EXPECT_EQ(settings.GetAdditiveRecordingSettings(), changed) << source;
        EXPECT_EQ(settings.GetDirtySectionCount(), c.wantDirty) << source;
        EXPECT_EQ(fires, c.wantFires) << source;
        EXPECT_EQ(owner.CompanionMarks, c.wantCompanionMarks) << source;

        // The same record again changes nothing, so neither count moves.
        settings.SetAdditiveRecordingSettings(changed, c.source);
        EXPECT_EQ(fires, c.wantFires) << source;
        EXPECT_EQ(owner.CompanionMarks, c.wantCompanionMarks) << source;
    }
}

TEST_F(GlobalSettingsRecording, PreviewTogglesChangedChannelsInFixedOrder)
{
    Owner.AdditiveInPreview = true;
    Settings.SetAdditiveRecordingSettings({2, 2, 2, 2, 2, 0.0f}, ChangeSource::Host);
    // FocusDistance is applied last although it is the third field of the record, so the order of
    // the calls does not follow the order of the fields.
    const std::vector<AdditiveChannel> all = {AdditiveChannel::Location, AdditiveChannel::Rotation,
                                              AdditiveChannel::FStop, AdditiveChannel::FocalLength,
                                              AdditiveChannel::FocusDistance};
    EXPECT_EQ(Owner.AppliedChannels, all);

    Owner.AppliedChannels.clear();
    // Only the third field goes from 2 to 0, so a single channel is applied.
    Settings.SetAdditiveRecordingSettings({2, 2, 0, 2, 2, 0.0f}, ChangeSource::Host);
    EXPECT_EQ(Owner.AppliedChannels, std::vector<AdditiveChannel>{AdditiveChannel::FocusDistance});

    Owner.AppliedChannels.clear();
    // The last field is not a channel; changing it alone applies nothing.
    Settings.SetAdditiveRecordingSettings({2, 2, 0, 2, 2, 3.0f}, ChangeSource::Host);
    EXPECT_TRUE(Owner.AppliedChannels.empty());
}

TEST_F(GlobalSettingsRecording, NoToggleOutsidePreview)
{
    // AdditiveInPreview is false by default. The values are stored as usual, but no channel is
    // applied.
    Settings.SetAdditiveRecordingSettings({0, 0, 0, 0, 0, 0.0f}, ChangeSource::Host);
    EXPECT_TRUE(Owner.AppliedChannels.empty());
    EXPECT_EQ(Settings.GetAdditiveRecordingSettings().Location, 0);
}

TEST_F(GlobalSettingsRecording, KeepsTheStoredSpeedForOneThatIsNotFiniteAndAboveZero)
{
    Tessaly::RecordingSettings halfSpeed = Named("Crane", 3);
    halfSpeed.RecordingSpeed = 0.5f;
    Settings.SetRecordingSettings(halfSpeed, false);
    // NaN compares false with everything and infinity is above zero, so a plain check against zero
    // would not be enough to catch both.
    for (const float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        Tessaly::RecordingSettings bad = Named("Dolly", 4);
        bad.RecordingSpeed = speed;
        Settings.SetRecordingSettings(bad, false);
        EXPECT_EQ(Settings.GetRecordingSettings().RecordingSpeed, 0.5f) << speed;
        // Only the speed is held back at 0.5; the rest of the record is taken over.
        EXPECT_EQ(Settings.GetRecordingSettings().RecordingName, "Dolly");
    }
}
