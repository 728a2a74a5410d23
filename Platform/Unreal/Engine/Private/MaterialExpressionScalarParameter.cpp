/*
 * Compiles to a read of the named scalar parameter.
 */
#include "Materials/MaterialExpressionScalarParameter.h"

#include "MaterialCompiler.h"

int32 UMaterialExpressionScalarParameter::Compile(FMaterialCompiler* Compiler, int32)
{
	return Compiler->ScalarParameter(ParameterName, DefaultValue);
}
