// FMinimalViewInfo: what a camera gives the renderer for one view.
#pragma once

#include "Engine/Scene.h"

struct FMinimalViewInfo
{
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	// Horizontal, in degrees.
	float FOV = 90.0f;
	float AspectRatio = 1.33333333f;
	float PostProcessBlendWeight = 0.0f;
	FPostProcessSettings PostProcessSettings;
};
