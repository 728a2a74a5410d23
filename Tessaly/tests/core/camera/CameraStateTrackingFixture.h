/*
 * Gives the tracking tests a camera state tracking on top of real global and project settings,
 * plus helpers that compare vectors, rotators and quaternions with a tolerance. A test feeds
 * samples and locks through the rig and reads the camera back. A lock change goes through the
 * global settings to the owner, which calls the tracking back with the old and the new locks.
 */
#pragma once

#include <gtest/gtest.h>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/Maths.h"
#include "core/VectorMaths.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"
#include "core/settings/ProjectSettings.h"

namespace TessalyTest
{

// Real stores around one camera state tracking, wired as the core object wires them: a change
// of the axis locks re-bases the tracking before the store takes the new locks.
struct CameraRig
{
    CameraRig()
    {
        // The owner has already noted the pair of old and new locks when this runs, so the last
        // entry is the change in progress.
        Owner.DuringRebase = [this] {
            const auto& [previous, next] = Owner.Rebases.back();
            Tracking.RebaseAxisLocks(previous, next);
        };
    }
    // The callback holds a pointer to this rig, so a copy would re-base the tracking of the
    // original.
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    void Sample(const Tessaly::Vector& position, const Tessaly::Rotator& rotation = {})
    {
        // Expects the pose to be accepted, so a test of refused input has to call the tracking
        // itself.
        EXPECT_TRUE(Tracking.UpdateFromTracker({position, rotation, 0.0, {}}));
    }

    void Lock(const Tessaly::AxisLockSettings& locks)
    {
        // Starts from the stored settings, so changing the locks leaves the other axis input
        // settings alone.
        Tessaly::AxisInputSettings settings = Global.GetAxisInputSettings();
        settings.SetLocks(locks);
        Global.SetAxisInputSettings(settings);
    }

    // Not a plain read: getting the live transform also updates the lock deltas while an axis is
    // locked.
    Tessaly::Vector CameraPosition() { return Tracking.GetCameraTransform().Position; }
    Tessaly::Rotator CameraRotator() { return Tessaly::QuaternionToRotator(Tracking.GetCameraTransform().Rotation); }

    // The order of these members matters. They are built from top to bottom, and each later one
    // takes references to earlier ones.
    GlobalSettingsOwner Owner;
    Tessaly::GlobalSettings Global{Owner};
    Tessaly::ProjectSettings Project{Global, Owner};
    Tessaly::CameraStateTracking Tracking{Global, Project};
};

inline Tessaly::Rotator Yaw(float degrees)
{
    return {degrees, 0.0f, 0.0f};
}

inline void ExpectNear(const Tessaly::Vector& expected, const Tessaly::Vector& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

inline void ExpectNear(const Tessaly::Rotator& expected, const Tessaly::Rotator& actual, float tolerance = 1e-3f)
{
    EXPECT_NEAR(expected.Yaw, actual.Yaw, tolerance);
    EXPECT_NEAR(expected.Pitch, actual.Pitch, tolerance);
    EXPECT_NEAR(expected.Roll, actual.Roll, tolerance);
}

// Compares component by component, so a quaternion and its negative count as different although
// they describe the same rotation.
inline void ExpectNear(const Tessaly::Quaternion& expected, const Tessaly::Quaternion& actual,
                       float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

}
