// ACineCameraActor: a camera actor with cinema-camera settings.
#pragma once

#include "GameFramework/Actor.h"

#include "CineCameraActor.generated.h"

UCLASS()
class CINEMATICCAMERA_API ACineCameraActor : public AActor
{
	GENERATED_BODY()
};
