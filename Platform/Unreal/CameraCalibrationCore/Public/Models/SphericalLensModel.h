// USphericalLensModel: radial and tangential distortion of a spherical lens (K1, K2, K3, P1, P2).
#pragma once

#include "Models/LensModel.h"

#include "SphericalLensModel.generated.h"

UCLASS()
class CAMERACALIBRATIONCORE_API USphericalLensModel : public ULensModel
{
	GENERATED_BODY()

public:
	FName GetModelName() const override { return FName(TEXT("Spherical")); }
};
