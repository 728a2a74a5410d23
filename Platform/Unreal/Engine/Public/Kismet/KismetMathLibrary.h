// UKismetMathLibrary: the engine's Blueprint maths.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

#include "KismetMathLibrary.generated.h"

UCLASS()
class ENGINE_API UKismetMathLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Where Value lies between the two bounds (0 at RangeMin, 1 at RangeMax), not clamped; the
	// bounds may come in either order. An empty range gives 0 below it and 1 from it on.
	static double NormalizeToRange(double Value, double RangeMin, double RangeMax)
	{
		if (RangeMin == RangeMax) return Value < RangeMin ? 0.0 : 1.0;
		if (RangeMin > RangeMax) std::swap(RangeMin, RangeMax);
		return (Value - RangeMin) / (RangeMax - RangeMin);
	}
};
