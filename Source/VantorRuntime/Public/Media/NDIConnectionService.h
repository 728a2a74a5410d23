// The NDI output of the active viewport. It owns a proxy render target, the video texture, whose
// render resource is pointed at every present at what is streamed (the active viewport's
// render-target texture, or the Simulcam render target while the Simulcam set-up is valid), and
// the sender that converts it. Slate's ready-to-present (render thread) picks the source; the
// end of each render frame sends. ShutdownLock comes before SendLock, SendLock before the
// sender's locks; no call waits for the render thread while it holds either.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "HAL/CriticalSection.h"
#include "RHIResources.h"

#include <atomic>

class FTextureResource;
class SWindow;
class UNDIMediaSender;
class UTextureRenderTarget2D;

// The local time of day, in 100-ns ticks.
DECLARE_MULTICAST_DELEGATE_OneParam(FNDIConnectionServiceSendEvent, int64);

class VANTORRUNTIME_API FNDIConnectionService
{
public:
	// Bound and broadcast on the render thread.
	static FNDIConnectionServiceSendEvent EventOnSendVideoFrame;

	FNDIConnectionService();
	~FNDIConnectionService();
	FNDIConnectionService(const FNDIConnectionService&) = delete;
	FNDIConnectionService& operator=(const FNDIConnectionService&) = delete;

	bool IsStarted() const { return bIsStarted; }
	bool IsBroadcasting() const { return bIsBroadcasting; }
	// True also when it was already started. A start after a shutdown reuses the texture and sender.
	bool Start();
	// Initializes the sender and registers the back-buffer handlers, once; true in every case.
	bool BeginBroadcastingActiveViewport();
	// Ends the sending of the active viewport; nothing when none is sent.
	void StopBroadcastingActiveViewport();
	// Safe when not started.
	void Shutdown();

	// The video texture's render resource, null when the texture is missing or garbage.
	FTextureResource* GetVideoTextureResource() const;
	UTextureRenderTarget2D* GetVideoTexture() const { return VideoTexture; }
	UNDIMediaSender* GetViewportSender() const { return ViewportSender; }

private:
	void OnActiveViewportBackbufferPreResize(void* Backbuffer);
	void OnActiveViewportBackbufferReadyToPresent(SWindow& Window, const FTextureRHIRef& Backbuffer);
	void OnEndRenderFrame();
	void OnPrePIEEnded(bool /*bIsSimulating*/) { StopBroadcastingActiveViewport(); }
	// Under SendLock on the render thread: points the video texture at the source and tells
	// the sender a new size.
	void AttachSource_RenderThread(FRHITexture* Source, FIntPoint Size);
	bool IsVideoTexturePresent() const;
	bool IsSenderPresent() const;

	std::atomic<bool> bIsStarted{false};
	std::atomic<bool> bIsBroadcasting{false};
	FCriticalSection ShutdownLock;
	FCriticalSection SendLock;
	UTextureRenderTarget2D* VideoTexture = nullptr;
	UNDIMediaSender* ViewportSender = nullptr;
	FDelegateHandle EndPIEHandle;
};
