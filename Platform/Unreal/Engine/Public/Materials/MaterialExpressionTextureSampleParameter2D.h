// UMaterialExpressionTextureSampleParameter2D: a 2-D texture the material's users set by name,
// sampled at Coordinates (the first texture coordinate when unconnected). Its outputs are the
// engine's: RGB, R, G, B, A and RGBA.
#pragma once

#include "Engine/EngineTypes.h"
#include "Engine/Texture.h"
#include "Materials/MaterialExpression.h"

#include "MaterialExpressionTextureSampleParameter2D.generated.h"

UCLASS()
class ENGINE_API UMaterialExpressionTextureSampleParameter2D : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;

	UPROPERTY()
	FName ParameterName;

	// What the material reads where its users set no texture; a sample needs one.
	UPROPERTY()
	TObjectPtr<UTexture> Texture = nullptr;

	UPROPERTY()
	FExpressionInput Coordinates;

	// Colour samplers take sRGB textures, linear ones the others.
	UPROPERTY()
	TEnumAsByte<EMaterialSamplerType> SamplerType = SAMPLERTYPE_Color;
};
