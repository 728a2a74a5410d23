// UMaterialExpressionConstant: A constant scalar.
#pragma once

#include "Materials/MaterialExpression.h"

#include "MaterialExpressionConstant.generated.h"

// Has no pins of its own to feed it, so its value is R alone, which no instance can set by name.
UCLASS()
class ENGINE_API UMaterialExpressionConstant : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;

	UPROPERTY()
	float R = 0.0f;
};
