/*
 * Holds the base behavior of material expressions. An input compiles by asking its connected
 * expression for the chosen output, so compilation walks from the result back to the leaves.
 */
#include "Materials/MaterialExpression.h"

#include "EdGraph/EdGraphNode.h"
#include "MaterialCompiler.h"
#include "Materials/Material.h"

int32 FExpressionInput::Compile(FMaterialCompiler* Compiler)
{
	if (!Expression) return Compiler->Errorf(TEXT("Missing input"));
	return Expression->Compile(Compiler, OutputIndex);
}

UMaterialExpression::UMaterialExpression(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
	// Every expression starts with one unnamed output.
	Outputs.Add(FExpressionOutput(NAME_None));
}

void UMaterialExpression::Serialize(FStructuredArchive::FRecord Record)
{
	Super::Serialize(Record);
}

void UMaterialExpression::GetCaption(TArray<FString>& OutCaptions) const
{
	// By default a node's caption is its class name.
	OutCaptions.Add(GetClass()->GetName());
}
