// The runtime's source of viewport frames for the core's WebRTC stream. Once started, every
// present of a regular window copies the active viewport into a capture texture, reads it back
// and hands the pixels to the core. Nothing in the plug-in starts it; a host module does.
// The last frame size starts at -1 x -1 so that the first frame of any size builds the
// encoder context. The context and the present binding belong to the render thread.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "RHIResources.h"

#include <atomic>

class FRHIGPUTextureReadback;
class SWindow;
namespace Vantor::WebRTC
{
	class FAVEncoderContext;
}

class VANTORRUNTIME_API FWebRTCConnectionService
{
public:
	FWebRTCConnectionService();
	~FWebRTCConnectionService();
	FWebRTCConnectionService(const FWebRTCConnectionService&) = delete;
	FWebRTCConnectionService& operator=(const FWebRTCConnectionService&) = delete;

	// Binds the present handler once; true in every case.
	bool Start();
	// Unbinds the handler and releases the encoder context on the render thread, waiting for it.
	void Shutdown();

	bool IsStarted() const { return bIsStarted; }
	int32 GetLastFrameWidth() const { return LastWidth; }
	int32 GetLastFrameHeight() const { return LastHeight; }

private:
	void OnBackBufferReadyToPresent(SWindow& Window, const FTextureRHIRef& Backbuffer);

	TSharedPtr<Vantor::WebRTC::FAVEncoderContext> EncoderContext;
	// The read-back the last frame copied into, copied into again by the next.
	TUniquePtr<FRHIGPUTextureReadback> SpareReadback;
	FDelegateHandle BackBufferReadyHandle;
	std::atomic<bool> bIsStarted{false};
	std::atomic<int32> LastWidth{-1};
	std::atomic<int32> LastHeight{-1};
};
