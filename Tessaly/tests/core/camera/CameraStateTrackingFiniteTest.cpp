/*
 * Checks that infinite, NaN or overflowing input cannot reach the camera transform. Each case
 * takes a fresh rig that has already moved, feeds it one bad input and expects exactly the
 * transform it had before. An ordinary sample then has to move the camera again, because bad state
 * hidden in the tracking would otherwise show up only later. A second test covers zero rotations
 * that are finite but not of unit length.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"
#include "core/camera/CameraStateTrackingFixture.h"
#include "support/LogCapture.h"
#include "support/NotANumber.h"

using TessalyTest::NaN;

namespace
{

using Tessaly::Quaternion;
using Tessaly::Rotator;
using Tessaly::Vector;
using TessalyTest::CameraRig;

constexpr float Inf = std::numeric_limits<float>::infinity();
// A rig at scale 100 that has seen one ordinary sample, so a later input moves from there.
struct MovedRig : CameraRig
{
    MovedRig()
    {
        // The scale is set before the first sample, so both samples are converted alike. The first
        // one gives the reference and the second moves 0.5 in x, or 50 world units.
        Tessaly::TrackingSettings tracking = Global.GetTrackingSettings();
        tracking.TrackingToWorldUnits = 100.0f;
        Global.SetTrackingSettings(tracking);
        Sample({1.0f, 2.0f, 3.0f}, {10.0f, 0.0f, 0.0f});
        Sample({1.5f, 2.0f, 3.0f}, {10.0f, 0.0f, 0.0f});
    }
};

// Compares exactly, because refused input must leave no trace, not even a rounding difference. A
// NaN on either side fails as well, since it equals nothing.
void ExpectSameCamera(const Tessaly::CameraTransform& expected, const Tessaly::CameraTransform& actual)
{
    EXPECT_EQ(expected.Position.x, actual.Position.x);
    EXPECT_EQ(expected.Position.y, actual.Position.y);
    EXPECT_EQ(expected.Position.z, actual.Position.z);
    EXPECT_EQ(expected.Rotation.x, actual.Rotation.x);
    EXPECT_EQ(expected.Rotation.y, actual.Rotation.y);
    EXPECT_EQ(expected.Rotation.z, actual.Rotation.z);
    EXPECT_EQ(expected.Rotation.w, actual.Rotation.w);
}

TEST(CameraStateTrackingFinite, NoInputLeavesTheCameraNonFinite)
{
    struct Case
    {
        const char* name;
        std::function<void(CameraRig&)> input;
    };
    // Finite input can still overflow. 1e37 times the scale of 100 is 1e39, beyond the largest
    // float of about 3.4e38, so testing the pose alone for finite values would miss it.
    const Case cases[] = {
        {"huge finite pose", [](CameraRig& rig) { EXPECT_FALSE(rig.Tracking.UpdateFromTracker({{1e37f, 0, 0}, {}, 1.0, {}})); }},
        {"huge negative pose after a huge one",
         [](CameraRig& rig) {
             // Both positions are finite floats, but the step from 3e38 to -3e38 is not.
             rig.Tracking.UpdateFromTracker({{3e38f, 0, 0}, {}, 1.0, {}});
             EXPECT_FALSE(rig.Tracking.UpdateFromTracker({{-3e38f, 0, 0}, {}, 2.0, {}}));
         }},
        {"infinite pose", [](CameraRig& rig) { EXPECT_FALSE(rig.Tracking.UpdateFromTracker({{Inf, 0, 0}, {}, 1.0, {}})); }},
        {"NaN rotation", [](CameraRig& rig) { EXPECT_FALSE(rig.Tracking.UpdateFromTracker({{}, {NaN, 0, 0}, 1.0, {}})); }},
        {"infinite axis input",
         [](CameraRig& rig) {
             Vector movement{Inf, 0.0f, 0.0f};
             rig.Tracking.AddAxisInputOffset(movement, 2, true, true);
             // The movement is passed by reference and read by the caller afterwards, so it has to
             // come back finite as well.
             EXPECT_TRUE(Tessaly::IsFinite(movement));
         }},
        {"axis input that overflows",
         [](CameraRig& rig) {
             Vector movement{3e38f, 0.0f, 0.0f};
             rig.Tracking.AddAxisInputOffset(movement, 2, true, false);
         }},
        {"infinite platform target",
         [](CameraRig& rig) {
             // The method is set to follow the location first, as the case is about a platform
             // target that is being followed.
             rig.Project.SetPlatformSettings({Tessaly::PlatformSettings::FollowLocation, {}});
             rig.Tracking.ReceivePlatformingTransform({Inf, 0.0f, 0.0f}, Quaternion());
         }},
        {"NaN platform rotation",
         [](CameraRig& rig) {
             // Rotation is followed here too, so the NaN quaternion is part of what the platform
             // asks for.
             rig.Project.SetPlatformSettings({Tessaly::PlatformSettings::FollowLocationAndRotation, {}});
             rig.Tracking.ReceivePlatformingTransform({}, Quaternion(NaN, 0.0f, 0.0f, 0.0f));
         }},
        {"infinite zero position",
         [](CameraRig& rig) { EXPECT_FALSE(rig.Tracking.SetZeroTransform({0.0f, Inf, 0.0f}, Quaternion())); }},
        {"NaN zero rotation",
         [](CameraRig& rig) {
             EXPECT_FALSE(rig.Tracking.SetZeroTransform({}, Quaternion(NaN, 0.0f, 0.0f, 0.0f)));
         }},
        {"infinite rotation offset", [](CameraRig& rig) { rig.Tracking.SetLocalRotationOffset({0.0f, Inf, 0.0f}); }},
        {"NaN global rotation offset", [](CameraRig& rig) { rig.Tracking.SetGlobalRotationOffset({NaN, 0.0f, 0.0f}); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so state left by one bad input cannot hide or cause a failure
        // in the next.
        MovedRig rig;
        TessalyTest::DrainLog();
        const Tessaly::CameraTransform before = rig.Tracking.GetCameraTransform();
        c.input(rig);
        // Drops what the input may have logged. The test is about the transform, not the messages.
        TessalyTest::DrainLog();
        ExpectSameCamera(before, rig.Tracking.GetCameraTransform());
        // The next ordinary sample still moves the camera.
        rig.Sample({2.0f, 2.0f, 3.0f}, {10.0f, 0.0f, 0.0f});
        const Tessaly::CameraTransform after = rig.Tracking.GetCameraTransform();
        EXPECT_TRUE(Tessaly::IsFinite(after.Position) && Tessaly::IsFinite(after.Rotation));
        // Finite values alone would also pass with a camera that is stuck. x has to differ,
        // because the tracker moved on from 1.5 to 2.0.
        EXPECT_NE(after.Position.x, before.Position.x);
    }
}

TEST(CameraStateTrackingFinite, ZeroRotationIsNormalised)
{
    struct Case
    {
        Quaternion given;
        Quaternion stored;
    };
    // The first component is w. All zeros have no length to divide by and become the identity, 2
    // in w scales down to the identity, and 3 and 4 have length 5 and become 0.6 and 0.8.
    const Case cases[] = {
        {Quaternion(0.0f, 0.0f, 0.0f, 0.0f), Quaternion()},
        {Quaternion(2.0f, 0.0f, 0.0f, 0.0f), Quaternion()},
        {Quaternion(0.0f, 0.0f, 3.0f, 4.0f), Quaternion(0.0f, 0.0f, 0.6f, 0.8f)},
    };
    for (const Case& c : cases)
    {
        CameraRig rig;
        ASSERT_TRUE(rig.Tracking.SetZeroTransform({}, c.given));
        EXPECT_FLOAT_EQ(rig.Tracking.ZeroRotation.x, c.stored.x);
        EXPECT_FLOAT_EQ(rig.Tracking.ZeroRotation.y, c.stored.y);
        EXPECT_FLOAT_EQ(rig.Tracking.ZeroRotation.z, c.stored.z);
        EXPECT_FLOAT_EQ(rig.Tracking.ZeroRotation.w, c.stored.w);
    }
}

}
