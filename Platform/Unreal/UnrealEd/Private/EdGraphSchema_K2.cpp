#include "EdGraphSchema_K2.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

bool UEdGraphSchema_K2::FindFunctionParameterDefaultValue(const UFunction* Function, const FProperty* Param, FString& OutString)
{
	if (!Function || !Param) return false;
	const FString& Default = Function->GetMetaData(FName(TEXT("CPP_Default_") + Param->GetName()));
	if (Default.IsEmpty()) return false;
	OutString = Default;
	return true;
}
