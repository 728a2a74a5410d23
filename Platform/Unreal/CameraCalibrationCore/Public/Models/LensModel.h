// ULensModel: a lens distortion model, known by its name.
#pragma once

#include "UObject/Object.h"

#include "LensModel.generated.h"

UCLASS(Abstract)
class CAMERACALIBRATIONCORE_API ULensModel : public UObject
{
	GENERATED_BODY()

public:
	virtual FName GetModelName() const { return NAME_None; }
};
