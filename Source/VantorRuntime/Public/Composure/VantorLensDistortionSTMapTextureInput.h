// UVantorLensDistortionSTMapTextureInput: the compositing input through which the Simulcam
// composite receives one of the lens's two ST maps.
#pragma once

#include "CompositingElements/CompositingElementInputs.h"
#include "CoreMinimal.h"

#include "VantorLensDistortionSTMapTextureInput.generated.h"

UCLASS()
class VANTORRUNTIME_API UVantorLensDistortionSTMapTextureInput : public UTextureCompositingInput
{
	GENERATED_BODY()
};
