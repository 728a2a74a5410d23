// UPrimitiveComponent: a scene component that draws something.
#pragma once

#include "Components/SceneComponent.h"

#include "PrimitiveComponent.generated.h"

UCLASS(abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// Keeps its size on screen whatever the distance (editor icons).
	bool bIsScreenSizeScaled = false;
};
