#include "Engine/TextureRenderTarget2D.h"
#include "Media/VantorMediaOutput.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"
#include "Slate/SceneViewport.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/VideoApi.h"

#include <cmath>
#include <cstring>

namespace
{
	// The frame at Rate that Ticks after midnight lie in, rounded to the nearest.
	int64 FrameNumberAtTicks(int64 Ticks, FFrameRate Rate)
	{
		return static_cast<int64>(std::floor(static_cast<double>(Ticks) * Rate.Numerator / (static_cast<double>(Rate.Denominator) * ETimespan::TicksPerSecond) + 0.5));
	}

	// The wall clock's time of day as a frame number at Rate, from the clock's whole ticks: a
	// frame at any time of day has a number of its own. The last half frame of the day is the
	// next day's first.
	int64 TimeOfDayFrameNumber(FFrameRate Rate)
	{
		const int64 TimeOfDayTicks = FDateTime::Now().GetTicks() % ETimespan::TicksPerDay;
		return FrameNumberAtTicks(TimeOfDayTicks, Rate) % FMath::Max<int64>(FrameNumberAtTicks(ETimespan::TicksPerDay, Rate), 1);
	}

	// The rate of the take being recorded, 30000/1001 as it is; the video settings' whole rate
	// when the take's preset cannot be read.
	FFrameRate TakeCaptureFrameRate()
	{
		const FFrameRatePreset Preset = UVantorFunctions::GetFrameRate(UVantorFunctions::GetRecordingSettings().FrameRatePreset);
		if (Preset.Numerator > 0 && Preset.Denominator > 0) return FFrameRate(Preset.Numerator, Preset.Denominator);
		return FFrameRate(FMath::Max(UVantorFunctions::GetVideoRecordingSettings().FrameRate, 1), 1);
	}
}

bool UVantorMediaCapture::PostInitializeCaptureViewport(TSharedPtr<FSceneViewport>& InSceneViewport)
{
	CaptureSize = InSceneViewport->GetRenderTargetTextureSizeXY();
	BeginCapturing();
	return true;
}

bool UVantorMediaCapture::PostInitializeCaptureRenderTarget(UTextureRenderTarget2D* InRenderTarget)
{
	// Without a compositing element the target's own size is what the stop restores.
	const ACompositingElement* Element = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement();
	CaptureSize = Element ? Element->GetRenderResolution() : FIntPoint(InRenderTarget->SizeX, InRenderTarget->SizeY);
	BeginCapturing();
	return true;
}

void UVantorMediaCapture::BeginCapturing()
{
	CaptureFrameRate = TakeCaptureFrameRate();
	SetState(EMediaCaptureState::Capturing);
	FScopeLock Lock(&CaptureLock);
	bLoggedRowPitchError = false;
}

void UVantorMediaCapture::StopCaptureImpl(bool bAllowPendingFrameToBeProcess)
{
	// The framework's stop is under way, so this returns at once.
	UMediaCapture::StopCapture(bAllowPendingFrameToBeProcess);
	if (UTextureRenderTarget2D* Target = GetTextureRenderTarget())
	{
		Target->ResizeTarget(static_cast<uint32>(CaptureSize.X), static_cast<uint32>(CaptureSize.Y));
	}
	else if (const TSharedPtr<FSceneViewport> Viewport = GetCapturingSceneViewport())
	{
		Viewport->SetFixedViewportSize(static_cast<uint32>(CaptureSize.X), static_cast<uint32>(CaptureSize.Y));
	}
}

void UVantorMediaCapture::OnFrameCaptured_RenderingThread(const FCaptureBaseData& InBaseData, TSharedPtr<FMediaCaptureUserData, ESPMode::ThreadSafe> InUserData,
	void* InBuffer, int32 Width, int32 Height, int32 BytesPerRow)
{
	CaptureFrame(InBaseData, InUserData, InBuffer, Width, Height, BytesPerRow);
}

FTimecode UVantorMediaCapture::GetLastCapturedTimecode() const
{
	FScopeLock Lock(&CaptureLock);
	return LastCapturedTimecode;
}

void UVantorMediaCapture::CaptureFrame(const FCaptureBaseData&, TSharedPtr<FMediaCaptureUserData, ESPMode::ThreadSafe>, void* InBuffer, int32 Width, int32 Height,
	int32 BytesPerRow)
{
	FScopeLock Lock(&CaptureLock);
	// A day's frame numbers fit a frame number at any rate a take records at.
	const FTimecode Timecode = FTimecode::FromFrameNumber(FFrameNumber(static_cast<int32>(TimeOfDayFrameNumber(CaptureFrameRate))), CaptureFrameRate, false);
	// The whole timecode, not its frames field alone, tells a new frame from the last one written.
	if (Timecode == LastCapturedTimecode) return;
	if (!UVantorFunctions::IsRecording()) return;
	if (UVantorFunctions::GetVideoRecordingSettings().Type == ERecordingType::ANIMATION_SEQUENCE) return;
	if (BytesPerRow != 0 && BytesPerRow != Width * 4)
	{
		if (!bLoggedRowPitchError)
		{
			UE_LOG(VantorLog, Error, TEXT("Unable to capture video at size (%d, %d) as Vantor only supports tightly packed rows without padding. \n Stopping capture now!"),
				Width, Height);
			bLoggedRowPitchError = true;
		}
		return;
	}
	if (Width <= 0 || Height <= 0 || !InBuffer) return;
	TArray<FColor> Pixels;
	Pixels.SetNumUninitialized(Width * Height);
	std::memcpy(Pixels.GetData(), InBuffer, static_cast<size_t>(Width) * Height * sizeof(FColor));
	const Tessaly::ImageBuffer Image = FVantorRuntimeBehaviour::GetInstance()->ColorDataToImageBuffer(Pixels, FIntPoint(Width, Height), BytesPerRow);
	// Without a take's video writer the frame is lost; the timecode still moves on.
	Tessaly::API::VIDEO_WriteFramesToVideo(&Image);
	LastCapturedTimecode = Timecode;
}
