// FMinimalViewInfo: what a camera gives the renderer for one view.
#pragma once

#include "Engine/Scene.h"

namespace ECameraProjectionMode
{
	enum Type : int
	{
		Perspective,
		Orthographic,
	};
}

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
