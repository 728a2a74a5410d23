// FTextureRenderTargetResource: the render thread's side of a render target: its surface.
// The pixels are touched only on the render thread; the size is fixed when the resource is
// made (a resize makes a new resource).
#pragma once

#include "UnrealClient.h"

class ENGINE_API FTextureRenderTargetResource : public FRenderTarget
{
public:
	explicit FTextureRenderTargetResource(FIntPoint InSize);

	FIntPoint GetSizeXY() const override { return Size; }
	// Runs on the render thread: replaces the surface with what a pass drew, one pixel for each
	// of the surface's pixels; anything else is a renderer fault.
	void WriteSurfaceData_RenderThread(TArray<FColor> Pixels);

protected:
	void ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const override;

private:
	const FIntPoint Size;
	// A new surface is cleared to transparent black.
	TArray<FColor> Surface;
};
