// The rendering module's material expressions: fixed HLSL that the material author never sees,
// compiled through the engine's custom-expression compiler.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpressionCustom.h"

#include "VantorMaterialExpression.generated.h"

/**
 * A custom material expression that implements custom shader code that is hidden to the end-user.
 */
UCLASS(Abstract, HideDropDown, HideCategories=Object)
class VANTORRENDERING_API UVantorMaterialExpression : public UMaterialExpression
{
	GENERATED_BODY()

public:
	explicit UVantorMaterialExpression(const FObjectInitializer& ObjectInitializer);

	UPROPERTY()
	FString Code;

	UPROPERTY()
	TEnumAsByte<ECustomMaterialOutputType> OutputType;

	UPROPERTY()
	FString Description;

	UPROPERTY()
	TArray<FCustomInput> Inputs;

	UPROPERTY()
	TArray<FCustomOutput> AdditionalOutputs;

	UPROPERTY()
	TArray<FCustomDefine> AdditionalDefines;

	UPROPERTY()
	TArray<FString> IncludeFilePaths;

	void Serialize(FStructuredArchive::FRecord Record) override;
	void Serialize(FArchive& Ar) override;
#if WITH_EDITOR
	void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif
	int32 Compile(FMaterialCompiler* Compiler, int32 OutputIndex) override;
	FExpressionInput* GetInput(int32 InputIndex) override;
	TArrayView<FExpressionInput*> GetInputsView() override;
	FName GetInputName(int32 InputIndex) const override;
	EMaterialValueType GetOutputType(int32 OutputIndex) override;
	void GetCaption(TArray<FString>& OutCaptions) const override;
	bool IsResultMaterialAttributes(int32 OutputIndex) override;

	void RebuildOutputs();

private:
	// Logs what a loaded node holds that no compile can use.
	void ReportUnusableData() const;

	TArray<FExpressionInput*> CachedInputs;
};

/**
 * A custom material expression that implements a custom Anamorphic PreProcess shader.
 */
UCLASS(CollapseCategories, HideCategories=Object, MinimalAPI)
class UVantorAnamorphicPreprocess : public UVantorMaterialExpression
{
	GENERATED_BODY()

public:
	VANTORRENDERING_API explicit UVantorAnamorphicPreprocess(const FObjectInitializer& ObjectInitializer);

	VANTORRENDERING_API void Serialize(FStructuredArchive::FRecord Record) override { Super::Serialize(Record); }
	VANTORRENDERING_API void Serialize(FArchive& Ar) override { Super::Serialize(Ar); }
#if WITH_EDITOR
	VANTORRENDERING_API void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override { Super::PostEditChangeProperty(PropertyChangedEvent); }
#endif
};

/**
 * A custom material expression that implements a custom lens distortion shader.
 */
UCLASS(CollapseCategories, HideCategories=Object, MinimalAPI)
class UVantorLensDistortion : public UVantorMaterialExpression
{
	GENERATED_BODY()

public:
	VANTORRENDERING_API explicit UVantorLensDistortion(const FObjectInitializer& ObjectInitializer);

	VANTORRENDERING_API void Serialize(FStructuredArchive::FRecord Record) override { Super::Serialize(Record); }
	VANTORRENDERING_API void Serialize(FArchive& Ar) override { Super::Serialize(Ar); }
#if WITH_EDITOR
	VANTORRENDERING_API void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override { Super::PostEditChangeProperty(PropertyChangedEvent); }
#endif
};
