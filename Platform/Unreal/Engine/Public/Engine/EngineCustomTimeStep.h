// UEngineCustomTimeStep: the base of the engine's frame pacers (genlock and fixed rates).
#pragma once

#include "UObject/Object.h"

#include "EngineCustomTimeStep.generated.h"

UCLASS(abstract)
class ENGINE_API UEngineCustomTimeStep : public UObject
{
	GENERATED_BODY()
};
