/*
 * Turns a camera view into a projection matrix, orthographic or perspective. When a viewport is
 * given, its size is settled into a view rectangle and aspect ratio first, and the matrix is built
 * from an adjusted copy, leaving the caller's view unchanged.
 */
#include "Camera/CameraTypes.h"

#include "Math/UnrealMathUtility.h"
#include "SceneView.h"
#include "UnrealClient.h"

namespace
{
	constexpr double ViewNearClippingPlane = 10.0;
}

FMatrix FMinimalViewInfo::CalculateProjectionMatrix() const
{
	FMatrix Projection;
	const double Aspect = AspectRatio > 0.0f ? AspectRatio : 1.0;
	if (ProjectionMode == ECameraProjectionMode::Orthographic)
	{
		const double HalfWidth = FMath::Max(OrthoWidth, 1.0f) / 2.0;
		Projection.M[0][0] = 1.0 / HalfWidth;
		Projection.M[1][1] = Aspect / HalfWidth;
		Projection.M[2][2] = 0.0;
		Projection.M[3][2] = 1.0;
		return Projection;
	}
	// Dividing by 360 converts to radians and halves the angle at once: an FOV of 90 gives pi/4
	// and an InvTan of 1. The lower bound keeps the tangent above zero.
	const double HalfFOV = FMath::Max(0.001f, FOV) * UE_PI / 360.0;
	const double InvTan = 1.0 / FMath::Tan(HalfFOV);
	Projection.M[0][0] = InvTan;
	Projection.M[1][1] = InvTan * Aspect;
	Projection.M[2][2] = 0.0;
	Projection.M[2][3] = 1.0;
	// With w equal to view z, depth becomes 10 / z: 1 at the near plane, 0.1 at z = 100, nearing 0
	// far away.
	Projection.M[3][2] = ViewNearClippingPlane;
	Projection.M[3][3] = 0.0;
	return Projection;
}

void FMinimalViewInfo::CalculateProjectionMatrixGivenView(const FMinimalViewInfo& ViewInfo, TEnumAsByte<EAspectRatioAxisConstraint>, FViewport* Viewport,
	FSceneViewProjectionData& InOutProjectionData)
{
	const FIntPoint Size = Viewport ? Viewport->GetSizeXY() : FIntPoint(0, 0);
	const FIntRect ViewRect(FIntPoint(0, 0), Size);
	InOutProjectionData.SetViewRectangle(ViewRect);
	InOutProjectionData.ViewOrigin = ViewInfo.Location;
	FMinimalViewInfo Shaped = ViewInfo;
	// A constrained camera keeps its ratio and gets a fitted rectangle; otherwise the viewport
	// sets the ratio, 1920x1080 giving about 1.78. Without a viewport, or at zero height, the
	// view's own ratio stays.
	if (ViewInfo.bConstrainAspectRatio && Viewport) InOutProjectionData.SetConstrainedViewRectangle(Viewport->CalculateViewExtents(ViewInfo.AspectRatio, ViewRect));
	else if (Size.Y > 0) Shaped.AspectRatio = static_cast<float>(Size.X) / static_cast<float>(Size.Y);
	InOutProjectionData.ProjectionMatrix = Shaped.CalculateProjectionMatrix();
}
