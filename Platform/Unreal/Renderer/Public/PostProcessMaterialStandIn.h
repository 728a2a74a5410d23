// The stand-in's draw of a post-process material, shared by the renderer's views and Composure's
// material passes. A material runs when its result is a scene texture read: the graph that
// computes the coordinates it reads at is compiled to HLSL by the material translator and run on
// the CPU Vulkan device (the project's compute runner over a grid of the picture's coordinates,
// glslangValidator for the SPIR-V), then each pixel takes the picture's colour where its
// interpolated coordinates point. Its texture parameters are sampled there as the engine samples
// them: bilinear, mip 0, the texture's own addressing and sRGB decoding, 8 bits a channel.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TextureDefines.h"
#include "Templates/Function.h"

class UMaterialInterface;
class UTexture;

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
		// The pixels of each texture parameter, as read when the pass was made.
		struct FTexture
		{
			FIntPoint Size = FIntPoint(0, 0);
			TArray<FColor> Pixels;
			bool bSRGB = true;
			TextureAddress AddressX = TA_Wrap;
			TextureAddress AddressY = TA_Wrap;
		};
		TArray<FTexture> Textures;
	};

	// Game thread: the pass of Material (an instance runs its parent's graph), each scalar
	// parameter valued by ScalarValue(name, the material's default), each texture parameter by
	// TextureValue(name), or the material's default texture where that gives none or a texture
	// without pixels (one warning per texture); false with the reason when the material cannot run.
	RENDERER_API bool MakePostProcessMaterialPass(const UMaterialInterface* Material, TFunctionRef<float(FName, float)> ScalarValue,
		TFunctionRef<UTexture*(FName)> TextureValue, FPostProcessMaterialPass& OutPass, FString& OutReason);

	// Any thread: the picture (Stride pixels a row) read again where the pass maps each of its
	// pixels, Outside where it maps outside the picture. A pass that cannot run leaves the picture
	// as it is, with one warning per material.
	RENDERER_API void ApplyPostProcessMaterialPass(const FPostProcessMaterialPass& Pass, FColor* Pixels, int32 Stride, const FIntRect& Picture, FColor Outside);
}
