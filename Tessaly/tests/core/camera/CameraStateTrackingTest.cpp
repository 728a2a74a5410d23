/*
 * Checks how tracker samples, axis input and rotation offsets combine into the camera pose, mostly
 * through tables of cases run on a new rig each. A sample adds its movement since the previous
 * sample to a running tracking offset, while its rotation is combined with the zero rotation and
 * the global and local offsets. Settings must be in place before the samples they are meant to
 * affect, and the first sample only gives the starting point. In these tables yaw 90 turns X into
 * -Z, and rotators are written as yaw, pitch, roll.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"
#include "core/camera/CameraStateTrackingFixture.h"

namespace
{

using Tessaly::Rotator;
using Tessaly::Vector;
using TessalyTest::CameraRig;
using TessalyTest::ExpectNear;
using TessalyTest::Yaw;

TEST(CameraStateTracking, AccumulatesTrackedMovementFromTheSecondSample)
{
    // Spaces are 0 for local, 1 for up-aligned and 2 for global, and the scale of 2 applies to X
    // of that space. With the tracker at yaw 90 its own X lies along world -Z, so in local space a
    // move of -0.01 in Z gives -0.01 * 100 * 2 = -2, while a move along world X runs along another
    // of its axes and keeps scale 1.
    const struct
    {
        const char* name;
        Tessaly::TrackingSettings tracking;
        Tessaly::ScalingSettings scaling;
        Rotator globalOffset;
        Rotator trackerRotation;
        Vector moved;
        Vector expected;
    } cases[] = {
        {"defaults", {}, {}, {}, {}, {0.01f, 0, 0}, {1, 0, 0}},
        {"tracking to world units", {0, 0, 10}, {}, {}, {}, {0.01f, 0, 0}, {0.1f, 0, 0}},
        {"global space ignores the tracker", {}, {2, 2, 1, 1}, {}, Yaw(90), {0.01f, 0, 0}, {2, 0, 0}},
        {"local space scales the tracker's own X", {}, {0, 2, 1, 1}, {}, Yaw(90), {0, 0, -0.01f}, {0, 0, -2}},
        {"local space leaves world X of a turned tracker", {}, {0, 2, 1, 1}, {}, Yaw(90), {0.01f, 0, 0}, {1, 0, 0}},
        {"local space follows roll", {}, {0, 2, 1, 1}, {}, {0, 0, 90}, {0.01f, 0, 0}, {1, 0, 0}},
        {"up-aligned space ignores roll", {}, {1, 2, 1, 1}, {}, {0, 0, 90}, {0.01f, 0, 0}, {2, 0, 0}},
        {"up-aligned space follows heading", {}, {1, 2, 1, 1}, {}, Yaw(90), {0, 0, -0.01f}, {0, 0, -2}},
        {"up orientation turns movement", {0, 90, 100}, {}, {}, {}, {0.01f, 0, 0}, {0, 0, -1}},
        {"comfort tilt leaves movement", {10, 0, 100}, {}, {}, {}, {0.01f, 0, 0}, {1, 0, 0}},
        {"global rotation offset turns movement", {}, {}, Yaw(90), {}, {0.01f, 0, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.Global.SetTrackingSettings(c.tracking);
        rig.Global.SetScalingSettings(c.scaling);
        rig.Tracking.SetGlobalRotationOffset(c.globalOffset);

        // Starts away from the origin to show that the first sample's position is not itself
        // counted as movement.
        rig.Sample({0.5f, 0.5f, 0.5f}, c.trackerRotation);
        ExpectNear({}, rig.Tracking.TrackingOffset);
        // Only the difference counts: by default 0.01 tracker units times 100 gives 1 world unit.
        rig.Sample({0.5f + c.moved.x, 0.5f + c.moved.y, 0.5f + c.moved.z}, c.trackerRotation);
        ExpectNear(c.expected, rig.Tracking.TrackingOffset);
    }
}

TEST(CameraStateTracking, ComposesRotationOffsetsAroundTheTrackedRotation)
{
    // The order of rotation matters where axes differ. A global yaw of 90 is applied outside the
    // tracked pitch of 20 and a local roll of 30 inside it, which is why both come through as
    // plain angles. Where axes agree the values add up, as in 15 + 30 = 45 for up orientation with
    // global yaw, or 90 + 30 = 120 for zero with tracker.
    const struct
    {
        const char* name;
        Tessaly::TrackingSettings tracking;
        float zeroYaw;
        Rotator globalOffset;
        Rotator trackerRotation;
        Rotator localOffset;
        Rotator expected;
    } cases[] = {
        {"up orientation turns", {0, 90, 100}, 0, {}, {}, {}, {90, 0, 0}},
        {"comfort tilt pitches", {10, 0, 100}, 0, {}, {}, {}, {0, 10, 0}},
        {"up orientation adds to global yaw", {0, 15, 100}, 0, Yaw(30), {}, {}, {45, 0, 0}},
        {"comfort tilt adds to local pitch", {10, 0, 100}, 0, {}, {}, {0, 5, 0}, {0, 15, 0}},
        {"zero rotation before tracker", {}, 90, {}, Yaw(30), {}, {120, 0, 0}},
        {"tracker angles come through", {}, 0, {}, {20, 10, 5}, {}, {20, 10, 5}},
        {"global offset before tracked pitch", {}, 0, Yaw(90), {0, 20, 0}, {}, {90, 20, 0}},
        {"local roll after tracked pitch", {}, 0, {}, {0, 20, 0}, {0, 0, 30}, {0, 20, 30}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.Global.SetTrackingSettings(c.tracking);
        rig.Tracking.SetZeroTransform({}, Tessaly::RotatorToQuaternion(Yaw(c.zeroYaw)));
        rig.Tracking.SetGlobalRotationOffset(c.globalOffset);
        rig.Tracking.SetLocalRotationOffset(c.localOffset);
        rig.Sample({}, c.trackerRotation);
        ExpectNear(c.expected, rig.CameraRotator());
    }
}

TEST(CameraStateTracking, SkipsSamplesWithNonFiniteValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each of the six components is non-finite in at least one pose, since one bad component must
    // reject the whole sample. The finite values beside it differ from the last good sample where
    // possible, so a partial update would be noticed.
    const Tessaly::TrackerPose bad[] = {
        {{nan, 0.02f, 0}, Yaw(10)}, {{0.02f, nan, 0}, Yaw(10)}, {{0.02f, 0, nan}, Yaw(10)},
        {{0.02f, 0, 0}, {nan, 0, 0}}, {{0.02f, 0, 0}, {10, nan, 0}}, {{0.02f, 0, 0}, {10, 0, nan}},
        {{inf, 0, 0}, Yaw(10)}, {{0.02f, 0, 0}, {-inf, 0, 0}},
    };
    for (const Tessaly::TrackerPose& pose : bad)
    {
        // The pointer difference is the pose's index in the table, which names the failing entry.
        SCOPED_TRACE(testing::Message() << &pose - bad);
        CameraRig rig;
        rig.Sample({}, Yaw(10));
        // Two good samples are needed: the first sets the starting point, the second builds up an
        // offset of 1 that the bad pose must not disturb.
        rig.Sample({0.01f, 0, 0}, Yaw(10));

        EXPECT_FALSE(rig.Tracking.UpdateFromTracker(pose));
        ExpectNear({1, 0, 0}, rig.Tracking.TrackingOffset);
        ExpectNear({0.01f, 0, 0}, rig.Tracking.PreviousTrackedPosition);
        ExpectNear(Yaw(10), rig.Tracking.TrackedRotator);

        // The movement is measured from the last good position: 0.02 - 0.01 = 0.01, which adds 1
        // to reach 2. Had the bad pose's 0.02 been stored as the previous position, this step
        // would add nothing.
        rig.Sample({0.02f, 0, 0}, Yaw(10));
        ExpectNear({2, 0, 0}, rig.Tracking.TrackingOffset);
    }
}

TEST(CameraStateTracking, AddsAxisInputInItsSpaceAndScale)
{
    // The movement is scaled and turned into world space, then stored relative to the zero
    // rotation. Both factors together give 1 * 100 * 3 = 300. In the last case the zero is at yaw
    // 90, which turns Z into X, so a world move of (1,0,0) has to be stored as (0,0,1).
    const struct
    {
        const char* name;
        Vector movement;
        uint8_t space;
        bool useTrackingToWorldUnits;
        bool useJoystickSpeed;
        Tessaly::AxisLockSettings locks;
        float zeroYaw;
        Rotator trackerRotation;
        Vector added; // what the caller gets back, and how the camera moves
        Vector axisOffset;
    } cases[] = {
        {"global, unscaled", {1, 0, 0}, 2, false, false, {}, 0, {}, {1, 0, 0}, {1, 0, 0}},
        {"tracking to world units", {1, 0, 0}, 2, true, false, {}, 0, {}, {100, 0, 0}, {100, 0, 0}},
        {"joystick speed", {1, 0, 0}, 2, false, true, {}, 0, {}, {3, 0, 0}, {3, 0, 0}},
        {"both factors", {1, 0, 0}, 2, true, true, {}, 0, {}, {300, 0, 0}, {300, 0, 0}},
        {"locked axis dropped", {1, 2, 0}, 2, false, false, {1}, 0, {}, {0, 2, 0}, {0, 2, 0}},
        {"local follows the camera", {1, 0, 0}, 0, false, false, {}, 0, Yaw(90), {0, 0, -1}, {0, 0, -1}},
        {"local follows roll", {1, 0, 0}, 0, false, false, {}, 0, {0, 0, 90}, {0, -1, 0}, {0, -1, 0}},
        {"up-aligned ignores roll", {1, 0, 0}, 1, false, false, {}, 0, {0, 0, 90}, {1, 0, 0}, {1, 0, 0}},
        {"global in a turned zero", {1, 0, 0}, 2, false, false, {}, 90, {}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        // The last value is the joystick speed of 3 that the table expects.
        rig.Global.SetAxisInputSettings({0, 0, 0, 0, 0, 0, 3.0f});
        rig.Lock(c.locks);
        rig.Tracking.SetZeroTransform({}, Tessaly::RotatorToQuaternion(Yaw(c.zeroYaw)));
        // Local and up-aligned input use the camera's rotation, so a sample must set it before the
        // input is added. Its position is the origin, which leaves the camera at exactly the added
        // movement afterwards.
        rig.Sample({}, c.trackerRotation);

        // A copy is needed because the call writes the resulting world movement back into its
        // argument.
        Vector movement = c.movement;
        rig.Tracking.AddAxisInputOffset(movement, c.space, c.useTrackingToWorldUnits, c.useJoystickSpeed);
        ExpectNear(c.added, movement);
        ExpectNear(c.axisOffset, rig.Tracking.AxisOffset);
        ExpectNear(c.added, rig.CameraPosition());
    }
}

TEST(CameraStateTracking, RotationOffsetSettersKeepLockedComponentsAndCountRealChanges)
{
    using Setter = void (Tessaly::CameraStateTracking::*)(const Rotator&);
    // Pairs each setter with the field it writes, so one table of cases covers both offsets.
    const struct
    {
        Setter set;
        Rotator Tessaly::CameraStateTracking::*field;
    } setters[] = {
        {&Tessaly::CameraStateTracking::SetGlobalRotationOffset, &Tessaly::CameraStateTracking::GlobalRotationOffset},
        {&Tessaly::CameraStateTracking::SetLocalRotationOffset, &Tessaly::CameraStateTracking::LocalRotationOffset},
    };
    // A locked component keeps its old value of 0 whatever is requested. The change is judged
    // after the locks are applied: asking for yaw 10 with yaw locked leaves the stored value as it
    // was, so nothing is counted.
    const struct
    {
        const char* name;
        Tessaly::AxisLockSettings locks;
        Rotator requested;
        Rotator stored;
        uint32_t counted;
    } cases[] = {
        {"same value", {}, {}, {}, 0},
        {"new value", {}, {10, 20, 30}, {10, 20, 30}, 1},
        {"yaw locked", {0, 0, 0, 1}, {10, 20, 30}, {0, 20, 30}, 1},
        {"pitch and roll locked", {0, 0, 0, 0, 1, 1}, {10, 20, 30}, {10, 0, 0}, 1},
        {"change only on a locked axis", {0, 0, 0, 1}, {10, 0, 0}, {}, 0},
    };
    for (const auto& setter : setters)
        for (const auto& c : cases)
        {
            // The first row of setters is the global one, so comparing addresses is enough to
            // label the failure.
            SCOPED_TRACE(testing::Message() << c.name << (&setter == setters ? " (global)" : " (local)"));
            CameraRig rig;
            rig.Lock(c.locks);
            const uint32_t before = rig.Project.GetChangeCounter(Tessaly::ProjectSection::ZeroTransform);
            (rig.Tracking.*setter.set)(c.requested);
            ExpectNear(c.stored, rig.Tracking.*setter.field, 0.0f);
            EXPECT_EQ(before + c.counted, rig.Project.GetChangeCounter(Tessaly::ProjectSection::ZeroTransform));
        }
}

TEST(CameraStateTracking, TakeStartStateExchangesYawAndPitchOfTheOffsets)
{
    CameraRig rig;
    rig.Global.SetTrackingSettings({8, 7, 100});
    rig.Tracking.SetZeroTransform({1, 2, 3}, Tessaly::RotatorToQuaternion(Yaw(90)));
    rig.Tracking.SetGlobalRotationOffset({1, 2, 3});
    rig.Tracking.SetLocalRotationOffset({4, 5, 6});
    // The offset lies along Y, the axis that yaw turns about, so the zero's yaw of 90 cannot alter
    // it.
    rig.Tracking.AddPositionOffset({0, 4, 0});

    const Tessaly::TakeStartState start = rig.Tracking.GetTakeStartState();
    ExpectNear({1, 2, 3}, start.ZeroPosition, 0.0f);
    ExpectNear(Tessaly::RotatorToQuaternion(Yaw(90)), start.ZeroRotation, 0.0f);
    ExpectNear({0, 4, 0}, start.AxisOffset);
    // Yaw and pitch trade places while roll stays: (1,2,3) is reported as (2,1,3). Code that reads
    // a start state has to expect this order, which differs from the live offsets.
    ExpectNear({2, 1, 3}, start.GlobalRotationOffset, 0.0f);
    ExpectNear({5, 4, 6}, start.LocalRotationOffset, 0.0f);
    // The tracking settings list comfort tilt before up orientation, so {8, 7, 100} gives 7 here
    // and 8 for the tilt.
    EXPECT_EQ(7.0f, start.UpOrientation);
    EXPECT_EQ(8.0f, start.ComfortTilt);
}

}
