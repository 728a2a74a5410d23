// UMaterial: a material asset: its expressions and the pin the graph's result is connected to.
#pragma once

#include "MaterialExpressionIO.h"
#include "Materials/MaterialInterface.h"

#include "Material.generated.h"

UCLASS()
class ENGINE_API UMaterial : public UMaterialInterface
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<TObjectPtr<UMaterialExpression>> Expressions;

	// The one output of the stand-in's materials.
	UPROPERTY()
	FExpressionInput EmissiveColor;
};
