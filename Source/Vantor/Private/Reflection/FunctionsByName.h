// Engine functions named by text: found on a target ignoring case, their arguments read from
// and written to one text ("|" between the parameters' text forms), and called. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/StructOnScope.h"

class FMulticastDelegateProperty;
class UFunction;
class UObject;
class UStruct;

// The type whose functions the target offers: a class or struct itself, a Blueprint's
// generated class, else the target's own class.
VANTOR_API UStruct* ResolveFunctionOwnerClass(UObject* Target);
// The first function of the owner, then of its super classes, whose name equals Name ignoring
// case; null without one or without an owner.
VANTOR_API UFunction* FindFunctionByNameIgnoreCase(UStruct* Owner, const FString& Name);
// The names of the target's functions, its own first; a filter of 128 or more keeps every
// function, a smaller one those of that many parameters (a return value counted).
VANTOR_API TArray<FString> GetFunctionNames(UObject* Target, uint8 ParameterCountFilter);

// A parameter block of the function filled from the argument text: a piece per parameter in
// declaration order, an empty or missing piece taking the parameter's declared default.
VANTOR_API TSharedPtr<FStructOnScope> MakeFunctionParams(UFunction* Function, const FString& Arguments);
// The argument text of the block's values, every parameter counted.
VANTOR_API FString ExportFunctionArguments(UFunction* Function, TSharedPtr<FStructOnScope> Params);
// Calls the target's function of that name with the arguments, with actor scripts allowed in
// the editor for the call; false when it has none. The functions a class or Blueprint offers
// run on that class's default object.
VANTOR_API bool InvokeFunctionByName(UObject* Target, const FString& FunctionName, const FString& Arguments);

// Adds the target's function of that name to the owner's multicast delegate property of that
// name; false when either is missing.
VANTOR_API bool BindFunctionToDelegateProperty(UObject* Owner, const FString& DelegatePropertyName, UObject* Target, const FString& FunctionName);
VANTOR_API FMulticastDelegateProperty* FindDelegatePropertyByNameIgnoreCase(UStruct* Struct, const FString& Name);
VANTOR_API TArray<FString> GetDelegatePropertyNames(UStruct* Struct);
VANTOR_API bool HasDelegateProperty(UStruct* Struct, const FString& Name);
