/*
 * Backs a render target with a texture of four-byte pixels and copies whole surfaces between it
 * and FColor arrays. The constructor creates the texture only when both dimensions are positive,
 * so the two copy methods look it up first: writing insists on a surface of matching size, while
 * reading without one leaves the output array as it was.
 */
#include "TextureResource.h"

#include "RHI.h"

#include <cstring>

FTextureRenderTargetResource::FTextureRenderTargetResource(FIntPoint InSize)
	: Size(InSize)
{
	if (Size.X > 0 && Size.Y > 0)
	{
		TextureRHI = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("TextureRenderTarget2D"), Size, PF_B8G8R8A8)
				.SetFlags(ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::ShaderResource)
				.SetClearValue(FClearValueBinding::Transparent));
	}
}

void FTextureRenderTargetResource::WriteSurfaceData_RenderThread(TArray<FColor> Pixels)
{
	FRHITexture* Surface = TextureRHI ? TextureRHI->GetReferencedTexture() : nullptr;
	check(Surface && Pixels.Num() == Surface->GetDesc().Extent.X * Surface->GetDesc().Extent.Y);
	std::memcpy(Surface->GetStandInData(), Pixels.GetData(), Pixels.Num() * sizeof(FColor));
}

void FTextureRenderTargetResource::ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const
{
	const FRHITexture* Surface = TextureRHI ? TextureRHI->GetReferencedTexture() : nullptr;
	if (!Surface) return;
	const FIntPoint Extent = Surface->GetDesc().Extent;
	// Left uninitialised because the copy below fills it: 4 by 2 gives 8 pixels, 32 bytes.
	OutImageData.SetNumUninitialized(static_cast<int32>(static_cast<int64>(Extent.X) * Extent.Y));
	std::memcpy(OutImageData.GetData(), Surface->GetStandInReadOnlyData(), OutImageData.Num() * sizeof(FColor));
}
