#pragma once

#include <array>
#include <cmath>

#include "Tessaly/Maths.h"

// The core's one set of vector, rotator and quaternion helpers.
namespace Tessaly
{

// Row r is the image of unit axis r under the rotation; indexed [row][column].
using Matrix4 = std::array<std::array<float, 4>, 4>;

// Pitch and roll enter with reversed sign; QuaternionToRotator undoes exactly that.
Quaternion RotatorToQuaternion(const Rotator& rotator);
Rotator QuaternionToRotator(const Quaternion& q);
Matrix4 QuaternionToMatrix(const Quaternion& q);

// q v q^-1 for a unit quaternion.
Vector RotateVector(const Quaternion& q, const Vector& v);

float RadiansToDegrees(float radians);

// Conjugate over squared length. A zero quaternion has no inverse; the identity keeps a bad
// rotation from turning every offset it touches into NaN.
Quaternion Inverse(const Quaternion& q);

// Unit length; a zero (or non-finite) length gives the identity.
Quaternion Normalized(const Quaternion& q);

inline Vector Add(const Vector& a, const Vector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Angle by angle.
inline Rotator Add(const Rotator& a, const Rotator& b)
{
    return {a.Yaw + b.Yaw, a.Pitch + b.Pitch, a.Roll + b.Roll};
}

inline Vector Scale(const Vector& v, float factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}

inline float Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A single non-finite component would stay in the camera's accumulated offsets for good.
inline bool IsFinite(const Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const Rotator& r)
{
    return std::isfinite(r.Yaw) && std::isfinite(r.Pitch) && std::isfinite(r.Roll);
}

inline bool IsFinite(const Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A zero quaternion is no rotation at all: normalising it has nothing to divide by.
inline bool IsUsableRotation(const Quaternion& q)
{
    return IsFinite(q) && q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 0.0f;
}

}
