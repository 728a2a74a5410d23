// UMaterialExpression: a node of a material graph. Compiling it asks the material compiler for
// the code chunk of one of its outputs.
#pragma once

#include "MaterialExpressionIO.h"
#include "MaterialValueType.h"

#include "MaterialExpression.generated.h"

class UEdGraphNode;
class UMaterial;

UCLASS(abstract)
class ENGINE_API UMaterialExpression : public UObject
{
	GENERATED_BODY()

public:
	explicit UMaterialExpression(const FObjectInitializer& ObjectInitializer);

	virtual void Serialize(FStructuredArchive::FRecord Record) override;
	using UObject::Serialize;

	// The code index of the output, or a negative index after an error.
	virtual int32 Compile(FMaterialCompiler* /*Compiler*/, int32 /*OutputIndex*/) { return INDEX_NONE; }
	virtual FExpressionInput* GetInput(int32 /*InputIndex*/) { return nullptr; }
	virtual TArrayView<FExpressionInput*> GetInputsView() { return TArrayView<FExpressionInput*>(); }
	virtual FName GetInputName(int32 /*InputIndex*/) const { return NAME_None; }
	virtual EMaterialValueType GetOutputType(int32 /*OutputIndex*/) { return MCT_Float; }
	virtual void GetCaption(TArray<FString>& OutCaptions) const;
	virtual bool IsResultMaterialAttributes(int32 /*OutputIndex*/) { return false; }
	virtual TArray<FExpressionOutput>& GetOutputs() { return Outputs; }

	UPROPERTY()
	TObjectPtr<UMaterial> Material = nullptr;

	// The node of the material editor's graph that shows this expression, while one is open.
	UPROPERTY(Transient)
	TObjectPtr<UEdGraphNode> GraphNode = nullptr;

	// The author's comment on the node.
	UPROPERTY()
	FString Desc;

	UPROPERTY()
	bool bCollapsed = false;

	bool bShowOutputNameOnPin = false;

	// The palette categories the expression is listed under.
	TArray<FText> MenuCategories;

	TArray<FExpressionOutput> Outputs;
};
