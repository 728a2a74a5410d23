// UBlueprintFunctionLibrary: the base of classes of static Blueprint functions.
#pragma once

#include "UObject/Object.h"

#include "BlueprintFunctionLibrary.generated.h"

UCLASS(abstract)
class ENGINE_API UBlueprintFunctionLibrary : public UObject
{
	GENERATED_BODY()
};
