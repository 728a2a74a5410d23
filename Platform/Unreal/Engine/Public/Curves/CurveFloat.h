// UCurveFloat: a curve asset of one float channel.
#pragma once

#include "Curves/CurveBase.h"
#include "Curves/RichCurve.h"

#include "CurveFloat.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UCurveFloat : public UCurveBase
{
	GENERATED_BODY()

public:
	float GetFloatValue(float InTime) const;

	FRichCurve FloatCurve;
};
