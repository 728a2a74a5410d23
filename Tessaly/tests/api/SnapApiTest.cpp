/*
 * Runs the snapshot calls of the API against the core behind Main::Get(), with a project in a
 * temporary folder. A test takes a snapshot, changes something around it and then reads the result
 * back through the API, from the core's settings or from the files on disk. Update stands for a
 * tick of the runtime, where pending writes and deletions reach the disk and the changed ids
 * arrive in ChangedSnapshots. The go-to tests that need a moving camera build on a second fixture,
 * which starts a Custom tracker and feeds it timed samples. As the core is shared by the tests of
 * one process, set-up has to reset it before binding the project, and hooks have to come off again
 * at the end.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/SnapApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "persistence/SnapshotFile.h"
#include "support/LogCapture.h"
#include "support/RotationChecks.h"
#include "support/TempFolder.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

// Filled by the hook that SetUp installs. At namespace scope the lambda reaches it without a
// capture, and it outlives the single fixture objects, which is why SetUp has to empty it.
std::vector<uint32_t> ChangedSnapshots;

// A core bound to a project in a temporary folder, taking snapshots named after take Shot v1.
class SnapshotApi : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the project is bound, so settings left by an earlier test do not
        // leak in. A fatal failure here makes gtest skip the test body.
        ASSERT_TRUE(Main::Get().ResetSettings());
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String(Project().c_str()), String(), 100.0f));
        // Name and version together give the snapshot names that the tests compare: "Shot" and 1
        // become "Shot_v1".
        RecordingSettings recording = Main::Get().Global().GetRecordingSettings();
        recording.RecordingName = "Shot";
        recording.Version = 1;
        Main::Get().Global().SetRecordingSettings(recording, false);
        ChangedSnapshots.clear();
        // Hooked after the list is cleared. The log is drained last, so tests that read it do not
        // find lines from this set-up.
        DELEGATE_HookOnSnapshotDataChanged([](uint32_t id) { ChangedSnapshots.push_back(id); });
        TessalyTest::DrainLog();
    }
    // gtest calls this even after a failed assertion in the body, so the hook does not stay on for
    // the next test.
    void TearDown() override { DELEGATE_HookOnSnapshotDataChanged(nullptr); }

    std::filesystem::path Project() const { return folder / "Project"; }
    // Id 7 gives Project/Snapshots/7.snap. Tests use the path both to look for written files and
    // to plant their own in the place of one.
    std::filesystem::path SnapshotFile(uint32_t id) const { return Project() / "Snapshots" / (std::to_string(id) + ".snap"); }
    static void Update() { MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false); }

    TessalyTest::TempFolder folder;
};

// A turn about the y axis as a quaternion with the scalar part last. The sine and cosine take half
// the angle, hence 360 and not 180: 90 degrees gives a half of about 0.785 and {0, 0.707, 0,
// 0.707}.
Quaternion Heading(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return {0.0f, std::sin(half), 0.0f, std::cos(half)};
}

std::string Name(uint32_t id)
{
    SnapshotData data;
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void. For
    // an unknown id the failure is recorded and the name of a default SnapshotData is returned.
    EXPECT_TRUE(SNAP_GetSnapshotData(id, &data));
    return data.Name.c_str();
}

}

TEST_F(SnapshotApi, TakesSnapshotsUnderConsecutiveIdsWithUniqueNames)
{
    SceneObject level;
    level.Name = "Level";
    const uint32_t first = SNAP_TakeSnapshot(&level);
    const uint32_t second = SNAP_TakeSnapshot(&level);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(SNAP_GetNumSnapshots(), 2u);
    EXPECT_EQ(SNAP_GetSnapShotIDFromIndex(0), first);
    // Two snapshots fill indices 0 and 1, so 2 is the first index past the end. It gives 0, which
    // stands for no snapshot.
    EXPECT_EQ(SNAP_GetSnapShotIDFromIndex(2), 0u);
    EXPECT_EQ(Name(first), "Shot_v1");
    // Both snapshots come from the same take, so the second name gets a counter to stay unique.
    EXPECT_EQ(Name(second), "Shot_v1_1");

    Update();
    EXPECT_TRUE(std::filesystem::exists(SnapshotFile(first)));
    EXPECT_TRUE(std::filesystem::exists(SnapshotFile(second)));
    // Two takes before a single tick are reported once each, in the order they were taken.
    EXPECT_EQ(ChangedSnapshots, (std::vector<uint32_t>{first, second}));
}

namespace
{

// The ids read index by index, as the runtime's upkeep reads them every tick.
std::vector<uint32_t> IdsByIndex()
{
    std::vector<uint32_t> ids;
    // The count is unsigned and the index signed, as the getter also accepts negative indices; the
    // cast keeps the comparison between equal types.
    for (int32_t index = 0; index < static_cast<int32_t>(SNAP_GetNumSnapshots()); ++index)
        ids.push_back(SNAP_GetSnapShotIDFromIndex(index));
    return ids;
}

}

TEST_F(SnapshotApi, IdsByIndexFollowEveryChangeOfTheSnapshots)
{
    const uint32_t first = SNAP_TakeSnapshot(nullptr);
    const uint32_t second = SNAP_TakeSnapshot(nullptr);
    EXPECT_EQ(IdsByIndex(), (std::vector<uint32_t>{first, second}));
    // The ids were read by index just before, so a list cached by that read and not renewed by
    // this take would show in the next check.
    const uint32_t third = SNAP_TakeSnapshot(nullptr);
    EXPECT_EQ(IdsByIndex(), (std::vector<uint32_t>{first, second, third}));
    ASSERT_TRUE(SNAP_DeleteSnapshot(second));
    EXPECT_EQ(IdsByIndex(), (std::vector<uint32_t>{first, third}));
    // With two snapshots left the valid indices are 0 and 1; -1 and 2 lie just outside on either
    // side.
    EXPECT_EQ(SNAP_GetSnapShotIDFromIndex(-1), 0u);
    EXPECT_EQ(SNAP_GetSnapShotIDFromIndex(2), 0u);
    // Brings the disk up to date with first and third, so that the snapshot taken next is the one
    // the files lack at the reload.
    Update();
    // A reload and a reset read the files again and put back what they do not hold yet.
    const uint32_t fourth = SNAP_TakeSnapshot(nullptr);
    SNAP_ReloadSnapshots();
    EXPECT_EQ(IdsByIndex(), (std::vector<uint32_t>{first, third, fourth}));
    // The file of first is still on disk when the reset reads the folder. The pending deletion has
    // to win over it, or first would come back.
    ASSERT_TRUE(SNAP_DeleteSnapshot(first));
    ASSERT_TRUE(Main::Get().ResetSettings());
    EXPECT_EQ(IdsByIndex(), (std::vector<uint32_t>{third, fourth}));
}

TEST_F(SnapshotApi, DeletedSnapshotLosesItsFileAtTheNextUpdate)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    Update();
    ASSERT_TRUE(std::filesystem::exists(SnapshotFile(id)));
    // Drops the report of the take, so what is left at the end comes from the deletion.
    ChangedSnapshots.clear();

    EXPECT_TRUE(SNAP_DeleteSnapshot(id));
    // An unknown id is refused and must not add a report of its own to the list checked below.
    EXPECT_FALSE(SNAP_DeleteSnapshot(id + 100));
    Update();
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(id)));
    EXPECT_EQ(ChangedSnapshots, (std::vector<uint32_t>{id}));
}

TEST_F(SnapshotApi, GoingToSnapshotTurnsTheUpOrientationByTheHeadingChange)
{
    struct Case
    {
        float snapshotHeading;
        float snapshotUp;
        float trackerHeading;
        float expected;
    };
    // The expected value is the snapshot's up orientation plus its heading minus the tracker's: 10
    // + 30 - 100 = -60. The second case crosses the half turn: 0 + 170 + 170 = 340, which is
    // wrapped to -20.
    for (const Case c : {Case{30.0f, 10.0f, 100.0f, -60.0f}, Case{170.0f, 0.0f, -170.0f, -20.0f}})
    {
        const uint32_t id = SNAP_TakeSnapshot(nullptr);
        SnapshotData data;
        ASSERT_TRUE(SNAP_GetSnapshotData(id, &data));
        data.TrackingRotation = Heading(c.snapshotHeading);
        data.GlobalUpOrientation = c.snapshotUp;
        ASSERT_TRUE(SNAP_SetSnapshotData(id, &data));
        // No tracker runs in this fixture, so the tracked rotation is put straight into the camera
        // state.
        Main::Get().CameraState.TrackedRotation = Heading(c.trackerHeading);

        ASSERT_TRUE(SNAP_GotoSnapshot(id));
        EXPECT_NEAR(Main::Get().Global().GetTrackingSettings().UpOrientation, c.expected, 1e-3f);
    }
    EXPECT_FALSE(SNAP_GotoSnapshot(999));
}

TEST_F(SnapshotApi, GoingToSnapshotPutsTheCameraWhereItWas)
{
    Main::Get().CameraState.AddPositionOffset({10.0f, 20.0f, 30.0f});
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    // The two offsets add up to (-40, 25, 31), well away from the (10, 20, 30) that the snapshot
    // has to bring back.
    Main::Get().CameraState.AddPositionOffset({-50.0f, 5.0f, 1.0f});
    ASSERT_TRUE(SNAP_GotoSnapshot(id));
    const Vector position = Main::Get().CameraState.GetCameraTransform().Position;
    EXPECT_NEAR(position.x, 10.0f, 1e-3f);
    EXPECT_NEAR(position.y, 20.0f, 1e-3f);
    EXPECT_NEAR(position.z, 30.0f, 1e-3f);
}

namespace
{

// Snapshots of a camera that the core's Custom tracker moves and turns.
class TrackedSnapshotApi : public SnapshotApi
{
protected:
    void SetUp() override
    {
        // The base comes first because it resets the core's settings; a tracking mode chosen
        // before it would be lost.
        SnapshotApi::SetUp();
        TrackerSettings settings;
        // The current settings are read and written back with just the mode changed, and this has
        // to happen before the tracker starts.
        TRACK_GetTrackerSettings(&settings);
        settings.TrackingMode = TrackerType::Custom;
        Main::Get().Global().SetTrackerSettings(settings);
        ASSERT_TRUE(TRACK_Startup());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the tracker stops before the base takes its hook
        // off.
        TRACK_Shutdown();
        SnapshotApi::TearDown();
    }

    // Feeds one sample, stamped 1/60 s after the one before, so the times keep rising. The
    // assertion inside leaves Push alone; the calling test carries on after recording the failure.
    void Push(Vector position, Rotator rotation)
    {
        seconds += 1.0 / 60.0;
        ASSERT_TRUE(TRACK_UpdateCustomTracker(&position, &rotation, seconds));
    }

    // Returns a copy, so a state stored as taken stays fixed while the camera moves on.
    static AnimationState Camera()
    {
        AnimationState state;
        CAM_GetCameraState(&state);
        return state;
    }

    // After a go-to, the camera is where it was taken: the first frame has no new sample, and the
    // next sample of the unmoved tracker turns nothing.
    void ExpectArrivedAt(const AnimationState& taken, const Rotator& tracker)
    {
        // The first round checks an update with no sample since the go-to. The push at its end
        // supplies the sample that the second round checks.
        for (const char* frame : {"the first frame", "the next sample"})
        {
            SCOPED_TRACE(frame);
            Update();
            const AnimationState now = Camera();
            EXPECT_LT(TessalyTest::DegreesBetween(now.Rotation, taken.Rotation), 0.01);
            EXPECT_NEAR(now.Position.x, taken.Position.x, 1e-2f);
            EXPECT_NEAR(now.Position.y, taken.Position.y, 1e-2f);
            EXPECT_NEAR(now.Position.z, taken.Position.z, 1e-2f);
            // Callers must have pushed this same position, with the same rotation, right before
            // the go-to. Otherwise the tracker would count as moved and the second round would see
            // the camera leave.
            Push({-1.0f, 0.4f, 0.8f}, tracker);
        }
    }

    // Arriving may change other parts of the tracking settings, such as the up orientation, but
    // the local rotation offset has to stay as the user set it.
    static void ExpectLocalOffset(const Rotator& expected)
    {
        Rotator local;
        TRACK_GetLocalRotationOffset(&local);
        EXPECT_NEAR(local.Yaw, expected.Yaw, 1e-4f);
        EXPECT_NEAR(local.Pitch, expected.Pitch, 1e-4f);
        EXPECT_NEAR(local.Roll, expected.Roll, 1e-4f);
    }

    // Runs on over the cases of a test, because they share one running tracker and its time must
    // not step back.
    double seconds = 0.0;
};

}

TEST_F(TrackedSnapshotApi, GoingToSnapshotArrivesAtItsPoseWhateverTheOffsetsAndTheTrackersTurn)
{
    struct Case
    {
        const char* name;
        // Rotators are written yaw, pitch, roll, so {0, 20, 0} is a pure pitch of 20 degrees.
        Rotator global;
        Rotator local;
        Rotator trackerAtSnapshot;
        Rotator trackerAtGoTo;
        float up;
        float tilt;
        Quaternion zero;
        int32_t lockedUp;
    };
    // Used twice in a zero rotation below, it keeps that quaternion at unit length: 0.5 + 0.5 = 1.
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"global pitch, the tracker turned in heading", {0.0f, 20.0f, 0.0f}, {10.0f, 30.0f, 5.0f}, {}, {45.0f, 0.0f, 0.0f},
         0.0f, 0.0f, Quaternion(), 0},
        {"yaw-only offsets", {30.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, 10.0f,
         0.0f, Quaternion(), 0},
        {"global roll, the tracker tilted and rolled", {40.0f, 0.0f, 15.0f}, {0.0f, -20.0f, 0.0f}, {20.0f, 10.0f, 0.0f},
         {120.0f, -15.0f, 25.0f}, 0.0f, 0.0f, Quaternion(), 0},
        {"pitch and roll on both, turned zero, up and tilt", {-60.0f, 35.0f, -25.0f}, {15.0f, 10.0f, 40.0f},
         {-170.0f, 5.0f, -10.0f}, {170.0f, 30.0f, 20.0f}, 25.0f, 10.0f, Quaternion(s, 0.0f, s, 0.0f), 0},
        {"the up axis locked", {10.0f, -30.0f, 20.0f}, {}, {}, {-90.0f, 0.0f, 45.0f}, 0.0f, 0.0f, Quaternion(), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The tracker keeps running from case to case, so the offsets that the previous go-to and
        // joystick input left have to be cleared before the new ones are set.
        TRACK_ClearTrackingOffset(0);
        TRACK_ClearAxisInputOffset();
        const Vector home{50.0f, 0.0f, -20.0f};
        ASSERT_TRUE(TRACK_SetZeroTransform(&home, &c.zero));
        TRACK_SetUpOrientation(&c.up);
        TRACK_SetComfortTilt(&c.tilt);
        TRACK_SetGlobalRotationOffset(&c.global);
        TRACK_SetLocalRotationOffset(&c.local);
        Push({0.0f, 0.0f, 0.0f}, c.trackerAtSnapshot);
        Push({0.3f, 0.2f, -0.5f}, c.trackerAtSnapshot);
        const Vector joystick{20.0f, 10.0f, 0.0f};
        TRACK_AddAxisInputOffset(2, &joystick, false, false);
        AxisInputSettings locks;
        // Zero leaves the axis free. The settings stay in force until the next case gets here, so
        // the locked case stands last and the others take their first samples unlocked.
        locks.LocationY = c.lockedUp;
        TRACK_SetAxisInputSettings(&locks);
        // One more sample after the joystick offset and the lock, so the camera state read next
        // already includes both.
        Push({0.1f, 0.6f, -0.4f}, c.trackerAtSnapshot);
        // Read right before the snapshot with no sample or update between, so this is the pose the
        // go-to has to reproduce.
        const AnimationState taken = Camera();
        const uint32_t id = SNAP_TakeSnapshot(nullptr);

        Push({-1.0f, 0.4f, 0.8f}, c.trackerAtGoTo);
        // A precondition of the test: had the tracker's turn not moved the camera by more than a
        // degree, arriving at the old pose would prove nothing.
        ASSERT_GT(TessalyTest::DegreesBetween(Camera().Rotation, taken.Rotation), 1.0);
        ASSERT_TRUE(SNAP_GotoSnapshot(id));
        ExpectArrivedAt(taken, c.trackerAtGoTo);
        ExpectLocalOffset(c.local);
    }
}

TEST_F(TrackedSnapshotApi, GoingToSnapshotArrivesWhateverTheRotationLocksAndTheLocksHoldTheArrival)
{
    struct Offsets
    {
        const char* name;
        Rotator global;
        Rotator local;
        Rotator trackerAtSnapshot;
        Rotator trackerAtGoTo;
    };
    const Offsets offsets[] = {
        {"global pitch, the tracker turned in heading", {0.0f, 20.0f, 0.0f}, {10.0f, 30.0f, 5.0f}, {}, {45.0f, 0.0f, 0.0f}},
        {"global roll, the tracker tilted and rolled", {40.0f, 0.0f, 15.0f}, {0.0f, -20.0f, 0.0f}, {20.0f, 10.0f, 0.0f},
         {120.0f, -15.0f, 25.0f}},
        {"pitch and roll on both", {-60.0f, 35.0f, -25.0f}, {15.0f, 10.0f, 40.0f}, {-170.0f, 5.0f, -10.0f},
         {170.0f, 30.0f, 20.0f}},
    };
    struct Locks
    {
        const char* name;
        int32_t yaw, pitch, roll;
    };
    const Locks lockCases[] = {
        {"yaw locked", 1, 0, 0}, {"pitch locked", 0, 1, 0}, {"roll locked", 0, 0, 1}, {"pitch and roll locked", 0, 1, 1}};
    // Crosses 4 lock settings with 3 sets of offsets, 12 combinations in all; the trace names both
    // parts.
    for (const Locks& l : lockCases)
        for (const Offsets& c : offsets)
        {
            SCOPED_TRACE(std::string(l.name) + ", " + c.name);
            // Default settings lift the locks left by the combination before, so the offsets and
            // the first two samples are applied to a free camera.
            AxisInputSettings unlocked;
            TRACK_SetAxisInputSettings(&unlocked);
            TRACK_ClearTrackingOffset(0);
            TRACK_ClearAxisInputOffset();
            TRACK_SetGlobalRotationOffset(&c.global);
            TRACK_SetLocalRotationOffset(&c.local);
            Push({0.0f, 0.0f, 0.0f}, c.trackerAtSnapshot);
            Push({0.3f, 0.2f, -0.5f}, c.trackerAtSnapshot);
            // Locked once the tracker has reached its turn for the snapshot. The last sample then
            // runs under the locks, and the turn to trackerAtGoTo meets them too.
            AxisInputSettings locks;
            locks.RotationYaw = l.yaw;
            locks.RotationPitch = l.pitch;
            locks.RotationRoll = l.roll;
            TRACK_SetAxisInputSettings(&locks);
            Push({0.1f, 0.6f, -0.4f}, c.trackerAtSnapshot);
            const AnimationState taken = Camera();
            const uint32_t id = SNAP_TakeSnapshot(nullptr);

            Push({-1.0f, 0.4f, 0.8f}, c.trackerAtGoTo);
            // Unlike the test before, nothing demands that the camera turned away first: with yaw
            // locked, a tracker that turns in yaw alone need not move it.
            ASSERT_TRUE(SNAP_GotoSnapshot(id));
            ExpectArrivedAt(taken, c.trackerAtGoTo);
            // The tracker turning on the locked axes alone leaves the arrived camera as it is.
            Rotator turned = c.trackerAtGoTo;
            // Adds 25 degrees on the locked axes and nothing on the free ones. With pitch and roll
            // locked, {170, 30, 20} becomes {170, 55, 45}; the position stays the same, so a turn
            // of the camera can come from the rotation alone.
            turned.Yaw += l.yaw ? 25.0f : 0.0f;
            turned.Pitch += l.pitch ? 25.0f : 0.0f;
            turned.Roll += l.roll ? 25.0f : 0.0f;
            Push({-1.0f, 0.4f, 0.8f}, turned);
            Update();
            EXPECT_LT(TessalyTest::DegreesBetween(Camera().Rotation, taken.Rotation), 0.01);
            ExpectLocalOffset(c.local);
            SNAP_DeleteSnapshot(id);
        }
}

TEST_F(TrackedSnapshotApi, GoingToSnapshotWithYawOnlyOffsetsKeepsTheStoredOffsets)
{
    const Rotator global{30.0f, 0.0f, 0.0f};
    const Rotator local{-15.0f, 0.0f, 0.0f};
    TRACK_SetGlobalRotationOffset(&global);
    TRACK_SetLocalRotationOffset(&local);
    // The position is the same in both samples, so heading is the one thing that differs between
    // snapshot and go-to.
    Push({}, {30.0f, 0.0f, 0.0f});
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    Push({}, {100.0f, 0.0f, 0.0f});

    ASSERT_TRUE(SNAP_GotoSnapshot(id));
    Rotator offset;
    TRACK_GetGlobalRotationOffset(&offset);
    EXPECT_NEAR(offset.Yaw, 30.0f, 1e-3f);
    EXPECT_NEAR(offset.Pitch, 0.0f, 1e-3f);
    EXPECT_NEAR(offset.Roll, 0.0f, 1e-3f);
    // The up orientation takes the whole change of heading, 30 - 100 = -70, which is why the
    // global yaw can stay at 30.
    EXPECT_NEAR(Main::Get().Global().GetTrackingSettings().UpOrientation, -70.0f, 1e-3f);
}

TEST_F(SnapshotApi, GoingToSnapshotTurnsPlatformingOffThenBackToTheSnapshots)
{
    PlatformSettings platform;
    platform.PlatformMode = PlatformSettings::FollowLocation;
    platform.PlatformTarget.Name = "Crane";
    Main::Get().Project().SetPlatformSettings(platform);
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    // The project moves on to another target after the take, so finding "Crane" at the end shows
    // that it came from the snapshot.
    platform.PlatformTarget.Name = "Dolly";
    Main::Get().Project().SetPlatformSettings(platform);
    int changes = 0;
    // Hooked after the test's own two changes, so these are not counted. The lambda refers to a
    // local variable, so the hook must not outlast this test.
    DELEGATE_HookOnPlatformSettingsModified([&changes] { ++changes; });

    ASSERT_TRUE(SNAP_GotoSnapshot(id));
    DELEGATE_HookOnPlatformSettingsModified(nullptr);
    // One change turns platforming off and a second puts the snapshot's settings back.
    EXPECT_EQ(changes, 2);
    const PlatformSettings& now = Main::Get().Project().GetPlatformSettings();
    EXPECT_EQ(now.PlatformMode, PlatformSettings::FollowLocation);
    EXPECT_STREQ(now.PlatformTarget.Name.c_str(), "Crane");
}

TEST_F(SnapshotApi, RestoringUnnamedSensorAddsOneFormatAndLeavesTheSnapshotAlone)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    SnapshotData data;
    ASSERT_TRUE(SNAP_GetSnapshotData(id, &data));
    // The camera names a format id that the package is not expected to hold, and the snapshot's
    // own sensor has no name. The restore therefore has to add a format to have one to select.
    data.Camera.OutputFormat = 9999;
    data.Sensor = OutputFormat();
    data.MasterSequenceTime = 12.5;
    ASSERT_TRUE(SNAP_SetSnapshotData(id, &data));
    const uint32_t formats = PKG_GetNumOutputFormats();

    double time = 0.0;
    bool lens = false;
    bool camera = false;
    ASSERT_TRUE(SNAP_RestoreSnapshot(id, &time, &lens, &camera));
    // The second restore has to find the format that the first one added; adding another would
    // make the count formats + 2.
    ASSERT_TRUE(SNAP_RestoreSnapshot(id, &time, &lens, &camera));
    EXPECT_EQ(PKG_GetNumOutputFormats(), formats + 1);
    EXPECT_DOUBLE_EQ(time, 12.5);
    EXPECT_TRUE(lens);

    SnapshotData stored;
    ASSERT_TRUE(SNAP_GetSnapshotData(id, &stored));
    // The restore selects the added format for the camera but must not write its id or a name back
    // into the stored snapshot.
    EXPECT_EQ(stored.Camera.OutputFormat, 9999u);
    EXPECT_EQ(stored.Sensor.Name.len(), 0u);
    EXPECT_FALSE(SNAP_RestoreSnapshot(999, &time, &lens, &camera));
}

TEST_F(SnapshotApi, RestoringWithoutItsLensReportsItAndRestoresTheRest)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    SnapshotData data;
    ASSERT_TRUE(SNAP_GetSnapshotData(id, &data));
    // An id without a lens behind it, so the restore cannot select the snapshot's lens.
    data.Camera.LensProfile = {4242, String()};
    data.Focus.FocusMethod = 1;
    data.Focus.FixedFocusDistance = 321.0f;
    data.MasterSequenceTime = 3.25;
    ASSERT_TRUE(SNAP_SetSnapshotData(id, &data));

    double time = 0.0;
    // Both flags start as the opposite of what is expected, so a restore that left them alone
    // would fail the checks.
    bool lens = true;
    bool camera = false;
    // A missing lens is reported through the flag, not through the result, which is false for an
    // unknown snapshot id.
    ASSERT_TRUE(SNAP_RestoreSnapshot(id, &time, &lens, &camera));
    EXPECT_FALSE(lens);
    EXPECT_TRUE(camera);
    EXPECT_DOUBLE_EQ(time, 3.25);
    FocusSettings focus;
    CAM_GetFocusSettings(&focus);
    EXPECT_EQ(focus.FocusMethod, 1);
    EXPECT_FLOAT_EQ(focus.FixedFocusDistance, 321.0f);
}

TEST_F(SnapshotApi, RestoreListsTheChosenFormatFirstInTheCameraProfile)
{
    SnapshotData snapshot;
    ASSERT_TRUE(SNAP_GetSnapshotData(SNAP_TakeSnapshot(nullptr), &snapshot));
    // The list is emptied and then filled to its capacity of 16, so there is no free place for one
    // more format.
    snapshot.CameraProfile.OutputFormats = {};
    std::vector<uint32_t> listed;
    for (int32_t i = 0; i < 16; ++i)
    {
        OutputFormat format;
        format.Name = ("Format " + std::to_string(i)).c_str();
        format.Width = 36.0f;
        format.Height = 24.0f;
        format.HResolution = 1000 + i;
        format.VResolution = 1000;
        // Id 0 asks for a new format, whose id is returned; a returned 0 would mean that none was
        // stored.
        listed.push_back(PKG_SetOutputFormat(0, &format));
        ASSERT_NE(listed.back(), 0u);
        snapshot.CameraProfile.OutputFormats.Add(listed.back());
    }
    const uint32_t chosen = snapshot.Camera.OutputFormat;

    bool lens = false;
    bool camera = false;
    // Called on Main and not by id, because the test needs to see the list as the restore rewrites
    // it in the snapshot passed in.
    Main::Get().RestoreSnapshot(snapshot, lens, camera);
    const FixedArray<uint32_t, 16>& formats = snapshot.CameraProfile.OutputFormats;
    // The chosen format goes to the front of the full list. The first 15 listed ids move up by
    // one, to places 1 to 15, and the last, "Format 15", drops out so that the count stays at 16.
    ASSERT_EQ(formats.Count, 16);
    EXPECT_EQ(formats.Items[0], chosen);
    EXPECT_EQ(std::vector<uint32_t>(formats.Items + 1, formats.Items + 16),
              std::vector<uint32_t>(listed.begin(), listed.begin() + 15));
}

TEST_F(SnapshotApi, SnapshotKeepsTheLensAsItWasWhenTaken)
{
    LensProfile lens;
    lens.Name = "Prime 35";
    AssetIdentifier lensId;
    // An empty identifier stores the lens as a new one and hands its id back. The later call with
    // that id replaces the same lens.
    PKG_SetLensProfile(AssetIdentifier(), &lens, &lensId);
    ASSERT_NE(lensId.ID, 0u);
    CameraSettings selection;
    CAM_GetCameraSettings(&selection);
    selection.LensProfile = lensId;
    ASSERT_TRUE(CAM_SetCameraSettings(&selection));
    // Taken between the two versions of the lens, after it was selected, so the snapshot has to
    // hold the first.
    const uint32_t id = SNAP_TakeSnapshot(nullptr);

    lens.Name = "Prime 35 recalibrated";
    PKG_SetLensProfile(lensId, &lens, &lensId);
    LensProfile kept;
    ASSERT_TRUE(PKG_GetSnapshotLensProfile(id, &kept));
    EXPECT_STREQ(kept.Name.c_str(), "Prime 35");
}

TEST_F(SnapshotApi, WidthZeroClearsTheThumbnail)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    std::vector<uint8_t> pixels(2 * 2 * 4, 0x40);
    // The fields are data, width, height, stride, format and flip. A stride of 0 means rows
    // without padding, here 2 * 4 = 8 bytes.
    const ImageBuffer image{pixels.data(), 2, 2, 0, ImageFormat::RGBA, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));
    ImageBuffer out;
    ASSERT_TRUE(SNAP_GetThumbnailBuffer(id, &out));
    EXPECT_EQ(out.Width, 2);

    // Width alone decides: the pixels and the height are still given, yet the call succeeds and
    // removes the thumbnail.
    const ImageBuffer empty{pixels.data(), 0, 2, 0, ImageFormat::RGBA, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &empty));
    EXPECT_FALSE(SNAP_GetThumbnailBuffer(id, &out));
    EXPECT_EQ(out.Width, 2); // untouched
    ViewportImage viewport;
    EXPECT_FALSE(SNAP_GetThumbnail(id, &viewport));
    EXPECT_FALSE(SNAP_ExportThumbnailBuffer(id, String((folder / "none.png").c_str())));
}

TEST_F(SnapshotApi, ThumbnailOfAnotherFormatThanRgbaIsNoViewportImage)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    std::vector<uint8_t> pixels(3 * 2 * 4, 0x10);
    const ImageBuffer bgra{pixels.data(), 3, 2, 0, ImageFormat::BGRA, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &bgra));
    // The 7s differ from the thumbnail's 3 by 2, so a refused call that wrote into the result
    // would show.
    ViewportImage viewport{nullptr, 7, 7, 0};
    EXPECT_FALSE(SNAP_GetThumbnail(id, &viewport));
    EXPECT_EQ(viewport.Width, 7);

    // A viewport image carries no format and its last field is the flip. Set this way, the
    // thumbnail can be read back as a viewport image.
    const ViewportImage rgba{pixels.data(), 3, 2, 1};
    ASSERT_TRUE(SNAP_SetThumbnail(id, &rgba));
    ASSERT_TRUE(SNAP_GetThumbnail(id, &viewport));
    EXPECT_EQ(viewport.Width, 3);
    EXPECT_EQ(viewport.Height, 2);
    EXPECT_EQ(viewport.Flipped, 1);
}

TEST_F(SnapshotApi, ThumbnailSetterConvertsThreeChannelsAndRefusesOtherLayouts)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    // Rows of 8 bytes for 2 RGB pixels: the padding is not copied.
    std::vector<uint8_t> rgb{1, 2, 3, 4, 5, 6, 0xee, 0xee, 7, 8, 9, 10, 11, 12, 0xee, 0xee};
    const ImageBuffer image{rgb.data(), 2, 2, 8, ImageFormat::RGB, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));
    ImageBuffer out;
    ASSERT_TRUE(SNAP_GetThumbnailBuffer(id, &out));
    // RGB is stored as RGBA with an alpha of 255 and without padding: 2 * 2 * 4 = 16 bytes, and
    // none of the 0xee bytes among them.
    EXPECT_EQ(out.Format, ImageFormat::RGBA);
    EXPECT_EQ(out.Stride, 0);
    EXPECT_EQ(std::vector<uint8_t>(out.Data, out.Data + 16),
              (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));

    const ImageBuffer uyvy{rgb.data(), 2, 2, 0, ImageFormat::UYVY, 0};
    // A row of 2 RGBA pixels needs 8 bytes, so a stride of 4 would make rows overlap and is
    // refused.
    const ImageBuffer shortRows{rgb.data(), 2, 2, 4, ImageFormat::RGBA, 0};
    EXPECT_FALSE(SNAP_SetThumbnailBuffer(id, &uyvy));
    EXPECT_FALSE(SNAP_SetThumbnailBuffer(id, &shortRows));
    // The refused images must leave the earlier thumbnail in place.
    ASSERT_TRUE(SNAP_GetThumbnailBuffer(id, &out));
    EXPECT_EQ(out.Format, ImageFormat::RGBA);
    EXPECT_FALSE(SNAP_SetThumbnailBuffer(id + 1, &image));
}

TEST_F(SnapshotApi, ExportedThumbnailKeepsSizeAndColours)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    // One red, one green, one blue pixel in the first row, white below, half transparent.
    const uint8_t red[4] = {255, 0, 0, 128};
    const uint8_t green[4] = {0, 255, 0, 128};
    const uint8_t blue[4] = {0, 0, 255, 128};
    for (const uint8_t format : {ImageFormat::RGBA, ImageFormat::BGRA})
    {
        std::vector<uint8_t> pixels;
        for (const uint8_t* colour : {red, green, blue})
            for (int channel : {0, 1, 2, 3})
            {
                // For BGRA, channels 0 and 2 change places while green and alpha stay: red {255,
                // 0, 0, 128} is stored as 0, 0, 255, 128.
                const int swapped = format == ImageFormat::BGRA && channel < 3 ? 2 - channel : channel;
                pixels.push_back(colour[swapped]);
            }
        // The loops gave 3 pixels, 12 bytes. Growing to 24 fills the second row with 255, which is
        // white at full alpha in both formats.
        pixels.resize(3 * 2 * 4, 255);
        const ImageBuffer image{pixels.data(), 3, 2, 0, format, 0};
        ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));
        // The format's number keeps the two exports apart. Nothing here creates the "thumbs"
        // folder, so the export has to.
        const std::filesystem::path file = folder / "thumbs" / ("thumb" + std::to_string(format) + ".png");
        ASSERT_TRUE(SNAP_ExportThumbnailBuffer(id, String(file.c_str())));

        // IMREAD_UNCHANGED keeps the alpha channel, which the checks for 128 need; IMREAD_COLOR
        // would give three channels.
        const cv::Mat read = cv::imread(file.string(), cv::IMREAD_UNCHANGED);
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read.cols, 3);
        EXPECT_EQ(read.rows, 2);
        ASSERT_EQ(read.channels(), 4);
        EXPECT_EQ(read.at<cv::Vec4b>(0, 0), cv::Vec4b(0, 0, 255, 128)); // OpenCV reads BGRA
        EXPECT_EQ(read.at<cv::Vec4b>(0, 1), cv::Vec4b(0, 255, 0, 128));
        EXPECT_EQ(read.at<cv::Vec4b>(0, 2), cv::Vec4b(255, 0, 0, 128));
        EXPECT_EQ(read.at<cv::Vec4b>(1, 0), cv::Vec4b(255, 255, 255, 255));
    }
}

TEST_F(SnapshotApi, ThumbnailExportFollowsThePathsExtension)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    std::vector<uint8_t> pixels(8 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = 200; // red, opaque
        pixels[i + 3] = 255;
    }
    const ImageBuffer image{pixels.data(), 8, 4, 0, ImageFormat::RGBA, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));

    const std::filesystem::path jpeg = folder / "thumb.jpg";
    ASSERT_TRUE(SNAP_ExportThumbnailBuffer(id, String(jpeg.c_str())));
    std::ifstream file(jpeg, std::ios::binary);
    // get() returns an int, so the byte 0xff arrives as 255 and is not mistaken for the end of the
    // file, which is -1.
    EXPECT_EQ(file.get(), 0xff); // the JPEG start-of-image marker
    EXPECT_EQ(file.get(), 0xd8);
    const cv::Mat read = cv::imread(jpeg.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.cols, 8);
    EXPECT_EQ(read.rows, 4);
    // JPEG is lossy, so the red of 200 is checked against limits and not for equality.
    // IMREAD_COLOR orders the channels blue, green, red.
    const cv::Vec3b pixel = read.at<cv::Vec3b>(1, 1);
    EXPECT_LT(pixel[0], 30); // blue
    EXPECT_GT(pixel[2], 170); // red

    // An extension without an encoder is refused, and no empty file may be left behind.
    EXPECT_FALSE(SNAP_ExportThumbnailBuffer(id, String((folder / "thumb.unknown").c_str())));
    EXPECT_FALSE(std::filesystem::exists(folder / "thumb.unknown"));
    EXPECT_FALSE(SNAP_ExportThumbnailBuffer(id + 1, String((folder / "none.png").c_str())));
}

TEST_F(SnapshotApi, ExportedFlippedThumbnailIsUpright)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    // Bottom-up rows: the first row stored is the image's last.
    std::vector<uint8_t> pixels{0, 0, 0, 255, 255, 255, 255, 255};
    // The last field marks the rows as bottom-up. The export has to turn them: the black row
    // stored first ends up in row 1 of the file and the white one in row 0.
    const ImageBuffer image{pixels.data(), 1, 2, 0, ImageFormat::BGRA, 1};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));
    const std::filesystem::path png = folder / "flipped.png";
    ASSERT_TRUE(SNAP_ExportThumbnailBuffer(id, String(png.c_str())));
    const cv::Mat read = cv::imread(png.string(), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(read.rows, 2);
    EXPECT_EQ(read.at<cv::Vec4b>(0, 0), cv::Vec4b(255, 255, 255, 255));
    EXPECT_EQ(read.at<cv::Vec4b>(1, 0), cv::Vec4b(0, 0, 0, 255));
}

TEST_F(SnapshotApi, SnapshotsAndThumbnailsSurviveAReload)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    std::vector<uint8_t> pixels(4 * 3 * 4);
    // The 48 bytes get the values 0 to 47, so a swapped or shifted byte would show after the
    // reload.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i);
    const ImageBuffer image{pixels.data(), 4, 3, 0, ImageFormat::BGRA, 1};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));
    SNAP_ReloadSnapshots();

    ASSERT_EQ(SNAP_GetNumSnapshots(), 1u);
    EXPECT_EQ(Name(id), "Shot_v1");
    ImageBuffer out;
    ASSERT_TRUE(SNAP_GetThumbnailBuffer(id, &out));
    EXPECT_EQ(out.Width, 4);
    EXPECT_EQ(out.Format, ImageFormat::BGRA);
    EXPECT_EQ(out.Flipped, 1);
    // The bytes come back in the order they were stored; the flip is kept as a flag and not
    // applied to them.
    EXPECT_EQ(std::vector<uint8_t>(out.Data, out.Data + pixels.size()), pixels);

    // A reset reloads them too.
    ASSERT_TRUE(Main::Get().ResetSettings());
    EXPECT_EQ(SNAP_GetNumSnapshots(), 1u);
}

// What shows a thumbnail asks the hash whether it must show it again: it stays with the same
// thumbnail, also once reloaded from its file, and moves with a pixel, the size or the format.
TEST_F(SnapshotApi, ThumbnailHashStaysWithTheThumbnailAndMovesWithAnyChangeOfIt)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    const uint32_t other = SNAP_TakeSnapshot(nullptr);
    // 0 stands for no thumbnail and for an unknown id alike, which is why a real thumbnail must
    // not hash to 0.
    EXPECT_EQ(SNAP_GetThumbnailHash(id), 0u);
    EXPECT_EQ(SNAP_GetThumbnailHash(999), 0u);
    std::vector<uint8_t> pixels(4 * 2 * 4, 7);
    const ImageBuffer image{pixels.data(), 4, 2, 0, ImageFormat::BGRA, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));
    const uint64_t hash = SNAP_GetThumbnailHash(id);
    EXPECT_NE(hash, 0u);
    // The same image on another snapshot must give the same hash, so the id may not go into it.
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(other, &image));
    EXPECT_EQ(SNAP_GetThumbnailHash(other), hash);
    SNAP_ReloadSnapshots();
    EXPECT_EQ(SNAP_GetThumbnailHash(id), hash);

    struct Change
    {
        const char* name;
        ImageBuffer image;
    };
    std::vector<uint8_t> onePixel = pixels;
    // Changes the last byte alone, from 7 to 8, so a hash that skipped the end of the pixels would
    // miss it.
    onePixel.back() = 8;
    // Each entry differs from the first image in one respect. For size, format and flip the 32
    // pixel bytes are identical, 2 by 4 holding as many as 4 by 2, so hashing the bytes alone
    // would not tell them apart.
    const Change changes[] = {
        {"a pixel", {onePixel.data(), 4, 2, 0, ImageFormat::BGRA, 0}},
        {"the size", {pixels.data(), 2, 4, 0, ImageFormat::BGRA, 0}},
        {"the format", {pixels.data(), 4, 2, 0, ImageFormat::RGBA, 0}},
        {"the flip", {pixels.data(), 4, 2, 0, ImageFormat::BGRA, 1}},
    };
    for (const Change& change : changes)
    {
        ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &change.image));
        EXPECT_NE(SNAP_GetThumbnailHash(id), hash) << change.name;
        // Putting the first image back must bring its hash back too, which a counter of changes
        // would not do.
        ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));
        EXPECT_EQ(SNAP_GetThumbnailHash(id), hash) << change.name;
    }
    const ImageBuffer none{nullptr, 0, 0, 0, ImageFormat::BGRA, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &none));
    EXPECT_EQ(SNAP_GetThumbnailHash(id), 0u);
}

TEST_F(SnapshotApi, StoredFileHoldsTheThumbnailAndDocumentOfTheSnapshot)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    std::vector<uint8_t> pixels(64 * 48 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 13);
    const ImageBuffer image{pixels.data(), 64, 48, 0, ImageFormat::BGRA, 0};
    ASSERT_TRUE(SNAP_SetThumbnailBuffer(id, &image));

    // Read without an Update in between: the test expects the file to hold the thumbnail as soon
    // as the setter has returned.
    std::ifstream stored(SnapshotFile(id), std::ios::binary);
    const SnapshotEntry* snapshot = Main::Get().Project().FindSnapshot(id);
    ASSERT_NE(snapshot, nullptr);
    // Compares the whole file byte for byte with a fresh serialisation of the entry in memory, so
    // writing the same snapshot twice has to give the same bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), WriteSnapshotFile(id, *snapshot, Main::Get().Global()));
}

TEST_F(SnapshotApi, NewSnapshotNeverTakesTheIdOfAFileThatFailedToLoad)
{
    // No snapshot has been written yet in this project, so the test makes the folder itself.
    std::filesystem::create_directories(Project() / "Snapshots");
    // Starts with the magic "SNA_" but ends before a thumbnail size, hence the error expected
    // below. The temporary stream closes at the end of the statement, so the text is on disk
    // before the reload.
    std::ofstream(SnapshotFile(7), std::ios::binary) << "SNA_ broken";
    std::ofstream(Project() / "Snapshots" / "notes.txt") << "not a snapshot";
    SNAP_ReloadSnapshots();
    // Only the file named as a snapshot is read.
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Tried to load a Snapshot without its thumbnail size.", Level::Error));
    // notes.txt has no such header and would cause this error if it were read.
    EXPECT_FALSE(TessalyTest::HasLine(lines, "Tried to load a Snapshot with a bad magic header.", Level::Error));
    EXPECT_EQ(SNAP_GetNumSnapshots(), 0u);

    // Nothing was loaded, yet 7 is taken by the name of the broken file, so the next id is 8.
    EXPECT_EQ(SNAP_TakeSnapshot(nullptr), 8u);
    EXPECT_FALSE(SNAP_DeleteSnapshot(7));
    // Writes snapshot 8 and must leave the broken file as it is; the refused deletion may not
    // remove it either.
    Update();
    std::ifstream kept(SnapshotFile(7), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "SNA_ broken");
}

TEST_F(SnapshotApi, NewSnapshotNeverWritesOverAFileHoldingAnotherId)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    Update();
    // Now the name says 12 while the content still holds the first id. The loaded snapshot goes by
    // its content.
    std::filesystem::rename(SnapshotFile(id), SnapshotFile(12));
    SNAP_ReloadSnapshots();
    ASSERT_EQ(SNAP_GetNumSnapshots(), 1u);
    EXPECT_EQ(SNAP_GetSnapShotIDFromIndex(0), id);
    // The next id lies above both the ids held and the ids in file names; an id of 12 would
    // replace the renamed file.
    EXPECT_EQ(SNAP_TakeSnapshot(nullptr), 13u);
}

TEST_F(SnapshotApi, SnapshotWhoseFileCouldNotBeWrittenIsKept)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    // A folder in the file's place makes every write of it fail.
    std::filesystem::create_directories(SnapshotFile(id));
    Update();
    // A change is reported once its file is written, so the failed write gives no report and the
    // id stays among the changed ones.
    EXPECT_TRUE(ChangedSnapshots.empty());
    EXPECT_TRUE(Main::Get().Project().GetChangedSnapshotIds().contains(id));

    // There is no file to read the snapshot from, so the reload has to carry it over from memory.
    SNAP_ReloadSnapshots();
    ASSERT_EQ(SNAP_GetNumSnapshots(), 1u);
    EXPECT_EQ(Name(id), "Shot_v1");
    ASSERT_TRUE(Main::Get().ResetSettings());
    ASSERT_EQ(SNAP_GetNumSnapshots(), 1u);

    // Removes the folder in the way, which works because it is empty. From here on a write can
    // succeed.
    std::filesystem::remove(SnapshotFile(id));
    Update(); // no new change: the failed write waits
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(id)));
    // Unlike the tick before, this tries the waiting write again.
    Main::Get().ForceSaveAll(false);
    EXPECT_TRUE(std::filesystem::is_regular_file(SnapshotFile(id)));
    // A single report, from the write that succeeded in the end.
    EXPECT_EQ(ChangedSnapshots, (std::vector<uint32_t>{id}));
}

TEST_F(SnapshotApi, ResetKeepsSnapshotChangesNotYetWritten)
{
    const uint32_t kept = SNAP_TakeSnapshot(nullptr);
    const uint32_t deleted = SNAP_TakeSnapshot(nullptr);
    Update();
    // Two changes now wait for the disk: a deletion whose file still exists and a new snapshot
    // without a file. Reading the folder alone would get both wrong.
    ASSERT_TRUE(SNAP_DeleteSnapshot(deleted));
    const uint32_t fresh = SNAP_TakeSnapshot(nullptr);
    ASSERT_TRUE(Main::Get().ResetSettings());

    ASSERT_EQ(SNAP_GetNumSnapshots(), 2u);
    EXPECT_EQ(SNAP_GetSnapShotIDFromIndex(0), kept);
    EXPECT_EQ(SNAP_GetSnapShotIDFromIndex(1), fresh);
    // The changes are still pending after the reset, so this tick has to carry them out.
    Update();
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(deleted)));
    EXPECT_TRUE(std::filesystem::exists(SnapshotFile(fresh)));
}

TEST_F(SnapshotApi, SnapshotKeepsItsOwnCopyOfTheEquipment)
{
    const uint32_t id = SNAP_TakeSnapshot(nullptr);
    SnapshotData data;
    ASSERT_TRUE(SNAP_GetSnapshotData(id, &data));
    LensProfile lens;
    ASSERT_TRUE(PKG_GetSnapshotLensProfile(id, &lens));
    // The lens served by PKG_GetSnapshotLensProfile has to agree with the one inside the
    // snapshot's data.
    EXPECT_STREQ(lens.Name.c_str(), data.Lens.Name.c_str());
    OutputFormat format;
    EXPECT_TRUE(PKG_GetSnapshotOutputFormat(id, &format));
    CameraProfile camera;
    EXPECT_TRUE(PKG_GetSnapshotCameraProfile(id, &camera));
    EXPECT_FALSE(PKG_GetSnapshotLensProfile(id + 1, &lens));
}
