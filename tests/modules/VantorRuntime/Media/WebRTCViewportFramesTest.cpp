#include "Media/WebRTCViewportSession.h"

#include "Media/WebRTCConnectionService.h"
#include "Modules/ModuleManager.h"
#include "VantorLog.h"

#include <chrono>
#include <cstring>
#include <set>

namespace
{
	using FWebRTCFrames = FWebRTCViewportSession;

	// How the GPU may use the viewport's render target now, read on the render thread.
	ERHIAccess WebRTCViewportAccess(FViewport& Viewport)
	{
		ERHIAccess Access = ERHIAccess::Unknown;
		ENQUEUE_RENDER_COMMAND(ReadWebRTCViewportAccess)([&Viewport, &Access](FRHICommandListImmediate&) {
			Access = Viewport.GetRenderTargetTexture()->GetReferencedTexture()->GetStandInAccess();
		});
		FlushRenderingCommands();
		return Access;
	}

	TEST_F(FWebRTCFrames, ARegularWindowsPresentHandsTheViewportToTheCoreAsBGRAAtItsSize)
	{
		const FColor Colour(200, 100, 50, 255);
		Viewport.Viewport.Fill(Colour);
		ASSERT_TRUE(WebRTC().Start());
		RunFrames(3);
		const std::vector<FWebRTCRecordedFrame> Frames = WebRTCStreamRecorder::Frames();
		const std::vector<FWebRTCRecordedSize> Sizes = WebRTCStreamRecorder::Sizes();
		ASSERT_EQ(Frames.size(), 3u);
		ASSERT_EQ(Sizes.size(), 3u);
		for (const FWebRTCRecordedFrame& Sent : Frames)
		{
			EXPECT_EQ(Sent.Width, 1280);
			EXPECT_EQ(Sent.Height, 720);
			EXPECT_EQ(Sent.Stride, 1280 * 4);
			EXPECT_EQ(Sent.Format, Tessaly::ImageFormat::BGRA);
			// The pixels as they were while the read-back was locked: B, G, R, A in memory.
			EXPECT_EQ(Sent.FirstPixel, (std::vector<uint8_t>{50, 100, 200, 255}));
		}
		EXPECT_EQ(Sizes[0].Width, 1280.0f);
		EXPECT_EQ(Sizes[0].Height, 720.0f);
		EXPECT_EQ(WebRTC().GetLastFrameWidth(), 1280);
		EXPECT_EQ(WebRTC().GetLastFrameHeight(), 720);
		// The send's timestamp is the monotonic clock's, not the scripted engine clock's.
		const int64 Now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
		EXPECT_LE(Frames.back().TimestampUs, Now);
		EXPECT_GT(Frames.back().TimestampUs, Now - 60'000'000);
		EXPECT_LT(Frames[0].TimestampUs, Frames[1].TimestampUs);
	}

	// Each present copies into the read-back the one before gave back: every picture still goes
	// out once, as it was drawn, in the order drawn.
	TEST_F(FWebRTCFrames, EachPresentSendsItsOwnPictureOnceInOrder)
	{
		ASSERT_TRUE(WebRTC().Start());
		const std::vector<FColor> Colours = {FColor(10, 20, 30, 255), FColor(200, 100, 50, 255), FColor(0, 255, 0, 255), FColor(7, 8, 9, 255)};
		for (const FColor& Colour : Colours)
		{
			Viewport.Viewport.Fill(Colour);
			RunFrames(1);
		}
		const std::vector<FWebRTCRecordedFrame> Frames = WebRTCStreamRecorder::Frames();
		ASSERT_EQ(Frames.size(), Colours.size());
		for (size_t Index = 0; Index < Colours.size(); ++Index)
		{
			const FColor& Colour = Colours[Index];
			EXPECT_EQ(Frames[Index].FirstPixel, (std::vector<uint8_t>{Colour.B, Colour.G, Colour.R, Colour.A})) << Index;
		}
		EXPECT_EQ(UE::StandIn::GetRHICounts().LockedReadbacks, 0);
	}

	TEST_F(FWebRTCFrames, AGrownViewportGetsANewContextAndTheOldCaptureTexturesGo)
	{
		ASSERT_TRUE(WebRTC().Start());
		RunFrames(4);
		const int32 LiveAt720 = UE::StandIn::GetRHICounts().LiveTextures;
		for (int32 Cycle = 0; Cycle < 3; ++Cycle)
		{
			WebRTCStreamRecorder::Reset();
			Viewport.Viewport.Resize(FIntPoint(1920, 1080));
			RunFrames(4);
			const std::vector<FWebRTCRecordedSize> Sizes = WebRTCStreamRecorder::Sizes();
			ASSERT_FALSE(Sizes.empty());
			EXPECT_EQ(Sizes.back().Width, 1920.0f);
			EXPECT_EQ(Sizes.back().Height, 1080.0f);
			uint64_t Expected = 0;
			const float Pair[2] = {1920.0f, 1080.0f};
			std::memcpy(&Expected, Pair, sizeof(Expected));
			EXPECT_EQ(Sizes.back().Packed, Expected);
			EXPECT_EQ(Sizes.back().Packed & 0xffffffffu, Expected & 0xffffffffu) << "the width is in the low four bytes";
			EXPECT_EQ(WebRTCStreamRecorder::Frames().back().Width, 1920);
			EXPECT_EQ(WebRTC().GetLastFrameWidth(), 1920);
			EXPECT_EQ(WebRTC().GetLastFrameHeight(), 1080);
			Viewport.Viewport.Resize(FIntPoint(1280, 720));
			RunFrames(4);
			// The 1080p context's capture textures went with it: no texture is left over per cycle.
			EXPECT_EQ(UE::StandIn::GetRHICounts().LiveTextures, LiveAt720) << "cycle " << Cycle;
		}
	}

	TEST_F(FWebRTCFrames, IgnoredPresentsSendNothing)
	{
		const struct
		{
			const char* Name;
			TFunction<void()> Arrange;
		} Cases[] = {
			{"no active viewport", [this] { Behaviour().SetNewActiveViewport(nullptr); }},
			{"a viewport without a render-target texture", [this] { Viewport.Viewport.Resize(FIntPoint(0, 0)); }},
			{"only a menu, a tool tip and a notification", [this] {
				 FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
				 Window.Reset();
				 for (const EWindowType Type : {EWindowType::Menu, EWindowType::ToolTip, EWindowType::Notification})
				 {
					 FSlateApplication::Get().AddWindow(SNew(SWindow).Type(Type).ClientSize(FVector2D(200.0, 100.0)));
				 }
			 }},
		};
		ASSERT_TRUE(WebRTC().Start());
		for (const auto& Case : Cases)
		{
			Case.Arrange();
			RunFrames(2);
			WebRTCStreamRecorder::Reset();
			RunFrames(3);
			EXPECT_TRUE(WebRTCStreamRecorder::Frames().empty()) << Case.Name;
			EXPECT_TRUE(WebRTCStreamRecorder::Sizes().empty()) << Case.Name;
		}
	}

	TEST_F(FWebRTCFrames, TwoRegularWindowsSendTheViewportTwiceAFrameWithFreshTimestamps)
	{
		TSharedPtr<SWindow> Second = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(640.0, 360.0)));
		ASSERT_TRUE(WebRTC().Start());
		RunFrames(3);
		const std::vector<FWebRTCRecordedFrame> Frames = WebRTCStreamRecorder::Frames();
		ASSERT_EQ(Frames.size(), 6u);
		std::set<int64_t> Timestamps;
		for (const FWebRTCRecordedFrame& Sent : Frames) Timestamps.insert(Sent.TimestampUs);
		EXPECT_EQ(Timestamps.size(), 6u);
	}

	TEST_F(FWebRTCFrames, AViewportAtTheCaptureFormatAndSizeIsCopiedDirectly)
	{
		ASSERT_TRUE(WebRTC().Start());
		RunFrames(1);
		const UE::StandIn::FRHICounts Before = UE::StandIn::GetRHICounts();
		RunFrames(5);
		const UE::StandIn::FRHICounts After = UE::StandIn::GetRHICounts();
		EXPECT_EQ(After.Copies - Before.Copies, 5);
		EXPECT_EQ(After.Draws - Before.Draws, 0);
		// The viewport to a copy source and the capture texture to a copy destination, each present.
		EXPECT_EQ(After.Transitions - Before.Transitions, 10);
		EXPECT_EQ(WebRTCViewportAccess(Viewport.Viewport), ERHIAccess::CopySrc);
		EXPECT_EQ(After.ReadbackCopies - Before.ReadbackCopies, 5);
		// The capture textures of the first frames are reused.
		EXPECT_EQ(After.LiveTextures, Before.LiveTextures);
		EXPECT_EQ(After.LockedReadbacks, 0);
	}

	TEST_F(FWebRTCFrames, AFloatViewportIsConvertedThroughTheScreenPassAndSent)
	{
		for (const EPixelFormat Format : {PF_FloatRGBA, PF_A32B32G32R32F})
		{
			Viewport.Viewport.SetPixelFormat(Format);
			Viewport.Viewport.Fill(FColor(200, 100, 50, 255));
			Viewport.Viewport.SetPixel(FIntPoint(1279, 719), FColor(10, 220, 30, 128));
			ASSERT_TRUE(WebRTC().Start());
			RunFrames(1);
			WebRTCStreamRecorder::Reset();
			const UE::StandIn::FRHICounts Before = UE::StandIn::GetRHICounts();
			RunFrames(4);
			const UE::StandIn::FRHICounts After = UE::StandIn::GetRHICounts();
			WebRTC().Shutdown();
			EXPECT_EQ(After.Draws - Before.Draws, 4) << "format " << Format;
			EXPECT_EQ(After.Copies - Before.Copies, 0) << "format " << Format;
			EXPECT_EQ(After.ReadbackCopies - Before.ReadbackCopies, 4) << "format " << Format;
			// Into the pass as shader resource and render target, out of it as copy source and destination.
			EXPECT_EQ(After.Transitions - Before.Transitions, 16) << "format " << Format;
			EXPECT_EQ(WebRTCViewportAccess(Viewport.Viewport), ERHIAccess::CopySrc) << "format " << Format;
			const std::vector<FWebRTCRecordedFrame> Frames = WebRTCStreamRecorder::Frames();
			ASSERT_EQ(Frames.size(), 4u) << "format " << Format;
			for (const FWebRTCRecordedFrame& Sent : Frames)
			{
				EXPECT_EQ(Sent.Width, 1280);
				EXPECT_EQ(Sent.Height, 720);
				EXPECT_EQ(Sent.Format, Tessaly::ImageFormat::BGRA);
				// Converted to the capture texture's 8-bit BGRA, the far corner sampled from its own texel.
				EXPECT_EQ(Sent.FirstPixel, (std::vector<uint8_t>{50, 100, 200, 255})) << "format " << Format;
				EXPECT_EQ(Sent.LastPixel, (std::vector<uint8_t>{30, 220, 10, 128})) << "format " << Format;
			}
		}
	}

	TEST_F(FWebRTCFrames, StartBindsOnceAndShutdownUnbinds)
	{
		WebRTC().Shutdown();
		EXPECT_FALSE(WebRTC().IsStarted());
		RunFrames(2);
		EXPECT_TRUE(WebRTCStreamRecorder::Frames().empty()) << "not started";

		EXPECT_TRUE(WebRTC().Start());
		EXPECT_TRUE(WebRTC().Start());
		EXPECT_TRUE(WebRTC().IsStarted());
		RunFrames(3);
		EXPECT_EQ(WebRTCStreamRecorder::Frames().size(), 3u) << "one binding";

		WebRTC().Shutdown();
		EXPECT_FALSE(WebRTC().IsStarted());
		WebRTCStreamRecorder::Reset();
		RunFrames(2);
		EXPECT_TRUE(WebRTCStreamRecorder::Frames().empty()) << "after the shutdown";

		EXPECT_TRUE(WebRTC().Start());
		RunFrames(2);
		EXPECT_EQ(WebRTCStreamRecorder::Frames().size(), 2u) << "bound anew";
	}

	TEST_F(FWebRTCFrames, TheRHIAndItsDeviceChooseTheEncoderInput)
	{
		const struct
		{
			const TCHAR* RHIName;
			uint32 VendorId;
			const TCHAR* ContextMessage;
			bool bSends;
		} Cases[] = {
			{TEXT("Vulkan"), UE::StandIn::AMDVendorId, nullptr, true},
			{TEXT("vulkan"), UE::StandIn::AMDVendorId, nullptr, true},
#if PLATFORM_WINDOWS
			{TEXT("D3D11"), UE::StandIn::IntelVendorId, nullptr, true},
			{TEXT("D3D12"), UE::StandIn::NVIDIAVendorId, nullptr, true},
#else
			// Direct3D exists only on Windows.
			{TEXT("D3D11"), UE::StandIn::IntelVendorId, TEXT("Current RHI D3D11 is not supported in Pixel Streaming"), false},
			{TEXT("D3D12"), UE::StandIn::NVIDIAVendorId, TEXT("Current RHI D3D12 is not supported in Pixel Streaming"), false},
#endif
			{TEXT("Vulkan"), UE::StandIn::NVIDIAVendorId, TEXT("CUDA module is not loaded!"), false},
			{TEXT("Vulkan"), UE::StandIn::IntelVendorId, TEXT("Current RHI Vulkan is not supported in Pixel Streaming"), false},
			{TEXT("OpenGL"), UE::StandIn::AMDVendorId, TEXT("Current RHI OpenGL is not supported in Pixel Streaming"), false},
		};
		for (const auto& Case : Cases)
		{
			const FString Label = FString::Printf(TEXT("%s on vendor %x"), Case.RHIName, Case.VendorId);
			UE::StandIn::SetRHIIdentity(Case.RHIName, Case.VendorId);
			WebRTCStreamRecorder::Reset();
			FLogCapture CaseLog;
			ASSERT_TRUE(WebRTC().Start());
			RunFrames(3);
			WebRTC().Shutdown();
			EXPECT_EQ(WebRTCStreamRecorder::Frames().size(), Case.bSends ? 3u : 0u) << TCHAR_TO_UTF8(*Label);
			if (Case.ContextMessage)
			{
				EXPECT_TRUE(CaseLog.Contains(TEXT("VantorLog"), ELogVerbosity::Error, Case.ContextMessage)) << TCHAR_TO_UTF8(*Label);
				int32 NoInput = 0;
				for (const FLogCapture::FLine& Line : CaseLog.Lines())
				{
					if (Line.Text.Contains(TEXT("VideoEncoderInput is nullptr cannot capture a frame."))) ++NoInput;
				}
				EXPECT_EQ(NoInput, 3) << "one per present: " << TCHAR_TO_UTF8(*Label);
			}
		}
	}
}

namespace
{
	using FWebRTCThreads = FWebRTCViewportSession;

	// Shutdown releases the encoder context while the render thread may be handling a present
	// of the frames queued before it.
	TEST_F(FWebRTCThreads, ShutdownWhilePresentsAreQueuedReleasesTheContextAfterThem)
	{
		for (int32 Round = 0; Round < 40; ++Round)
		{
			ASSERT_TRUE(WebRTC().Start());
			for (int32 Index = 0; Index < 3; ++Index) Frame->Run(1.0f / 120.0f);
			WebRTC().Shutdown();
			if (Round % 2 == 0) Viewport.Viewport.Resize(Round % 4 == 0 ? FIntPoint(640, 360) : FIntPoint(1280, 720));
		}
		FlushRenderingCommands();
		EXPECT_FALSE(WebRTCStreamRecorder::Frames().empty());
		EXPECT_EQ(UE::StandIn::GetRHICounts().LockedReadbacks, 0);
	}

	// The converting copy looks the renderer module up on the render thread while the game
	// thread registers, loads and unloads modules, as plug-ins do while the editor runs.
	TEST_F(FWebRTCThreads, AConvertingCopyFindsTheRendererWhileTheGameThreadLoadsModules)
	{
		Viewport.Viewport.SetPixelFormat(PF_FloatRGBA);
		ASSERT_TRUE(WebRTC().Start());
		const UE::StandIn::FRHICounts Before = UE::StandIn::GetRHICounts();
		RunFrames(1);
		for (int32 Round = 0; Round < 20; ++Round)
		{
			// The window presented on the render thread while this thread goes on.
			FSlateApplication::Get().GetRenderer()->DrawWindows({Window.ToSharedRef()});
			const FName Name(*FString::Printf(TEXT("WebRTCThreadsModule%d"), Round));
			FModuleManager::Get().RegisterModule(Name, []() -> IModuleInterface* { return new FDefaultModuleImpl; });
			EXPECT_NE(FModuleManager::Get().LoadModule(Name), nullptr);
			EXPECT_TRUE(FModuleManager::Get().UnloadModule(Name));
		}
		FlushRenderingCommands();
		EXPECT_EQ(UE::StandIn::GetRHICounts().Draws - Before.Draws, 21);
	}
}
