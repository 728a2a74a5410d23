/*
 * Turns world points into pixels in two steps: ToViewSpace, then Project on its result. Callers
 * can compare the view depth with the near plane between the two.
 */
#include "SceneRendering/ViewProjection.h"

#include "SceneView.h"

namespace SceneRendering
{
	namespace
	{
		// An orthographic projection keeps w at 1 and draws from the eye on.
		constexpr double OrthographicNearPlane = 0.0;
	}

	// A perspective matrix has a non-zero M[2][3]: with 10 in M[3][2] and 1 there, the near plane
	// is 10. Zero means w ignores depth, and the test also avoids dividing by it.
	FViewProjection::FViewProjection(const FVector& InOrigin, const FQuat& InRotation, const FMatrix& InProjection, const FIntRect& InPictureRect)
		: Origin(InOrigin), Rotation(InRotation), Projection(InProjection), PictureRect(InPictureRect),
		  NearPlane(InProjection.M[2][3] != 0.0 ? InProjection.M[3][2] / InProjection.M[2][3] : OrthographicNearPlane)
	{
	}

	FViewProjection::FViewProjection(const FSceneView& View)
		: FViewProjection(View.ViewLocation, View.ViewRotation.Quaternion(), View.ViewMatrices.GetProjectionMatrix(), View.UnscaledViewRect)
	{
	}

	FVector FViewProjection::ToViewSpace(const FVector& World) const
	{
		// Unrotated axes are forward, right, up, so they are reordered: with no rotation, an
		// offset of (100, 20, 5) becomes (20, 5, 100).
		const FVector Local = Rotation.UnrotateVector(World - Origin);
		return FVector(Local.Y, Local.Z, Local.X);
	}

	FViewPoint FViewProjection::Project(const FVector& View) const
	{
		const FMatrix& M = Projection;
		const double ClipX = View.X * M.M[0][0] + View.Y * M.M[1][0] + View.Z * M.M[2][0] + M.M[3][0];
		const double ClipY = View.X * M.M[0][1] + View.Y * M.M[1][1] + View.Z * M.M[2][1] + M.M[3][1];
		const double ClipW = View.X * M.M[0][3] + View.Y * M.M[1][3] + View.Z * M.M[2][3] + M.M[3][3];
		FViewPoint Point;
		Point.View = View;
		// Returning early leaves InverseW at 0, which marks the point as having no pixel.
		if (ClipW <= 0.0) return Point;
		Point.InverseW = 1.0 / ClipW;
		Point.PixelX = PictureRect.Min.X + (1.0 + ClipX * Point.InverseW) * 0.5 * PictureRect.Width();
		// Y is flipped because clip space points up and pixel rows run down: 0.5 in a 1080-high
		// rectangle at 0 gives 270.
		Point.PixelY = PictureRect.Min.Y + (1.0 - ClipY * Point.InverseW) * 0.5 * PictureRect.Height();
		return Point;
	}
}
