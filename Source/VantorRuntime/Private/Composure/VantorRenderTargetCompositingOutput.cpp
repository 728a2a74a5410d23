#include "Composure/VantorRenderTargetCompositingOutput.h"

#include "Color/VantorOCIOConfig.h"
#include "CompositingElements/CompositingElementTransforms.h"

void UVantorRenderTargetCompositingOutput::PostInitProperties()
{
	Super::PostInitProperties();
	if (!ColorConverter && !HasAnyFlags(RF_ClassDefaultObject))
	{
		ColorConverter = NewObject<UCompositingOpenColorIOPass>(this, NAME_None, GetMaskedFlags(RF_PropagateToSubObjects));
	}
}

void UVantorRenderTargetCompositingOutput::RelayOutput_Implementation(UTexture* RenderResult, UComposurePostProcessingPassProxy* PostProcessProxy)
{
	if (UCompositingOpenColorIOPass* OpenColorIOPass = Cast<UCompositingOpenColorIOPass>(ColorConverter))
	{
		VantorOCIOConfig::Get().SetDisplayConfigurationForMainComp(OpenColorIOPass->ColorConversionSettings);
	}
	UTexture* Result = ApplyColorTransform(RenderResult, PostProcessProxy, SharedTargetPool);
	if (RenderResult && RenderTarget)
	{
		Super::RelayOutput_Implementation(Result, PostProcessProxy);
	}
}

UTexture* UVantorRenderTargetCompositingOutput::ApplyColorTransform(UTexture* RenderResult, UComposurePostProcessingPassProxy* PostProcessProxy, FInheritedTargetPool& TargetPool)
{
	if (!ColorConverter || !ColorConverter->bEnabled) return RenderResult;
	return ColorConverter->ApplyTransform(nullptr, RenderResult, PostProcessProxy, nullptr, TargetPool);
}
