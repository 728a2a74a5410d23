// FMinimalViewInfo: what a camera gives the renderer for one view.
#pragma once

#include "Containers/EnumAsByte.h"
#include "Engine/Scene.h"
#include "Engine/EngineTypes.h"
#include "Math/Matrix.h"

class FViewport;
struct FSceneViewProjectionData;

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
	// Letterboxed or pillarboxed to AspectRatio in the viewport, black bars around.
	bool bConstrainAspectRatio = false;
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionMode = ECameraProjectionMode::Perspective;
	float PostProcessBlendWeight = 0.0f;
	FPostProcessSettings PostProcessSettings;

	// The view's projection with reversed depth: a perspective one with its near plane at 10 cm
	// and no far plane, or an orthographic one of OrthoWidth across.
	FMatrix CalculateProjectionMatrix() const;

	// The view of ViewInfo in the viewport: its origin, its rectangle (constrained to the aspect
	// ratio when the view asks for it) and its projection. The horizontal field of view is kept
	// whatever the rectangle's shape.
	static void CalculateProjectionMatrixGivenView(const FMinimalViewInfo& ViewInfo, TEnumAsByte<EAspectRatioAxisConstraint> AspectRatioAxisConstraint,
		FViewport* Viewport, FSceneViewProjectionData& InOutProjectionData);
};
