// ACameraActor: an actor whose root is a camera component.
#pragma once

#include "Camera/CameraComponent.h"
#include "GameFramework/Actor.h"

#include "CameraActor.generated.h"

UCLASS()
class ENGINE_API ACameraActor : public AActor
{
	GENERATED_BODY()

public:
	explicit ACameraActor(const FObjectInitializer& ObjectInitializer);

	UCameraComponent* GetCameraComponent() const { return CameraComponent; }

protected:
	// Derived cameras name the class of their camera component.
	ACameraActor(const FObjectInitializer& ObjectInitializer, const UClass* CameraComponentClass);

	UPROPERTY()
	USceneComponent* SceneComponent = nullptr;

private:
	UPROPERTY()
	UCameraComponent* CameraComponent = nullptr;
};
