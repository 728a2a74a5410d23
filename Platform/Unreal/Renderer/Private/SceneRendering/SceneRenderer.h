// A view family's frame: on the game thread each view takes what it shows of the world (the
// visible basic-shape meshes it does not hide, the light, the sky); on the render thread the
// views are drawn into the family's target, black outside each view's picture.
#pragma once

#include "CoreMinimal.h"
#include "SceneRendering/BasicShapes.h"
#include "SceneRendering/Shading.h"
#include "SceneRendering/ViewProjection.h"

class FRenderTarget;
class FSceneView;
class UWorld;

namespace SceneRendering
{
	struct FScenePrimitive
	{
		EBasicShape Shape = EBasicShape::Cube;
		FTransform LocalToWorld;
		FSurface Surface;
	};

	struct FViewToRender
	{
		FViewToRender(const FSceneView& View, const UWorld* World);

		FViewProjection Projection;
		// The whole view; the picture is the projection's rectangle inside it.
		FIntRect ViewRect;
		TArray<FScenePrimitive> Primitives;
		FLighting Lighting;
	};

	// Draws the view into Pixels (Stride pixels a row, Rows rows): the sky and the shapes over
	// its picture, black over the rest of its rectangle.
	void RenderView(const FViewToRender& View, FColor* Pixels, int32 Stride, int32 Rows);

	// Render thread: the views into the target's texture, in its pixel format.
	void RenderViewFamily(const FRenderTarget& Target, const TArray<FViewToRender>& Views);
}
