// The stand-in's draw of a post-process material, shared by the renderer's views and Composure's
// material passes. A material runs when its result is a scene texture read: the graph that
// computes the coordinates it reads at is compiled to HLSL by the material translator and run on
// the CPU Vulkan device (the project's compute runner over a grid of the picture's coordinates,
// glslangValidator for the SPIR-V), then each pixel takes the picture's colour where its
// interpolated coordinates point. Its texture parameters are sampled there as the engine samples
// them: from their render resources, bilinear, mip 0, the texture's own addressing, 8-bit pixels
// decoded from sRGB where the texture says so, float ones as they are. The coordinates are
// computed again only when a texture's pixels change (the RHI texture's revision), not per frame.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TextureDefines.h"
#include "RHIResources.h"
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
		// Each texture parameter: the texture's stable RHI name, which the render thread resolves
		// to what its resource holds when the pass runs.
		struct FTexture
		{
			FTextureReferenceRHIRef Texture;
			bool bSRGB = true;
			TextureAddress AddressX = TA_Wrap;
			TextureAddress AddressY = TA_Wrap;
		};
		TArray<FTexture> Textures;
	};

	// Game thread: the pass of Material (an instance runs its parent's graph), each scalar
	// parameter valued by ScalarValue(name, the material's default), each texture parameter by
	// TextureValue(name), or the material's default texture where that gives none or a texture
	// without a render resource (one warning per texture); false with the reason when the material
	// cannot run.
	RENDERER_API bool MakePostProcessMaterialPass(const UMaterialInterface* Material, TFunctionRef<float(FName, float)> ScalarValue,
		TFunctionRef<UTexture*(FName)> TextureValue, FPostProcessMaterialPass& OutPass, FString& OutReason);

	// Render thread: the picture (Stride pixels a row) read again where the pass maps each of its
	// pixels, Outside where it maps outside the picture. A pass that cannot run leaves the picture
	// as it is, with one warning per material.
	RENDERER_API void ApplyPostProcessMaterialPass(const FPostProcessMaterialPass& Pass, FColor* Pixels, int32 Stride, const FIntRect& Picture, FColor Outside);
}
