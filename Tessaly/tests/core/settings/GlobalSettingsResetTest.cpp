/*
 * Checks what a reset of the global store restores, what it leaves alone and whom it tells. The
 * tests move sections away from their defaults, reset, then compare the store with default records
 * and with what the fixture's owner recorded. The default tracking scale lies outside the store
 * and feeds the reset.
 */
#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"

namespace
{

// The scale is process-wide: each test puts back the one it found.
class GlobalSettingsReset : public TessalyTest::GlobalSettingsFixture
{
protected:
    void TearDown() override { Tessaly::GlobalSettings::SetDefaultTrackingToWorldUnits(FoundScale); }

    // Read while the fixture is constructed, before the test body can set another scale.
    const float FoundScale = Tessaly::GlobalSettings::GetDefaultTrackingToWorldUnits();
};

}

TEST_F(GlobalSettingsReset, RestoresBuiltInsAndDefaultsButNotMiscellaneous)
{
    Tessaly::GlobalSettings::SetDefaultTrackingToWorldUnits(2.5f);
    ASSERT_EQ(Settings.SetLensProfile({}, Tessaly::LensProfile("Mine", 40.0f, 40.0f, 2.0f, 16.0f, 0)).ID, 10u);
    const Tessaly::MiscellaneousSettings misc{1.0f, 5000.0f, 3.0f};
    Settings.SetMiscellaneousSettings(misc);
    Settings.SetScalingSettings({2, 4.0f, 4.0f, 4.0f});
    Settings.SetHUDSettings({1, 1, 1});
    Settings.SetAxisInputSettings({1, 1, 1, 0, 0, 0, 2.0f});
    Tessaly::RecordingSettings recording;
    recording.RecordingName = "Crane";
    recording.FrameRatePreset = 9;
    Settings.SetRecordingSettings(recording, false);

    Settings.ResetToDefaults();

    EXPECT_EQ(Settings.GetNumLensProfiles(), 9);
    EXPECT_EQ(Settings.GetLensProfile({10, {}}), nullptr);
    // Preset 6, named 30, is what the reset selects; a fresh store holds 0 here.
    EXPECT_EQ(Settings.GetRecordingSettings().FrameRatePreset, 6u);
    EXPECT_EQ(Settings.GetFrameRatePreset(6)->Name, "30");
    EXPECT_EQ(Settings.GetRecordingSettings().RecordingName, "Vantor Shot");
    // The tracking scale comes back as the process-wide default set above, 2.5, not as the 100 of
    // a default record.
    EXPECT_EQ(Settings.GetTrackingSettings().TrackingToWorldUnits, 2.5f);
    EXPECT_EQ(Settings.GetMiscellaneousSettings(), misc);
    EXPECT_EQ(Settings.GetScalingSettings(), Tessaly::ScalingSettings{});
    EXPECT_EQ(Settings.GetHUDSettings(), Tessaly::HUDSettings{});
    EXPECT_EQ(Settings.GetAxisInputSettings(), Tessaly::AxisInputSettings{});
    // Setting the locks above already recorded a rebase, so the last entry is the reset's own,
    // going to the default locks.
    EXPECT_EQ(Owner.Rebases.back().second, Tessaly::AxisInputSettings{});
}

TEST_F(GlobalSettingsReset, StoreAtItsDefaultsStaysClean)
{
    ASSERT_EQ(Settings.SetLensProfile({}, Tessaly::LensProfile("Mine", 40.0f, 40.0f, 2.0f, 16.0f, 0)).ID, 10u);
    Settings.MarkSaved();
    Settings.ResetToDefaults();
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
    EXPECT_EQ(Settings.GetNumLensProfiles(), 9);
}

TEST_F(GlobalSettingsReset, AdditiveSettingsAreResetAsTheHostWould)
{
    int fires = 0;
    TessalyTest::CountFires(Settings.OnAdditiveRecordingSettingsModified, fires);
    Settings.SetAdditiveRecordingSettings({2, 2, 2, 2, 2, 1.0f}, Tessaly::ChangeSource::CompanionApp);
    // Drops what the companion app's change fired, so that the count below belongs to the reset
    // alone.
    fires = 0;
    Settings.MarkSaved();

    Settings.ResetToDefaults();

    EXPECT_EQ(Settings.GetAdditiveRecordingSettings(), Tessaly::AdditiveRecordingSettings{});
    EXPECT_EQ(fires, 0);
    // The owner's marks are not cleared in between, so the setter and the reset together may leave
    // just one.
    EXPECT_EQ(Owner.CompanionMarks, 1);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
}
