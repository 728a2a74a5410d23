/*
 * Checks how axis locks hold the camera and what happens when they are released. A lock captures
 * the value in effect, while the raw offsets underneath keep changing. A live read of the camera
 * stores the difference between held and raw value as a delta, and after release that delta lets
 * location and yaw continue without a jump. Tests drive this through the rig's lock helper, so the
 * re-basing runs as part of the settings change. Further tests cover evaluation with recorded
 * values, suspended locks and clearing the tracking offset.
 */
#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "core/camera/AnimationStateBuilder.h"
#include "core/camera/CameraStateTrackingFixture.h"

namespace
{

using Tessaly::AxisLockSettings;
using Tessaly::Rotator;
using Tessaly::Vector;
using TessalyTest::CameraRig;
using TessalyTest::ExpectNear;

// Pointers to members let one loop run the same test on x, y and z by index.
constexpr std::array<float Vector::*, 3> Axes{&Vector::x, &Vector::y, &Vector::z};

Vector Along(size_t axis, float length)
{
    Vector v;
    v.*Axes[axis] = length;
    return v;
}

Vector Sum(const Vector& a, const Vector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

AxisLockSettings LockingLocation(size_t axis)
{
    AxisLockSettings locks;
    (axis == 0 ? locks.LocationX : axis == 1 ? locks.LocationY : locks.LocationZ) = 1;
    return locks;
}

TEST(CameraStateTrackingLocks, LocationLockHoldsTrackedAxisAndContinuesAfterRelease)
{
    for (size_t axis = 0; axis < Axes.size(); ++axis)
    {
        SCOPED_TRACE(axis);
        // The next axis, wrapping from z to x, stays unlocked and shows that the lock holds its
        // own axis alone.
        const size_t other = (axis + 1) % Axes.size();
        CameraRig rig;
        rig.Sample({});
        rig.Sample(Along(axis, 0.01f));
        ExpectNear(Along(axis, 1), rig.CameraPosition());

        rig.Lock(LockingLocation(axis));
        // The raw offset is now 3 on the locked axis, but the camera stays at 1. The difference of
        // -2 is what carries over to the release.
        rig.Sample(Sum(Along(axis, 0.03f), Along(other, 0.01f)));
        ExpectNear(Sum(Along(axis, 1), Along(other, 1)), rig.CameraPosition());

        rig.Lock({});
        // The raw offset reaches 4, and 4 - 2 = 2. The camera continues one unit from where it was
        // held and does not jump to 4.
        rig.Sample(Sum(Along(axis, 0.04f), Along(other, 0.01f)));
        ExpectNear(Sum(Along(axis, 2), Along(other, 1)), rig.CameraPosition());
    }
}

TEST(CameraStateTrackingLocks, AxisOffsetLockKeepsItsDeltaAfterRelease)
{
    CameraRig rig;
    rig.Tracking.AddPositionOffset({2, 0, 0});
    rig.Lock({1});
    // The raw X offset grows to 7 while the camera is held at 2. The free Y axis moves at once.
    rig.Tracking.AddPositionOffset({5, 1, 0});
    ExpectNear({2, 1, 0}, rig.CameraPosition());

    rig.Lock({});
    // Held 2 minus raw 7 gives -5. The later step of 1 makes the raw offset 8, and 8 - 5 = 3.
    ExpectNear({-5, 0, 0}, rig.Tracking.AxisLockDelta);
    ExpectNear({2, 1, 0}, rig.CameraPosition());
    rig.Tracking.AddPositionOffset({1, 0, 0});
    ExpectNear({3, 1, 0}, rig.CameraPosition());
}

TEST(CameraStateTrackingLocks, RotationLockHoldsAngleAndOnlyYawContinuesFromIt)
{
    const struct
    {
        const char* name;
        AxisLockSettings locks;
        float Rotator::*angle;
        float afterRelease;
    } cases[] = {
        {"yaw", {0, 0, 0, 1}, &Rotator::Yaw, 20},
        {"pitch", {0, 0, 0, 0, 1}, &Rotator::Pitch, 50},
        {"roll", {0, 0, 0, 0, 0, 1}, &Rotator::Roll, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto turned = [&c](float degrees) {
            Rotator r;
            r.*c.angle = degrees;
            return r;
        };
        CameraRig rig;
        rig.Sample({}, turned(10));
        rig.Lock(c.locks);
        rig.Sample({}, turned(40));
        EXPECT_NEAR(10, rig.CameraRotator().*c.angle, 1e-3);

        rig.Lock({});
        rig.Sample({}, turned(50));
        EXPECT_NEAR(c.afterRelease, rig.CameraRotator().*c.angle, 1e-3);
    }
}

TEST(CameraStateTrackingLocks, RebaseHoldsEffectiveValuesOfAxesWhoseLockFlips)
{
    CameraRig rig;
    Tessaly::CameraStateTracking& t = rig.Tracking;
    // Set directly, with a different number for each axis and field, so a mix-up between them
    // shows in the sums.
    t.TrackingOffset = {1, 2, 3};
    t.TrackingLockDelta = {10, 20, 30};
    t.AxisOffset = {4, 5, 6};
    t.AxisLockDelta = {40, 50, 60};
    t.TrackedRotator = {7, 8, 9};

    rig.Lock({1, 1, 1, 1, 1, 1});
    // What is captured is the value in effect, offset plus delta, as in 1 + 10 = 11 and 4 + 40 =
    // 44. The rotation has no such delta here and is captured as it stands.
    ExpectNear({11, 22, 33}, t.LockedTrackingOffset, 0.0f);
    ExpectNear({44, 55, 66}, t.LockedAxisOffset, 0.0f);
    ExpectNear({7, 8, 9}, t.LockedRotation, 0.0f);

    // Another non-zero flag is still a lock: nothing is captured again.
    t.TrackingOffset = {100, 100, 100};
    // Capturing again would give 100 + 10 = 110 on X, so the unchanged 11 shows that only a flip
    // between zero and non-zero counts.
    rig.Lock({2, 2, 2, 2, 2, 2});
    ExpectNear({11, 22, 33}, t.LockedTrackingOffset, 0.0f);

    rig.Lock({});
    ExpectNear({}, t.LockedTrackingOffset, 0.0f);
    ExpectNear({}, t.LockedAxisOffset, 0.0f);
    ExpectNear({}, t.LockedRotation, 0.0f);
    // The deltas are still the ones set at the top. The camera is not read while the locks are on,
    // and re-basing alone does not change them.
    ExpectNear({10, 20, 30}, t.TrackingLockDelta, 0.0f);
    ExpectNear({40, 50, 60}, t.AxisLockDelta, 0.0f);
}

// Evaluating other values, such as those of a recorded take, must respect the locks without
// touching the live deltas. If it did, looking at a recording would move the live camera on
// release.
TEST(CameraStateTrackingLocks, EvaluationLeavesLiveLockDeltasAlone)
{
    using Evaluation = std::function<Vector(const Tessaly::CameraStateTracking&)>;
    const Vector recordedTracking{3, 3, 3};
    const Vector recordedAxis{4, 4, 4};
    const struct
    {
        const char* name;
        Evaluation evaluate;
    } cases[] = {
        {"recorded take",
         [&](const Tessaly::CameraStateTracking& t) {
             return t.GetCameraTransform(Tessaly::Quaternion(), recordedTracking, recordedAxis).Position;
         }},
        {"composition",
         [&](const Tessaly::CameraStateTracking& t) {
             Tessaly::CameraTransformInputs inputs = t.LiveInputs();
             inputs.TrackingOffset = recordedTracking;
             inputs.AxisOffset = recordedAxis;
             return t.ComputeCameraTransform(inputs).Position;
         }},
        {"animation state",
         [](const Tessaly::CameraStateTracking& t) { return Tessaly::ComputeAnimationState(t, {}, {}).Position; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.Sample({});
        rig.Sample({0.01f, 0, 0});
        // Holds X at a tracking offset of 1 and an axis offset of 0. The lines below then push the
        // raw values to 7 and 5, so a live read has deltas to store.
        rig.Lock({1});
        rig.Tracking.AddPositionOffset({5, 0, 0});
        rig.Tracking.TrackingOffset.x = 7;

        const Vector position = c.evaluate(rig.Tracking);
        EXPECT_FLOAT_EQ(1, position.x) << "the held X";
        ExpectNear({}, rig.Tracking.TrackingLockDelta, 0.0f);
        ExpectNear({}, rig.Tracking.AxisLockDelta, 0.0f);

        // The result is not needed. The call is made because a live read updates the deltas.
        rig.CameraPosition();
        // Held minus raw gives 1 - 7 = -6 and 0 - 5 = -5. Worked out from the recorded 3 and 4,
        // they would be -2 and -4.
        ExpectNear({-6, 0, 0}, rig.Tracking.TrackingLockDelta, 0.0f);
        ExpectNear({-5, 0, 0}, rig.Tracking.AxisLockDelta, 0.0f);
    }
}

TEST(CameraStateTrackingLocks, SuspendedLocationLocksNeitherHoldNorRebase)
{
    CameraRig rig;
    rig.Lock({1});
    rig.Tracking.AddPositionOffset({5, 0, 0});
    // The lock stays in the settings, with 0 held for X. Suspension just stops it from being
    // applied, so the offset of 5 comes through and no delta is stored.
    rig.Tracking.LocationLocksSuspended = true;
    ExpectNear({5, 0, 0}, rig.CameraPosition());
    ExpectNear({}, rig.Tracking.AxisLockDelta, 0.0f);

    rig.Tracking.LocationLocksSuspended = false;
    // With the suspension over, X returns to the 0 it was locked at.
    ExpectNear({}, rig.CameraPosition());
}

TEST(CameraStateTrackingLocks, ClearTrackingOffsetKeepsMaskedAxesAndReleasesLocks)
{
    const Vector offset{1, 2, 3};
    const Vector trackerPosition{0.01f, 0.02f, 0.03f};
    const struct
    {
        const char* name;
        // Bit 1 keeps X, bit 4 keeps Z and bit 8 keeps all axes, so 5 keeps X and Z.
        uint32_t mask;
        bool sampled;
        Vector keptOffset;
        Vector keptPosition;
    } cases[] = {
        {"mask 0", 0, true, {}, {}},
        {"mask 8 keeps all", 8, true, offset, trackerPosition},
        {"mask 1 keeps X", 1, true, {1, 0, 0}, {0.01f, 0, 0}},
        {"mask 5 keeps X and Z", 5, true, {1, 0, 3}, {0.01f, 0, 0.03f}},
        {"nothing kept before a sample", 8, false, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        // The last value is not a lock. It has to survive the release, which is checked by
        // comparing the whole section at the end.
        rig.Global.SetAxisInputSettings({0, 0, 0, 0, 0, 0, 2.5f});
        if (c.sampled)
        {
            rig.Sample({});
            rig.Sample(trackerPosition, {30, 0, 0});
        }
        else
        {
            // Puts in the same values without a sample. Even mask 8 must then keep nothing,
            // because the tracking has no sample they could belong to.
            rig.Tracking.TrackingOffset = offset;
            rig.Tracking.PreviousTrackedPosition = trackerPosition;
        }
        rig.Tracking.AddPositionOffset({1, 1, 1});
        rig.Lock({0, 1, 0, 1});
        // Reads the camera once with the locks on, so the clearing starts from tracking that has
        // already applied them.
        rig.CameraPosition();

        rig.Tracking.ClearTrackingOffset(c.mask);
        // Clearing the offset leaves the locks in the settings. Releasing them is a separate call,
        // which takes the store to write to.
        EXPECT_NE((Tessaly::AxisInputSettings{0, 0, 0, 0, 0, 0, 2.5f}), rig.Global.GetAxisInputSettings());
        rig.Tracking.ReleaseAxisLocks(rig.Global);
        ExpectNear(c.keptOffset, rig.Tracking.TrackingOffset);
        ExpectNear(c.keptPosition, rig.Tracking.PreviousTrackedPosition);
        ExpectNear(Tessaly::Quaternion(), rig.Tracking.TrackedRotation, 0.0f);
        ExpectNear({}, rig.Tracking.TrackedRotator, 0.0f);
        ExpectNear({}, rig.Tracking.LockedTrackingOffset, 0.0f);
        ExpectNear({}, rig.Tracking.LockedAxisOffset, 0.0f);
        ExpectNear({}, rig.Tracking.AxisLockDelta, 0.0f);
        // The axis offset came from the user's input and not from the tracker, so it is not
        // cleared.
        ExpectNear({1, 1, 1}, rig.Tracking.AxisOffset);
        EXPECT_EQ((Tessaly::AxisInputSettings{0, 0, 0, 0, 0, 0, 2.5f}), rig.Global.GetAxisInputSettings());

        // The next sample is a fresh start, wherever the tracker is.
        rig.Sample({1, 1, 1});
        // Measured from the kept position of 0.01, a jump to 1 would add 99 units in X. The offset
        // stays as kept, so the sample just sets a new reference.
        ExpectNear(c.keptOffset, rig.Tracking.TrackingOffset);
    }
}

}
