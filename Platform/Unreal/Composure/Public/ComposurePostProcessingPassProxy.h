// UComposurePostProcessingPassProxy: what a compositing element lends its passes to draw a
// material over a texture. The passes here hand it on; none draws through it.
#pragma once

#include "UObject/Object.h"

#include "ComposurePostProcessingPassProxy.generated.h"

UCLASS(BlueprintType)
class COMPOSURE_API UComposurePostProcessingPassProxy : public UObject
{
	GENERATED_BODY()
};
