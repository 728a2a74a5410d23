// FTestViewport: an on-screen viewport of a given size, as a viewport widget makes one for its
// client; a test resizes it as the user resizes the widget. Each size but an empty one has its
// render-target texture (8-bit BGRA), which a test fills as the renderer would draw the view.
#pragma once

#include "RenderingThread.h"
#include "Slate/SceneViewport.h"

#include <cstring>

class FTestViewport : public FSceneViewport
{
public:
	FTestViewport(FViewportClient* InViewportClient, FIntPoint Size) : FSceneViewport(InViewportClient) { Resize(Size); }

	// A fixed size stays what the viewport renders at.
	void Resize(FIntPoint Size) { SetWidgetSize(Size); }

	// Draws the view as one colour, on the render thread.
	void Fill(FColor Colour)
	{
		ENQUEUE_RENDER_COMMAND(FillTestViewport)([this, Colour](FRHICommandListImmediate&) {
			if (FRHITexture* Texture = RenderTargetTextureRHI.GetReference())
			{
				uint8* Pixel = Texture->GetStandInData();
				for (int32 Index = 0; Index < Texture->GetDesc().Extent.X * Texture->GetDesc().Extent.Y; ++Index, Pixel += sizeof(FColor))
				{
					std::memcpy(Pixel, &Colour, sizeof(FColor));
				}
			}
		});
	}
};
