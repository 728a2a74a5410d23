// UMaterialExpressionAppendVector: B's components after A's, as one vector.
#pragma once

#include "Materials/MaterialExpression.h"

#include "MaterialExpressionAppendVector.generated.h"

// Holds two pins whose widths add up: a three-component A leaves room for a one-component B, as
// the compiler's AppendVector gives an error past four.
UCLASS()
class ENGINE_API UMaterialExpressionAppendVector : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;

	UPROPERTY()
	FExpressionInput A;

	UPROPERTY()
	FExpressionInput B;
};
