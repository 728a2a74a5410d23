// FTestViewport: an on-screen viewport of a given size, as a viewport widget makes one for its
// client; a test resizes it as the user resizes the widget. Each size but an empty one has its
// render-target texture (8-bit BGRA unless the test asks for a float format, as an HDR view
// has), which a test fills as the renderer would draw the view.
#pragma once

#include "Math/Float16.h"
#include "RenderingThread.h"
#include "Slate/SceneViewport.h"

#include <cstring>

class FTestViewport : public FSceneViewport
{
public:
	FTestViewport(FViewportClient* InViewportClient, FIntPoint Size) : FSceneViewport(InViewportClient, nullptr) { Resize(Size); }

	// A fixed size stays what the viewport renders at.
	void Resize(FIntPoint Size) { SetWidgetSize(Size); }

	// A new render target of the format at the same size.
	void SetPixelFormat(EPixelFormat InFormat) { SetRenderTargetFormat(InFormat); }

	// Draws the view as one colour, on the render thread.
	void Fill(FColor Colour)
	{
		ENQUEUE_RENDER_COMMAND(FillTestViewport)([this, Colour](FRHICommandListImmediate&) {
			if (FRHITexture* Texture = RenderTargetTextureRHI.GetReference())
			{
				// One texel written, then copied over the rest: a GPU's clear costs the CPU nothing.
				const size_t Texels = size_t(Texture->GetDesc().Extent.X) * size_t(Texture->GetDesc().Extent.Y);
				if (Texels == 0) return;
				WriteTexel(*Texture, 0, 0, Colour);
				uint8* Data = Texture->GetStandInData();
				const size_t TexelBytes = size_t(Texture->GetStandInBytesPerPixel());
				for (size_t Texel = 1; Texel < Texels; ++Texel) std::memcpy(Data + Texel * TexelBytes, Data, TexelBytes);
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
			const FFloat16 Halves[4] = {Channels[0], Channels[1], Channels[2], Channels[3]};
			std::memcpy(Texel, Halves, sizeof(Halves));
			break;
		}
		default: std::memcpy(Texel, &Colour, sizeof(FColor));
		}
	}
};
