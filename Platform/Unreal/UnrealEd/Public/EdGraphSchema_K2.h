// UEdGraphSchema_K2: the Blueprint graph schema (BlueprintGraph); here only what reads a
// function's declared parameter defaults.
#pragma once

#include "CoreMinimal.h"

class FProperty;
class UFunction;

class UNREALED_API UEdGraphSchema_K2
{
public:
	// The default a native function declares for the parameter (its "CPP_Default_<Name>"
	// metadata); false when it declares none.
	static bool FindFunctionParameterDefaultValue(const UFunction* Function, const FProperty* Param, FString& OutString);
};
