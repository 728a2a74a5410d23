#pragma once

#include <cstdint>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/Maths.h"

namespace Tessaly
{

// The frame a movement is taken in: 0 local (the rotation itself), 1 local up-aligned (only its
// heading about +Y), 2 global (the identity). Any value with bit 1 set counts as global.
Quaternion SpaceRotation(const Quaternion& rotation, uint8_t space);

// Scales the movement by the three factors along the axes of the scaling settings' space.
Vector ScaleInSpace(const Vector& movement, const Quaternion& rotation, const ScalingSettings& scaling);

}
