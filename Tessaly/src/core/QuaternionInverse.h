#pragma once

#include "Tessaly/Maths.h"

namespace Tessaly
{

// Conjugate over squared length. A zero quaternion has no inverse; the identity keeps a bad
// rotation from turning every offset it touches into NaN.
inline Quaternion Inverse(const Quaternion& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(lengthSquared > 0.0f))
        return Quaternion();
    return Quaternion(q.w / lengthSquared, -q.x / lengthSquared, -q.y / lengthSquared, -q.z / lengthSquared);
}

}
