/*
 * Reads render target pixels back to the calling thread and fits a view rectangle to an aspect
 * ratio. ReadPixels queues a render command that calls the target's own
 * ReadSurfaceData_RenderThread; the viewport's version converts float formats to FColor.
 */
#include "UnrealClient.h"

#include "Math/Float16.h"
#include "Math/UnrealMathUtility.h"
#include "RenderingThread.h"

#include <cstring>

bool FRenderTarget::ReadPixels(TArray<FColor>& OutImageData, FReadSurfaceDataFlags)
{
	// Emptied first, so a target without a texture yields false rather than stale pixels.
	OutImageData.Reset();
	ENQUEUE_RENDER_COMMAND(ReadSurfaceCommand)([this, &OutImageData](FRHICommandListImmediate&) { ReadSurfaceData_RenderThread(OutImageData); });
	// The command holds a reference to the caller's array, so it must finish before this returns.
	FlushRenderingCommands();
	return OutImageData.Num() > 0;
}

FViewport::FOnViewportResized FViewport::ViewportResizedEvent;

FIntRect FViewport::CalculateViewExtents(float AspectRatio, const FIntRect& ViewRect) const
{
	const float Width = static_cast<float>(ViewRect.Width()), Height = static_cast<float>(ViewRect.Height());
	if (AspectRatio <= 0.0f || Height <= 0.0f || FMath::Abs(AspectRatio - Width / Height) <= 0.01f) return ViewRect;
	const bool bLetterbox = AspectRatio > Width / Height;
	// The limiting side is kept and the other shrinks, centred. In 1920 by 1080, a ratio of 2
	// gives 1920 by 960, 60 down; a ratio of 1 gives 1080 by 1080, 420 across.
	const int32 NewWidth = bLetterbox ? ViewRect.Width() : FMath::Max(1, FMath::RoundToInt(Height * AspectRatio));
	const int32 NewHeight = bLetterbox ? FMath::Max(1, FMath::RoundToInt(Width / AspectRatio)) : ViewRect.Height();
	const FIntPoint Min(ViewRect.Min.X + (ViewRect.Width() - NewWidth) / 2, ViewRect.Min.Y + (ViewRect.Height() - NewHeight) / 2);
	return FIntRect(Min, FIntPoint(Min.X + NewWidth, Min.Y + NewHeight));
}

void FViewport::ReadSurfaceData_RenderThread(TArray<FColor>& OutImageData) const
{
	const FRHITexture* Texture = RenderTargetTextureRHI ? RenderTargetTextureRHI->GetReferencedTexture() : nullptr;
	if (!Texture) return;
	const FIntPoint Extent = Texture->GetDesc().Extent;
	OutImageData.SetNumUninitialized(static_cast<int32>(static_cast<int64>(Extent.X) * Extent.Y));
	const uint8* Pixels = Texture->GetStandInReadOnlyData();
	for (int32 Index = 0; Index < OutImageData.Num(); ++Index)
	{
		const uint8* Texel = Pixels + static_cast<int64>(Index) * Texture->GetStandInBytesPerPixel();
		float Channels[4];
		switch (Texture->GetDesc().Format)
		{
		case PF_FloatRGBA:
		{
			FFloat16 Halves[4];
			std::memcpy(Halves, Texel, sizeof(Halves));
			for (int32 Channel = 0; Channel < 4; ++Channel) Channels[Channel] = Halves[Channel].GetFloat();
			break;
		}
		case PF_A32B32G32R32F: std::memcpy(Channels, Texel, sizeof(Channels)); break;
		// Other formats are copied as raw FColor bytes; continue moves to the next pixel, since
		// Channels is unset here.
		default: std::memcpy(&OutImageData[Index], Texel, sizeof(FColor)); continue;
		}
		OutImageData[Index] = FLinearColor(Channels[0], Channels[1], Channels[2], Channels[3]).QuantizeRound();
	}
}
