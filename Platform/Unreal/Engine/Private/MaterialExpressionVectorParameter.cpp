/*
 * Compiles to a read of the named vector parameter.
 */
#include "Materials/MaterialExpressionVectorParameter.h"

#include "MaterialCompiler.h"

int32 UMaterialExpressionVectorParameter::Compile(FMaterialCompiler* Compiler, int32)
{
	return Compiler->VectorParameter(ParameterName, DefaultValue);
}
