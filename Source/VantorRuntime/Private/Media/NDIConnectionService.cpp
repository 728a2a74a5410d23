/*
 * Sends the active viewport's picture over NDI by pointing one shared video texture at the
 * viewport's texture, without copying pixels. Start makes the texture and sender and hooks the end
 * of the render frame; BeginBroadcastingActiveViewport then adds the back buffer hooks. On the
 * render thread, each presented back buffer leads to AttachSource_RenderThread, and the end of the
 * frame broadcasts the send event. Game and render thread share the sender and flags under
 * SendLock. Render thread delegates are bound and unbound by commands queued to that thread.
 */
#include "Media/NDIConnectionService.h"

#include "CoreGlobals.h"
#include "Editor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Framework/Application/SlateApplication.h"
#include "Media/NDIMediaSender.h"
#include "Misc/CoreDelegates.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"
#include "RHICommandList.h"
#include "RenderingThread.h"
#include "UnrealClient.h"
#include "VantorRuntimeBehaviour.h"

FNDIConnectionServiceSendEvent FNDIConnectionService::EventOnSendVideoFrame;

namespace
{
	// Standalone keeps the objects through the editor's garbage collection without a reference;
	// Transient keeps them from being saved.
	const EObjectFlags NDIServiceObjectFlags = RF_Public | RF_Standalone | RF_MarkAsNative | RF_Transient;

	// The object of that name in the transient package, made when there is none (or only garbage).
	template <typename ObjectType>
	ObjectType* FindOrCreateNDIObject(ObjectType* Held, const TCHAR* Name)
	{
		if (Held && IsValid(Held)) return Held;
		// Looked up by name, so a service created later takes over the objects of an earlier one.
		if (ObjectType* Existing = FindObject<ObjectType>(GetTransientPackage(), Name); Existing && IsValid(Existing)) return Existing;
		return NewObject<ObjectType>(GetTransientPackage(), Name, NDIServiceObjectFlags);
	}
}

FNDIConnectionService::FNDIConnectionService() = default;

FNDIConnectionService::~FNDIConnectionService()
{
	// Nothing of the render thread may call a service that is gone.
	ENQUEUE_RENDER_COMMAND(UnbindNDIConnectionService)([this](FRHICommandListImmediate&) {
		FCoreDelegates::OnEndFrameRT.RemoveAll(this);
		if (FSlateApplication::IsInitialized()) FSlateApplication::Get().GetRenderer()->OnBackBufferReadyToPresent().RemoveAll(this);
	});
	// The command holds a raw pointer to this object, so the destructor waits until it and those
	// queued before it have run.
	FlushRenderingCommands();
	FCoreDelegates::OnEndFrame.RemoveAll(this);
	FEditorDelegates::PrePIEEnded.Remove(EndPIEHandle);
	if (FSlateApplication::IsInitialized()) FSlateApplication::Get().GetRenderer()->OnPreResizeWindowBackBuffer().RemoveAll(this);
}

bool FNDIConnectionService::Start()
{
	// A repeated call does nothing, which keeps the end-of-frame delegate from being bound twice.
	if (bIsStarted) return true;
	bIsStarted = true;
	VideoTexture = FindOrCreateNDIObject(VideoTexture, TEXT("VantorNDIViewportVideoTexture"));
	ViewportSender = FindOrCreateNDIObject(ViewportSender, TEXT("VantorNDIViewportSender"));
	VideoTexture->UpdateResource();
	ViewportSender->ChangeVideoTexture(VideoTexture);
	ViewportSender->UpdateBroadcastConfiguration();
	// The end of the render frame is broadcast on the render thread, so it is bound there.
	ENQUEUE_RENDER_COMMAND(BindNDIEndRenderFrame)([this](FRHICommandListImmediate&) { FCoreDelegates::OnEndFrameRT.AddRaw(this, &FNDIConnectionService::OnEndRenderFrame); });
	// Shutdown leaves this binding in place, so a later Start must not add a second one. The
	// destructor removes it by its handle.
	if (!EndPIEHandle.IsValid())
	{
		EndPIEHandle = FEditorDelegates::PrePIEEnded.AddRaw(this, &FNDIConnectionService::OnPrePIEEnded);
	}
	return true;
}

bool FNDIConnectionService::BeginBroadcastingActiveViewport()
{
	if (bIsBroadcasting) return true;
	// True is also returned without a sender, so the result does not tell whether broadcasting
	// began.
	if (!IsSenderPresent()) return true;
	ViewportSender->UpdateBroadcastConfiguration();
	ViewportSender->Initialize();
	bIsBroadcasting = true;
	FSlateRenderer* Renderer = FSlateApplication::Get().GetRenderer();
	// Resizing is announced on the game thread and bound here directly; the back buffer is
	// announced on the render thread, so its binding is queued.
	Renderer->OnPreResizeWindowBackBuffer().AddRaw(this, &FNDIConnectionService::OnActiveViewportBackbufferPreResize);
	ENQUEUE_RENDER_COMMAND(BindNDIBackBufferReady)([this, Renderer](FRHICommandListImmediate&) {
		Renderer->OnBackBufferReadyToPresent().AddRaw(this, &FNDIConnectionService::OnActiveViewportBackbufferReadyToPresent);
	});
	return true;
}

void FNDIConnectionService::StopBroadcastingActiveViewport()
{
	// Holds off the render thread, so the sender is not shut down while a back buffer is being
	// attached or a frame sent.
	FScopeLock Lock(&SendLock);
	if (!IsSenderPresent()) return;
	ViewportSender->Shutdown();
	bIsBroadcasting = false;
	if (!FSlateApplication::IsInitialized()) return;
	FSlateRenderer* Renderer = FSlateApplication::Get().GetRenderer();
	Renderer->OnPreResizeWindowBackBuffer().RemoveAll(this);
	ENQUEUE_RENDER_COMMAND(UnbindNDIBackBufferReady)([this, Renderer](FRHICommandListImmediate&) { Renderer->OnBackBufferReadyToPresent().RemoveAll(this); });
}

void FNDIConnectionService::Shutdown()
{
	FScopeLock Outer(&ShutdownLock);
	// StopBroadcastingActiveViewport takes this lock again on the same thread, which works because
	// the engine's critical sections are recursive.
	FScopeLock Lock(&SendLock);
	bIsStarted = false;
	FCoreDelegates::OnEndFrame.RemoveAll(this);
	// Only queued, so a frame may still end before it runs; the test of bIsStarted in
	// OnEndRenderFrame covers that gap.
	ENQUEUE_RENDER_COMMAND(UnbindNDIEndRenderFrame)([this](FRHICommandListImmediate&) { FCoreDelegates::OnEndFrameRT.RemoveAll(this); });
	StopBroadcastingActiveViewport();
}

FTextureResource* FNDIConnectionService::GetVideoTextureResource() const
{
	return IsVideoTexturePresent() ? VideoTexture->GetResource() : nullptr;
}

bool FNDIConnectionService::IsVideoTexturePresent() const
{
	return VideoTexture && IsValid(VideoTexture);
}

bool FNDIConnectionService::IsSenderPresent() const
{
	return ViewportSender && IsValid(ViewportSender);
}

// Drops the references to the old back buffer before the window resizes it, as a buffer still
// referenced cannot be resized.
void FNDIConnectionService::OnActiveViewportBackbufferPreResize(void*)
{
	check(IsInGameThread());
	FTextureResource* Resource = GetVideoTextureResource();
	if (!Resource) return;
	FRenderCommandFence Fence;
	if (IsSenderPresent()) ViewportSender->ChangeVideoTexture(VideoTexture);
	// The resource belongs to the render thread: it lets go of the old back buffer's texture there.
	ENQUEUE_RENDER_COMMAND(FlushRHIThreadToUpdateTextureRenderTargetReference)([Resource, Reference = VideoTexture->TextureReference.TextureReferenceRHI](FRHICommandListImmediate& RHICmdList) {
		// Both holders let go, first the resource and then the texture reference. The flush makes
		// the RHI thread carry this out before the command ends.
		Resource->TextureRHI.SafeRelease();
		RHICmdList.UpdateTextureReference(Reference, nullptr);
		RHICmdList.ImmediateFlush(EImmediateFlushType::FlushRHIThread);
	});
	Fence.BeginFence();
	// The game thread waits here, because the resize goes ahead as soon as this handler returns.
	Fence.Wait();
}

void FNDIConnectionService::OnActiveViewportBackbufferReadyToPresent(SWindow& Window, const FTextureRHIRef&)
{
	check(IsInRenderingThread());
	// The unbinding is queued, so a back buffer can still arrive after broadcasting has stopped.
	if (!bIsBroadcasting) return;
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	FScopeLock Lock(&SendLock);
	// With a valid Simulcam setup its render target is the source, sized to the viewport;
	// otherwise the viewport's own texture is used.
	if (Behaviour->IsSimulcamSetupValid())
	{
		FViewport* Viewport = Behaviour->GetActiveViewport();
		if (!Viewport || !Viewport->GetClient()) return;
		const FIntPoint Size = Viewport->GetSizeXY();
		if (Size.X <= 0 || Size.Y <= 0) return;
		UTextureRenderTarget2D* SimulcamRT = Behaviour->GetSimulcamRT();
		FRHITexture* Reference = SimulcamRT ? SimulcamRT->TextureReference.TextureReferenceRHI.GetReference() : nullptr;
		if (!Reference) return;
		AttachSource_RenderThread(Reference, Size);
		return;
	}
	// Menus and tooltips are windows that present too; only game windows and regular ones go on to
	// attach a source.
	if (Window.GetType() != EWindowType::GameWindow && !Window.IsRegularWindow()) return;
	FViewport* Viewport = Behaviour->GetActiveViewport();
	if (!Viewport) return;
	FRHITexture* Texture = Viewport->GetRenderTargetTexture().GetReference();
	if (!Texture) return;
	AttachSource_RenderThread(Texture, Texture->GetDesc().Extent);
}

void FNDIConnectionService::AttachSource_RenderThread(FRHITexture* Source, FIntPoint Size)
{
	FTextureResource* Resource = GetVideoTextureResource();
	// The same texture usually comes back frame after frame, so the sender is updated only when
	// the source changes.
	if (!Resource || Source == Resource->TextureRHI.GetReference()) return;
	if (IsSenderPresent()) ViewportSender->SetViewportSize(Size);
	// This counted reference keeps the source alive, which is why the resize handler has to
	// release it.
	Resource->TextureRHI = Source;
	// Whatever samples VideoTexture through its reference now reads Source.
	FRHICommandListExecutor::GetImmediateCommandList().UpdateTextureReference(VideoTexture->TextureReference.TextureReferenceRHI, Source);
	if (IsSenderPresent()) ViewportSender->ChangeVideoTexture(VideoTexture);
}

void FNDIConnectionService::OnEndRenderFrame()
{
	FScopeLock Lock(&SendLock);
	if (!bIsStarted) return;
	// The time of day in ticks of 100 nanoseconds, from the local clock: 01:00:00 is 36000000000,
	// and it starts again from 0 at midnight.
	EventOnSendVideoFrame.Broadcast(FDateTime::Now().GetTicks() % ETimespan::TicksPerDay);
}
