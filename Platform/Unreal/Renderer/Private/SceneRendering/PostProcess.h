// The view's post-process materials on the rendered picture. A material runs when its result is
// a scene texture read: the graph that computes the coordinates it reads at is compiled to HLSL
// by the material translator and run on the CPU Vulkan device (the project's compute runner over
// a grid of the picture's coordinates, glslangValidator for the SPIR-V), then each pixel takes
// the frame's colour where its interpolated coordinates point (black outside the frame). A
// material that cannot run leaves the frame as it is, with one warning per material.
#pragma once

#include "CoreMinimal.h"

struct FPostProcessSettings;

namespace SceneRendering
{
	struct FPostProcessPass
	{
		FString MaterialName;
		FString ComputeShader;
		struct FSlot
		{
			FLinearColor Value;
			// Takes the grid point's coordinates instead.
			bool bTexCoord = false;
		};
		TArray<FSlot> Slots;
	};

	// Game thread: the passes of the settings' blendables of positive weight, in their order.
	TArray<FPostProcessPass> GetPostProcessPasses(const FPostProcessSettings& Settings);

	// Render thread: runs the passes one after another over the picture.
	void ApplyPostProcessPasses(const TArray<FPostProcessPass>& Passes, FColor* Pixels, int32 Stride, const FIntRect& Picture);
}
