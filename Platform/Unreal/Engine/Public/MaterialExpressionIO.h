// The input and output records of material expression pins.
#pragma once

#include "UObject/Object.h"

#include "MaterialExpressionIO.generated.h"

class FMaterialCompiler;
class UMaterialExpression;

// A pin's connection: the expression and which of its outputs feeds the pin.
USTRUCT()
struct ENGINE_API FExpressionInput
{
	GENERATED_BODY()

	UPROPERTY()
	TObjectPtr<UMaterialExpression> Expression = nullptr;

	UPROPERTY()
	int32 OutputIndex = 0;

	UPROPERTY()
	FName InputName;

	// The connection after following reroute nodes; the stand-in has none, so the input itself.
	FExpressionInput GetTracedInput() const { return *this; }
	// The code index of the connected output, or an error index when nothing is connected.
	int32 Compile(FMaterialCompiler* Compiler);
	bool IsConnected() const { return Expression != nullptr; }
};

USTRUCT()
struct ENGINE_API FExpressionOutput
{
	GENERATED_BODY()

	FExpressionOutput() = default;
	explicit FExpressionOutput(FName InOutputName) : OutputName(InOutputName) {}

	UPROPERTY()
	FName OutputName;
};
