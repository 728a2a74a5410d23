/*
 * Compiles the named inputs of a custom code node in order, then passes their chunk indices and
 * the requested output to CustomExpression. The first missing or failed input ends the work.
 */
#include "Materials/MaterialExpressionCustom.h"

#include "MaterialCompiler.h"

UMaterialExpressionCustom::UMaterialExpressionCustom(const FObjectInitializer& ObjectInitializer) : UMaterialExpression(ObjectInitializer)
{
	Description = TEXT("Custom");
	Code = TEXT("1");
	Inputs.AddDefaulted();
	Inputs[0].InputName = TEXT("");
}

int32 UMaterialExpressionCustom::Compile(FMaterialCompiler* Compiler, int32 OutputIndex)
{
	TArray<int32> CompiledInputs;
	for (int32 Index = 0; Index < Inputs.Num(); ++Index)
	{
		// An unnamed input is no parameter of the code, so it needs no connection.
		if (Inputs[Index].InputName.IsNone())
		{
			// The placeholder keeps this list in step with Inputs, since CustomExpression pairs
			// the two by index and rejects differing lengths.
			CompiledInputs.Add(INDEX_NONE);
			continue;
		}
		if (!Inputs[Index].Input.GetTracedInput().Expression)
		{
			return Compiler->Errorf(TEXT("Custom material %s missing input %d (%s)"), *Description, Index + 1, *Inputs[Index].InputName.ToString());
		}
		const int32 Input = Inputs[Index].Input.Compile(Compiler);
		if (Input < 0) return Input;
		CompiledInputs.Add(Input);
	}
	return Compiler->CustomExpression(this, OutputIndex, CompiledInputs);
}
