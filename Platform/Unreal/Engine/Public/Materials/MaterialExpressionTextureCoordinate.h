// UMaterialExpressionTextureCoordinate: The texture coordinate set CoordinateIndex of the pixel.
#pragma once

#include "Materials/MaterialExpression.h"

#include "MaterialExpressionTextureCoordinate.generated.h"

UCLASS()
class ENGINE_API UMaterialExpressionTextureCoordinate : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;

	UPROPERTY()
	int32 CoordinateIndex = 0;
};
