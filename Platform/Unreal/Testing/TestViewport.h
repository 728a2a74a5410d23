// FTestViewport: an on-screen viewport of a given size, as a viewport widget makes one for its
// client; a test resizes it as the user resizes the widget. Each size but an empty one has its
// render-target texture (8-bit BGRA), which a test fills as the renderer would draw the view.
#pragma once

#include "RHI.h"
#include "RenderingThread.h"
#include "UnrealClient.h"

#include <cstring>

class FTestViewport : public FViewport
{
public:
	FTestViewport(FViewportClient* InViewportClient, FIntPoint Size) : FViewport(InViewportClient) { Resize(Size); }
	// The render commands that name it run first.
	~FTestViewport() override { FlushRenderingCommands(); }

	// The new texture is the viewport's from the render thread's next command on.
	void Resize(FIntPoint Size)
	{
		SizeX = static_cast<uint32>(Size.X);
		SizeY = static_cast<uint32>(Size.Y);
		FTextureRHIRef Texture;
		if (Size.X > 0 && Size.Y > 0)
		{
			Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("ViewportRenderTarget"), Size, PF_B8G8R8A8)
					.SetFlags(ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::ShaderResource));
		}
		ENQUEUE_RENDER_COMMAND(ResizeTestViewport)([this, Texture](FRHICommandListImmediate&) { RenderTargetTextureRHI = Texture; });
	}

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
