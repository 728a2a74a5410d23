// The engine's render targets and viewports: FRenderTarget (a surface the renderer draws into,
// read back with ReadPixels), FViewportClient (what a viewport shows) and FViewport (the
// on-screen surface that hosts a client).
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

#include <atomic>

// How a surface is read back; the default reads 8-bit colour as it is stored.
struct FReadSurfaceDataFlags
{
};

class ENGINE_API FRenderTarget
{
public:
	virtual ~FRenderTarget() = default;

	virtual FIntPoint GetSizeXY() const = 0;
	// The surface the renderer draws into; read and written on the render thread.
	virtual const FTextureRHIRef& GetRenderTargetTexture() const { return RenderTargetTextureRHI; }
	// Reads the whole surface as the renderer last drew it. Blocks the game thread until the
	// render thread has run every command queued before the read, the read included.
	bool ReadPixels(TArray<FColor>& OutImageData, FReadSurfaceDataFlags InFlags = FReadSurfaceDataFlags());

protected:
	// Runs on the render thread: the surface's pixels, row by row.
	virtual void ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const = 0;

	FTextureRHIRef RenderTargetTextureRHI;
};

class FCanvas;
class FViewport;

class ENGINE_API FViewportClient
{
public:
	virtual ~FViewportClient() = default;

	// Renders what the client shows into the viewport.
	virtual void Draw(FViewport* /*Viewport*/, FCanvas* /*Canvas*/) {}
};

// The size is read on the render thread too; the render-target texture belongs to the render
// thread once the viewport is shown.
class ENGINE_API FViewport : public FRenderTarget
{
public:
	explicit FViewport(FViewportClient* InViewportClient) : ViewportClient(InViewportClient) {}
	virtual ~FViewport() = default;

	DECLARE_EVENT_TwoParams(FViewport, FOnViewportResized, FViewport*, uint32);
	// Told whenever a viewport's size changes, with the viewport.
	static FOnViewportResized ViewportResizedEvent;

	FViewportClient* GetClient() const { return ViewportClient; }
	// The rectangle of that aspect ratio centred in ViewRect, as wide or as high as it (the rest
	// are the black bars); ViewRect itself when the ratios differ by 0.01 or less.
	FIntRect CalculateViewExtents(float AspectRatio, const FIntRect& ViewRect) const;
	FIntPoint GetSizeXY() const override { return FIntPoint(static_cast<int32>(SizeX.load()), static_cast<int32>(SizeY.load())); }
	// What the viewport was last rendered into is its render-target texture; a resize makes a
	// new one.

protected:
	// Its texture as 8-bit colour (a float texel's channels clamped to 0..1).
	void ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const override;

	FViewportClient* ViewportClient;
	std::atomic<uint32> SizeX{0};
	std::atomic<uint32> SizeY{0};
};
