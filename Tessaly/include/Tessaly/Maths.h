#pragma once

#include <cmath>
#include <cstddef>

// Positions, offsets and rotations as the core and the engine modules both lay them out.
// The core's frame is Y-up: yaw turns about Y, pitch about X, roll about Z.
namespace Tessaly
{

struct Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector operator-(const Vector& other) const { return {x - other.x, y - other.y, z - other.z}; }
};

// Degrees. The field order is part of the C API: the axis locks address the fields by position.
struct Rotator
{
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    float Roll = 0.0f;
};

struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    Quaternion() = default;
    // w comes first here, although it is stored last.
    Quaternion(float qw, float qx, float qy, float qz) : x(qx), y(qy), z(qz), w(qw) {}

    // The axis is taken as it is, not normalised.
    static Quaternion FromAxisAngle(float angle, const Vector& axis)
    {
        const float s = std::sin(angle * 0.5f);
        return Quaternion(std::cos(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s);
    }

    // Hamilton product, this on the left.
    Quaternion operator*(const Quaternion& b) const
    {
        return Quaternion(w * b.w - x * b.x - y * b.y - z * b.z,
                          w * b.x + x * b.w + y * b.z - z * b.y,
                          w * b.y - x * b.z + y * b.w + z * b.x,
                          w * b.z + x * b.y - y * b.x + z * b.w);
    }
};

static_assert(sizeof(Vector) == 12);
static_assert(offsetof(Vector, x) == 0 && offsetof(Vector, y) == 4 && offsetof(Vector, z) == 8);
static_assert(sizeof(Rotator) == 12);
static_assert(offsetof(Rotator, Yaw) == 0 && offsetof(Rotator, Pitch) == 4 && offsetof(Rotator, Roll) == 8);
static_assert(sizeof(Quaternion) == 16);
static_assert(offsetof(Quaternion, x) == 0 && offsetof(Quaternion, y) == 4 && offsetof(Quaternion, z) == 8 &&
              offsetof(Quaternion, w) == 12);

}
