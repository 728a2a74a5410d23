// The render thread's side of textures. FTextureResource holds the RHI texture the renderer
// reads (TextureRHI, which a pass may point at another texture); FTextureRenderTargetResource is
// a render target's: its surface is its RHI texture, 8-bit BGRA, cleared to transparent black.
// Both are touched only on the render thread once made.
#pragma once

#include "RHIResources.h"
#include "UnrealClient.h"

class ENGINE_API FTextureResource
{
public:
	virtual ~FTextureResource() = default;

	FTextureRHIRef TextureRHI;
};

class ENGINE_API FTextureRenderTargetResource : public FTextureResource, public FRenderTarget
{
public:
	// No texture for an empty size.
	explicit FTextureRenderTargetResource(FIntPoint InSize);

	FIntPoint GetSizeXY() const override { return Size; }
	const FTextureRHIRef& GetRenderTargetTexture() const override { return TextureRHI; }
	// Runs on the render thread: replaces the surface with what a pass drew, one pixel for each
	// of the surface's pixels; anything else is a renderer fault.
	void WriteSurfaceData_RenderThread(TArray<FColor> Pixels);

protected:
	void ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const override;

private:
	const FIntPoint Size;
};
