/*
 * Compiles to a constant with the value of R.
 */
#include "Materials/MaterialExpressionConstant.h"

#include "MaterialCompiler.h"

int32 UMaterialExpressionConstant::Compile(FMaterialCompiler* Compiler, int32)
{
	return Compiler->Constant(R);
}
