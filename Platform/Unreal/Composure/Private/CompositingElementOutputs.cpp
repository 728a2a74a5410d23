#include "CompositingElements/CompositingElementOutputs.h"

#include "CompositingPixels.h"

void URenderTargetCompositingOutput::RelayOutput_Implementation(UTexture* FinalResult, UComposurePostProcessingPassProxy*)
{
	UTextureRenderTarget2D* Source = Cast<UTextureRenderTarget2D>(FinalResult);
	if (!Source || !Source->GameThread_GetRenderTargetResource() || !RenderTarget || !RenderTarget->GameThread_GetRenderTargetResource()) return;
	TArray<FColor> Pixels;
	if (!Source->GameThread_GetRenderTargetResource()->ReadPixels(Pixels)) return;
	UE::StandIn::DrawRenderTarget(*RenderTarget, UE::StandIn::Compositing::ScaledPixels(MoveTemp(Pixels), FIntPoint(Source->SizeX, Source->SizeY), FIntPoint(RenderTarget->SizeX, RenderTarget->SizeY)));
}
