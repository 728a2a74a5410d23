/*
 * Compiles A, then B, and joins them into one vector. A failed input's negative result is passed
 * on unchanged, so no second error is reported for it.
 */
#include "Materials/MaterialExpressionAppendVector.h"

#include "MaterialCompiler.h"

int32 UMaterialExpressionAppendVector::Compile(FMaterialCompiler* Compiler, int32)
{
	if (!A.GetTracedInput().Expression) return Compiler->Errorf(TEXT("Missing AppendVector input A"));
	if (!B.GetTracedInput().Expression) return Compiler->Errorf(TEXT("Missing AppendVector input B"));
	const int32 First = A.Compile(Compiler);
	if (First < 0) return First;
	const int32 Second = B.Compile(Compiler);
	if (Second < 0) return Second;
	return Compiler->AppendVector(First, Second);
}
