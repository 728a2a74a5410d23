/*
 * Refuses compilation, so a graph that reaches this node fails.
 */
#include "Materials/MaterialExpressionSceneTexture.h"

#include "MaterialCompiler.h"

int32 UMaterialExpressionSceneTexture::Compile(FMaterialCompiler* Compiler, int32)
{
	return Compiler->Error(TEXT("Scene textures are read by the renderer, not compiled"));
}
