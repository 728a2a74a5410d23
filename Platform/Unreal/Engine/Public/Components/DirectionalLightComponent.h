// UDirectionalLightComponent: light from far away, travelling along the component's forward axis.
#pragma once

#include "Components/SceneComponent.h"

#include "DirectionalLightComponent.generated.h"

UCLASS()
class ENGINE_API UDirectionalLightComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FLinearColor LightColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
};
