// UVCamFunctions: the editor module's Blueprint function library, which the HUD and review
// widgets call by name. Every member is static and reads the core, or the runtime module, at
// the moment of the call.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Records/VantorTrackingStructs.h"

#include "VantorBlueprintFunctionLibrary.generated.h"

UCLASS(Abstract, BlueprintType, meta = (IsBlueprintBase = "true"))
class VANTOR_API UVCamFunctions : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** The target the core focuses on, as an actor of the current level. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Focus Target"))
	static FPlatformTarget GetFocusTarget();

	/** The target the core platforms the camera to, as an actor of the current level. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Platforming", meta = (DisplayName = "Get Vantor Platforming Target"))
	static FPlatformTarget GetPlatformTarget();
};
