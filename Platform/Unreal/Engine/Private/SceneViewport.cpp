#include "Slate/SceneViewport.h"

#include "RHI.h"
#include "RenderingThread.h"

FSceneViewport::~FSceneViewport()
{
	FlushRenderingCommands();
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

void FSceneViewport::ResizeRenderTarget(FIntPoint Size)
{
	if (Size == RenderTargetSize) return;
	RenderTargetSize = Size;
	SizeX = static_cast<uint32>(Size.X);
	SizeY = static_cast<uint32>(Size.Y);
	FTextureRHIRef Texture;
	if (Size.X > 0 && Size.Y > 0)
	{
		Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("ViewportRenderTarget"), Size, PF_B8G8R8A8)
				.SetFlags(ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::ShaderResource));
	}
	ENQUEUE_RENDER_COMMAND(ResizeSceneViewport)([this, Texture](FRHICommandListImmediate&) { RenderTargetTextureRHI = Texture; });
}
