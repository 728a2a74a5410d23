/*
 * Sends a render target over NDI as UYVY video. An event on the render thread runs
 * TrySendVideoFrame, which draws the target through a conversion shader into a pooled texture,
 * copies that into one of two CPU-readable textures, maps it and hands the pixels to the stream
 * API. The two textures take turns: the one just sent stays mapped until the next frame has been
 * handed over. RenderTargetLock guards the target, the frame size and the textures between the
 * game and render threads. Initialize has to run before frames go out, and a size change holds
 * sending back while the textures are rebuilt.
 */
#include "Media/NDIMediaSender.h"

#include "Async/Async.h"
#include "CoreGlobals.h"
#include "DynamicRHI.h"
#include "Editor.h"
#include "GlobalShader.h"
#include "MediaShaders.h"
#include "Media/NDIConnectionService.h"
#include "Misc/CoreDelegates.h"
#include "PipelineStateCache.h"
#include "RHI.h"
#include "RHIStaticStates.h"
#include "RenderingThread.h"
#include "VantorNDIIOShaders.h"

#include "Tessaly/API/StreamApi.h"

#include <cmath>

using namespace Tessaly::API;

namespace
{
	// The staging textures and the conversion target hold two pixels of UYVY in each BGRA texel.
	FIntPoint NDIStagingExtent(FIntPoint FrameSize)
	{
		// UYVY takes two bytes a pixel and a BGRA texel holds four, so a 1920 x 1080 frame needs
		// 960 x 1080 texels. An odd width rounds down: 1921 gives 960 as well.
		return FIntPoint(FrameSize.X / 2, FrameSize.Y);
	}

	// Waits for the render thread to run what the game thread queued; on the render thread the
	// work has already run.
	void WaitForNDIRenderCommands()
	{
		if (!IsInGameThread()) return;
		FRenderCommandFence Fence;
		Fence.BeginFence();
		Fence.Wait();
	}
}

UNDIMediaSender::FNDIMappedTexture::~FNDIMappedTexture()
{
	// The owner has to unmap first, or pData would point into memory that goes with the texture.
	check(!Texture.IsValid() || !pData);
}

// The old texture goes at once on the calling thread; the new one is made by a render command that
// captures this, so the object must outlive it. Called on the render thread, the command runs in
// place and the texture is there on return.
void UNDIMediaSender::FNDIMappedTexture::Create(FIntPoint Extent)
{
	Destroy();
	ENQUEUE_RENDER_COMMAND(CreateNDIMappedTexture)([this, Extent](FRHICommandListImmediate&) {
		Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("VantorNDIMappedTexture"), Extent, PF_B8G8R8A8)
				.SetFlags(ETextureCreateFlags::CPUReadback)
				.SetNumMips(1)
				.SetNumSamples(1));
		pData = nullptr;
	});
}

void UNDIMediaSender::FNDIMappedTexture::Destroy()
{
	check(!pData);
	Texture.SafeRelease();
}

// The copy is only recorded here; DrawRenderTarget flushes the command list afterwards, before the
// texture is mapped. A mapped texture is refused, since the CPU side may still be reading it.
void UNDIMediaSender::FNDIMappedTexture::CopyFrom(FRHICommandListImmediate& RHICmdList, FRHITexture* SourceTextureRHI)
{
	check(Texture.IsValid() && !pData && SourceTextureRHI);
	RHICmdList.CopyTexture(SourceTextureRHI, Texture, FRHICopyTextureInfo());
}

// Returns the size of the mapped surface in texels. Its width can exceed the texture's when the
// driver pads the rows, which is why TrySendVideoFrame compares it with the frame size.
FIntPoint UNDIMediaSender::FNDIMappedTexture::Map(FRHICommandListImmediate& RHICmdList)
{
	check(Texture.IsValid() && !pData);
	int32 Width = 0;
	int32 Height = 0;
	GDynamicRHI->RHIMapStagingSurface_RenderThread(RHICmdList, Texture, 0, nullptr, pData, Width, Height);
	check(pData);
	return FIntPoint(Width, Height);
}

void UNDIMediaSender::FNDIMappedTexture::Unmap(FRHICommandListImmediate& RHICmdList)
{
	// Unmapping a texture that is not mapped does nothing, so callers can unmap both without
	// knowing which one is in use.
	if (!pData) return;
	check(Texture.IsValid());
	GDynamicRHI->RHIUnmapStagingSurface_RenderThread(RHICmdList, Texture, 0);
	pData = nullptr;
}

void* UNDIMediaSender::FNDIMappedTexture::GetData() const
{
	check(pData);
	return pData;
}

FIntPoint UNDIMediaSender::FNDIMappedTexture::GetSize() const
{
	return Texture.IsValid() ? Texture->GetDesc().Extent : FIntPoint(0, 0);
}

void UNDIMediaSender::Initialize()
{
	UpdateRenderTargetConfiguration();
	// The send event is broadcast on the render thread, so it is bound there.
	ENQUEUE_RENDER_COMMAND(BindNDISendVideoFrame)([this](FRHICommandListImmediate&) {
		FNDIConnectionService::EventOnSendVideoFrame.AddUObject(this, &UNDIMediaSender::TrySendVideoFrame);
		FScopeLock Lock(&RenderTargetLock);
		// Frame 0 has a frames field of 0, so the first frame to go out is one whose field differs
		// from that.
		LastSentTimecode = TimecodeOfFrame(0);
	});
	ENQUEUE_RENDER_COMMAND(CreateNDIInitializeTexture)([this](FRHICommandListImmediate&) {
		FTextureRHIRef Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("VantorNDIMediaSenderInitializeTexture"), 352, 240, PF_B8G8R8A8)
				.SetFlags(ETextureCreateFlags::RenderTargetable)
				.SetNumMips(1)
				.SetNumSamples(1)
				.SetClearValue(FClearValueBinding(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f))));
		FScopeLock Lock(&RenderTargetLock);
		InitializeTexture = Texture;
	});
	// Sending is let through only once the binding, the placeholder and the staging textures
	// exist.
	WaitForNDIRenderCommands();
	bInitialized = true;

	const auto ShutdownAndUnbind = [this](auto& Delegate) {
		Shutdown();
		Delegate.RemoveAll(this);
	};
	// Each handler removes its own binding and leaves the other, so Shutdown can run more than
	// once; later runs find the textures already unmapped and released.
	FCoreDelegates::OnPreExit.AddWeakLambda(this, [ShutdownAndUnbind] { ShutdownAndUnbind(FCoreDelegates::OnPreExit); });
	FEditorDelegates::PrePIEEnded.AddWeakLambda(this, [ShutdownAndUnbind](bool) { ShutdownAndUnbind(FEditorDelegates::PrePIEEnded); });
}

void UNDIMediaSender::Shutdown()
{
	// The send event stays bound. This flag is what turns later events away in TrySendVideoFrame.
	bInitialized = false;
	// What the render thread holds is let go there, after any send already queued.
	ENQUEUE_RENDER_COMMAND(ShutdownNDIMediaSender)([this](FRHICommandListImmediate& RHICmdList) {
		FScopeLock Lock(&RenderTargetLock);
		// The last frame handed over still lies in a mapped texture, so the flush comes before the
		// unmap, and the unmap before Destroy, which checks for it.
		STREAM_FlushNDIViewportBuffer();
		UnmapBoth_RenderThread(RHICmdList);
		InitializeTexture.SafeRelease();
		MappedTextures[CurrentMappedTexture].Destroy();
		MappedTextures[1 - CurrentMappedTexture].Destroy();
		OutputTextureDesc.Reset();
	});
}

void UNDIMediaSender::BeginDestroy()
{
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		Shutdown();
		// The command queued by Shutdown captures this, so it has to run before destruction goes
		// on.
		FlushRenderingCommands();
	}
	Super::BeginDestroy();
}

// Turns sends away while the staging textures are replaced. The unmapping command is queued ahead
// of the one that rebuilds them, because Destroy asserts on a mapped texture. On the game thread
// the wait keeps the flag up until both have run.
void UNDIMediaSender::UpdateBroadcastConfiguration()
{
	bReconfiguring = true;
	ENQUEUE_RENDER_COMMAND(ReleaseNDIStagingTextures)([this](FRHICommandListImmediate& RHICmdList) {
		// Code that needs both locks must take them in this order, or two threads could each hold
		// one and wait for the other.
		FScopeLock Config(&ConfigLock);
		FScopeLock Lock(&RenderTargetLock);
		STREAM_FlushNDIViewportBuffer();
		UnmapBoth_RenderThread(RHICmdList);
	});
	UpdateRenderTargetConfiguration();
	WaitForNDIRenderCommands();
	bReconfiguring = false;
}

// The caller holds RenderTargetLock, as the current index changes here.
void UNDIMediaSender::UnmapBoth_RenderThread(FRHICommandListImmediate& RHICmdList)
{
	MappedTextures[1 - CurrentMappedTexture].Unmap(RHICmdList);
	MappedTextures[CurrentMappedTexture].Unmap(RHICmdList);
	CurrentMappedTexture = 1 - CurrentMappedTexture;
}

// Copies the frame size once and passes it to both halves of the work, the staging textures on the
// render thread and the render target on the game thread, so the two agree even if FrameSize
// changes meanwhile.
void UNDIMediaSender::UpdateRenderTargetConfiguration()
{
	FIntPoint Size;
	{
		// TrySendVideoFrame calls in with this lock held; FCriticalSection lets the same thread
		// take it again.
		FScopeLock Lock(&RenderTargetLock);
		Size = FrameSize;
	}
	ENQUEUE_RENDER_COMMAND(ConfigureNDIStagingTextures)([this, Size](FRHICommandListImmediate&) { UpdateStagingConfiguration_RenderThread(Size); });
	if (IsInGameThread())
	{
		ApplyFrameSize_GameThread(Size);
		return;
	}
	// A render target is resized on the game thread.
	AsyncTask(ENamedThreads::GameThread, [WeakThis = TWeakObjectPtr<UNDIMediaSender>(this), Size] {
		// The sender may be gone by the time the game thread gets to the task, so it is held
		// weakly.
		if (UNDIMediaSender* This = WeakThis.Get()) This->ApplyFrameSize_GameThread(Size);
	});
}

void UNDIMediaSender::UpdateStagingConfiguration_RenderThread(FIntPoint Size)
{
	FScopeLock Lock(&RenderTargetLock);
	OutputImage.Width = static_cast<uint16>(Size.X);
	OutputImage.Height = static_cast<uint16>(Size.Y);
	MappedTextures[CurrentMappedTexture].Destroy();
	MappedTextures[1 - CurrentMappedTexture].Destroy();
	const FIntPoint Extent = NDIStagingExtent(Size);
	// A frame narrower than two pixels or without rows has no texture to go through: nothing is sent.
	if (Extent.X < 1 || Extent.Y < 1)
	{
		OutputTextureDesc = FPooledRenderTargetDesc();
		return;
	}
	MappedTextures[CurrentMappedTexture].Create(Extent);
	MappedTextures[1 - CurrentMappedTexture].Create(Extent);
	// Extent and format match the staging textures, as the whole-texture copy in CopyFrom needs.
	OutputTextureDesc = FPooledRenderTargetDesc::Create2DDesc(Extent, PF_B8G8R8A8, FClearValueBinding::None, TexCreate_None, TexCreate_RenderTargetable, false, 1);
}

void UNDIMediaSender::ApplyFrameSize_GameThread(FIntPoint Size)
{
	UTextureRenderTarget2D* Target = nullptr;
	{
		FScopeLock Lock(&RenderTargetLock);
		Target = IsRenderTargetPresent() ? RenderTarget : nullptr;
	}
	// The resize and the listeners run with the lock released, so they do not hold up a send.
	// Listeners are told even when there is no target to resize.
	if (Target) Target->ResizeTarget(static_cast<uint32>(Size.X), static_cast<uint32>(Size.Y));
	if (OnBroadcastConfigurationChanged.IsBound()) OnBroadcastConfigurationChanged.Broadcast(this);
}

void UNDIMediaSender::ChangeVideoTexture(UTextureRenderTarget2D* VideoTexture)
{
	FScopeLock Lock(&RenderTargetLock);
	// Only the pointer changes; the new target is first resized at the next configuration.
	RenderTarget = VideoTexture;
}

void UNDIMediaSender::SetViewportSize(FIntPoint InViewportSize)
{
	const float Width = static_cast<float>(InViewportSize.X);
	const float Height = static_cast<float>(InViewportSize.Y);
	{
		FScopeLock Lock(&RenderTargetLock);
		// Compared with the last size asked for, not with FrameSize, which TrySendVideoFrame may
		// have changed to suit the mapped width.
		if (Width == ViewportWidth && Height == ViewportHeight) return;
		FrameSize = InViewportSize;
		ViewportWidth = Width;
		ViewportHeight = Height;
	}
	// Called after the lock is given back: it waits for render commands that take the same lock,
	// so holding it here would deadlock the game thread.
	UpdateBroadcastConfiguration();
}

bool UNDIMediaSender::IsRenderTargetPresent() const
{
	return RenderTarget && IsValid(RenderTarget);
}

FTimecode UNDIMediaSender::TimecodeOfFrame(int32 FrameNumber) const
{
	// Rates that support it count in drop-frame form: at 30000/1001, frame 1800 reads 00:01:00;02.
	return FTimecode::FromFrameNumber(FFrameNumber(FrameNumber), FrameRate, FTimecode::IsDropFormatTimecodeSupported(FrameRate));
}

void UNDIMediaSender::TrySendVideoFrame(int64 TimeOfDayTicks)
{
	// Tested before the lock, so an event during a reconfiguration returns without waiting for it.
	if (bReconfiguring || !bInitialized) return;
	FScopeLock Lock(&RenderTargetLock);
	if (!IsRenderTargetPresent() || !RenderTarget->GetResource() || STREAM_GetNumberOfNDIConnections() <= 0) return;
	if (!MappedTextures[CurrentMappedTexture].IsCreated()) return;

	// Ticks are 100 ns, and the result is rounded to the nearest frame of the day. At 30 frames a
	// second, 15,000,000 ticks are 1.5 s, which is frame 45 and timecode 00:00:01:15.
	const float Seconds = static_cast<float>(TimeOfDayTicks) * 1e-7f;
	const double Ticks = std::floor(static_cast<double>(Seconds) * 10000000.0 + 0.5);
	double Whole = 0.0;
	const double Fraction = std::modf(Ticks * 1e-7, &Whole);
	const double DaySeconds = std::fmod(Whole, 86400.0) + Fraction;
	const int32 FrameNumber = static_cast<int32>(std::floor(static_cast<double>(FrameRate.Numerator) / FrameRate.Denominator * DaySeconds + 0.5));
	const FTimecode Timecode = TimecodeOfFrame(FrameNumber);
	// Only the frames field: a frame a whole number of seconds after the last one is not sent.
	if (Timecode.Frames == LastSentTimecode.Frames) return;

	STREAM_SetNDITimecode(TimeOfDayTicks);
	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	// LastSentTimecode is left as it was, so a later event can try the same frame again.
	if (!DrawRenderTarget(RHICmdList)) return;

	const FIntPoint Mapped = MappedTextures[CurrentMappedTexture].Map(RHICmdList);
	const int32 Width = Mapped.X * 2;
	const int32 Other = 1 - CurrentMappedTexture;
	// Two pixels to a texel: a mapped width of 960 stands for 1920 pixels. Equal sizes mean the
	// rows have no padding and can be sent as they lie.
	if (Width == FrameSize.X && Mapped.Y == FrameSize.Y)
	{
		// The image points straight into mapped memory, so this texture stays mapped after the
		// call and the one sent before it is unmapped instead. At two bytes a pixel, a 1920 wide
		// row has a stride of 3840.
		OutputImage.Data = static_cast<uint8*>(MappedTextures[CurrentMappedTexture].GetData());
		OutputImage.Stride = static_cast<uint16>(2 * Width);
		OutputImage.Format = Tessaly::ImageFormat::UYVY;
		STREAM_SetViewportWidthHeight(Tessaly::ViewportSize{ViewportWidth, ViewportHeight});
		STREAM_SendViewportWithNDI(&OutputImage);
		MappedTextures[Other].Unmap(RHICmdList);
		CurrentMappedTexture = Other;
		LastSentTimecode = Timecode;
		return;
	}
	// The sender takes the mapped size as its new frame size rather than repacking rows, and this
	// frame is not sent. A width of 1921 maps as 960 texels without padding, so the frame becomes
	// 1920 wide and the next one fits. Both textures are unmapped because the rebuild destroys
	// them.
	STREAM_FlushNDIViewportBuffer();
	MappedTextures[Other].Unmap(RHICmdList);
	MappedTextures[CurrentMappedTexture].Unmap(RHICmdList);
	CurrentMappedTexture = Other;
	FrameSize = FIntPoint(Width, Mapped.Y);
	UpdateRenderTargetConfiguration();
}

// Expects RenderTargetLock to be held and the current staging texture to be unmapped. It returns
// false before recording anything when there is no source texture.
bool UNDIMediaSender::DrawRenderTarget(FRHICommandListImmediate& RHICmdList)
{
	if (bReconfiguring || !IsRenderTargetPresent() || !RenderTarget->GetResource() || !RenderTarget->GetResource()->TextureRHI) return false;
	const FTextureRHIRef SourceTexture = RenderTarget->GetResource()->TextureRHI;

	TRefCountPtr<IPooledRenderTarget> ConversionTarget;
	GRenderTargetPool.FindFreeElement(RHICmdList, OutputTextureDesc, ConversionTarget, TEXT("VantorNDIIO"));

	FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
	TShaderMapRef<FVantorNDIIOShaderVS> VertexShader(ShaderMap);
	TShaderMapRef<FVantorNDIIOShaderBGRAtoUYVYPS> ConvertShader(ShaderMap);

	FBufferRHIRef VertexBuffer = CreateTempMediaVertexBuffer();

	// The strip drawn below covers the whole target, so its old contents need not be loaded.
	FRHIRenderPassInfo RenderPass(ConversionTarget->GetRHI(), ERenderTargetActions::DontLoad_Store);
	RHICmdList.BeginRenderPass(RenderPass, TEXT("VantorNDI Send Scaling Conversion"));

	FGraphicsPipelineStateInitializer GraphicsPSOInit;
	GraphicsPSOInit.BoundShaderState.VertexDeclarationRHI = GMediaVertexDeclaration.VertexDeclarationRHI;
	GraphicsPSOInit.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
	GraphicsPSOInit.BoundShaderState.PixelShaderRHI = ConvertShader.GetPixelShader();
	GraphicsPSOInit.PrimitiveType = PT_TriangleStrip;
	GraphicsPSOInit.BlendState = TStaticBlendState<CW_RGBA>::GetRHI();
	GraphicsPSOInit.RasterizerState = TStaticRasterizerState<FM_Solid, CM_None>::GetRHI();
	GraphicsPSOInit.DepthStencilState = TStaticDepthStencilState<false, CF_Always>::GetRHI();
	SetGraphicsPipelineState(RHICmdList, GraphicsPSOInit, 0);
	RHICmdList.SetStreamSource(0, VertexBuffer, 0);

	bPerformsRGBtoLinear = false;
	FVantorNDIIOShaderPS::Params Parameters(SourceTexture, FrameSize, false);
	ConvertShader->SetParameters(RHICmdList, Parameters);
	RHICmdList.DrawPrimitive(0, 2, 1);
	// The source stays bound no longer than the draw.
	FVantorNDIIOShaderPS::Params Unbind(InitializeTexture, FrameSize, bPerformsRGBtoLinear);
	ConvertShader->SetParameters(RHICmdList, Unbind);
	RHICmdList.EndRenderPass();

	MappedTextures[CurrentMappedTexture].CopyFrom(RHICmdList, ConversionTarget->GetRHI());
	// Submits the draw and the copy before the caller maps the staging texture.
	RHICmdList.ImmediateFlush(EImmediateFlushType::FlushRHIThreadFlushResources);
	return true;
}
