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
	// B8G8R8A8.
	uint8 GetRequestedPixelFormat() const { return 2; }
	// The engine's invert-alpha conversion, whatever the source.
	uint8 GetConversionOperation() const { return 4; }
};

UCLASS()
class VANTORRUNTIME_API UVantorMediaCapture : public UMediaCapture
{
	GENERATED_BODY()
};
