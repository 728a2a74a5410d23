// UMaterialExpressionCustom: a node whose output is HLSL code written by the material's author,
// with named inputs, further outputs, defines and included shader files.
#pragma once

#include "Materials/MaterialExpression.h"

#include "MaterialExpressionCustom.generated.h"

// Pairs hand-written shader code with the records that give it a signature. Each FCustomInput
// joins the name the code reads to the pin that feeds it. Output 0 is the code's return value, of
// the node's OutputType, and the further indices are its AdditionalOutputs, each with its own
// type.
UENUM()
enum ECustomMaterialOutputType : int
{
	CMOT_Float1,
	CMOT_Float2,
	CMOT_Float3,
	CMOT_Float4,
	CMOT_MaterialAttributes,
};

USTRUCT()
struct ENGINE_API FCustomInput
{
	GENERATED_BODY()

	UPROPERTY()
	FName InputName;

	UPROPERTY()
	FExpressionInput Input;
};

USTRUCT()
struct ENGINE_API FCustomOutput
{
	GENERATED_BODY()

	UPROPERTY()
	FName OutputName;

	UPROPERTY()
	TEnumAsByte<ECustomMaterialOutputType> OutputType = CMOT_Float1;
};

USTRUCT()
struct ENGINE_API FCustomDefine
{
	GENERATED_BODY()

	UPROPERTY()
	FString DefineName;

	UPROPERTY()
	FString DefineValue;
};

UCLASS()
class ENGINE_API UMaterialExpressionCustom : public UMaterialExpression
{
	GENERATED_BODY()

public:
	explicit UMaterialExpressionCustom(const FObjectInitializer& ObjectInitializer);

	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;
	void GetCaption(TArray<FString>& OutCaptions) const override { OutCaptions.Add(Description); }

	UPROPERTY()
	FString Code;

	// Counts from 0, unlike the bit flags of EMaterialValueType, so a cast between the two gives a
	// wrong type: CMOT_Float3 is 2 while MCT_Float3 is 4.
	UPROPERTY()
	TEnumAsByte<ECustomMaterialOutputType> OutputType = CMOT_Float3;

	UPROPERTY()
	FString Description;

	UPROPERTY()
	TArray<FCustomInput> Inputs;

	UPROPERTY()
	TArray<FCustomOutput> AdditionalOutputs;

	UPROPERTY()
	TArray<FCustomDefine> AdditionalDefines;

	// Virtual shader paths ("/Plugin/Folder/File.ush").
	UPROPERTY()
	TArray<FString> IncludeFilePaths;
};
