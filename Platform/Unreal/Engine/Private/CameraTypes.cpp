#include "Camera/CameraTypes.h"

#include "Math/UnrealMathUtility.h"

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
	const double HalfFOV = FMath::Max(0.001f, FOV) * UE_PI / 360.0;
	const double InvTan = 1.0 / FMath::Tan(HalfFOV);
	Projection.M[0][0] = InvTan;
	Projection.M[1][1] = InvTan * Aspect;
	Projection.M[2][2] = 0.0;
	Projection.M[2][3] = 1.0;
	Projection.M[3][2] = ViewNearClippingPlane;
	Projection.M[3][3] = 0.0;
	return Projection;
}
