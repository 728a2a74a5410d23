// The stand-in RHI: textures hold their pixels, draws run the pixel work registered for the
// bound pixel shader's entry point, the frame presents each window on the render thread.
#include "CoreGlobals.h"
#include "EditorFrame.h"
#include "Framework/Application/SlateApplication.h"
#include "GlobalShader.h"
#include "LogCapture.h"
#include "MediaShaders.h"
#include "Misc/CoreDelegates.h"
#include "PipelineStateCache.h"
#include "RHI.h"
#include "RHIStaticStates.h"
#include "RenderTargetPool.h"
#include "RenderingThread.h"
#include "ShaderParameterUtils.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
	// Takes no parameters and has no pixel work of its own; it fills the vertex stage of the
	// pipeline that RHITestDrawFill binds.
	class FRHITestFillVS : public FGlobalShader
	{
		DECLARE_GLOBAL_SHADER(FRHITestFillVS)
	public:
		explicit FRHITestFillVS(const CompiledShaderInitializerType& Initializer) : FGlobalShader(Initializer) {}
	};

	// Writes its "Fill" colour into every pixel of the target.
	class FRHITestFillPS : public FGlobalShader
	{
		DECLARE_GLOBAL_SHADER(FRHITestFillPS)
	public:
		explicit FRHITestFillPS(const CompiledShaderInitializerType& Initializer) : FGlobalShader(Initializer) { Fill.Bind(Initializer.ParameterMap, TEXT("Fill")); }
		// Bound by name in the constructor. RHITestFillWork looks the value up by the same text,
		// so renaming one means renaming the other.
		LAYOUT_FIELD(FShaderParameter, Fill);
	};

	// Both shaders share one path and differ by entry point, so the path together with "MainPS" is
	// what ties the pixel shader to the registration below.
	IMPLEMENT_GLOBAL_SHADER(FRHITestFillVS, "/Test/Fill.usf", "MainVS", SF_Vertex);
	IMPLEMENT_GLOBAL_SHADER(FRHITestFillPS, "/Test/Fill.usf", "MainPS", SF_Pixel);

	// Reads the colour that RHITestDrawFill set and copies its four bytes over each pixel. It
	// indexes the target as Extent.X * Extent.Y pixels of 4 bytes with no gap between rows, so it
	// suits only four-byte formats such as the PF_B8G8R8A8 of RHITestTexture.
	void RHITestFillWork(const FRHIPixelWorkContext& Context)
	{
		const FColor Fill = Context.GetValue<FColor>(TEXT("Fill"));
		for (int32 Index = 0; Index < Context.Target.GetDesc().Extent.X * Context.Target.GetDesc().Extent.Y; ++Index)
		{
			std::memcpy(Context.Target.GetStandInData() + Index * 4, &Fill, 4);
		}
	}
	// A namespace-scope object, so the work is registered before a test draws. Its path and entry
	// point must match those given to IMPLEMENT_GLOBAL_SHADER.
	const UE::StandIn::FPixelShaderWorkRegistration RHITestFillRegistration(TEXT("/Test/Fill.usf"), TEXT("MainPS"), &RHITestFillWork);

	// Flags replace the default instead of adding to it: a texture made with CPUReadback is a copy
	// destination here, not a target to draw into.
	FTextureRHIRef RHITestTexture(FIntPoint Extent, ETextureCreateFlags Flags = ETextureCreateFlags::RenderTargetable)
	{
		return RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Test"), Extent, PF_B8G8R8A8).SetFlags(Flags));
	}

	// Fills Target with Colour through a whole render pass. The pipeline state comes before the
	// parameters because GetBoundPixelShader returns the shader that state bound, and the draw
	// comes last because it runs the pixel work with the values set so far.
	void RHITestDrawFill(FRHICommandListImmediate& RHICmdList, FRHITexture* Target, FColor Colour)
	{
		TShaderMapRef<FRHITestFillVS> VertexShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		TShaderMapRef<FRHITestFillPS> PixelShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		const FBufferRHIRef Quad = CreateTempMediaVertexBuffer();
		// The earlier content is not loaded, which is fine because the fill writes every pixel;
		// the result is stored for the copies that follow.
		RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::DontLoad_Store), TEXT("Fill"));
		FGraphicsPipelineStateInitializer Init;
		Init.BoundShaderState.VertexDeclarationRHI = GMediaVertexDeclaration.VertexDeclarationRHI;
		Init.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
		Init.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
		Init.BlendState = TStaticBlendState<>::GetRHI();
		Init.PrimitiveType = PT_TriangleStrip;
		SetGraphicsPipelineState(RHICmdList, Init, 0);
		RHICmdList.SetStreamSource(0, Quad, 0);
		// Values gather in the scratch parameters first and reach the shader only when
		// SetBatchedShaderParameters hands them over.
		FRHIBatchedShaderParameters& Parameters = RHICmdList.GetScratchShaderParameters();
		SetShaderValue(Parameters, PixelShader->Fill, Colour);
		RHICmdList.SetBatchedShaderParameters(RHICmdList.GetBoundPixelShader(), Parameters);
		// Two triangles of a strip use four vertices, which make up the quad.
		RHICmdList.DrawPrimitive(0, 2, 1);
		RHICmdList.EndRenderPass();
	}

	// Copies the first Count bytes out, so the result does not change with later draws. Count is
	// in bytes, four to a pixel, and must not exceed what the texture holds.
	std::vector<uint8> RHITestBytes(const FRHITexture& Texture, int32 Count)
	{
		return std::vector<uint8>(Texture.GetStandInReadOnlyData(), Texture.GetStandInReadOnlyData() + Count);
	}
}

TEST(StandInRHI, ATextureKeepsItsDescriptionAndGoesWithItsLastReference)
{
	// The checks below compare with this baseline, so textures that already live elsewhere do not
	// matter.
	const int32 LiveBefore = UE::StandIn::GetRHICounts().LiveTextures;
	FTextureRHIRef Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Kept"), 6, 4, PF_B8G8R8A8)
			.SetFlags(ETextureCreateFlags::CPUReadback)
			.SetClearValue(FClearValueBinding::Black));
	EXPECT_EQ(Texture->GetDesc().Extent, FIntPoint(6, 4));
	EXPECT_EQ(Texture->GetDesc().Format, PF_B8G8R8A8);
	EXPECT_EQ(Texture->GetDesc().Flags, ETextureCreateFlags::CPUReadback);
	EXPECT_EQ(Texture->GetName(), FString(TEXT("Kept")));
	// 6 pixels in a row at 4 bytes each make 24.
	EXPECT_EQ(Texture->GetStandInStride(), 24);
	FTextureRHIRef Second = Texture;
	EXPECT_EQ(Texture.GetRefCount(), 2u);
	// Second still holds the texture, so the live count stays one above the baseline until it lets
	// go as well.
	Texture.SafeRelease();
	EXPECT_EQ(UE::StandIn::GetRHICounts().LiveTextures, LiveBefore + 1);
	Second.SafeRelease();
	EXPECT_EQ(UE::StandIn::GetRHICounts().LiveTextures, LiveBefore);
}

// Sizes are worked out in 64 bits, so one that wraps in 32 is refused too; nothing is allocated.
TEST(StandInRHI, ATextureOfMoreBytesThanTheStandInKeepsIsRefusedWithAWarningThatNamesIt)
{
	// A null Warning marks a size that must be accepted; otherwise it is the exact text expected
	// in the log.
	struct FCase
	{
		int32 SizeX;
		int32 SizeY;
		EPixelFormat Format;
		const TCHAR* Warning;
	};
	// The 16384 x 16385 cases hold 268,451,840 pixels. At 8 bytes each they pass the limit by
	// 131,073 bytes though they would still fit an unsigned 32-bit count; at 4 bytes they take
	// 1,073,807,360 and are allowed. 65536 x 65536 at 4 bytes would wrap to exactly 0 in 32 bits.
	const FCase Cases[] = {
		// 4,295,229,440 bytes: 262,144 in 32 bits.
		{16384, 16385, PF_A32B32G32R32F, TEXT("The texture Huge of 16384 x 16385 in 32-bit float RGBA would take 4295229440 bytes, more than the 2147483647 the stand-in keeps of one texture; it is not made")},
		{16384, 16385, PF_FloatRGBA, TEXT("The texture Huge of 16384 x 16385 in 16-bit float RGBA would take 2147614720 bytes, more than the 2147483647 the stand-in keeps of one texture; it is not made")},
		{65536, 65536, PF_B8G8R8A8, TEXT("The texture Huge of 65536 x 65536 in 8-bit BGRA would take 17179869184 bytes, more than the 2147483647 the stand-in keeps of one texture; it is not made")},
		{16384, 16385, PF_B8G8R8A8, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		// A new capture for each case keeps one case's warning from satisfying the next.
		FLogCapture Log;
		EXPECT_EQ(UE::StandIn::CanCreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Huge"), Case.SizeX, Case.SizeY, Case.Format)), Case.Warning == nullptr)
			<< Case.SizeX << " x " << Case.SizeY << " in " << int32(Case.Format);
		if (Case.Warning)
		{
			EXPECT_TRUE(Log.Contains(TEXT("LogRHI"), ELogVerbosity::Warning, Case.Warning)) << TCHAR_TO_UTF8(Case.Warning);
		}
	}
}

// Follows pixels along the whole read-back path: drawn into a render target, copied to a staging
// texture, mapped for the CPU and unmapped again.
TEST(StandInRHI, ADrawRunsThePixelWorkOverTheTargetAndACopyThenAMapReadsItBack)
{
	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	const FTextureRHIRef Target = RHITestTexture(FIntPoint(3, 2));
	const FTextureRHIRef Staging = RHITestTexture(FIntPoint(3, 2), ETextureCreateFlags::CPUReadback);
	RHITestDrawFill(RHICmdList, Target, FColor(10, 20, 30, 40));
	RHICmdList.CopyTexture(Target, Staging, FRHICopyTextureInfo());

	void* Data = nullptr;
	int32 Width = 0, Height = 0;
	GDynamicRHI->RHIMapStagingSurface_RenderThread(RHICmdList, Staging, 0, nullptr, Data, Width, Height);
	EXPECT_EQ(Width, 3);
	EXPECT_EQ(Height, 2);
	// FColor takes red, green, blue, alpha, but the bytes lie as blue, green, red, alpha, so (10,
	// 20, 30, 40) reads 30, 20, 10, 40. Eight bytes are the first two pixels.
	EXPECT_EQ(std::vector<uint8>(static_cast<uint8*>(Data), static_cast<uint8*>(Data) + 8), (std::vector<uint8>{30, 20, 10, 40, 30, 20, 10, 40}));
	// This count is absolute, so a test that leaves a surface mapped would upset it.
	EXPECT_EQ(UE::StandIn::GetRHICounts().MappedSurfaces, 1);
	GDynamicRHI->RHIUnmapStagingSurface_RenderThread(RHICmdList, Staging, 0);
	EXPECT_EQ(UE::StandIn::GetRHICounts().MappedSurfaces, 0);
}

// A whole copy shares its source's pixels until either texture is written: each then shows its
// own, whether the write is a pass that does not load or a write in place, and staging surfaces
// used in turn keep the frame copied into them while the next one is drawn.
TEST(StandInRHI, ACopyKeepsItsPixelsWhenEitherTextureIsWrittenAfterIt)
{
	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	const FTextureRHIRef Target = RHITestTexture(FIntPoint(2, 1));
	const FTextureRHIRef Copy = RHITestTexture(FIntPoint(2, 1));
	RHITestDrawFill(RHICmdList, Target, FColor(1, 2, 3, 4));
	RHICmdList.CopyTexture(Target, Copy, FRHICopyTextureInfo());
	// Writes the blue byte of the copy's first pixel in place: the copy goes from 3 to 9 there,
	// while the target must keep its 3.
	Copy->GetStandInData()[0] = 9;
	EXPECT_EQ(RHITestBytes(*Target, 8), (std::vector<uint8>{3, 2, 1, 4, 3, 2, 1, 4}));
	EXPECT_EQ(RHITestBytes(*Copy, 8), (std::vector<uint8>{9, 2, 1, 4, 3, 2, 1, 4}));

	const FTextureRHIRef Staging[2] = {RHITestTexture(FIntPoint(2, 1), ETextureCreateFlags::CPUReadback), RHITestTexture(FIntPoint(2, 1), ETextureCreateFlags::CPUReadback)};
	void* Mapped[2] = {nullptr, nullptr};
	// The two surfaces alternate 0, 1, 0, 1, 0, 1, and each stays mapped through the following
	// round, so that round's draws and copy happen while the older frame is still being read.
	for (uint8 Round = 0; Round < 6; ++Round)
	{
		const int32 Index = Round % 2;
		RHITestDrawFill(RHICmdList, Target, FColor(Round, 0, 0, 0));
		RHICmdList.CopyTexture(Target, Staging[Index], FRHICopyTextureInfo());
		int32 Width = 0, Height = 0;
		GDynamicRHI->RHIMapStagingSurface_RenderThread(RHICmdList, Staging[Index], 0, nullptr, Mapped[Index], Width, Height);
		// Writes the target again after the copy; the mapped surface must go on showing the
		// round's own colour.
		RHITestDrawFill(RHICmdList, Target, FColor(0, 0, 0, 200));
		// Byte 6 is the red of the second pixel: 4 bytes of the first pixel, then blue and green.
		EXPECT_EQ(static_cast<uint8*>(Mapped[Index])[6], Round) << "round " << int32(Round);
		// Round 0 has no earlier frame. From then on the other surface must still show the
		// previous round, and is unmapped here because the next round copies into it.
		if (Round > 0)
		{
			EXPECT_EQ(static_cast<uint8*>(Mapped[1 - Index])[6], Round - 1) << "round " << int32(Round);
			GDynamicRHI->RHIUnmapStagingSurface_RenderThread(RHICmdList, Staging[1 - Index], 0);
		}
	}
	// Round 5 used surface 1, and no later round came to unmap it.
	GDynamicRHI->RHIUnmapStagingSurface_RenderThread(RHICmdList, Staging[1], 0);
	EXPECT_EQ(RHITestBytes(*Target, 4), (std::vector<uint8>{0, 0, 0, 200}));
}

TEST(StandInRHI, ATextureReferenceShowsWhatItPointsAtAndACopyFollowsIt)
{
	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	const FTextureReferenceRHIRef Reference = RHICreateTextureReference();
	EXPECT_EQ(Reference->GetReferencedTexture(), nullptr);
	const FTextureRHIRef Source = RHITestTexture(FIntPoint(2, 1));
	RHITestDrawFill(RHICmdList, Source, FColor(1, 2, 3, 4));
	RHICmdList.UpdateTextureReference(Reference, Source);
	EXPECT_EQ(Reference->GetReferencedTexture(), Source.GetReference());
	const FTextureRHIRef Copy = RHITestTexture(FIntPoint(2, 1));
	// The source is the reference itself, so the bytes can only come from the texture it points
	// at.
	RHICmdList.CopyTexture(Reference, Copy, FRHICopyTextureInfo());
	EXPECT_EQ(RHITestBytes(*Copy, 4), (std::vector<uint8>{3, 2, 1, 4}));
	RHICmdList.UpdateTextureReference(Reference, nullptr);
	EXPECT_EQ(Reference->GetReferencedTexture(), nullptr);
}

// Two requests of the same description held at once get different textures; after First lets go,
// the third request gets First's texture back, although it asks under another name.
TEST(StandInRHI, APooledTargetIsReusedOnceNothingButThePoolHoldsIt)
{
	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	const FPooledRenderTargetDesc Desc = FPooledRenderTargetDesc::Create2DDesc(FIntPoint(4, 4), PF_B8G8R8A8, FClearValueBinding::None, TexCreate_None, TexCreate_RenderTargetable, false);
	TRefCountPtr<IPooledRenderTarget> First, Second;
	GRenderTargetPool.FindFreeElement(RHICmdList, Desc, First, TEXT("First"));
	GRenderTargetPool.FindFreeElement(RHICmdList, Desc, Second, TEXT("Second"));
	EXPECT_NE(First->GetRHI(), Second->GetRHI());
	// A plain pointer kept for comparing addresses. It adds no reference, which would count as a
	// holder besides the pool.
	FRHITexture* Freed = First->GetRHI();
	First.SafeRelease();
	TRefCountPtr<IPooledRenderTarget> Third;
	GRenderTargetPool.FindFreeElement(RHICmdList, Desc, Third, TEXT("Third"));
	EXPECT_EQ(Third->GetRHI(), Freed);
	EXPECT_TRUE(EnumHasAnyFlags(Third->GetRHI()->GetDesc().Flags, ETextureCreateFlags::RenderTargetable));
}

TEST(StandInRHI, AFenceWaitsForTheCommandsQueuedBeforeIt)
{
	// The test needs a separate render thread, since it compares thread ids.
	StartRenderingThread();
	std::thread::id RanOn;
	bool bOnRenderThread = false;
	// The command writes locals of this function by reference, so they may be read only after the
	// fence's Wait, and the function must not return before it.
	ENQUEUE_RENDER_COMMAND(Record)([&](FRHICommandListImmediate&) {
		RanOn = std::this_thread::get_id();
		bOnRenderThread = IsInRenderingThread();
	});
	FRenderCommandFence Fence;
	Fence.BeginFence();
	Fence.Wait();
	EXPECT_TRUE(Fence.IsFenceComplete());
	EXPECT_NE(RanOn, std::this_thread::get_id());
	EXPECT_TRUE(bOnRenderThread);
	EXPECT_FALSE(IsInRenderingThread());
	StopRenderingThread();
	// With the render thread stopped, the calling thread counts as the rendering thread again.
	EXPECT_TRUE(IsInRenderingThread());
}

// Records presents and frame-end events of two frames, the second after a window resize, and
// checks their order, their thread and the back buffer widths. The recorders hold references to
// locals, so they have to be unbound before the test returns.
TEST(StandInRHI, TheFramePresentsEachWindowAfterPaintingAndEndsOnTheRenderThread)
{
	FEditorFrame Frame;
	const TSharedRef<SWindow> Regular = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(64.0, 32.0)));
	const TSharedRef<SWindow> Menu = FSlateApplication::Get().AddWindow(SNew(SWindow).Type(EWindowType::Menu).ClientSize(FVector2D(16.0, 16.0)));
	EXPECT_TRUE(Regular->IsRegularWindow());
	EXPECT_FALSE(Menu->IsRegularWindow());
	EXPECT_EQ(Menu->GetType(), EWindowType::Menu);

	// Each thread writes its own list; the frame's end waits for the render thread.
	std::vector<std::string> RenderEvents, GameEvents;
	FSlateRenderer* Renderer = FSlateApplication::Get().GetRenderer();
	// Binds from the render thread, the one the events are expected on, so the delegates are not
	// changed while that thread may be running them.
	ENQUEUE_RENDER_COMMAND(BindPresent)([&](FRHICommandListImmediate&) {
		Renderer->OnBackBufferReadyToPresent().AddLambda([&](SWindow& Window, const FTextureRHIRef& BackBuffer) {
			// A window that is neither of the two made here is taken for the one holding the level
			// editor's viewport tab.
			const char* Which = &Window == &Regular.Get() ? "regular " : &Window == &Menu.Get() ? "menu " : "viewport tab ";
			RenderEvents.push_back(std::string(IsInRenderingThread() ? "render " : "game ") + Which + std::to_string(BackBuffer->GetDesc().Extent.X));
		});
		FCoreDelegates::OnEndFrameRT.AddLambda([&] { RenderEvents.push_back(IsInRenderingThread() ? "render end" : "game end"); });
	});
	const FDelegateHandle End = FCoreDelegates::OnEndFrame.AddLambda([&] { GameEvents.push_back("end of frame"); });
	const FDelegateHandle Resize = Renderer->OnPreResizeWindowBackBuffer().AddLambda([&](void* BackBuffer) {
		GameEvents.push_back(std::string(IsInGameThread() ? "game" : "render") + " pre-resize " + std::to_string(static_cast<FRHITexture*>(BackBuffer)->GetDesc().Extent.X));
	});
	Frame.Run(0.1f);
	// The level editor's viewport tab opened in its window first.
	EXPECT_EQ(RenderEvents, (std::vector<std::string>{"render viewport tab 800", "render regular 64", "render menu 16", "render end"}));
	// No window changed size in this frame, so there is no pre-resize event.
	EXPECT_EQ(GameEvents, (std::vector<std::string>{"end of frame"}));

	RenderEvents.clear();
	GameEvents.clear();
	Regular->Resize(FVector2D(128.0, 32.0));
	Frame.Run(0.1f);
	EXPECT_EQ(RenderEvents, (std::vector<std::string>{"render viewport tab 800", "render regular 128", "render menu 16", "render end"}));
	// The event comes on the game thread while the old buffer still exists, so it reports the old
	// width 64, whereas the present above already shows 128.
	EXPECT_EQ(GameEvents, (std::vector<std::string>{"game pre-resize 64", "end of frame"}));

	ENQUEUE_RENDER_COMMAND(Unbind)([&](FRHICommandListImmediate&) {
		Renderer->OnBackBufferReadyToPresent().Clear();
		FCoreDelegates::OnEndFrameRT.Clear();
	});
	// Waits until the unbinding has run. Frame was declared before the event lists and so is
	// destroyed after them; a handler still bound could write to a list that is gone.
	FlushRenderingCommands();
	FCoreDelegates::OnEndFrame.Remove(End);
	Renderer->OnPreResizeWindowBackBuffer().Remove(Resize);
}

TEST(StandInRHI, ATextureStartsInItsInitialStateAndATransitionFromAnotherStateStops)
{
	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	const FTextureRHIRef Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Stated"), 2, 2, PF_B8G8R8A8).SetInitialState(ERHIAccess::Present));
	EXPECT_EQ(Texture->GetStandInAccess(), ERHIAccess::Present);
	const int32 Before = UE::StandIn::GetRHICounts().Transitions;
	// Unknown as the starting state is accepted whatever the texture's state is, here Present. The
	// next transition names SRVMask, which matches what this one left.
	RHICmdList.Transition(FRHITransitionInfo(Texture, ERHIAccess::Unknown, ERHIAccess::SRVMask));
	RHICmdList.Transition(FRHITransitionInfo(Texture, ERHIAccess::SRVMask, ERHIAccess::CopySrc));
	EXPECT_EQ(Texture->GetStandInAccess(), ERHIAccess::CopySrc);
	EXPECT_EQ(UE::StandIn::GetRHICounts().Transitions - Before, 2);
	// The texture is in CopySrc, so starting from RTV must stop the process. The death test runs
	// the statement in a child process, and this one carries on.
	EXPECT_DEATH(RHICmdList.Transition(FRHITransitionInfo(Texture, ERHIAccess::RTV, ERHIAccess::CopyDest)), "A transition starts from the texture's state");
}
