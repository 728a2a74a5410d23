// FSceneViewport: the viewport a viewport widget shows a client in. It renders at the size the
// widget was last ticked with (its arranged size) unless a fixed size is set, as a capture at a chosen resolution does; each new size makes
// a new render-target texture (8-bit BGRA unless a float format is asked for, as an HDR view has),
// the viewport's from the render thread's next command on.
#pragma once

#include "PixelFormat.h"
#include "Rendering/RenderingCommon.h"
#include "UnrealClient.h"

class SViewport;

class ENGINE_API FSceneViewport : public FViewport, public ISlateViewport
{
public:
	FSceneViewport(FViewportClient* InViewportClient, TSharedPtr<SViewport> InViewportWidget) : FViewport(InViewportClient), ViewportWidget(InViewportWidget) {}
	// The render commands that name it run first.
	~FSceneViewport() override;

	TWeakPtr<SViewport> GetViewportWidget() const { return ViewportWidget; }
	void SetViewportWidget(const TSharedPtr<SViewport>& InViewportWidget) { ViewportWidget = InViewportWidget; }

	FIntPoint GetSize() const override { return GetSizeXY(); }
	// The widget's arranged size, in pixels.
	void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float DeltaTime) override;
	bool ReadStandInPixels(TArray<FColor>& OutPixels, FIntPoint& OutSize) const override;

	// The size the viewport renders at.
	FIntPoint GetRenderTargetTextureSizeXY() const { return GetSizeXY(); }
	// 0 x 0 renders at the widget's size again.
	void SetFixedViewportSize(uint32 NewViewportSizeX, uint32 NewViewportSizeY);
	bool HasFixedSize() const { return FixedSize.X > 0 && FixedSize.Y > 0; }

protected:
	// The hosting widget was laid out at that size.
	void SetWidgetSize(FIntPoint Size);
	// A new render target of the format at the same size.
	void SetRenderTargetFormat(EPixelFormat InFormat);

private:
	void ResizeRenderTarget(FIntPoint Size);

	TWeakPtr<SViewport> ViewportWidget;
	FIntPoint WidgetSize = FIntPoint(0, 0);
	FIntPoint FixedSize = FIntPoint(0, 0);
	// The game thread's copy of the size the texture was last made for.
	FIntPoint RenderTargetSize = FIntPoint(-1, -1);
	EPixelFormat RenderTargetFormat = PF_B8G8R8A8;
};
