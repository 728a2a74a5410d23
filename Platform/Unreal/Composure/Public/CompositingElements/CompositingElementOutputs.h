// URenderTargetCompositingOutput: an output pass that draws the composited frame into a render
// target.
#pragma once

#include "CompositingElements/CompositingElementPasses.h"
#include "Engine/TextureRenderTarget2D.h"

#include "CompositingElementOutputs.generated.h"

UCLASS(BlueprintType, Blueprintable)
class COMPOSURE_API URenderTargetCompositingOutput : public UCompositingElementOutput
{
	GENERATED_BODY()

public:
	// Draws FinalResult, a render target, into RenderTarget, scaled to its size.
	void RelayOutput_Implementation(UTexture* FinalResult, UComposurePostProcessingPassProxy* PostProcessProxy) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Compositing Pass")
	UTextureRenderTarget2D* RenderTarget = nullptr;
};
