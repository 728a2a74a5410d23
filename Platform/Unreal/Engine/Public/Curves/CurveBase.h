// UCurveBase: the base of the curve assets.
#pragma once

#include "UObject/Object.h"

#include "CurveBase.generated.h"

UCLASS(abstract, BlueprintType)
class ENGINE_API UCurveBase : public UObject
{
	GENERATED_BODY()
};
