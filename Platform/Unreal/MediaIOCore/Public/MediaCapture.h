// UMediaCapture: copies frames from a scene viewport or a render target to a media output.
// After each frame has rendered the source is read back on the render thread, at the size,
// pixel format and conversion the output asked for when the capture started, and handed to the
// subclass; which frames are kept belongs to the subclass, the base keeps the state.
#pragma once

#include "Engine/TextureRenderTarget2D.h"
#include "MediaOutput.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"

#include <atomic>

#include "MediaCapture.generated.h"

class FSceneViewport;

enum class EMediaCaptureState : uint8
{
	Error,
	Capturing,
	Preparing,
	StopRequested,
	Stopped,
};

// How a capture starts; the read-back follows the output alone here.
struct FMediaCaptureOptions
{
	// Whether the source may be resized to the output's size rather than refused when they differ.
	bool bResizeSourceBuffer = false;
};

// What the framework knows of the frame a read-back came from.
struct FCaptureBaseData
{
	uint32 SourceFrameNumberRenderThread = 0;
};

// Data a subclass attaches to a frame; none is attached here.
class FMediaCaptureUserData
{
public:
	virtual ~FMediaCaptureUserData() = default;
};

namespace UE::StandIn
{
	// The row pitch in bytes of the buffers handed to captures from now on, as some RHIs pad
	// rows; 0 (the default) packs them tightly. A pitch shorter than a row packs them too.
	MEDIAIOCORE_API void SetMediaCaptureRowPitch(int32 BytesPerRow);
}

UCLASS(abstract)
class MEDIAIOCORE_API UMediaCapture : public UObject
{
	GENERATED_BODY()

public:
	// Each starts a capture of the source: InitializeCapture, then the matching
	// post-initialisation; false, with the capture stopped, when either refuses.
	bool CaptureSceneViewport(TSharedPtr<FSceneViewport>& InSceneViewport, FMediaCaptureOptions CaptureOptions);
	bool CaptureTextureRenderTarget2D(UTextureRenderTarget2D* RenderTarget, FMediaCaptureOptions CaptureOptions);

	// With bAllowPendingFrameToBeProcess the frames already read back are handed on first. The
	// stop is requested, then StopCaptureImpl runs; a stop reached from there returns at once.
	virtual void StopCapture(bool bAllowPendingFrameToBeProcess);

	void SetMediaOutput(UMediaOutput* InMediaOutput) { MediaOutput = InMediaOutput; }
	UMediaOutput* GetMediaOutput() const { return MediaOutput; }
	EMediaCaptureState GetState() const { return CaptureState; }
	// The source of the running capture; null for the other kind.
	UTextureRenderTarget2D* GetTextureRenderTarget() const { return CapturingRenderTarget; }
	TSharedPtr<FSceneViewport> GetCapturingSceneViewport() const { return CapturingSceneViewport.Pin(); }

	void BeginDestroy() override;

protected:
	virtual bool InitializeCapture() { return false; }
	virtual bool PostInitializeCaptureViewport(TSharedPtr<FSceneViewport>& /*InSceneViewport*/) { return true; }
	virtual bool PostInitializeCaptureRenderTarget(UTextureRenderTarget2D* /*InRenderTarget*/) { return true; }
	virtual void StopCaptureImpl(bool /*bAllowPendingFrameToBeProcess*/) {}
	// On the render thread, once per read-back frame; Buffer holds Height rows BytesPerRow apart.
	virtual void OnFrameCaptured_RenderingThread(const FCaptureBaseData& /*InBaseData*/, TSharedPtr<FMediaCaptureUserData, ESPMode::ThreadSafe> /*InUserData*/,
		void* /*InBuffer*/, int32 /*Width*/, int32 /*Height*/, int32 /*BytesPerRow*/)
	{
	}

	void SetState(EMediaCaptureState InNewState) { CaptureState = InNewState; }

	UPROPERTY()
	UMediaOutput* MediaOutput = nullptr;

private:
	bool StartCapture(bool bPostInitialized);
	void CaptureSourceAtEndOfFrame();

	UPROPERTY()
	UTextureRenderTarget2D* CapturingRenderTarget = nullptr;
	TWeakPtr<FSceneViewport> CapturingSceneViewport;
	// Read on the render thread too.
	std::atomic<EMediaCaptureState> CaptureState{EMediaCaptureState::Stopped};
	FDelegateHandle EndFrameHandle;
	FIntPoint DesiredSize = FIntPoint(0, 0);
	EMediaCaptureConversionOperation DesiredConversion = EMediaCaptureConversionOperation::NONE;
	uint32 FrameNumber = 0;
};
