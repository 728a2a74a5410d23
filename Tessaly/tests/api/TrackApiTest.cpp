#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/RotationChecks.h"
#include "support/NotANumber.h"

using namespace Tessaly;
using TessalyTest::NaN;
using TessalyTest::XYZW;
using namespace Tessaly::API;

namespace
{

// Main is one per process; each case starts without a tracker and with default settings.
class TrackingApi : public testing::Test
{
protected:
    void SetUp() override
    {
        Main::Get().ResetSettings();
        TessalyTest::DrainLog();
    }
    void TearDown() override
    {
        if (TRACK_GetConnectionState() != 0)
            TRACK_Shutdown();
        TessalyTest::DrainLog();
    }

    static void SetMode(TrackerType mode)
    {
        TrackerSettings settings;
        TRACK_GetTrackerSettings(&settings);
        settings.TrackingMode = mode;
        Main::Get().Global().SetTrackerSettings(settings);
    }

    static void StartCustom()
    {
        SetMode(TrackerType::Custom);
        ASSERT_TRUE(TRACK_Startup());
    }

    static bool Push(Vector position, Rotator rotation, double seconds)
    {
        return TRACK_UpdateCustomTracker(&position, &rotation, seconds);
    }

    static AnimationState Camera()
    {
        AnimationState state;
        CAM_GetCameraState(&state);
        return state;
    }
};

}

TEST_F(TrackingApi, StartsTheTrackerOfTheConfiguredModeOrSaysWhyNot)
{
    struct Case
    {
        TrackerType Mode;
        bool Started;
        const char* Line;
        LogLevel Level;
    };
    const Case cases[] = {
        {TrackerType::None, false, "Starting Tracker Mode : None", Level::Warning},
        {TrackerType::Custom, true, "Custom Tracker Created", Level::Info},
        {TrackerType::LiveLink, true, "Starting Tracker Mode : LiveLink", Level::Info},
        // No motion-capture server runs here at the default addresses.
        {TrackerType::Optitrack, false, "Failed to connect to Optitrack server. Error code: 2", Level::Warning},
        {TrackerType::Vicon, false, "Failed to Create Vicon tracker.", Level::Error},
    };
    for (const Case& c : cases)
    {
        SetMode(c.Mode);
        EXPECT_EQ(TRACK_Startup(), c.Started) << c.Line;
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), c.Line, c.Level)) << c.Line;
        EXPECT_EQ(TRACK_GetConnectionState(), c.Started ? 2 : 0) << c.Line;
        if (c.Started)
            TRACK_Shutdown();
        TessalyTest::DrainLog();
    }
}

TEST_F(TrackingApi, SecondStartupKeepsTheRunningTracker)
{
    StartCustom();
    TessalyTest::DrainLog();
    EXPECT_TRUE(TRACK_Startup());
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    TRACK_Shutdown();
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Shutting down tracker.", Level::Info));
    TRACK_Shutdown();
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Attempting to shut down tracker when there isn't an active tracker.",
                                     Level::Warning));
}

TEST_F(TrackingApi, PushedPosesMoveTheCameraWithinTheCall)
{
    float units = 50.0f;
    TrackingSettings tracking;
    TRACK_GetTrackingSettings(&tracking);
    tracking.TrackingToWorldUnits = units;
    TRACK_SetTrackingSettings(&tracking);
    StartCustom();

    ASSERT_TRUE(Push({1.0f, 2.0f, 3.0f}, {}, 0.1));
    const Vector start = Camera().Position;
    ASSERT_TRUE(Push({1.5f, 2.0f, 3.0f}, {}, 0.2));
    const Vector moved = Camera().Position - start;
    EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z), 0.5f * units, 1e-3f);

    Vector position;
    Rotator rotation;
    ASSERT_TRUE(TRACK_GetTrackingTransform(&position, &rotation));
    EXPECT_FLOAT_EQ(position.x, 1.5f);
}

TEST_F(TrackingApi, NonFinitePartsOfAPoseKeepTheirPreviousValues)
{
    StartCustom();
    ASSERT_TRUE(Push({1.0f, 2.0f, 3.0f}, {10.0f, 0.0f, 0.0f}, 1.0));
    const AnimationState before = Camera();

    ASSERT_TRUE(Push({4.0f, NaN, 6.0f}, {20.0f, 0.0f, 0.0f}, std::nan("")));
    Vector position;
    Rotator rotation;
    ASSERT_TRUE(TRACK_GetTrackingTransform(&position, &rotation));
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(rotation.Yaw, 20.0f);
    const Tracker* tracker = Main::Get().GetTracker();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->Pose.Time, 1.0);

    ASSERT_TRUE(Push({1.0f, 2.0f, 3.0f}, {NaN, 0.0f, 0.0f}, 2.0));
    ASSERT_TRUE(TRACK_GetTrackingTransform(&position, &rotation));
    EXPECT_FLOAT_EQ(rotation.Yaw, 20.0f);
    EXPECT_EQ(tracker->Pose.Time, 2.0);
    const AnimationState after = Camera();
    EXPECT_TRUE(std::isfinite(after.Rotation.x) && std::isfinite(after.Rotation.w));
    EXPECT_FLOAT_EQ(after.Position.x, before.Position.x);
}

TEST_F(TrackingApi, PoseForAnotherTrackerIsRefused)
{
    StartCustom();
    TessalyTest::DrainLog();
    const Vector position;
    const Rotator rotation;
    const Timecode timecode;
    EXPECT_FALSE(TRACK_UpdateLiveLinkTracker(&position, &rotation, 0.0, &timecode));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Failed to update live link Tracker - wrong tracking mode.", Level::Verbose));

    // The mode is right, only its tracker is not the one running: nothing to say.
    SetMode(TrackerType::LiveLink);
    EXPECT_FALSE(TRACK_UpdateLiveLinkTracker(&position, &rotation, 0.0, &timecode));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(TrackingApi, RunningTrackerBlocksTrackerSettingsInitialisationAndReset)
{
    StartCustom();
    TessalyTest::DrainLog();
    TrackerSettings settings;
    TRACK_GetTrackerSettings(&settings);
    settings.TrackingMode = TrackerType::LiveLink;
    EXPECT_FALSE(TRACK_SetTrackerSettings(&settings));
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Cannot change networking setting while Tracking system is running...",
                                     Level::Warning));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text.rfind("[TRACK_SetTrackerSettings] ", 0), 0u) << lines[0].Text;
    TRACK_GetTrackerSettings(&settings);
    EXPECT_EQ(settings.TrackingMode, TrackerType::Custom);

    const TessalyTest::TempFolder folder;
    EXPECT_FALSE(MAIN_Initialize(String("Test"), String(folder.Path().c_str()), String(), 100.0f));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Cannot initialize while network connected.",
                                     Level::Error));
    EXPECT_FALSE(Main::Get().ResetSettings());
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Cannot reset settings while network connected.",
                                     Level::Error));
}

TEST_F(TrackingApi, TrackingTransformWithoutTrackerSaysThereIsNone)
{
    Vector position;
    Rotator rotation;
    EXPECT_FALSE(TRACK_GetTrackingTransform(&position, &rotation));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Getting tracker without one active.", Level::Verbose));
    uint16_t index = 7;
    EXPECT_FALSE(TRACK_GetActiveViveTrackerIndex(&index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Trying to get active Vive tracker index while in the wrong mode.",
                                     Level::Warning));
}

TEST_F(TrackingApi, ZeroRotationIsNormalisedAndRefusedWhilePlatforming)
{
    struct Case
    {
        Quaternion Given;
        Quaternion Stored;
    };
    const Case cases[] = {
        {XYZW(0.0f, 0.0f, 0.0f, 0.0f), XYZW(0.0f, 0.0f, 0.0f, 1.0f)},
        {XYZW(0.0f, 0.0f, 0.0f, 2.0f), XYZW(0.0f, 0.0f, 0.0f, 1.0f)},
        {XYZW(0.0f, 3.0f, 0.0f, 4.0f), XYZW(0.0f, 0.6f, 0.0f, 0.8f)},
    };
    const Vector position{1.0f, 2.0f, 3.0f};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(TRACK_SetZeroTransform(&position, &c.Given));
        Vector storedPosition;
        Quaternion stored;
        TRACK_GetZeroTransform(&storedPosition, &stored);
        EXPECT_FLOAT_EQ(stored.y, c.Stored.y);
        EXPECT_FLOAT_EQ(stored.w, c.Stored.w);
        EXPECT_FLOAT_EQ(storedPosition.z, 3.0f);
    }

    PlatformSettings platform;
    platform.PlatformMode = 1;
    TRACK_SetPlatformTarget(&platform);
    const Vector elsewhere{9.0f, 9.0f, 9.0f};
    const Quaternion identity;
    EXPECT_FALSE(TRACK_SetZeroTransform(&elsewhere, &identity));
    Vector stored;
    TRACK_GetZeroTransform(&stored, nullptr);
    EXPECT_FLOAT_EQ(stored.x, 1.0f);
}

TEST_F(TrackingApi, SingleTrackingValuesKeepTheOthersAndCountOnlyChanges)
{
    ProjectSettings& project = Main::Get().Project();
    project.MarkSaved();
    GlobalSettings& global = Main::Get().Global();
    global.MarkSaved();
    TrackingSettings tracking;
    TRACK_GetTrackingSettings(&tracking);
    TRACK_SetTrackingSettings(&tracking);
    EXPECT_EQ(global.GetDirtySectionCount(), 0);

    const float tilt = 12.5f;
    TRACK_SetComfortTilt(&tilt);
    TrackingSettings after;
    TRACK_GetTrackingSettings(&after);
    EXPECT_FLOAT_EQ(after.ComfortTilt, 12.5f);
    EXPECT_FLOAT_EQ(after.UpOrientation, tracking.UpOrientation);
    EXPECT_FLOAT_EQ(after.TrackingToWorldUnits, tracking.TrackingToWorldUnits);
    EXPECT_EQ(global.GetDirtySectionCount(), 1);
    const float angle = 90.0f;
    TRACK_SetUpOrientation(&angle);
    EXPECT_EQ(global.GetDirtySectionCount(), 1);
    float read = 0.0f;
    TRACK_GetUpOrientation(&read);
    EXPECT_FLOAT_EQ(read, 90.0f);
}

TEST_F(TrackingApi, ResetRotationZeroesBothOffsetsAndKeepsTheTrackingOffsetOnRequest)
{
    StartCustom();
    ASSERT_TRUE(Push({0.0f, 0.0f, 0.0f}, {}, 0.1));
    ASSERT_TRUE(Push({2.0f, 0.0f, 0.0f}, {}, 0.2));
    const Rotator offset{30.0f, 10.0f, 5.0f};
    TRACK_SetLocalRotationOffset(&offset);
    TRACK_SetGlobalRotationOffset(&offset);
    const Vector tracked = Main::Get().CameraState.TrackingOffset;
    ASSERT_NE(tracked.x, 0.0f);

    TRACK_ResetRotation(8);
    Rotator local;
    Rotator global;
    TRACK_GetLocalRotationOffset(&local);
    TRACK_GetGlobalRotationOffset(&global);
    EXPECT_EQ(local.Yaw, 0.0f);
    EXPECT_EQ(global.Pitch, 0.0f);
    EXPECT_FLOAT_EQ(Main::Get().CameraState.TrackingOffset.x, tracked.x);

    TRACK_ResetRotation(0);
    EXPECT_EQ(Main::Get().CameraState.TrackingOffset.x, 0.0f);
}
