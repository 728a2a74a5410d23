/*
 * Scales a movement axis by axis in a chosen space: the world's, the given rotation's own, or one
 * keeping only its heading.
 */
#include "core/camera/SpaceScaling.h"

#include <cmath>

#include "core/VectorMaths.h"

namespace Tessaly
{

namespace
{

constexpr uint8_t GlobalSpaceBit = 2;
constexpr uint8_t LocalUpAlignedSpace = 1;

}

Quaternion SpaceRotation(const Quaternion& rotation, uint8_t space)
{
    // Tested as a bit, so 3 is global as well as 2.
    if (space & GlobalSpaceBit)
        return Quaternion();
    if (space != LocalUpAlignedSpace)
        return rotation;
    const Quaternion& q = rotation;
    // The heading is that of the rotated z axis: with w and y both 0.7071 it points to (1, 0),
    // which is 90 degrees.
    const float forwardX = 2.0f * (q.x * q.z + q.w * q.y);
    const float forwardZ = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float heading = std::atan2(forwardX, forwardZ);
    return Quaternion(std::cos(heading * 0.5f), 0.0f, std::sin(heading * 0.5f), 0.0f);
}

Vector ScaleInSpace(const Vector& movement, const Quaternion& rotation, const ScalingSettings& scaling)
{
    const Quaternion space = SpaceRotation(rotation, scaling.Space);
    Vector inSpace = RotateVector(Inverse(space), movement);
    inSpace.x *= scaling.X;
    inSpace.y *= scaling.Y;
    inSpace.z *= scaling.Z;
    return RotateVector(space, inSpace);
}

}
