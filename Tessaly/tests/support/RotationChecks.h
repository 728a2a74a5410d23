#pragma once

#include <gtest/gtest.h>

#include "core/VectorMaths.h"

namespace TessalyTest
{

// The trackers' wire formats give quaternions as x, y, z, w.
inline Tessaly::Quaternion XYZW(float x, float y, float z, float w)
{
    return Tessaly::Quaternion(w, x, y, z);
}

inline void ExpectRotation(const Tessaly::Rotator& actual, const Tessaly::Quaternion& expected)
{
    const Tessaly::Rotator wanted = Tessaly::QuaternionToRotator(expected);
    EXPECT_NEAR(actual.Yaw, wanted.Yaw, 1e-3f);
    EXPECT_NEAR(actual.Pitch, wanted.Pitch, 1e-3f);
    EXPECT_NEAR(actual.Roll, wanted.Roll, 1e-3f);
}

}
