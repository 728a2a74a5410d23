// UMediaCapture: copies frames from a viewport or render target to a media output. Which
// frames are captured belongs to the capture's subclass; the base keeps its state.
#pragma once

#include "UObject/Object.h"

#include "MediaCapture.generated.h"

enum class EMediaCaptureState : uint8
{
	Error,
	Capturing,
	Preparing,
	StopRequested,
	Stopped,
};

UCLASS(abstract)
class MEDIAIOCORE_API UMediaCapture : public UObject
{
	GENERATED_BODY()

public:
	EMediaCaptureState GetState() const { return CaptureState; }
	// With bAllowPendingFrameToBeProcess the frames in flight are finished first.
	virtual void StopCapture(bool bAllowPendingFrameToBeProcess);

protected:
	EMediaCaptureState CaptureState = EMediaCaptureState::Stopped;
};
