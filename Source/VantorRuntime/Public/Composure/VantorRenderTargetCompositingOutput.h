// UVantorRenderTargetCompositingOutput: the main composite's output pass, which converts each
// frame to the project's output colour space before drawing it into its render target.
#pragma once

#include "CompositingElements/CompositingElementOutputs.h"
#include "CoreMinimal.h"

#include "VantorRenderTargetCompositingOutput.generated.h"

/** A custom URenderTargetCompositingOutput class that allows for color correction and conversion. */
UCLASS(editinlinenew)
class VANTORRUNTIME_API UVantorRenderTargetCompositingOutput : public URenderTargetCompositingOutput
{
	GENERATED_BODY()

public:
	// Gives a new pass (not the class default object) an OpenColorIO converter.
	void PostInitProperties() override;
	void RelayOutput_Implementation(UTexture* RenderResult, UComposurePostProcessingPassProxy* PostProcessProxy) override;

	UPROPERTY(EditAnywhere, Instanced, Category = "Compositing Pass",
		meta = (DisplayName = "Color Conversion", DisplayAfter = "PassName", EditCondition = "bEnabled", EditInline = "true", ShowOnlyInnerProperties))
	UCompositingElementTransform* ColorConverter = nullptr;

protected:
	// RenderResult through the converter when it is set and enabled, else unchanged.
	UTexture* ApplyColorTransform(UTexture* RenderResult, UComposurePostProcessingPassProxy* PostProcessProxy, FInheritedTargetPool& TargetPool);
};
