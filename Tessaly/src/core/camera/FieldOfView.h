#pragma once

namespace Tessaly
{

// Horizontal field of view in degrees from the filmback width and focal length (millimetres)
// and the lens's squeeze ratio; 0 when the focal length is not positive.
float ComputeFieldOfView(float filmbackWidth, float focalLength, float squeeze);

}
