// The view's post-process materials on the rendered picture, each drawn as
// PostProcessMaterialStandIn.h says, black where it reads outside the frame; a blendable that is
// not a scene texture read leaves the frame as it is, with one warning per material.
#pragma once

#include "CoreMinimal.h"
#include "PostProcessMaterialStandIn.h"

struct FPostProcessSettings;

namespace SceneRendering
{
	using FPostProcessPass = UE::StandIn::FPostProcessMaterialPass;

	// Game thread: the passes of the settings' blendables of positive weight, in their order.
	TArray<FPostProcessPass> GetPostProcessPasses(const FPostProcessSettings& Settings);

	// Render thread: runs the passes one after another over the picture.
	void ApplyPostProcessPasses(const TArray<FPostProcessPass>& Passes, FColor* Pixels, int32 Stride, const FIntRect& Picture);
}
