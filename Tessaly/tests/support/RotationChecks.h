#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"

namespace TessalyTest
{

// The trackers' wire formats give quaternions as x, y, z, w.
inline Tessaly::Quaternion XYZW(float x, float y, float z, float w)
{
    return Tessaly::Quaternion(w, x, y, z);
}

// The angle in degrees that turns one rotation into the other.
inline double DegreesBetween(const Tessaly::Quaternion& a, const Tessaly::Quaternion& b)
{
    const Tessaly::Quaternion d = Tessaly::Inverse(a) * b;
    const double axis = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    return 2.0 * std::atan2(axis, std::fabs(double(d.w))) * 57.29577951308232;
}

inline void ExpectRotation(const Tessaly::Rotator& actual, const Tessaly::Quaternion& expected)
{
    const Tessaly::Rotator wanted = Tessaly::QuaternionToRotator(expected);
    EXPECT_NEAR(actual.Yaw, wanted.Yaw, 1e-3f);
    EXPECT_NEAR(actual.Pitch, wanted.Pitch, 1e-3f);
    EXPECT_NEAR(actual.Roll, wanted.Roll, 1e-3f);
}

}
