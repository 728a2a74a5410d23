// UMaterialExpressionTextureSampleParameter2D: a 2-D texture the material's users set by name.
#pragma once

#include "Engine/Texture.h"
#include "Materials/MaterialExpression.h"

#include "MaterialExpressionTextureSampleParameter2D.generated.h"

UCLASS()
class ENGINE_API UMaterialExpressionTextureSampleParameter2D : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	UPROPERTY()
	FName ParameterName;

	UPROPERTY()
	TObjectPtr<UTexture> Texture = nullptr;
};
