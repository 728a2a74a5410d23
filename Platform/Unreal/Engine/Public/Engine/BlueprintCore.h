// UBlueprintCore: the base of Blueprint assets; the class its graphs compile to.
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include "BlueprintCore.generated.h"

UCLASS()
class ENGINE_API UBlueprintCore : public UObject
{
	GENERATED_BODY()

public:
	// Null until the Blueprint was compiled. Not saved: a loaded Blueprint is compiled again from
	// its parent class.
	UPROPERTY(Transient)
	TSubclassOf<UObject> GeneratedClass;
};
