/*
 * Pins what the settings records do by themselves, without a store: the values a
 * default-constructed record starts with, how two records compare, and what a copy shares with its
 * original. The expected defaults are written out as literals, so changing one in a record fails
 * here until the literal is changed too. The comparisons matter beyond the records, because the
 * global store leaves a section clean when an equal record is set again.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/ReviewExportSettings.h"
#include "Tessaly/TrackerSettings.h"

using Tessaly::TrackerSettings;

TEST(GlobalSettingsRecords, DefaultsAreTheFreshUserSettings)
{
    const TrackerSettings tracker;
    EXPECT_EQ(tracker.TrackingMode, Tessaly::TrackerType::None);
    EXPECT_EQ(tracker.Vive.ActiveViveTrackerIndex, 0);
    EXPECT_EQ(tracker.Vive.ActiveViveTrackerCount, 0);
    EXPECT_EQ(tracker.Optitrack.CoordinateSystem, 1);
    EXPECT_EQ(tracker.Optitrack.ServerIP, "127.0.0.1");
    EXPECT_EQ(tracker.Optitrack.ServerCommandPort, 1510);
    EXPECT_EQ(tracker.Optitrack.ServerDataPort, 1511);
    EXPECT_EQ(tracker.Vicon.MulticastAddress, "239.0.0.0:44801");
    EXPECT_EQ(tracker.Vicon.LocalIP, "127.0.0.1:801");
    EXPECT_EQ(tracker.Vicon.CoordinateSystem, 1);

    const Tessaly::CompanionAppSettings companion;
    EXPECT_EQ(companion.Port, 8888);
    EXPECT_EQ(companion.ServerName, "Vantor Server");
    EXPECT_EQ(companion.Mode, 0);
    EXPECT_EQ(companion.StreamMode, 0);

    EXPECT_EQ(Tessaly::TrackingSettings{}.TrackingToWorldUnits, 100.0f);
    EXPECT_EQ(Tessaly::ScalingSettings{}.Space, 1);
    EXPECT_EQ(Tessaly::VideoRecordingSettings{}.FrameRate, 60);
    EXPECT_EQ(Tessaly::VideoRecordingSettings{}.VideoResolution, 4);
    EXPECT_EQ(Tessaly::MiscellaneousSettings{}.FarClipPlane, 1000000.0f);
    EXPECT_EQ(Tessaly::AdditiveRecordingSettings{}.FStop, 1);

    const Tessaly::ReviewExportSettings exportSettings;
    EXPECT_EQ(exportSettings.MaxNumExportThreads, 16);
    EXPECT_EQ(exportSettings.MaxExportRamUseMB, 1024u);
    EXPECT_EQ(exportSettings.FBXSettings.bYUp, 1);
    EXPECT_EQ(exportSettings.FBXSettings.UnitConversion, 1.0f);
    EXPECT_EQ(exportSettings.ImageSettings.Width, 720);
    EXPECT_EQ(exportSettings.ImageSettings.JPGQuality, 50);
}

TEST(GlobalSettingsRecords, TrackerSettingsDifferInAnySingleField)
{
    // Every entry must set a value other than the field's default, or the changed record would
    // equal the default one and the check would fail: ServerDataPort goes from 1511 to 1512, for
    // example. A field added to the record needs an entry of its own here to be covered.
    const std::function<void(TrackerSettings&)> changes[] = {
        [](TrackerSettings& s) { s.TrackingMode = Tessaly::TrackerType::Vicon; },
        [](TrackerSettings& s) { s.Vive.ActiveViveTrackerIndex = 1; },
        [](TrackerSettings& s) { s.Vive.ActiveViveTrackerID = "LHR-1"; },
        [](TrackerSettings& s) { s.Vive.ActiveViveTrackerCount = 2; },
        [](TrackerSettings& s) { s.Optitrack.RigidBodyId = 3; },
        [](TrackerSettings& s) { s.Optitrack.MulticastIP = "239.255.42.99"; },
        [](TrackerSettings& s) { s.Optitrack.ServerDataPort = 1512; },
        [](TrackerSettings& s) { s.LiveLink.SubjectName = "Camera"; },
        [](TrackerSettings& s) { s.LiveLink.OverrideLensInformation = 1; },
        [](TrackerSettings& s) { s.Vicon.SubjectName = "Rig"; },
        [](TrackerSettings& s) { s.Vicon.SegmentSpace = 2; },
    };
    const TrackerSettings defaults;
    // Two untouched records must compare equal first; a comparison that returned true for
    // everything would otherwise pass the loop.
    EXPECT_FALSE(defaults != TrackerSettings{});
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        TrackerSettings changed;
        changes[i](changed);
        EXPECT_TRUE(changed != defaults) << "change " << i;
    }
}

TEST(GlobalSettingsRecords, TextsCompareByCase)
{
    TrackerSettings a;
    TrackerSettings b;
    a.Optitrack.ClientIP = "host.local";
    b.Optitrack.ClientIP = "HOST.local";
    EXPECT_TRUE(a != b);
}

TEST(GlobalSettingsRecords, AxisInputLocksAreItsFirstSixFields)
{
    Tessaly::AxisInputSettings input;
    input.JoystickSpeed = 2.0f;
    // Values go in by position: the ones stand first, third and sixth, which are LocationX,
    // LocationZ and RotationRoll. JoystickSpeed was set before the call and must still be 2.0
    // after it.
    input.SetLocks({1, 0, 1, 0, 0, 1});
    EXPECT_EQ(input.LocationX, 1);
    EXPECT_EQ(input.LocationZ, 1);
    EXPECT_EQ(input.RotationRoll, 1);
    EXPECT_EQ(input.JoystickSpeed, 2.0f);
    EXPECT_EQ(input.Locks(), (Tessaly::AxisLockSettings{1, 0, 1, 0, 0, 1}));
}

TEST(GlobalSettingsRecords, ACopyOfTheExportSettingsOwnsItsTexts)
{
    Tessaly::ReviewExportSettings original;
    original.FilePath = "/exports";
    original.FilePrefix = "A_";
    original.FBXSettings.MasterSequenceStartFrame = 250;
    Tessaly::ReviewExportSettings copy = original;
    EXPECT_EQ(copy.FBXSettings.MasterSequenceStartFrame, 250);
    // Appending and assigning are both tried on the copy, since a text buffer shared with the
    // original would show the change there: FilePath must still read /exports, not /exports/more.
    copy.FilePath += "/more";
    copy.FilePrefix = "B_";
    EXPECT_EQ(original.FilePath, "/exports");
    EXPECT_EQ(original.FilePrefix, "A_");
    EXPECT_NE(original.FilePath.c_str(), copy.FilePath.c_str());
}
