// FTestViewport: an on-screen viewport of a given size, as a viewport widget makes one for its
// client; a test resizes it as the user resizes the widget. Each size but an empty one has its
// render-target texture (8-bit BGRA unless the test asks for a float format, as an HDR view
// has), which a test fills as the renderer would draw the view.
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
			Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("ViewportRenderTarget"), Size, Format)
					.SetFlags(ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::ShaderResource));
		}
		ENQUEUE_RENDER_COMMAND(ResizeTestViewport)([this, Texture](FRHICommandListImmediate&) { RenderTargetTextureRHI = Texture; });
	}

	// A new render target of the format at the same size.
	void SetPixelFormat(EPixelFormat InFormat)
	{
		Format = InFormat;
		Resize(GetSizeXY());
	}

	// Draws the view as one colour, on the render thread.
	void Fill(FColor Colour)
	{
		ENQUEUE_RENDER_COMMAND(FillTestViewport)([this, Colour](FRHICommandListImmediate&) {
			if (FRHITexture* Texture = RenderTargetTextureRHI.GetReference())
			{
				for (int32 Y = 0; Y < Texture->GetDesc().Extent.Y; ++Y)
				{
					for (int32 X = 0; X < Texture->GetDesc().Extent.X; ++X) WriteTexel(*Texture, X, Y, Colour);
				}
			}
		});
	}

	// Draws one pixel, on the render thread.
	void SetPixel(FIntPoint Where, FColor Colour)
	{
		ENQUEUE_RENDER_COMMAND(SetTestViewportPixel)([this, Where, Colour](FRHICommandListImmediate&) {
			if (FRHITexture* Texture = RenderTargetTextureRHI.GetReference()) WriteTexel(*Texture, Where.X, Where.Y, Colour);
		});
	}

private:
	// A float texel holds each byte / 255.
	static void WriteTexel(FRHITexture& Texture, int32 X, int32 Y, FColor Colour)
	{
		uint8* Texel = Texture.GetStandInData() + Y * Texture.GetStandInStride() + X * Texture.GetStandInBytesPerPixel();
		const float Channels[4] = {Colour.R / 255.0f, Colour.G / 255.0f, Colour.B / 255.0f, Colour.A / 255.0f};
		switch (Texture.GetDesc().Format)
		{
		case PF_A32B32G32R32F: std::memcpy(Texel, Channels, sizeof(Channels)); break;
		case PF_FloatRGBA:
		{
			const _Float16 Halves[4] = {static_cast<_Float16>(Channels[0]), static_cast<_Float16>(Channels[1]), static_cast<_Float16>(Channels[2]),
				static_cast<_Float16>(Channels[3])};
			std::memcpy(Texel, Halves, sizeof(Halves));
			break;
		}
		default: std::memcpy(Texel, &Colour, sizeof(FColor));
		}
	}

	EPixelFormat Format = PF_B8G8R8A8;
};
