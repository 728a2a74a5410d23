// ACineCameraActor: a camera actor whose camera is a cine camera.
#pragma once

#include "Camera/CameraActor.h"
#include "CineCameraComponent.h"

#include "CineCameraActor.generated.h"

UCLASS()
class CINEMATICCAMERA_API ACineCameraActor : public ACameraActor
{
	GENERATED_BODY()

public:
	explicit ACineCameraActor(const FObjectInitializer& ObjectInitializer);

	UCineCameraComponent* GetCineCameraComponent() const { return static_cast<UCineCameraComponent*>(GetCameraComponent()); }
};
