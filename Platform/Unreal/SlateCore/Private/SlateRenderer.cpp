#include "Rendering/SlateRenderer.h"

#include "RHI.h"
#include "RenderingThread.h"
#include "Widgets/SWindow.h"

FSlateRenderer::~FSlateRenderer()
{
	FlushRenderingCommands();
}

void FSlateRenderer::DrawWindows(const TArray<TSharedRef<SWindow>>& Windows)
{
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		const FIntPoint Size(static_cast<int32>(Window->GetClientSizeInScreen().X), static_cast<int32>(Window->GetClientSizeInScreen().Y));
		FTextureRHIRef& BackBuffer = BackBuffers[&Window.Get()];
		const FIntPoint BackBufferSize = BackBuffer ? BackBuffer->GetDesc().Extent : FIntPoint(0, 0);
		if (Size != BackBufferSize)
		{
			if (BackBuffer) PreResizeBackBufferDelegate.Broadcast(BackBuffer.GetReference());
			BackBuffer = Size.X > 0 && Size.Y > 0
				? RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("SlateBackBuffer"), Size, PF_B8G8R8A8).SetFlags(ETextureCreateFlags::RenderTargetable))
				: FTextureRHIRef();
		}
		// The window outlives the command: its destruction waits for the render thread.
		ENQUEUE_RENDER_COMMAND(SlatePresentWindow)([this, Window = &Window.Get(), BackBuffer = BackBuffer](FRHICommandListImmediate&) {
			OnBackBufferReadyToPresentDelegate.Broadcast(*Window, BackBuffer);
		});
	}
}

void FSlateRenderer::OnWindowDestroyed(const SWindow& Window)
{
	FlushRenderingCommands();
	BackBuffers.erase(&Window);
}
