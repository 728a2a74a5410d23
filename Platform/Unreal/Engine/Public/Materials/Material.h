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
	// Its parameter expressions, in the order of its expressions.
	void GetAllScalarParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const override;
	void GetAllTextureParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const override;
	bool GetScalarParameterDefaultValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue) const override;

	UPROPERTY()
	TArray<TObjectPtr<UMaterialExpression>> Expressions;

	// What post-process materials give.
	UPROPERTY()
	FExpressionInput EmissiveColor;

	// The surface colour the renderer lights: a vector parameter's default value or a constant.
	UPROPERTY()
	FExpressionInput BaseColor;
};
