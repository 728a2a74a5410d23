// The viewport video-recording output and its capture. The editor module creates both when a
// take with viewport video starts; the runtime behaviour keeps and stops them. The capture
// writes at most one frame per timecode frame of the recording rate into the core's take video.
#pragma once

#include "HAL/CriticalSection.h"
#include "MediaCapture.h"
#include "MediaOutput.h"
#include "Misc/FrameRate.h"
#include "Misc/Timecode.h"

#include "VantorMediaOutput.generated.h"

UCLASS()
class VANTORRUNTIME_API UVantorMediaOutput : public UMediaOutput
{
	GENERATED_BODY()

public:
	// The settings' recording resolution; a value the resolution enum does not name gives 1920 x 1080.
	FIntPoint GetRequestedSize() const override;
	EPixelFormat GetRequestedPixelFormat() const override { return PF_B8G8R8A8; }
	// Whatever the source: the core's video wants opaque frames.
	EMediaCaptureConversionOperation GetConversionOperation(EMediaCaptureSourceType /*InSourceType*/) const override
	{
		return EMediaCaptureConversionOperation::SET_ALPHA_ONE;
	}

protected:
	UMediaCapture* CreateMediaCaptureImpl() override;
};

UCLASS()
class VANTORRUNTIME_API UVantorMediaCapture : public UMediaCapture
{
	GENERATED_BODY()

public:
	// Render thread: the frame goes to the take's video unless its timecode frame was written
	// already, the take is over, video recording was switched off or its rows are padded.
	void CaptureFrame(const FCaptureBaseData& InBaseData, TSharedPtr<FMediaCaptureUserData, ESPMode::ThreadSafe> InUserData, void* InBuffer, int32 Width,
		int32 Height, int32 BytesPerRow);

	FTimecode GetLastCapturedTimecode() const;
	// The source's size when the capture started, which the stop restores.
	FIntPoint GetCaptureSize() const { return CaptureSize; }

protected:
	bool PostInitializeCaptureViewport(TSharedPtr<FSceneViewport>& InSceneViewport) override;
	bool PostInitializeCaptureRenderTarget(UTextureRenderTarget2D* InRenderTarget) override;
	bool InitializeCapture() override { return true; }
	void StopCaptureImpl(bool bAllowPendingFrameToBeProcess) override;
	void OnFrameCaptured_RenderingThread(const FCaptureBaseData& InBaseData, TSharedPtr<FMediaCaptureUserData, ESPMode::ThreadSafe> InUserData, void* InBuffer,
		int32 Width, int32 Height, int32 BytesPerRow) override;

private:
	// Both post-initialisations: the recording rate, a fresh padded-rows report, capturing.
	void BeginCapturing();

	bool bLoggedRowPitchError = false;
	// Serialises the render thread's frames with the readers of the last timecode.
	mutable FCriticalSection CaptureLock;
	FTimecode LastCapturedTimecode;
	FIntPoint CaptureSize = FIntPoint(0, 0);
	FFrameRate CaptureFrameRate;
};
