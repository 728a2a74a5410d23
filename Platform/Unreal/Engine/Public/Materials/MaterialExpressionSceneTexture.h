// UMaterialExpressionSceneTexture: a scene texture read at Coordinates (the pixel's own when
// unconnected). The stand-in's HLSL compiler has no textures: the renderer reads the frame itself
// at the coordinates the rest of the graph computes.
#pragma once

#include "Materials/MaterialExpression.h"
#include "SceneTypes.h"

#include "MaterialExpressionSceneTexture.generated.h"

UCLASS()
class ENGINE_API UMaterialExpressionSceneTexture : public UMaterialExpression
{
	GENERATED_BODY()

public:
	using UMaterialExpression::UMaterialExpression;

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;

	UPROPERTY()
	FExpressionInput Coordinates;

	TEnumAsByte<ESceneTextureId> SceneTextureId = PPI_PostProcessInput0;
};
