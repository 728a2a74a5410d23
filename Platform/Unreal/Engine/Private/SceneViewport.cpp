/*
 * Keeps a viewport's render target at the size in use: the fixed size if one is set, otherwise the
 * widget's size as measured each tick. The setters end in ResizeRenderTarget, which records the
 * size, tells listeners, and creates a texture that a render command then puts in place.
 */
#include "Slate/SceneViewport.h"

#include "Layout/Geometry.h"
#include "RHI.h"
#include "RenderingThread.h"

FSceneViewport::~FSceneViewport()
{
	// Queued resize commands hold this pointer and write a member, so they must finish before the
	// object goes.
	FlushRenderingCommands();
}

void FSceneViewport::Tick(const FGeometry& AllottedGeometry, double, float)
{
	// Layout units times scale give pixels: 640 x 360 at scale 1.5 becomes 960 x 540.
	const FVector2D Size = AllottedGeometry.GetLocalSize() * AllottedGeometry.Scale;
	SetWidgetSize(FIntPoint(FMath::RoundToInt(Size.X), FMath::RoundToInt(Size.Y)));
}

bool FSceneViewport::ReadStandInPixels(TArray<FColor>& OutPixels, FIntPoint& OutSize) const
{
	OutSize = GetSizeXY();
	return const_cast<FSceneViewport*>(this)->ReadPixels(OutPixels) && OutPixels.Num() == OutSize.X * OutSize.Y;
}

void FSceneViewport::SetFixedViewportSize(uint32 NewViewportSizeX, uint32 NewViewportSizeY)
{
	FixedSize = FIntPoint(static_cast<int32>(NewViewportSizeX), static_cast<int32>(NewViewportSizeY));
	ResizeRenderTarget(HasFixedSize() ? FixedSize : WidgetSize);
}

void FSceneViewport::SetWidgetSize(FIntPoint Size)
{
	WidgetSize = Size;
	if (!HasFixedSize()) ResizeRenderTarget(Size);
}

void FSceneViewport::SetRenderTargetFormat(EPixelFormat InFormat)
{
	RenderTargetFormat = InFormat;
	const FIntPoint Size = RenderTargetSize;
	// A size no target has gets past the early return in ResizeRenderTarget, so the texture is
	// made again in the new format. The viewport's own size is untouched, so no resize event is
	// sent.
	RenderTargetSize = FIntPoint(-1, -1);
	ResizeRenderTarget(Size);
}

void FSceneViewport::ResizeRenderTarget(FIntPoint Size)
{
	if (Size == RenderTargetSize) return;
	const bool bResized = Size != GetSizeXY();
	RenderTargetSize = Size;
	SizeX = static_cast<uint32>(Size.X);
	SizeY = static_cast<uint32>(Size.Y);
	if (bResized) ViewportResizedEvent.Broadcast(this, 0);
	FTextureRHIRef Texture;
	// An empty size leaves Texture null, and the command below then releases the old target
	// without a replacement.
	if (Size.X > 0 && Size.Y > 0)
	{
		Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("ViewportRenderTarget"), Size, RenderTargetFormat)
				.SetFlags(ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::ShaderResource));
	}
	ENQUEUE_RENDER_COMMAND(ResizeSceneViewport)([this, Texture](FRHICommandListImmediate&) { RenderTargetTextureRHI = Texture; });
}
