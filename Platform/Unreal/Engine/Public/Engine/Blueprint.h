// UBlueprint: a Blueprint asset.
#pragma once

#include "Engine/BlueprintCore.h"

#include "Blueprint.generated.h"

UCLASS()
class ENGINE_API UBlueprint : public UBlueprintCore
{
	GENERATED_BODY()

public:
	// The class the generated class derives from.
	UPROPERTY()
	TSubclassOf<UObject> ParentClass;
};
