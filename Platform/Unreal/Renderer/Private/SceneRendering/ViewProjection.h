// Where a view puts a point of the world: view space (right, up, forward, in cm) from the view's
// location and rotation, then the pixel of the view's rectangle through its projection matrix,
// as the engine's row-vector matrices do.
#pragma once

#include "CoreMinimal.h"
#include "Math/Matrix.h"

class FSceneView;

namespace SceneRendering
{
	struct FViewPoint
	{
		FVector View;
		// 0 for a point on or behind the eye; the renderer clips those away first.
		double InverseW = 0.0;
		double PixelX = 0.0;
		double PixelY = 0.0;
	};

	class FViewProjection
	{
	public:
		FViewProjection(const FVector& InOrigin, const FQuat& InRotation, const FMatrix& InProjection, const FIntRect& InPictureRect);
		explicit FViewProjection(const FSceneView& View);

		FVector ToViewSpace(const FVector& World) const;
		FViewPoint Project(const FVector& View) const;
		// The nearest view depth drawn; below it a triangle is cut.
		double GetNearPlane() const { return NearPlane; }
		const FIntRect& GetPictureRect() const { return PictureRect; }
		FVector GetOrigin() const { return Origin; }

	private:
		FVector Origin;
		FQuat Rotation;
		FMatrix Projection;
		FIntRect PictureRect;
		double NearPlane;
	};
}
