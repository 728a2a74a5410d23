/*
 * Compiles to a read of the texture coordinate set at CoordinateIndex.
 */
#include "Materials/MaterialExpressionTextureCoordinate.h"

#include "MaterialCompiler.h"

int32 UMaterialExpressionTextureCoordinate::Compile(FMaterialCompiler* Compiler, int32)
{
	return Compiler->TextureCoordinate(uint32(CoordinateIndex), false, false);
}
