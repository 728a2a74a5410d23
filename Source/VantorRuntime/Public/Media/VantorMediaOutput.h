// The viewport video-recording output and its capture. The editor module creates both when a
// take with viewport video starts; the runtime behaviour keeps and stops them.
#pragma once

#include "MediaCapture.h"
#include "MediaOutput.h"

#include "VantorMediaOutput.generated.h"

UCLASS()
class VANTORRUNTIME_API UVantorMediaOutput : public UMediaOutput
{
	GENERATED_BODY()

public:
	EPixelFormat GetRequestedPixelFormat() const override { return PF_B8G8R8A8; }
	// Whatever the source: the core's video wants opaque frames.
	EMediaCaptureConversionOperation GetConversionOperation(EMediaCaptureSourceType /*InSourceType*/) const override
	{
		return EMediaCaptureConversionOperation::INVERT_ALPHA;
	}
};

UCLASS()
class VANTORRUNTIME_API UVantorMediaCapture : public UMediaCapture
{
	GENERATED_BODY()
};
