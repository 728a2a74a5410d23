// FMinimalViewInfo: what a camera gives the renderer for one view.
#pragma once

#include "Containers/EnumAsByte.h"
#include "Engine/Scene.h"
#include "Math/Matrix.h"

namespace ECameraProjectionMode
{
	enum Type : int
	{
		Perspective,
		Orthographic,
	};
}

struct ENGINE_API FMinimalViewInfo
{
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	// Horizontal, in degrees.
	float FOV = 90.0f;
	float OrthoWidth = 512.0f;
	float AspectRatio = 1.33333333f;
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionMode = ECameraProjectionMode::Perspective;
	float PostProcessBlendWeight = 0.0f;
	FPostProcessSettings PostProcessSettings;

	// The view's projection with reversed depth: a perspective one with its near plane at 10 cm
	// and no far plane, or an orthographic one of OrthoWidth across.
	FMatrix CalculateProjectionMatrix() const;
};
