// UAnamorphicLensModel: distortion of an anamorphic lens.
#pragma once

#include "Models/LensModel.h"

#include "AnamorphicLensModel.generated.h"

UCLASS()
class CAMERACALIBRATIONCORE_API UAnamorphicLensModel : public ULensModel
{
	GENERATED_BODY()

public:
	FName GetModelName() const override { return FName(TEXT("Anamorphic")); }
};
