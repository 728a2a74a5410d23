// UArrowComponent: an arrow along the component's forward axis, drawn in the editor.
#pragma once

#include "Components/BillboardComponent.h"
#include "Components/PrimitiveComponent.h"

#include "ArrowComponent.generated.h"

UCLASS()
class ENGINE_API UArrowComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	FColor ArrowColor = FColor(255, 0, 0, 255);
	// Drawn like an editor icon (hidden with the sprites of its category).
	bool bTreatAsASprite = false;
	FSpriteCategoryInfo SpriteInfo;
};
