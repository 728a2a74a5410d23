#include "CompositingElements/CompositingElementOutputs.h"

#include "CompositingPixels.h"

void URenderTargetCompositingOutput::RelayOutput_Implementation(UTexture* FinalResult, UComposurePostProcessingPassProxy*)
{
	UTextureRenderTarget2D* Source = Cast<UTextureRenderTarget2D>(FinalResult);
	if (!Source || !Source->GameThread_GetRenderTargetResource() || !RenderTarget || !RenderTarget->GameThread_GetRenderTargetResource()) return;
	if (Source->SizeX <= 0 || Source->SizeY <= 0) return;
	const FIntPoint From(Source->SizeX, Source->SizeY), To(RenderTarget->SizeX, RenderTarget->SizeY);
	if (From == To)
	{
		UE::StandIn::CopyRenderTarget(*RenderTarget, *Source);
		return;
	}
	UE::StandIn::DrawRenderTargetFrom(*RenderTarget, *Source, [](const FColor* Pixels, FIntPoint PixelsSize, FColor* Target, FIntPoint TargetSize) {
		UE::StandIn::Compositing::ScalePixels(Pixels, PixelsSize, Target, TargetSize);
	});
}
