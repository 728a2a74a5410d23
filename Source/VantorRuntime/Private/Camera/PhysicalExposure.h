// The exposure of the physical exposure mode from a core camera state: what the virtual camera
// and the snapshot thumbnails put into their post-process settings.
#pragma once

#include "CoreMinimal.h"

#include "Tessaly/AnimationState.h"

struct FPhysicalExposure
{
	// In 1/s: 360 / shutter angle, at least 1.
	float ShutterSpeed = 1.0f;
	// The state's ISO through the ND filter (10^-strength, strength at least 0), at least 0.
	float ISO = 0.0f;
	// The f-stop, at least 1.
	float Aperture = 1.0f;
};

// NDFilterStrength is the core's filter strength in stops.
FPhysicalExposure PhysicalExposureOf(const Tessaly::AnimationState& State, float NDFilterStrength);
