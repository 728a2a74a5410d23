// UCurveVector: a curve asset of three float channels (X, Y, Z).
#pragma once

#include "Curves/CurveBase.h"
#include "Curves/RichCurve.h"

#include "CurveVector.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UCurveVector : public UCurveBase
{
	GENERATED_BODY()

public:
	// X, Y and Z from their channels.
	FVector GetVectorValue(float InTime) const;

	FRichCurve FloatCurves[3];
};
