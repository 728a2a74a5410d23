/*
 * Feeds platform target transforms to the camera tracking and checks where the camera, the zero
 * transform, the log and the change counters end up. The mode and target name go in through the
 * project settings, and each received transform is then judged against the state the previous
 * frame left behind. The first frame after a change puts the zero on the target while the camera
 * stays put; in mode 2 the later frames carry the camera along. A test of following therefore
 * needs a settling frame first, and the shared log has to be drained before the step whose
 * messages are counted.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"
#include "core/camera/CameraStateTrackingFixture.h"
#include "support/LogCapture.h"

namespace
{

using Tessaly::ProjectSection;
using Tessaly::Quaternion;
using Tessaly::Vector;
using TessalyTest::CameraRig;
using TessalyTest::ExpectNear;
using TessalyTest::Yaw;

const std::string TargetChanged = "Target changed!";

// Draining empties the log, so a second call counts only what was written since the first.
// Matching the end of the text lets an entry carry a prefix before it.
long CountTargetChangedLines()
{
    const auto lines = TessalyTest::DrainLog();
    return std::count_if(lines.begin(), lines.end(), [](const Tessaly::LogEntry& entry) {
        return entry.Level == Tessaly::Level::Info && entry.Text.ends_with(TargetChanged);
    });
}

// Starts from the current settings, so platform fields other than the mode and the target name
// keep their values.
void Follow(CameraRig& rig, uint8_t mode, const char* target)
{
    Tessaly::PlatformSettings platform = rig.Project.GetPlatformSettings();
    platform.PlatformMode = mode;
    platform.PlatformTarget.Name = target;
    rig.Project.SetPlatformSettings(platform);
}

TEST(CameraStateTrackingPlatform, ModeTwoCarriesTheCameraWithTheTargetWithoutJumping)
{
    CameraRig rig;
    rig.Tracking.SetZeroTransform({1, 0, 0}, Quaternion());
    rig.Tracking.AddPositionOffset({0, 0, 2});
    Follow(rig, 2, "Dolly");
    TessalyTest::DrainLog();

    // The zero goes from (1,0,0) to the target at the origin, and the camera's offset takes up the
    // difference. Without that the camera would drop from (1,0,2) to (0,0,2).
    rig.Tracking.ReceivePlatformingTransform({}, Quaternion());
    ExpectNear({1, 0, 2}, rig.CameraPosition());
    ExpectNear({}, rig.Tracking.ZeroPosition, 0.0f);

    // Now the offset (1,0,2) rides on the target. Yaw 90 sends X to -Z and Z to X, which makes it
    // (2,0,-1), and adding the target's (5,0,0) gives (7,0,-1).
    rig.Tracking.ReceivePlatformingTransform({5, 0, 0}, Tessaly::RotatorToQuaternion(Yaw(90)));
    ExpectNear({7, 0, -1}, rig.CameraPosition());
    ExpectNear(Yaw(90), rig.CameraRotator());
    // Two frames give one line, because the second frame brought no new target.
    EXPECT_EQ(1, CountTargetChangedLines());
}

TEST(CameraStateTrackingPlatform, NewTargetModeOrPendingFlagRebasesInsteadOfFollowing)
{
    // Each case alters one thing only, so each of the three triggers must be enough by itself to
    // cause a re-base.
    const struct
    {
        const char* name;
        std::function<void(CameraRig&)> change;
    } cases[] = {
        {"new target", [](CameraRig& rig) { Follow(rig, 2, "Crane"); }},
        {"new mode", [](CameraRig& rig) { Follow(rig, 1, "Dolly"); }},
        {"pending re-base", [](CameraRig& rig) { rig.Tracking.PlatformRebasePending = 1; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        Follow(rig, 2, "Dolly");
        // Settles the tracking on Dolly in mode 2. Without this frame the next one would re-base
        // anyway, and the cases would prove nothing.
        rig.Tracking.ReceivePlatformingTransform({1, 2, 3}, Quaternion());
        const Vector before = rig.CameraPosition();
        TessalyTest::DrainLog();

        c.change(rig);
        // A large jump with a turn, so that following it by mistake would show in the camera
        // position. The zero must still take the new target position exactly.
        rig.Tracking.ReceivePlatformingTransform({5, 0, 0}, Tessaly::RotatorToQuaternion(Yaw(90)));
        ExpectNear(before, rig.CameraPosition());
        ExpectNear({5, 0, 0}, rig.Tracking.ZeroPosition, 0.0f);
        // The request is used up by the re-base; if it stayed set, the next frame would re-base
        // again instead of following.
        EXPECT_EQ(0, rig.Tracking.PlatformRebasePending);
        EXPECT_EQ(1, CountTargetChangedLines());
    }
}

TEST(CameraStateTrackingPlatform, ModeOneDropsTheZeroRotationFromTheSecondFrame)
{
    CameraRig rig;
    const Quaternion turned = Tessaly::RotatorToQuaternion(Yaw(90));
    rig.Tracking.SetZeroTransform({}, turned);
    Follow(rig, 1, "Dolly");

    // The first frame is a re-base, so the zero keeps its yaw of 90 for now.
    rig.Tracking.ReceivePlatformingTransform({1, 0, 0}, Tessaly::RotatorToQuaternion(Yaw(45)));
    ExpectNear(turned, rig.Tracking.ZeroRotation, 0.0f);
    // From here the zero rotation is identity: neither the earlier yaw of 90 nor the target's 45
    // remains. Mode 1 takes only the position from the target.
    rig.Tracking.ReceivePlatformingTransform({2, 0, 0}, Tessaly::RotatorToQuaternion(Yaw(45)));
    ExpectNear(Quaternion(), rig.Tracking.ZeroRotation, 0.0f);
    ExpectNear({2, 0, 0}, rig.Tracking.ZeroPosition, 0.0f);
}

TEST(CameraStateTrackingPlatform, ModeZeroIgnoresTheTarget)
{
    // No platform settings are applied here, so the test relies on a new rig starting in mode 0.
    CameraRig rig;
    TessalyTest::DrainLog();
    rig.Tracking.ReceivePlatformingTransform({5, 0, 0}, Tessaly::RotatorToQuaternion(Yaw(90)));
    ExpectNear({}, rig.Tracking.ZeroPosition, 0.0f);
    ExpectNear(Quaternion(), rig.Tracking.ZeroRotation, 0.0f);
    EXPECT_EQ(0, CountTargetChangedLines());
}

TEST(CameraStateTrackingPlatform, SetZeroTransformIsRefusedWhilePlatformingAndCountsOnlyChanges)
{
    // Being accepted and being counted are separate results: setting the transform already in
    // place returns true but leaves the counter alone, while a refusal returns false and stores
    // nothing.
    const struct
    {
        const char* name;
        uint8_t platformMode;
        Vector position;
        bool accepted;
        Vector stored;
        uint32_t counted;
    } cases[] = {
        {"new transform", 0, {1, 2, 3}, true, {1, 2, 3}, 1},
        {"same transform", 0, {}, true, {}, 0},
        {"following location", 1, {1, 2, 3}, false, {}, 0},
        {"following location and rotation", 2, {1, 2, 3}, false, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        // The mode in the project settings is enough for the refusal; no platform transform has
        // been received yet.
        rig.Project.SetPlatformSettings({c.platformMode, {}});
        const uint32_t before = rig.Project.GetChangeCounter(ProjectSection::ZeroTransform);
        EXPECT_EQ(c.accepted, rig.Tracking.SetZeroTransform(c.position, Quaternion()));
        ExpectNear(c.stored, rig.Tracking.ZeroPosition, 0.0f);
        EXPECT_EQ(before + c.counted, rig.Project.GetChangeCounter(ProjectSection::ZeroTransform));
    }
}

TEST(CameraStateTrackingPlatform, SetZeroToZeroEndsPlatformingAndKeepsTheOffsets)
{
    // The two counters move independently: the platform one when a mode was active, the zero one
    // when the transform was away from zero. The four cases cover each combination.
    const struct
    {
        const char* name;
        uint8_t platformMode;
        bool moved;
        uint32_t platformCounted;
        uint32_t zeroCounted;
    } cases[] = {
        {"platforming, moved", 2, true, 1, 1},
        {"platforming at zero", 1, false, 1, 0},
        {"moved", 0, true, 0, 1},
        {"already at zero", 0, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        if (c.moved)
        {
            // Has to come before the mode is set, since SetZeroTransform is refused while
            // platforming.
            rig.Tracking.SetZeroTransform({1, 2, 3}, Tessaly::RotatorToQuaternion(Yaw(90)));
            rig.Tracking.LockedRotation = {1, 2, 3};
        }
        rig.Tracking.TrackingOffset = {5, 5, 5};
        rig.Tracking.AxisOffset = {6, 6, 6};
        Follow(rig, c.platformMode, "Dolly");
        // The tracking holds its own copy of the mode. No frame arrives in this test to bring it
        // in line, so it is set by hand to check that both copies are reset.
        rig.Tracking.PlatformMode = c.platformMode;
        int fires = 0;
        TessalyTest::CountFires(rig.Project.OnPlatformSettingsModified, fires);
        // The counters are read, and the listener attached, after the setup, so only changes made
        // by SetZeroToZero are measured.
        const uint32_t platformBefore = rig.Project.GetChangeCounter(ProjectSection::Platform);
        const uint32_t zeroBefore = rig.Project.GetChangeCounter(ProjectSection::ZeroTransform);

        rig.Tracking.SetZeroToZero();
        EXPECT_EQ(0, rig.Project.GetPlatformSettings().PlatformMode);
        // Only the mode is cleared. The target name survives, so platforming can be resumed on the
        // same target.
        EXPECT_EQ(std::string("Dolly"), rig.Project.GetPlatformSettings().PlatformTarget.Name.c_str());
        EXPECT_EQ(0, rig.Tracking.PlatformMode);
        EXPECT_EQ(platformBefore + c.platformCounted, rig.Project.GetChangeCounter(ProjectSection::Platform));
        EXPECT_EQ(static_cast<int>(c.platformCounted), fires);
        EXPECT_EQ(zeroBefore + c.zeroCounted, rig.Project.GetChangeCounter(ProjectSection::ZeroTransform));
        ExpectNear({}, rig.Tracking.ZeroPosition, 0.0f);
        ExpectNear(Quaternion(), rig.Tracking.ZeroRotation, 0.0f);
        ExpectNear({}, rig.Tracking.LockedRotation, 0.0f);
        ExpectNear({5, 5, 5}, rig.Tracking.TrackingOffset, 0.0f);
        ExpectNear({6, 6, 6}, rig.Tracking.AxisOffset, 0.0f);
    }
}

}
