// UBlueprintGeneratedClass: the class a Blueprint compiles to, an object of its asset's package
// ("/Game/Path/Asset.Asset_C"). Its objects are made by its native parent's constructor.
#pragma once

#include "UObject/Class.h"

#include "BlueprintGeneratedClass.generated.h"

UCLASS()
class ENGINE_API UBlueprintGeneratedClass : public UClass
{
	GENERATED_BODY()

public:
	using UClass::UClass;
};
