// UVantorLensDistortionSTMapTextureInput: the compositing input through which the Simulcam
// composite receives one of the lens's two ST maps.
#pragma once

#include "CompositingElements/CompositingElementPasses.h"
#include "CoreMinimal.h"

#include "VantorLensDistortionSTMapTextureInput.generated.h"

/** A custom UCompositingElementInput class that stores a reference to an STMap. */
UCLASS(BlueprintType, Blueprintable, editinlinenew)
class VANTORRUNTIME_API UVantorLensDistortionSTMapTextureInput : public UCompositingElementInput
{
	GENERATED_BODY()

public:
	UTexture* GenerateInput_Implementation() override { return STMapTexture; }

	// The lens profile owns the map; held here too so that a map the lens has let go of is not
	// freed while this pass still hands it out. Not saved with the level.
	UPROPERTY(Transient)
	UTexture* STMapTexture = nullptr;
};
