// ACompositingCaptureBase: the base of the CG elements, which render the level through their own
// scene capture rather than bring an image in.
#pragma once

#include "CompositingElement.h"
#include "Components/SceneCaptureComponent2D.h"

#include "CompositingCaptureBase.generated.h"

UCLASS()
class COMPOSURE_API ACompositingCaptureBase : public ACompositingElement
{
	GENERATED_BODY()

public:
	ACompositingCaptureBase();

	UPROPERTY()
	USceneCaptureComponent2D* SceneCaptureComponent2D = nullptr;
};
