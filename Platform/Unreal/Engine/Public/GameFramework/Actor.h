// AActor: an object placed in a level.
#pragma once

#include "UObject/Object.h"

#include "Actor.generated.h"

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()
};
