// UCurveVector: a curve asset of three float channels (X, Y, Z).
#pragma once

#include "Curves/CurveBase.h"

#include "CurveVector.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UCurveVector : public UCurveBase
{
	GENERATED_BODY()
};
