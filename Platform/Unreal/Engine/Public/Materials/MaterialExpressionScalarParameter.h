// UMaterialExpressionScalarParameter: A scalar the material's instances set by name.
#pragma once

#include "Materials/MaterialExpression.h"

#include "MaterialExpressionScalarParameter.generated.h"

// ParameterName is the key between this node and the instances: SetScalarParameterValue writes by
// name, so after a rename here writes to the old name no longer match.
UCLASS()
class ENGINE_API UMaterialExpressionScalarParameter : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;

	UPROPERTY()
	FName ParameterName;

	UPROPERTY()
	float DefaultValue = 0.0f;
};
