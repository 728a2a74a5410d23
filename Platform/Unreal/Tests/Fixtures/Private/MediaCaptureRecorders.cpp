/*
 * The output makes a capture and ties it to itself; the capture enters its capturing state as soon
 * as the framework has set up the source. Frames are then noted under a mutex, which readers take
 * as well.
 */
#include "MediaCaptureRecorders.h"

#include "RenderingThread.h"
#include "UObject/Package.h"

#include <cstring>

UMediaCapture* URecordingMediaOutput::CreateMediaCaptureImpl()
{
	URecordingMediaCapture* Capture = NewObject<URecordingMediaCapture>(GetTransientPackage());
	Capture->SetMediaOutput(this);
	return Capture;
}

std::vector<FRecordedMediaFrame> URecordingMediaCapture::Frames() const
{
	// Returns a copy made under the lock, so the caller can go through it while more frames
	// arrive.
	std::lock_guard Lock(FramesMutex);
	return RecordedFrames;
}

bool URecordingMediaCapture::PostInitializeCaptureViewport(TSharedPtr<FSceneViewport>&)
{
	SetState(EMediaCaptureState::Capturing);
	return true;
}

bool URecordingMediaCapture::PostInitializeCaptureRenderTarget(UTextureRenderTarget2D*)
{
	SetState(EMediaCaptureState::Capturing);
	return true;
}

void URecordingMediaCapture::StopCaptureImpl(bool bAllowPendingFrameToBeProcess)
{
	// Counted before the framework is called again, so a second entry through that call would show
	// as 2.
	++Stops;
	UMediaCapture::StopCapture(bAllowPendingFrameToBeProcess);
}

void URecordingMediaCapture::OnFrameCaptured_RenderingThread(const FCaptureBaseData&, TSharedPtr<FMediaCaptureUserData, ESPMode::ThreadSafe>, void* InBuffer,
	int32 Width, int32 Height, int32 BytesPerRow)
{
	FRecordedMediaFrame Frame;
	Frame.Width = Width;
	Frame.Height = Height;
	Frame.BytesPerRow = BytesPerRow;
	// Reads the buffer's first bytes as they are, so it must hold at least one FColor.
	std::memcpy(&Frame.FirstPixel, InBuffer, sizeof(FColor));
	Frame.bOnRenderThread = IsInRenderingThread();
	std::lock_guard Lock(FramesMutex);
	RecordedFrames.push_back(Frame);
}
