// A media output with a chosen size and conversion, and a capture that keeps what the framework
// hands it: each frame's size, row pitch and first pixel, and how often its stop ran (asking the
// framework to stop again from inside it, as captures do).
#pragma once

#include "CoreMinimal.h"
#include "MediaCapture.h"
#include "MediaOutput.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "MediaCaptureRecorders.generated.h"

UCLASS()
class STANDINFIXTURES_API URecordingMediaOutput : public UMediaOutput
{
	GENERATED_BODY()

public:
	FIntPoint GetRequestedSize() const override { return RequestedSize; }
	EPixelFormat GetRequestedPixelFormat() const override { return PF_B8G8R8A8; }
	EMediaCaptureConversionOperation GetConversionOperation(EMediaCaptureSourceType /*InSourceType*/) const override { return Conversion; }

	FIntPoint RequestedSize = FIntPoint(0, 0);
	EMediaCaptureConversionOperation Conversion = EMediaCaptureConversionOperation::NONE;

protected:
	UMediaCapture* CreateMediaCaptureImpl() override;
};

struct FRecordedMediaFrame
{
	int32 Width = 0;
	int32 Height = 0;
	int32 BytesPerRow = 0;
	FColor FirstPixel;
	bool bOnRenderThread = false;
};

UCLASS()
class STANDINFIXTURES_API URecordingMediaCapture : public UMediaCapture
{
	GENERATED_BODY()

public:
	std::vector<FRecordedMediaFrame> Frames() const;

	std::atomic<int32> Stops{0};

protected:
	bool InitializeCapture() override { return true; }
	bool PostInitializeCaptureViewport(TSharedPtr<FSceneViewport>& /*InSceneViewport*/) override;
	bool PostInitializeCaptureRenderTarget(UTextureRenderTarget2D* /*InRenderTarget*/) override;
	void StopCaptureImpl(bool bAllowPendingFrameToBeProcess) override;
	void OnFrameCaptured_RenderingThread(const FCaptureBaseData& InBaseData, TSharedPtr<FMediaCaptureUserData, ESPMode::ThreadSafe> InUserData, void* InBuffer,
		int32 Width, int32 Height, int32 BytesPerRow) override;

private:
	mutable std::mutex FramesMutex;
	std::vector<FRecordedMediaFrame> RecordedFrames;
};
