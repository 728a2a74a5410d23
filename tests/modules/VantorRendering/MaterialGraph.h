// Builds material graphs for the expression tests: input expressions wired to pins, and a
// translator that records what the custom-expression compiler was handed.
#pragma once

#include "Materials/HLSLMaterialTranslator.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionConstant.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionTextureCoordinate.h"
#include "UObject/Package.h"
#include "VantorMaterialExpression.h"

// Records each CustomExpression call and counts the constants compiled.
class FRecordingTranslator final : public FHLSLMaterialTranslator
{
public:
	// CompiledInputs is held by value, so the record keeps the indices as they were handed in even
	// if the caller's array changes afterwards.
	struct FCustomCall
	{
		UMaterialExpressionCustom* Custom = nullptr;
		int32 OutputIndex = 0;
		TArray<int32> CompiledInputs;
	};

	int32 Constant(float X) override
	{
		// Counts calls, not distinct values: compiling 0.5 twice adds two, whatever indices the
		// base class returns.
		++NumConstants;
		return FHLSLMaterialTranslator::Constant(X);
	}

	int32 CustomExpression(UMaterialExpressionCustom* Custom, int32 OutputIndex, TArray<int32>& CompiledInputs) override
	{
		// Recording comes before the base call, so a call that the base class turns down with an
		// error is still in CustomCalls.
		CustomCalls.Add(FCustomCall{Custom, OutputIndex, CompiledInputs});
		return FHLSLMaterialTranslator::CustomExpression(Custom, OutputIndex, CompiledInputs);
	}

	int32 NumConstants = 0;
	TArray<FCustomCall> CustomCalls;
};

// Package and material share the name, so the default gives /Game/Materials/M_Test.M_Test, and a
// test can find the material again from the name alone. RF_Standalone keeps it through garbage
// collection even when nothing refers to it.
inline UMaterial* NewTestMaterial(const TCHAR* Name = TEXT("M_Test"))
{
	UPackage* Package = CreatePackage(*(FString(TEXT("/Game/Materials/")) + Name));
	return NewObject<UMaterial>(Package, UMaterial::StaticClass(), Name, RF_Public | RF_Standalone);
}

// T must be a material expression class. The material is the node's outer, which places the node
// inside the material's package, and the entry in Expressions is what lets a walk over the
// material's nodes find it.
template <typename T>
T* AddExpression(UMaterial* Material)
{
	T* Expression = NewObject<T>(Material);
	Expression->Material = Material;
	Material->Expressions.Add(Expression);
	return Expression;
}

// Adds a new node on each call and sets just the pin's Expression, so wiring a pin twice leaves
// the earlier node in the material, unconnected.
inline void WireConstant(UMaterial* Material, FExpressionInput& Input, float Value)
{
	UMaterialExpressionConstant* Constant = AddExpression<UMaterialExpressionConstant>(Material);
	Constant->R = Value;
	Input.Expression = Constant;
}

// The parameter keeps its class's default value. Its name is the handle by which a material
// instance can set it.
inline void WireScalarParameter(UMaterial* Material, FExpressionInput& Input, const TCHAR* Name)
{
	UMaterialExpressionScalarParameter* Parameter = AddExpression<UMaterialExpressionScalarParameter>(Material);
	Parameter->ParameterName = Name;
	Input.Expression = Parameter;
}

inline void WireTextureCoordinate(UMaterial* Material, FExpressionInput& Input, int32 CoordinateIndex)
{
	UMaterialExpressionTextureCoordinate* Coordinate = AddExpression<UMaterialExpressionTextureCoordinate>(Material);
	Coordinate->CoordinateIndex = CoordinateIndex;
	Input.Expression = Coordinate;
}

// One error per line with no trailing line break, and an empty string when there are none, so a
// test can compare the whole text with a single expected error.
inline FString JoinedErrors(const FHLSLMaterialTranslator& Translator)
{
	FString Joined;
	for (const FString& Error : Translator.GetErrors()) Joined += (Joined.IsEmpty() ? TEXT("") : TEXT("\n")) + Error;
	return Joined;
}

// The lens node with every pin fed by a parameter or a coordinate set, as lens materials wire it.
inline UVantorLensDistortion* WireLensMaterial(UMaterial* Material)
{
	UVantorLensDistortion* Node = AddExpression<UVantorLensDistortion>(Material);
	// Pins are matched by name, so their order in the node doesn't matter here. A pin outside the
	// three coordinate names gets a scalar parameter named after it.
	for (int32 Index = 0; Index < Node->Inputs.Num(); ++Index)
	{
		const FString Name = Node->Inputs[Index].InputName.ToString();
		if (Name == TEXT("inUV")) WireTextureCoordinate(Material, Node->Inputs[Index].Input, 0);
		else if (Name == TEXT("FxFy")) WireTextureCoordinate(Material, Node->Inputs[Index].Input, 1);
		else if (Name == TEXT("CxCy")) WireTextureCoordinate(Material, Node->Inputs[Index].Input, 2);
		else WireScalarParameter(Material, Node->Inputs[Index].Input, *Name);
	}
	// Translation starts from the material's own inputs, so the node has to be connected to one of
	// them to be compiled.
	Material->EmissiveColor.Expression = Node;
	return Node;
}

inline UVantorAnamorphicPreprocess* WireSqueezeMaterial(UMaterial* Material)
{
	UVantorAnamorphicPreprocess* Node = AddExpression<UVantorAnamorphicPreprocess>(Material);
	// Unlike the lens node, the two pins are taken by position: the coordinates must come first
	// and the ratio second.
	WireTextureCoordinate(Material, Node->Inputs[0].Input, 0);
	WireScalarParameter(Material, Node->Inputs[1].Input, TEXT("SqueezeRatio"));
	Material->EmissiveColor.Expression = Node;
	return Node;
}
