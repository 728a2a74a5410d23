// UPrimitiveComponent: a scene component that draws something; the renderer knows it by its id.
#pragma once

#include "Components/SceneComponent.h"
#include "SceneTypes.h"

#include "PrimitiveComponent.generated.h"

UCLASS(abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();

	// The material of that slot, or null.
	virtual class UMaterialInterface* GetMaterial(int32 /*ElementIndex*/) const { return nullptr; }

	FPrimitiveComponentId ComponentId;
	// Keeps its size on screen whatever the distance (editor icons).
	bool bIsScreenSizeScaled = false;
};
