/*
 * Converts between yaw, pitch and roll in degrees, quaternions and matrices, and rotates vectors.
 * Angles become a quaternion through half angles; the way back goes through the matrix, whose rows
 * are the rotated axes. The conversions and RotateVector expect unit quaternions, which Normalized
 * provides, and the two functions that divide by a length fall back to the identity.
 */
#include "core/VectorMaths.h"

#include <cmath>
#include <limits>

namespace Tessaly
{

namespace
{

constexpr float DegreesToRadians = 0.017453292f;

Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}

// The result is the product of yaw about y, pitch about x and roll about z, so a vector is rolled
// first and yawed last. A yaw of 90 alone gives w = y = 0.7071 and x = z = 0.
Quaternion RotatorToQuaternion(const Rotator& rotator)
{
    const float k = DegreesToRadians * 0.5f;
    const float s1 = std::sin(rotator.Yaw * k);
    const float c1 = std::cos(rotator.Yaw * k);
    const float s2 = std::sin(-rotator.Pitch * k);
    const float c2 = std::cos(-rotator.Pitch * k);
    const float s3 = std::sin(-rotator.Roll * k);
    const float c3 = std::cos(-rotator.Roll * k);
    return Quaternion(c1 * c2 * c3 + s1 * s2 * s3,
                      c1 * s2 * c3 + s1 * c2 * s3,
                      s1 * c2 * c3 - c1 * s2 * s3,
                      c1 * c2 * s3 - s1 * s2 * c3);
}

Matrix4 QuaternionToMatrix(const Quaternion& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return {{
        {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f},
        {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f},
        {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f},
    }};
}

// Yaw is read from the image of the z axis and then turned back out of the other rows to find
// roll. That keeps roll defined when the view points straight up or down and m[2][0] and m[2][2]
// vanish.
Rotator QuaternionToRotator(const Quaternion& q)
{
    const Matrix4 m = QuaternionToMatrix(q);
    const float a = std::atan2(m[2][0], m[2][2]);
    const float sinA = std::sin(a);
    const float cosA = std::cos(a);
    Rotator result;
    result.Yaw = RadiansToDegrees(a);
    result.Pitch = -RadiansToDegrees(std::atan2(-m[2][1], std::sqrt(m[1][1] * m[1][1] + m[0][1] * m[0][1])));
    result.Roll = -RadiansToDegrees(std::atan2(sinA * m[1][2] - cosA * m[1][0], cosA * m[0][0] - sinA * m[0][2]));
    return result;
}

// Two cross products replace the full quaternion product. With w = y = 0.7071, the vector (0, 0,
// 1) gives t.x = 0.7071 and ut.z = -0.5, hence (1, 0, 0).
Vector RotateVector(const Quaternion& q, const Vector& v)
{
    const Vector u{q.x, q.y, q.z};
    const Vector t = Cross(u, v);
    const Vector ut = Cross(u, t);
    const float twoW = 2.0f * q.w;
    return {v.x + twoW * t.x + 2.0f * ut.x, v.y + twoW * t.y + 2.0f * ut.y, v.z + twoW * t.z + 2.0f * ut.z};
}

float RadiansToDegrees(float radians)
{
    return radians * 57.29578f;
}

Quaternion Inverse(const Quaternion& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Negated so that a NaN, which fails the comparison, also gives the identity.
    if (!(lengthSquared > 0.0f))
        return Quaternion();
    return Quaternion(q.w / lengthSquared, -q.x / lengthSquared, -q.y / lengthSquared, -q.z / lengthSquared);
}

Quaternion Normalized(const Quaternion& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A unit rotation keeps its exact components; dividing would only move their last bits.
    if (std::fabs(lengthSquared - 1.0f) <= 4.0f * std::numeric_limits<float>::epsilon())
        return q;
    const float length = std::sqrt(lengthSquared);
    if (!(length > 0.0f) || !std::isfinite(length))
        return Quaternion();
    return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

}
