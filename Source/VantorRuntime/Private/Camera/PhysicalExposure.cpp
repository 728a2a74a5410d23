#include "Camera/PhysicalExposure.h"

#include <cmath>

FPhysicalExposure PhysicalExposureOf(const Tessaly::AnimationState& State, float NDFilterStrength)
{
	// The shutter speed is 360 / angle in 1/s, as the edge cases encode (2 for 180 degrees).
	const float Shutter = State.ShutterAngle != 0.0f ? 360.0f / State.ShutterAngle : 0.0f;
	const double Strength = FMath::Max(NDFilterStrength, 0.0f);
	const float ISO = float(double(State.ISO) * std::pow(10.0, -Strength));
	FPhysicalExposure Exposure;
	Exposure.ShutterSpeed = FMath::Max(Shutter, 1.0f);
	Exposure.ISO = FMath::Max(ISO, 0.0f);
	Exposure.Aperture = FMath::Max(State.FStop, 1.0f);
	return Exposure;
}
