// UMediaOutput: where a media capture sends its frames, and the pixel format and conversion
// the capture reads back for it.
#pragma once

#include "PixelFormat.h"
#include "UObject/Object.h"

#include "MediaOutput.generated.h"

class UMediaCapture;

// What the capture converts a read-back frame with before handing it on.
enum class EMediaCaptureConversionOperation : int8
{
	NONE,
	RGBA8_TO_YUV_8BIT,
	RGB10_TO_YUVv210_10BIT,
	INVERT_ALPHA,
	SET_ALPHA_ONE,
	CUSTOM,
};

// What a capture reads from.
enum class EMediaCaptureSourceType : int8
{
	RENDER_TARGET,
	SCENE_VIEWPORT,
};

UCLASS(abstract)
class MEDIAIOCORE_API UMediaOutput : public UObject
{
	GENERATED_BODY()

public:
	// The capture of this output; null when the output makes none.
	UMediaCapture* CreateMediaCapture();

	// The size the capture reads back at; an empty size means the source's own.
	virtual FIntPoint GetRequestedSize() const { return FIntPoint(0, 0); }
	virtual EPixelFormat GetRequestedPixelFormat() const { return PF_Unknown; }
	virtual EMediaCaptureConversionOperation GetConversionOperation(EMediaCaptureSourceType /*InSourceType*/) const
	{
		return EMediaCaptureConversionOperation::NONE;
	}

protected:
	virtual UMediaCapture* CreateMediaCaptureImpl() { return nullptr; }
};
