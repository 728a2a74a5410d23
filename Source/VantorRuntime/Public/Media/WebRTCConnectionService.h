// The companion app's WebRTC viewport stream. The last frame size starts at -1 x -1 so that
// the first frame of any size creates the encoder context.
#pragma once

#include "CoreMinimal.h"

class VANTORRUNTIME_API FWebRTCConnectionService
{
public:
	bool IsStarted() const { return bIsStarted; }
	int32 GetLastFrameWidth() const { return LastWidth; }
	int32 GetLastFrameHeight() const { return LastHeight; }

private:
	void* EncoderContext = nullptr;
	FDelegateHandle BackBufferReadyHandle;
	bool bIsStarted = false;
	int32 LastWidth = -1;
	int32 LastHeight = -1;
};
