/*
 * Checks how camera tracking behaves while a take is recorded over an earlier base take. Tests
 * fill the Additive state directly, then feed samples, offsets or joystick input and look at the
 * resulting transform. The base take's rotations turn the camera and its movements, and the
 * rotation offsets are held unless rotation is recorded live.
 */
#include <gtest/gtest.h>

#include "core/camera/CameraStateTrackingFixture.h"

using namespace Tessaly;
using TessalyTest::CameraRig;
using TessalyTest::ExpectNear;
using TessalyTest::Yaw;

TEST(CameraStateTrackingAdditive, ArmedTakeTurnsTheCameraByTheBaseTakesUpOrientation)
{
    CameraRig rig;
    rig.Tracking.Additive.Engaged = true;
    rig.Tracking.Additive.Armed = true;
    rig.Tracking.Additive.UpOrientation = 90.0f;
    EXPECT_NEAR(rig.CameraRotator().Yaw, 90.0f, 1e-3f);
    // Clearing the state must bring the old view back, so the turn is applied on reading and not
    // stored.
    rig.Tracking.Additive = {};
    EXPECT_NEAR(rig.CameraRotator().Yaw, 0.0f, 1e-3f);
}

TEST(CameraStateTrackingAdditive, TrackedMovementFollowsTheBaseTakesGlobalOffset)
{
    CameraRig rig;
    rig.Tracking.Additive.Engaged = true;
    rig.Tracking.Additive.BaseGlobalRotationOffset = Yaw(90.0f);
    rig.Sample({0.0f, 0.0f, 0.0f});
    // The first sample sets the reference. This step of 0.01 is one world unit, turned by the base
    // take's 90 degrees.
    rig.Sample({0.01f, 0.0f, 0.0f});
    ExpectNear(RotateVector(RotatorToQuaternion(Yaw(90.0f)), {1.0f, 0.0f, 0.0f}), rig.Tracking.TrackingOffset);
}

TEST(CameraStateTrackingAdditive, OffsetsOverABaseTakeMoveOnlyWhenRotationAddsLiveChanges)
{
    CameraRig rig;
    rig.Tracking.Additive.Engaged = true;
    rig.Tracking.SetGlobalRotationOffset(Yaw(10.0f));
    rig.Tracking.SetLocalRotationOffset(Yaw(10.0f));
    // Both setters leave their offset at 0 while AddsRotation is off.
    EXPECT_EQ(rig.Tracking.GlobalRotationOffset.Yaw, 0.0f);
    EXPECT_EQ(rig.Tracking.LocalRotationOffset.Yaw, 0.0f);

    rig.Tracking.Additive.AddsRotation = true;
    rig.Tracking.SetGlobalRotationOffset(Yaw(10.0f));
    EXPECT_EQ(rig.Tracking.GlobalRotationOffset.Yaw, 10.0f);
}

TEST(CameraStateTrackingAdditive, JoystickMovesInTheBaseTakesRotation)
{
    CameraRig rig;
    rig.Tracking.Additive.Engaged = true;
    rig.Tracking.Additive.BaseTrackedRotation = RotatorToQuaternion(Yaw(90.0f));
    Vector movement{1.0f, 0.0f, 0.0f};
    // Local space: the movement turns with the camera as the base take placed it.
    rig.Tracking.AddAxisInputOffset(movement, 0, false, false);
    ExpectNear(RotateVector(RotatorToQuaternion(Yaw(90.0f)), {1.0f, 0.0f, 0.0f}), movement);
}
