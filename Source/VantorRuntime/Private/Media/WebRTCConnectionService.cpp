/*
 * Streams the active viewport over WebRTC. Start binds a handler to Slate's present event; on a
 * present the handler copies the viewport's texture into an encoder frame, wraps it as an image
 * and passes it to the stream API. The encoder context is kept between frames and replaced when
 * the size changes. Handler and release both run on the render thread, which is why the context
 * needs no lock.
 */
#include "Media/WebRTCConnectionService.h"

#include "Framework/Application/SlateApplication.h"
#include "Media/WebRTCEncoderContext.h"
#include "Media/WebRTCFrameBufferRHI.h"
#include "Media/WebRTCTextureCopy.h"
#include "RHICommandList.h"
#include "RHIGPUReadback.h"
#include "RenderingThread.h"
#include "UnrealClient.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/StreamApi.h"

#include <chrono>

using namespace Tessaly::API;

namespace
{
	// The monotonic system clock the WebRTC stream times its frames with.
	int64 WebRTCTimeMicros()
	{
		return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}
}

FWebRTCConnectionService::FWebRTCConnectionService() = default;

FWebRTCConnectionService::~FWebRTCConnectionService()
{
	Shutdown();
}

bool FWebRTCConnectionService::Start()
{
	// The exchange lets a repeated Start return without binding a second handler.
	if (bIsStarted.exchange(true)) return true;
	FSlateRenderer* Renderer = FSlateApplication::Get().GetRenderer();
	// The presents are broadcast on the render thread, so the handler is bound there.
	ENQUEUE_RENDER_COMMAND(BindWebRTCBackBufferReady)([this, Renderer](FRHICommandListImmediate&) {
		BackBufferReadyHandle = Renderer->OnBackBufferReadyToPresent().AddRaw(this, &FWebRTCConnectionService::OnBackBufferReadyToPresent);
	});
	return true;
}

// The destructor calls this too, so it can run twice or without a Start; removing an unbound
// handle and resetting empty pointers do nothing.
void FWebRTCConnectionService::Shutdown()
{
	bIsStarted = false;
	FSlateRenderer* Renderer = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetRenderer() : nullptr;
	// A present being handled owns the context until it returns: unbinding and the release both
	// wait for the render thread.
	ENQUEUE_RENDER_COMMAND(ReleaseWebRTCEncoderContext)([this, Renderer](FRHICommandListImmediate&) {
		if (Renderer && BackBufferReadyHandle.IsValid()) Renderer->OnBackBufferReadyToPresent().Remove(BackBufferReadyHandle);
		EncoderContext.Reset();
		SpareReadback.Reset();
	});
	FRenderCommandFence Fence;
	Fence.BeginFence();
	// The command captures this, so the object must not go before it has run.
	Fence.Wait();
}

void FWebRTCConnectionService::OnBackBufferReadyToPresent(SWindow& Window, const FTextureRHIRef&)
{
	check(IsInRenderingThread());
	FViewport* Viewport = FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport();
	if (!Viewport) return;
	FTextureRHIRef Source = Viewport->GetRenderTargetTexture();
	if (!Source) return;
	// The window only decides whether to send; the picture comes from the active viewport, not
	// from the back buffer passed in. Presents of menus, tooltips and the like are left out.
	if (Window.GetType() != EWindowType::GameWindow && !Window.IsRegularWindow()) return;

	const FIntPoint Size = Source->GetReferencedTexture()->GetDesc().Extent;
	int64 TimestampUs = WebRTCTimeMicros();
	if (!EncoderContext || Size.X != LastWidth || Size.Y != LastHeight)
	{
		EncoderContext = MakeShared<Vantor::WebRTC::FAVEncoderContext>(Size.X, Size.Y);
	}
	Vantor::WebRTC::FAVEncoderContext::FCapturerInput Input = EncoderContext->ObtainCapturerInput();
	if (!Input.InputFrame || !Input.CaptureTexture.IsSet()) return;

	Input.InputFrame->SetTimestampUs(TimestampUs);
	Input.InputFrame->SetWidth(static_cast<uint32>(Size.X));
	Input.InputFrame->SetHeight(static_cast<uint32>(Size.Y));
	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	Vantor::WebRTC::CopyTexture(RHICmdList, Source, Input.CaptureTexture.GetValue());
	{
		// The readback is moved in here and taken back before the buffer ends, so it passes from
		// frame to frame. The scope ends the buffer before the input frame it uses is released.
		Vantor::WebRTC::FFrameBufferRHI Buffer(Input.CaptureTexture.GetValue(), Input.InputFrame, EncoderContext->GetVideoEncoderInput(), MoveTemp(SpareReadback));
		const Tessaly::ImageBuffer Image = Buffer.GetImageBuffer();
		STREAM_SetViewportWidthHeight(Tessaly::ViewportSize{static_cast<float>(Size.X), static_cast<float>(Size.Y)});
		STREAM_SendViewportWithWebRTC(&Image, &TimestampUs);
		LastWidth = Buffer.width();
		LastHeight = Buffer.height();
		SpareReadback = Buffer.TakeReadback();
	}
	Input.InputFrame->Release();
}
