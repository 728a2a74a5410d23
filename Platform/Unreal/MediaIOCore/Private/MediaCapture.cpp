#include "MediaCapture.h"

#include "CoreGlobals.h"
#include "Engine/TextureRenderTarget2D.h"
#include "MediaOutput.h"
#include "Misc/CoreDelegates.h"
#include "RenderingThread.h"
#include "Slate/SceneViewport.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace
{
	std::atomic<int32> MediaCaptureRowPitch{0};

	// Nearest source pixel for each pixel of the requested size, converted as the output asks,
	// in rows Pitch bytes apart.
	std::vector<uint8> ReadBackFrame(const FRHITexture& Source, FIntPoint Size, EMediaCaptureConversionOperation Conversion, int32 Pitch)
	{
		const FIntPoint SourceSize = Source.GetDesc().Extent;
		const uint8* SourcePixels = Source.GetStandInReadOnlyData();
		std::vector<uint8> Frame(static_cast<size_t>(Pitch) * Size.Y, 0);
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			const int32 SourceY = static_cast<int32>(static_cast<int64>(Y) * SourceSize.Y / Size.Y);
			for (int32 X = 0; X < Size.X; ++X)
			{
				const int32 SourceX = static_cast<int32>(static_cast<int64>(X) * SourceSize.X / Size.X);
				uint8* Pixel = &Frame[static_cast<size_t>(Y) * Pitch + static_cast<size_t>(X) * 4];
				std::memcpy(Pixel, SourcePixels + (static_cast<size_t>(SourceY) * SourceSize.X + SourceX) * 4, 4);
				if (Conversion == EMediaCaptureConversionOperation::SET_ALPHA_ONE) Pixel[3] = 255;
				if (Conversion == EMediaCaptureConversionOperation::INVERT_ALPHA) Pixel[3] = static_cast<uint8>(255 - Pixel[3]);
			}
		}
		return Frame;
	}
}

void UE::StandIn::SetMediaCaptureRowPitch(int32 BytesPerRow)
{
	MediaCaptureRowPitch = BytesPerRow;
}

bool UMediaCapture::CaptureSceneViewport(TSharedPtr<FSceneViewport>& InSceneViewport, FMediaCaptureOptions)
{
	check(IsInGameThread());
	StopCapture(false);
	if (!MediaOutput || !InSceneViewport.IsValid()) return false;
	CapturingSceneViewport = InSceneViewport;
	CapturingRenderTarget = nullptr;
	return StartCapture(InitializeCapture() && PostInitializeCaptureViewport(InSceneViewport));
}

bool UMediaCapture::CaptureTextureRenderTarget2D(UTextureRenderTarget2D* RenderTarget, FMediaCaptureOptions)
{
	check(IsInGameThread());
	StopCapture(false);
	if (!MediaOutput || !IsValid(RenderTarget)) return false;
	CapturingRenderTarget = RenderTarget;
	CapturingSceneViewport.Reset();
	return StartCapture(InitializeCapture() && PostInitializeCaptureRenderTarget(RenderTarget));
}

bool UMediaCapture::StartCapture(bool bPostInitialized)
{
	if (!bPostInitialized)
	{
		CapturingRenderTarget = nullptr;
		CapturingSceneViewport.Reset();
		CaptureState = EMediaCaptureState::Error;
		return false;
	}
	// What the output asks for holds for the whole capture.
	DesiredSize = MediaOutput->GetRequestedSize();
	DesiredConversion = MediaOutput->GetConversionOperation(CapturingRenderTarget ? EMediaCaptureSourceType::RENDER_TARGET : EMediaCaptureSourceType::SCENE_VIEWPORT);
	EndFrameHandle = FCoreDelegates::OnEndFrame.AddUObject(this, &UMediaCapture::CaptureSourceAtEndOfFrame);
	return true;
}

void UMediaCapture::StopCapture(bool bAllowPendingFrameToBeProcess)
{
	check(IsInGameThread());
	if (CaptureState == EMediaCaptureState::Stopped || CaptureState == EMediaCaptureState::StopRequested) return;
	// Read-backs queued earlier run either way; the flag decides whether they are handed on.
	CaptureState = bAllowPendingFrameToBeProcess ? EMediaCaptureState::StopRequested : EMediaCaptureState::Stopped;
	FCoreDelegates::OnEndFrame.Remove(EndFrameHandle);
	FlushRenderingCommands();
	StopCaptureImpl(bAllowPendingFrameToBeProcess);
	CapturingRenderTarget = nullptr;
	CapturingSceneViewport.Reset();
	CaptureState = EMediaCaptureState::Stopped;
}

void UMediaCapture::BeginDestroy()
{
	StopCapture(false);
	Super::BeginDestroy();
}

void UMediaCapture::CaptureSourceAtEndOfFrame()
{
	if (CaptureState != EMediaCaptureState::Capturing) return;
	const TSharedPtr<FSceneViewport> Viewport = CapturingSceneViewport.Pin();
	FTextureRenderTargetResource* Resource = CapturingRenderTarget ? CapturingRenderTarget->GameThread_GetRenderTargetResource() : nullptr;
	if (!Viewport && !Resource) return;
	const FIntPoint Requested = DesiredSize;
	const EMediaCaptureConversionOperation Conversion = DesiredConversion;
	FCaptureBaseData BaseData;
	BaseData.SourceFrameNumberRenderThread = FrameNumber++;
	ENQUEUE_RENDER_COMMAND(MediaCaptureReadBack)([this, Viewport, Resource, Requested, Conversion, BaseData](FRHICommandListImmediate&) {
		const FRHITexture* Source = Viewport ? Viewport->GetRenderTargetTexture().GetReference() : (Resource->TextureRHI ? Resource->TextureRHI->GetReferencedTexture() : nullptr);
		const EMediaCaptureState State = CaptureState;
		if (!Source || (State != EMediaCaptureState::Capturing && State != EMediaCaptureState::StopRequested)) return;
		const FIntPoint SourceSize = Source->GetDesc().Extent;
		const FIntPoint Size = Requested.X > 0 && Requested.Y > 0 ? Requested : SourceSize;
		if (SourceSize.X <= 0 || SourceSize.Y <= 0 || Size.X <= 0 || Size.Y <= 0) return;
		const int32 Pitch = std::max(MediaCaptureRowPitch.load(), Size.X * 4);
		std::vector<uint8> Frame = ReadBackFrame(*Source, Size, Conversion, Pitch);
		OnFrameCaptured_RenderingThread(BaseData, nullptr, Frame.data(), Size.X, Size.Y, Pitch);
	});
}
