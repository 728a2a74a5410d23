// AVantorVirtualCameraActor: the cine camera through which the operator looks; the system
// spawns one per level and drives it every frame from the core.
#pragma once

#include "CineCameraActor.h"
#include "CoreMinimal.h"

#include "VantorVirtualCameraActor.generated.h"

/** A custom CineCameraActor that is used as the main camera within Vantor. */
UCLASS(ClassGroup = "Custom", hidecategories = (Input, Rendering, AutoPlayerActivation), showcategories = ("Input|MouseInput", "Input|TouchInput"))
class VANTORRUNTIME_API AVantorVirtualCameraActor : public ACineCameraActor
{
	GENERATED_BODY()
};
