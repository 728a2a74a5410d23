/*
 * Checks the encoder context's capture textures: how many it makes, when it reuses one, how they
 * differ by RHI, and what happens when the encoder input outlives the context. Each test builds a
 * context inside a render-thread command, obtains inputs from it and lets the context go at the
 * end of its block. An input pairs an encoder frame with its capture texture, and the pair stays
 * in use until the frame's Release, after which a later obtain can hand it out again.
 */
#include "Media/WebRTCViewportSession.h"

#include "Media/WebRTCEncoderContext.h"
#include "IVulkanDynamicRHI.h"

namespace
{
	using Vantor::WebRTC::FAVEncoderContext;
	using FWebRTCEncoderContext = FWebRTCViewportSession;

	// Runs the work on the render thread, where the context's capture methods belong.
	void OnWebRTCRenderThread(TFunction<void()> Work)
	{
		// The flush keeps the caller here until Work is done, so references to its locals stay
		// valid and the RHI identity can't change while a context is in use.
		ENQUEUE_RENDER_COMMAND(WebRTCContextTestWork)([Work = MoveTemp(Work)](FRHICommandListImmediate&) { Work(); });
		FlushRenderingCommands();
	}

	TEST_F(FWebRTCEncoderContext, AtMostThreeCaptureTexturesExistAndAreReused)
	{
		OnWebRTCRenderThread([] {
			FAVEncoderContext Context(320, 180);
			std::vector<FAVEncoderContext::FCapturerInput> Held;
			// Nothing is released between these calls, so each one has to make a texture of its
			// own.
			for (int32 Index = 0; Index < 3; ++Index) Held.push_back(Context.ObtainCapturerInput());
			for (const FAVEncoderContext::FCapturerInput& Input : Held)
			{
				ASSERT_TRUE(Input.InputFrame && Input.CaptureTexture.IsSet());
				const FRHITexture& Texture = *Input.CaptureTexture.GetValue();
				EXPECT_EQ(Texture.GetName(), TEXT("VideoCapturerBackBuffer"));
				EXPECT_EQ(Texture.GetDesc().Extent, FIntPoint(320, 180));
				EXPECT_EQ(Texture.GetDesc().Format, PF_B8G8R8A8);
				EXPECT_TRUE(EnumHasAllFlags(Texture.GetDesc().Flags, ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::UAV));
			}
			// With all three in use the obtain neither waits nor makes a fourth: it returns an
			// input without frame or texture, which a caller must test for before using it.
			const FAVEncoderContext::FCapturerInput Fourth = Context.ObtainCapturerInput();
			EXPECT_FALSE(Fourth.InputFrame) << "every frame is in use";
			EXPECT_FALSE(Fourth.CaptureTexture.IsSet());
			EXPECT_EQ(Context.GetNumFrameTextures(), 3);

			// Held[1] keeps its reference to the texture, so its address can't be given to a new
			// one, and an equal pointer below proves reuse.
			FRHITexture* Second = Held[1].CaptureTexture.GetValue().GetReference();
			Held[1].InputFrame->Release();
			const FAVEncoderContext::FCapturerInput Again = Context.ObtainCapturerInput();
			ASSERT_TRUE(Again.CaptureTexture.IsSet());
			EXPECT_EQ(Again.CaptureTexture.GetValue().GetReference(), Second);
			EXPECT_EQ(Context.GetNumFrameTextures(), 3);
			// Again has taken the place of Held[1], which was released above, so each use of a
			// frame is matched by one release.
			for (const FAVEncoderContext::FCapturerInput& Input : {Held[0], Held[2], Again}) Input.InputFrame->Release();
		});
	}

	TEST_F(FWebRTCEncoderContext, EachRHIsCaptureTextureHasItsFlagsAndInitialStateAndGoesToTheFrameNatively)
	{
		// The flags common to all cases; only the Vulkan case adds UAV to them.
		const ETextureCreateFlags Shared = ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable;
		const struct
		{
			const TCHAR* RHIName;
			uint32 VendorId;
			ETextureCreateFlags Flags;
			ERHIAccess InitialState;
			bool bVulkanImage;
		} Cases[] = {
			{TEXT("Vulkan"), UE::StandIn::AMDVendorId, Shared | ETextureCreateFlags::UAV, ERHIAccess::Present, true},
#if PLATFORM_WINDOWS
			{TEXT("D3D11"), UE::StandIn::IntelVendorId, Shared, ERHIAccess::CopyDest, false},
			{TEXT("D3D12"), UE::StandIn::NVIDIAVendorId, Shared, ERHIAccess::CopyDest, false},
#endif
		};
		for (const auto& Case : Cases)
		{
			// Set before the context is built, so that each context lives under a single RHI from
			// its creation to its end.
			UE::StandIn::SetRHIIdentity(Case.RHIName, Case.VendorId);
			OnWebRTCRenderThread([&Case] {
				FAVEncoderContext Context(64, 32);
				const FAVEncoderContext::FCapturerInput Input = Context.ObtainCapturerInput();
				ASSERT_TRUE(Input.InputFrame && Input.CaptureTexture.IsSet()) << TCHAR_TO_UTF8(Case.RHIName);
				FRHITexture* Texture = Input.CaptureTexture.GetValue().GetReference();
				EXPECT_EQ(Texture->GetDesc().Flags, Case.Flags) << TCHAR_TO_UTF8(Case.RHIName);
				EXPECT_EQ(Texture->GetStandInAccess(), Case.InitialState) << TCHAR_TO_UTF8(Case.RHIName);
				// What the encoder gets depends on the RHI: for Vulkan the VkImage, asked of the
				// Vulkan RHI's own interface, for the others the texture's native resource.
				void* const Native = Case.bVulkanImage ? static_cast<void*>(GetIVulkanDynamicRHI()->RHIGetVkImage(Texture)) : Texture->GetNativeResource();
				EXPECT_EQ(Input.InputFrame->GetTexture(), Native) << TCHAR_TO_UTF8(Case.RHIName);
				Input.InputFrame->Release();
			});
		}
	}

	TEST_F(FWebRTCEncoderContext, AFramesReleaseAfterItsContextIsGoneTouchesNothing)
	{
		OnWebRTCRenderThread([] {
			TSharedPtr<AVEncoder::FVideoEncoderInput> KeptInput;
			// Taken before the context exists, so textures held elsewhere don't disturb the
			// comparison.
			const int32 LiveBefore = UE::StandIn::GetRHICounts().LiveTextures;
			{
				FAVEncoderContext Context(64, 64);
				// At least one frame has to be obtained, or the encoder input would have no
				// release callback to run later.
				FAVEncoderContext::FCapturerInput Input = Context.ObtainCapturerInput();
				ASSERT_TRUE(Input.InputFrame);
				Input.InputFrame->Release();
				// What a frame still in flight in the stream keeps alive.
				KeptInput = Context.GetVideoEncoderInput();
			}
			// The encoder input goes last and runs its frames' release callbacks now.
			KeptInput.Reset();
			// By now both possible holders are gone, the context and the encoder's frame, so the
			// one capture texture must be gone too.
			EXPECT_EQ(UE::StandIn::GetRHICounts().LiveTextures, LiveBefore);
		});
	}
}
