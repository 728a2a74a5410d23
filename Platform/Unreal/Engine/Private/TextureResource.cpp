#include "TextureResource.h"

#include <utility>

FTextureRenderTargetResource::FTextureRenderTargetResource(FIntPoint InSize)
	: Size(InSize)
{
	Surface.SetNumZeroed(Size.X * Size.Y);
}

void FTextureRenderTargetResource::WriteSurfaceData_RenderThread(TArray<FColor> Pixels)
{
	check(Pixels.Num() == Surface.Num());
	Surface = std::move(Pixels);
}

void FTextureRenderTargetResource::ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const
{
	OutImageData = Surface;
}
