// The stand-in's draw of a post-process material, shared by the renderer's views and Composure's
// material passes. A material runs when its result is a scene texture read: the graph that
// computes the coordinates it reads at is compiled to HLSL by the material translator and run on
// the CPU Vulkan device (the project's compute runner over a grid of the picture's coordinates,
// glslangValidator for the SPIR-V), then each pixel takes the picture's colour where its
// interpolated coordinates point.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class UMaterialInterface;

namespace UE::StandIn
{
	struct FPostProcessMaterialPass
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

	// Game thread: the pass of Material (an instance runs its parent's graph), each scalar
	// parameter valued by ScalarValue(name, the material's default); false with the reason when
	// the material cannot run.
	RENDERER_API bool MakePostProcessMaterialPass(
		const UMaterialInterface* Material, TFunctionRef<float(FName, float)> ScalarValue, FPostProcessMaterialPass& OutPass, FString& OutReason);

	// Any thread: the picture (Stride pixels a row) read again where the pass maps each of its
	// pixels, Outside where it maps outside the picture. A pass that cannot run leaves the picture
	// as it is, with one warning per material.
	RENDERER_API void ApplyPostProcessMaterialPass(const FPostProcessMaterialPass& Pass, FColor* Pixels, int32 Stride, const FIntRect& Picture, FColor Outside);
}
