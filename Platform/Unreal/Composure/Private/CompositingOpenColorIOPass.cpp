/*
 * Runs a layer through a colour conversion, drawing the converted pixels into a render target of
 * the same size; without a usable source target or a conversion, the input is passed on unchanged.
 */
#include "CompositingElements/CompositingElementTransforms.h"
#include "OpenColorIOConfiguration.h"

UTexture* UCompositingOpenColorIOPass::ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy*, ACameraActor*)
{
	UTextureRenderTarget2D* Source = Cast<UTextureRenderTarget2D>(Input);
	if (!Source || !Source->GameThread_GetRenderTargetResource()) return Input;
	if (Source->SizeX <= 0 || Source->SizeY <= 0) return Input;
	const std::shared_ptr<const FOpenColorIOConversion> Conversion = UE::StandIn::FindColorConversion(ColorConversionSettings);
	if (!Conversion) return Input;
	UTextureRenderTarget2D* Result = RequestRenderTarget(FIntPoint(Source->SizeX, Source->SizeY));
	// The lambda's own copy of the pointer keeps the conversion alive for as long as the draw
	// holds it.
	UE::StandIn::DrawRenderTargetFrom(*Result, *Source, [Conversion](const FColor* Pixels, FIntPoint Size, FColor* Converted, FIntPoint ConvertedSize) {
		check(ConvertedSize == Size);
		UE::StandIn::ConvertColors(*Conversion, Pixels, Converted, Size.X * Size.Y);
	});
	return Result;
}
