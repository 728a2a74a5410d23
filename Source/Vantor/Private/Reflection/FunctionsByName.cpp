/*
 * Turns names and argument text into reflected calls. A call first resolves which type offers the
 * functions, finds the function there, builds a parameter block from the text and runs
 * ProcessEvent on the object that fits that type. Reading and writing arguments share
 * ForEachParameter, so both count the parameters in the same order. Delegate properties are found
 * by the same kind of name search, and binding joins the two lookups.
 */
#include "Reflection/FunctionsByName.h"

#include "CoreGlobals.h"
#include "EdGraphSchema_K2.h"
#include "Engine/BlueprintCore.h"
#include "Misc/FeedbackContext.h"
#include "UObject/UnrealType.h"
#include "VantorEditorConstants.h"

namespace
{
	// The properties of a function that carry its parameters: the leading run of CPF_Parm.
	template <typename VisitorType>
	void ForEachParameter(UFunction* Function, VisitorType&& Visit)
	{
		// A function's local variables are properties too, so the walk ends at the first one
		// without CPF_Parm. A return value has the flag and is visited as well.
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It) Visit(**It);
	}

	// The object the owner's functions run on: a class's or Blueprint's default object, else the
	// target itself.
	UObject* CallContextFor(UObject* Target, UStruct* Owner)
	{
		// An ordinary object offers its own class's functions and runs them itself; only a class
		// or Blueprint target goes on to the default object.
		if (Owner == Target->GetClass()) return Target;
		UClass* Class = Cast<UClass>(Owner);
		return Class ? Class->GetDefaultObject() : Target;
	}
}

UStruct* ResolveFunctionOwnerClass(UObject* Target)
{
	// Target must not be null, since the last fallback dereferences it.
	if (UStruct* Struct = Cast<UStruct>(Target)) return Struct;
	if (const UBlueprintCore* Blueprint = Cast<UBlueprintCore>(Target))
	{
		// A Blueprint without a generated class falls through to the class of the Blueprint object
		// itself.
		if (UClass* Generated = Blueprint->GeneratedClass) return Generated;
	}
	return Target->GetClass();
}

UFunction* FindFunctionByNameIgnoreCase(UStruct* Owner, const FString& Name)
{
	if (!Owner) return nullptr;
	// The iterator goes from the owner up through its super classes, so an override is met before
	// the function it overrides.
	for (TFieldIterator<UFunction> It(Owner); It; ++It)
	{
		if (It->GetName().Equals(Name, ESearchCase::IgnoreCase)) return *It;
	}
	return nullptr;
}

TArray<FString> GetFunctionNames(UObject* Target, uint8 ParameterCountFilter)
{
	TArray<FString> Names;
	// The top bit switches the count test off: 2 keeps functions with two parameters, 128 keeps
	// all.
	const bool bKeepAll = (ParameterCountFilter & 0x80) != 0;
	for (TFieldIterator<UFunction> It(ResolveFunctionOwnerClass(Target)); It; ++It)
	{
		if (bKeepAll || It->NumParms == ParameterCountFilter) Names.Add(It->GetName());
	}
	return Names;
}

TSharedPtr<FStructOnScope> MakeFunctionParams(UFunction* Function, const FString& Arguments)
{
	TArray<FString> Pieces;
	// False keeps empty pieces, so later ones stay with their parameters: "1||3" leaves the second
	// parameter to its default.
	Arguments.ParseIntoArray(Pieces, *FunctionArgumentSeparator, false);
	TSharedPtr<FStructOnScope> Params = MakeShared<FStructOnScope>(Function);
	int32 NextPiece = 0;
	ForEachParameter(Function, [&](FProperty& Parameter)
	{
		// Once the pieces run out, Text is empty and the lookup below fills it with the declared
		// default. Without a default the parameter keeps the value the block was created with;
		// surplus pieces are ignored.
		FString Text = NextPiece < Pieces.Num() ? Pieces[NextPiece++] : FString();
		if (Text.IsEmpty() && !UEdGraphSchema_K2::FindFunctionParameterDefaultValue(Function, &Parameter, Text)) return;
		// A piece that does not read leaves the parameter as it was; the call still happens.
		Parameter.ImportText_Direct(*Text, Parameter.ContainerPtrToValuePtr(Params->GetStructMemory()), nullptr, PPF_None, GWarn);
	});
	return Params;
}

FString ExportFunctionArguments(UFunction* Function, TSharedPtr<FStructOnScope> Params)
{
	FString Arguments;
	bool bFirst = true;
	ForEachParameter(Function, [&](FProperty& Parameter)
	{
		// The separator goes in even around an empty value, so MakeFunctionParams finds each piece
		// at its place again.
		if (!bFirst) Arguments += FunctionArgumentSeparator;
		bFirst = false;
		const void* Value = Parameter.ContainerPtrToValuePtr(Params->GetStructMemory());
		Parameter.ExportTextItem_Direct(Arguments, Value, Value, nullptr, PPF_None);
	});
	return Arguments;
}

bool InvokeFunctionByName(UObject* Target, const FString& FunctionName, const FString& Arguments)
{
	UStruct* Owner = ResolveFunctionOwnerClass(Target);
	UFunction* Function = FindFunctionByNameIgnoreCase(Owner, FunctionName);
	if (!Function) return false;

	// The flag is global to the engine, so its former value is put back rather than false; an
	// enclosing caller may have set it.
	const bool bWasScriptExecutionAllowed = GAllowActorScriptExecutionInEditor;
	GAllowActorScriptExecutionInEditor = true;
	{
		// The block lives only for this scope, so return and out values written by the call are
		// dropped with it.
		const TSharedPtr<FStructOnScope> Params = MakeFunctionParams(Function, Arguments);
		CallContextFor(Target, Owner)->ProcessEvent(Function, Params->GetStructMemory());
	}
	GAllowActorScriptExecutionInEditor = bWasScriptExecutionAllowed;
	return true;
}

bool BindFunctionToDelegateProperty(UObject* Owner, const FString& DelegatePropertyName, UObject* Target, const FString& FunctionName)
{
	if (!Owner || !Target) return false;
	const FMulticastDelegateProperty* Property = FindDelegatePropertyByNameIgnoreCase(Owner->GetClass(), DelegatePropertyName);
	const UFunction* Function = FindFunctionByNameIgnoreCase(Target->GetClass(), FunctionName);
	if (!Property || !Function) return false;
	FScriptDelegate Delegate;
	// FName comparison ignores case, so the name as typed still reaches the function found above.
	Delegate.BindUFunction(Target, FName(*FunctionName));
	Property->AddDelegate(Delegate, Owner);
	return true;
}

FMulticastDelegateProperty* FindDelegatePropertyByNameIgnoreCase(UStruct* Struct, const FString& Name)
{
	for (TFieldIterator<FMulticastDelegateProperty> It(Struct); It; ++It)
	{
		if (It->GetName().Equals(Name, ESearchCase::IgnoreCase)) return *It;
	}
	return nullptr;
}

TArray<FString> GetDelegatePropertyNames(UStruct* Struct)
{
	TArray<FString> Names;
	for (TFieldIterator<FMulticastDelegateProperty> It(Struct); It; ++It) Names.Add(It->GetName());
	return Names;
}

bool HasDelegateProperty(UStruct* Struct, const FString& Name)
{
	// FString equality ignores case, so this agrees with FindDelegatePropertyByNameIgnoreCase.
	return GetDelegatePropertyNames(Struct).Contains(Name);
}
