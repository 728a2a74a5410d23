#pragma once

#include <array>

#include "Tessaly/Maths.h"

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

}
