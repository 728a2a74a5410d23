// UMaterialExpressionVectorParameter: A four-component vector the material's instances set by name.
#pragma once

#include "Materials/MaterialExpression.h"

#include "MaterialExpressionVectorParameter.generated.h"

UCLASS()
class ENGINE_API UMaterialExpressionVectorParameter : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;

	UPROPERTY()
	FName ParameterName;

	UPROPERTY()
	FLinearColor DefaultValue;
};
