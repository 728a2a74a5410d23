// An object holding one constant-or-curve value of each kind, and one that is read-only, as the
// details panels edit them.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorLensStructs.h"
#include "UObject/Object.h"

#include "CurvePairFixtures.generated.h"

UCLASS()
class VANTOREDITORTESTFIXTURES_API UCurvePairHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Calibration")
	FCurveFloatPair Distance;

	UPROPERTY(EditAnywhere, Category = "Calibration")
	FCurveVector2Pair Center;

	UPROPERTY(EditAnywhere, Category = "Calibration")
	FCurveVector3Pair Offset;

	UPROPERTY(VisibleAnywhere, Category = "Calibration")
	FCurveFloatPair Locked;
};
