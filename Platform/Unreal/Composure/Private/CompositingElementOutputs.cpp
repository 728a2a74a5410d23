#include "CompositingElements/CompositingElementOutputs.h"

namespace
{
	// Nearest-pixel scaling, as a copy pass draws a texture over a target of another size.
	TArray<FColor> ScaledPixels(TArray<FColor> Pixels, FIntPoint From, FIntPoint To)
	{
		if (From == To) return Pixels;
		TArray<FColor> Scaled;
		Scaled.SetNumZeroed(To.X * To.Y);
		for (int32 Y = 0; Y < To.Y; ++Y)
		{
			for (int32 X = 0; X < To.X; ++X)
			{
				Scaled[Y * To.X + X] = Pixels[(Y * From.Y / To.Y) * From.X + X * From.X / To.X];
			}
		}
		return Scaled;
	}
}

void URenderTargetCompositingOutput::RelayOutput_Implementation(UTexture* FinalResult, UComposurePostProcessingPassProxy*)
{
	UTextureRenderTarget2D* Source = Cast<UTextureRenderTarget2D>(FinalResult);
	if (!Source || !Source->GameThread_GetRenderTargetResource() || !RenderTarget || !RenderTarget->GameThread_GetRenderTargetResource()) return;
	TArray<FColor> Pixels;
	if (!Source->GameThread_GetRenderTargetResource()->ReadPixels(Pixels)) return;
	UE::StandIn::DrawRenderTarget(*RenderTarget, ScaledPixels(MoveTemp(Pixels), FIntPoint(Source->SizeX, Source->SizeY), FIntPoint(RenderTarget->SizeX, RenderTarget->SizeY)));
}
