// UCameraComponent: a view point with a horizontal field of view and post-process overrides.
#pragma once

#include "Camera/CameraTypes.h"
#include "Components/SceneComponent.h"

#include "CameraComponent.generated.h"

UCLASS()
class ENGINE_API UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	virtual void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
	// The view from the component's world transform.
	virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);

	// Horizontal, in degrees.
	UPROPERTY()
	float FieldOfView = 90.0f;

	UPROPERTY()
	float AspectRatio = 1.777778f;

	// Black bars keep the picture at AspectRatio in any view.
	UPROPERTY()
	bool bConstrainAspectRatio = false;

	UPROPERTY()
	float PostProcessBlendWeight = 1.0f;

	UPROPERTY()
	FPostProcessSettings PostProcessSettings;
};
