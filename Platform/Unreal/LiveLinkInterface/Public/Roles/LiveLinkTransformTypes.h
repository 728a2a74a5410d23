// The Live Link transform role's data: a subject with one transform.
#pragma once

#include "LiveLinkTypes.h"

#include "LiveLinkTransformTypes.generated.h"

USTRUCT(BlueprintType)
struct FLiveLinkTransformStaticData : public FLiveLinkBaseStaticData
{
	GENERATED_BODY()

	UPROPERTY()
	bool bIsLocationSupported = true;
	UPROPERTY()
	bool bIsRotationSupported = true;
	UPROPERTY()
	bool bIsScaleSupported = false;
};

USTRUCT(BlueprintType)
struct FLiveLinkTransformFrameData : public FLiveLinkBaseFrameData
{
	GENERATED_BODY()

	// Transforms are not reflected here.
	FTransform Transform;
};
