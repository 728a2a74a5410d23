// UBillboardComponent: an icon that faces the editor's camera.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "Engine/Texture2D.h"

#include "BillboardComponent.generated.h"

// The editor's grouping of sprite icons (for their show flags).
struct FSpriteCategoryInfo
{
	FName Category;
	FText DisplayName;
	FText Description;
};

UCLASS()
class ENGINE_API UBillboardComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UTexture2D* Sprite = nullptr;

	FSpriteCategoryInfo SpriteInfo;
};
