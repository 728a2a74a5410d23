#include "CompositingElements/CompositingElementTransforms.h"
#include "OpenColorIOConfiguration.h"

UTexture* UCompositingOpenColorIOPass::ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy*, ACameraActor*)
{
	UTextureRenderTarget2D* Source = Cast<UTextureRenderTarget2D>(Input);
	if (!Source || !Source->GameThread_GetRenderTargetResource()) return Input;
	TArray<FColor> Pixels;
	if (!Source->GameThread_GetRenderTargetResource()->ReadPixels(Pixels) || !UE::StandIn::ApplyColorConversion(ColorConversionSettings, Pixels)) return Input;
	UTextureRenderTarget2D* Result = RequestRenderTarget(FIntPoint(Source->SizeX, Source->SizeY));
	UE::StandIn::DrawRenderTarget(*Result, MoveTemp(Pixels));
	return Result;
}
