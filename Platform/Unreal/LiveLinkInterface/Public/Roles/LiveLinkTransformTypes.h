// The Live Link transform role's data: a subject with one transform.
#pragma once

#include "LiveLinkTypes.h"

struct LIVELINKINTERFACE_API FLiveLinkTransformStaticData : public FLiveLinkBaseStaticData
{
	static const FLiveLinkDataStructType* StaticStruct();

	bool bIsLocationSupported = true;
	bool bIsRotationSupported = true;
	bool bIsScaleSupported = false;
};

struct LIVELINKINTERFACE_API FLiveLinkTransformFrameData : public FLiveLinkBaseFrameData
{
	static const FLiveLinkDataStructType* StaticStruct();

	FTransform Transform;
};
