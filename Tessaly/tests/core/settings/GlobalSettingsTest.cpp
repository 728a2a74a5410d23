/*
 * Drives the setters of the global store and checks which sections become dirty, which values are
 * corrected on the way in, and when the owner is asked to rebase axis locks. A setter brings the
 * record into range, compares it with the stored one, and marks the section on a difference.
 * MarkSaved brings the count back to zero, so tests call it to separate one change from the next.
 * The expected numbers rely on a fresh store, which the fixture gives to each test.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"

// In a namespace of its own, the fixture's name is found before the core's class of that name,
// which another source of a batch may have brought in.
namespace GlobalSettingsTests
{

using GlobalSettings = TessalyTest::GlobalSettingsFixture;
using Tessaly::ChangeSource;

TEST_F(GlobalSettings, FreshStoreIsCleanWithScale100AndNoFrameRate)
{
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
    EXPECT_FALSE(Settings.IsDirty());
    EXPECT_EQ(Settings.GetTrackingSettings().TrackingToWorldUnits, 100.0f);
    EXPECT_EQ(Settings.GetRecordingSettings().FrameRatePreset, 0u);
}

// Each entry changes one section; storing it again must not count a second time.
TEST_F(GlobalSettings, EachSetterCountsOnlyARealChange)
{
    struct Case
    {
        const char* section;
        // Runs twice on one store: the first call must differ from the defaults to count, and the
        // second must pass the same values to count nothing.
        std::function<void(Tessaly::GlobalSettings&)> change;
    };
    const Case cases[] = {
        {"miscellaneous", [](auto& s) { s.SetMiscellaneousSettings({0.1f, 500.0f, 1.0f}); }},
        {"video", [](auto& s) { s.SetVideoRecordingSettings({0, 60, 2, 4}); }},
        {"scaling", [](auto& s) { s.SetScalingSettings({2, 1.0f, 1.0f, 1.0f}); }},
        {"tracking", [](auto& s) { s.SetTrackingSettings({0.0f, 90.0f, 100.0f}); }},
        {"axis input", [](auto& s) { s.SetAxisInputSettings({0, 0, 0, 0, 1, 0, 1.0f}); }},
        {"recording", [](auto& s) {
             Tessaly::RecordingSettings recording;
             recording.RecordingName = "Crane";
             s.SetRecordingSettings(recording, false);
         }},
        {"tracker", [](auto& s) {
             Tessaly::TrackerSettings tracker;
             tracker.LiveLink.SubjectName = "Camera";
             s.SetTrackerSettings(tracker);
         }},
        {"companion", [](auto& s) { s.SetCompanionAppSettings({8888, "Stage", 0, 1}); }},
        {"export", [](auto& s) {
             Tessaly::ReviewExportSettings settings;
             settings.FilePath = "/Exports";
             s.SetExportSettings(settings);
         }},
        {"export image", [](auto& s) {
             Tessaly::ReviewExportSettings settings;
             // The image settings are part of the export record, so a change in the nested record
             // alone must mark the section.
             settings.ImageSettings.JPGQuality = 90;
             s.SetExportSettings(settings);
         }},
        {"HUD", [](auto& s) { s.SetHUDSettings({0, 0, 1}); }},
        {"additive", [](auto& s) { s.SetAdditiveRecordingSettings({1, 1, 1, 1, 1, 2.0f}, ChangeSource::Host); }},
    };
    for (const Case& c : cases)
    {
        // The owner is declared before the store, which keeps using it, and so is destroyed after
        // it. A new pair per case keeps one section's count from leaking into the next.
        TessalyTest::GlobalSettingsOwner owner;
        Tessaly::GlobalSettings settings(owner);
        c.change(settings);
        EXPECT_EQ(settings.GetDirtySectionCount(), 1) << c.section;
        // Without clearing the count here, a second change that did nothing would still read as 1.
        settings.MarkSaved();
        c.change(settings);
        EXPECT_EQ(settings.GetDirtySectionCount(), 0) << c.section;
    }
}

TEST_F(GlobalSettings, CountsEachChangedSectionOnceUntilSaved)
{
    Settings.SetScalingSettings({1, 2.0f, 1.0f, 1.0f});
    // The second change is a real one, from 2 to 3, but its section is already dirty; with the HUD
    // that makes two sections, not three.
    Settings.SetScalingSettings({1, 3.0f, 1.0f, 1.0f});
    Settings.SetHUDSettings({1, 0, 0});
    EXPECT_EQ(Settings.GetDirtySectionCount(), 2);

    Settings.MarkSaved();
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);

    // No record is passed here, so there is nothing to compare: one call is enough to mark the
    // bindings, and repeating it adds nothing.
    Settings.MarkBindingsChanged();
    Settings.MarkBindingsChanged();
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
    EXPECT_TRUE(Settings.IsDirty());
}

TEST_F(GlobalSettings, HUDAndCameraProfilesShareOneSection)
{
    Settings.SetHUDSettings({0, 1, 0});
    Tessaly::CameraProfile camera;
    camera.Name = "Studio Camera";
    // An empty identity asks for a new profile, which gets ID 2. The HUD change has already marked
    // the shared section, so the count stays 1.
    ASSERT_EQ(Settings.SetCameraProfile({}, camera).ID, 2u);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
}

TEST_F(GlobalSettings, RaisesNegativeScalesToZero)
{
    Settings.SetScalingSettings({1, -2.0f, 3.0f, -0.5f});
    const Tessaly::ScalingSettings& stored = Settings.GetScalingSettings();
    EXPECT_EQ(stored.Space, 1);
    EXPECT_EQ(stored.X, 0.0f);
    EXPECT_EQ(stored.Y, 3.0f);
    EXPECT_EQ(stored.Z, 0.0f);

    Settings.MarkSaved();
    // The same raw record must be limited before it is compared: it turns into {1, 0, 3, 0}, equal
    // to what is stored. Comparing the raw values would mark the section again.
    Settings.SetScalingSettings({1, -2.0f, 3.0f, -0.5f});
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
}

TEST_F(GlobalSettings, RaisesZeroPortsToOne)
{
    Tessaly::TrackerSettings tracker;
    tracker.Optitrack.ServerCommandPort = 0;
    tracker.Optitrack.ServerDataPort = 0;
    Settings.SetTrackerSettings(tracker);
    EXPECT_EQ(Settings.GetTrackerSettings().Optitrack.ServerCommandPort, 1);
    EXPECT_EQ(Settings.GetTrackerSettings().Optitrack.ServerDataPort, 1);

    Settings.SetCompanionAppSettings({0, "Vantor Server", 0, 0});
    EXPECT_EQ(Settings.GetCompanionAppSettings().Port, 1);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 2);
}

// A non-finite value would be written as null and come back as a default with a complaint.
TEST_F(GlobalSettings, KeepsStoredValuesInPlaceOfNonFiniteOnes)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Replacement works field by field: X and Z keep their stored 1.0 while the finite Y of 2.0 is
    // taken from the same record.
    Settings.SetScalingSettings({1, NaN, 2.0f, Infinity});
    EXPECT_EQ(Settings.GetScalingSettings().X, 1.0f);
    EXPECT_EQ(Settings.GetScalingSettings().Y, 2.0f);
    EXPECT_EQ(Settings.GetScalingSettings().Z, 1.0f);
    Settings.SetTrackingSettings({NaN, 15.0f, -Infinity});
    EXPECT_EQ(Settings.GetTrackingSettings().ComfortTilt, 0.0f);
    EXPECT_EQ(Settings.GetTrackingSettings().UpOrientation, 15.0f);
    EXPECT_EQ(Settings.GetTrackingSettings().TrackingToWorldUnits, 100.0f);
    Settings.SetMiscellaneousSettings({NaN, 20.0f, Infinity});
    EXPECT_EQ(Settings.GetMiscellaneousSettings().FarClipPlane, 20.0f);
    EXPECT_TRUE(std::isfinite(Settings.GetMiscellaneousSettings().NearClipPlane));
    EXPECT_TRUE(std::isfinite(Settings.GetMiscellaneousSettings().CameraShapeScale));
}

// Later stages divide by these or hand them to an encoder.
TEST_F(GlobalSettings, RaisesZeroRatesWidthsAndWorkersAndLimitsQuality)
{
    Settings.SetVideoRecordingSettings({0, 0, 0, 4});
    EXPECT_EQ(Settings.GetVideoRecordingSettings().FrameRate, 1);
    Settings.SetVideoRecordingSettings({0, -30, 0, 4});
    EXPECT_EQ(Settings.GetVideoRecordingSettings().FrameRate, 1);

    Tessaly::ReviewExportSettings exportSettings;
    exportSettings.MaxNumExportThreads = 0;
    exportSettings.ImageSettings.Width = 0;
    exportSettings.ImageSettings.JPGQuality = 0;
    Settings.SetExportSettings(exportSettings);
    EXPECT_EQ(Settings.GetExportSettings().MaxNumExportThreads, 1);
    EXPECT_EQ(Settings.GetExportSettings().ImageSettings.Width, 1);
    EXPECT_EQ(Settings.GetExportSettings().ImageSettings.JPGQuality, 1);
    // Quality is held between 1 and 100, so 0 became 1 above and 250 becomes 100.
    exportSettings.ImageSettings.JPGQuality = 250;
    Settings.SetExportSettings(exportSettings);
    EXPECT_EQ(Settings.GetExportSettings().ImageSettings.JPGQuality, 100);
}

TEST_F(GlobalSettings, RebasesAxisLocksBeforeStoringThem)
{
    Tessaly::AxisInputSettings seenDuringRebase;
    // Called from inside the owner's rebase, so it shows what the store returns at that moment:
    // the old locks.
    Owner.DuringRebase = [&] { seenDuringRebase = Settings.GetAxisInputSettings(); };
    const Tessaly::AxisInputSettings locked{1, 0, 0, 0, 0, 1, 1.0f};
    Settings.SetAxisInputSettings(locked);

    // Checked first, because a rebase that did not happen would leave seenDuringRebase at its
    // default, the very value expected below, and because Rebases[0] needs an entry.
    ASSERT_EQ(Owner.Rebases.size(), 1u);
    EXPECT_EQ(Owner.Rebases[0].first, Tessaly::AxisInputSettings{});
    EXPECT_EQ(Owner.Rebases[0].second, locked);
    EXPECT_EQ(seenDuringRebase, Tessaly::AxisInputSettings{});
    EXPECT_EQ(Settings.GetAxisInputSettings(), locked);

    // Equal locks must not reach the owner again, so the list still has one entry.
    Settings.SetAxisInputSettings(locked);
    EXPECT_EQ(Owner.Rebases.size(), 1u);
}

}
