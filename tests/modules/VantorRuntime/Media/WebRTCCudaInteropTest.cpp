// The NVIDIA road of the viewport frames: with the CUDA module loaded, each capture texture's
// memory is exported from Vulkan as an opaque descriptor, imported into CUDA and handed to the
// encoder's frame as a CUDA array; the release destroys the CUDA objects again.
#include "Media/WebRTCViewportSession.h"

#include "CudaModule.h"
#include "CudaStandIn.h"
#include "IVulkanDynamicRHI.h"
#include "Media/WebRTCEncoderContext.h"
#include "Modules/ModuleManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
	using Vantor::WebRTC::FAVEncoderContext;
	using Calls = std::vector<std::string>;

	class FWebRTCCuda : public FWebRTCViewportSession
	{
	protected:
		void SetUp() override
		{
			FWebRTCViewportSession::SetUp();
			UE::StandIn::SetRHIIdentity(TEXT("Vulkan"), UE::StandIn::NVIDIAVendorId);
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("CUDA")), nullptr);
			// The tests compare the call log as a whole list, so whatever was logged up to here
			// must not be in it.
			UE::StandIn::ClearCudaCalls();
		}

		void TearDown() override
		{
			// The base goes first, while the module is still loaded: destroying a frame's CUDA
			// objects needs the context that the module hands out.
			FWebRTCViewportSession::TearDown();
			// A test that leaves early through an ASSERT can leave its failure armed; the null
			// name disarms it for the next one.
			UE::StandIn::FailNextCudaCall(nullptr, CUDA_SUCCESS);
			FModuleManager::Get().UnloadModule(TEXT("CUDA"));
		}

		// Runs the work on the render thread, where the context's capture methods belong.
		static void OnRenderThread(TFunction<void()> Work)
		{
			// The flush waits until the command has run, so Work may capture the caller's locals
			// by reference. A failed ASSERT inside Work leaves only Work; the test itself goes on
			// after the call.
			ENQUEUE_RENDER_COMMAND(WebRTCCudaTestWork)([Work = MoveTemp(Work)](FRHICommandListImmediate&) { Work(); });
			FlushRenderingCommands();
		}

		static int32 OpenDescriptors()
		{
			// The iterator's own descriptor for the directory is counted too. It is in both the
			// count before and the count after, so only compare two results and don't read one as
			// an absolute number.
			int32 Count = 0;
			for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) ++Count;
			return Count;
		}
	};

	TEST_F(FWebRTCCuda, TheViewportIsSentAsOnAMDAndTheCudaObjectsGoWithTheContext)
	{
		Viewport.Viewport.Fill(FColor(200, 100, 50, 255));
		ASSERT_TRUE(WebRTC().Start());
		RunFrames(3);
		const std::vector<FWebRTCRecordedFrame> Frames = WebRTCStreamRecorder::Frames();
		ASSERT_EQ(Frames.size(), 3u);
		for (const FWebRTCRecordedFrame& Sent : Frames)
		{
			EXPECT_EQ(Sent.Width, 1280);
			EXPECT_EQ(Sent.Height, 720);
			// The bytes are in B, G, R, A order, so the colour (200, 100, 50, 255) filled in above
			// arrives as 50, 100, 200, 255.
			EXPECT_EQ(Sent.FirstPixel, (std::vector<uint8_t>{50, 100, 200, 255}));
		}
		// Shows that the frames really took the CUDA path; without it the zero counts after the
		// shutdown would also hold if no array had ever been made.
		EXPECT_GT(UE::StandIn::GetCudaCounts().Arrays, 0);
		WebRTC().Shutdown();
		// Waits for release work still queued on the render thread, so that the counts below are
		// final.
		FlushRenderingCommands();
		WebRTCStreamRecorder::Reset();
		const UE::StandIn::FCudaCounts Left = UE::StandIn::GetCudaCounts();
		EXPECT_EQ(Left.Arrays, 0);
		EXPECT_EQ(Left.MipmappedArrays, 0);
		EXPECT_EQ(Left.ExternalMemories, 0);
	}

	TEST_F(FWebRTCCuda, EachFramesTextureIsACudaArrayOverItsCaptureTexturesMemory)
	{
		OnRenderThread([] {
			const int32 DescriptorsBefore = OpenDescriptors();
			{
				// The inner block ends the context's life before the checks on what its
				// destruction called and left behind.
				FAVEncoderContext Context(64, 32);
				ASSERT_TRUE(Context.GetVideoEncoderInput());
				EXPECT_EQ(Context.GetVideoEncoderInput()->GetFrameFormat(), AVEncoder::EVideoFrameFormat::CUDA_R8G8B8A8_UNORM);
				EXPECT_EQ(Context.GetVideoEncoderInput()->GetDevice(), FModuleManager::GetModuleChecked<FCUDAModule>(TEXT("CUDA")).GetCudaContext());
				const FAVEncoderContext::FCapturerInput First = Context.ObtainCapturerInput();
				const FAVEncoderContext::FCapturerInput Second = Context.ObtainCapturerInput();
				ASSERT_TRUE(First.InputFrame && First.CaptureTexture.IsSet() && Second.InputFrame);
				// Five calls for each obtained frame, bracketed by a push and a pop of the CUDA
				// context. The log has run since set-up, so this also shows that building the
				// context and asking for its encoder input call nothing in CUDA.
				EXPECT_EQ(UE::StandIn::GetCudaCalls(), (Calls{"cuCtxPushCurrent", "cuImportExternalMemory", "cuExternalMemoryGetMappedMipmappedArray",
					"cuMipmappedArrayGetLevel", "cuCtxPopCurrent", "cuCtxPushCurrent", "cuImportExternalMemory", "cuExternalMemoryGetMappedMipmappedArray",
					"cuMipmappedArrayGetLevel", "cuCtxPopCurrent"}));
				EXPECT_NE(First.InputFrame->GetTexture(), Second.InputFrame->GetTexture()) << "an array per frame";

				FRHITexture* Texture = First.CaptureTexture.GetValue().GetReference();
				EXPECT_EQ(Texture->GetDesc().Flags, ETextureCreateFlags::Shared | ETextureCreateFlags::RenderTargetable | ETextureCreateFlags::UAV);
				EXPECT_EQ(Texture->GetStandInAccess(), ERHIAccess::Present);
				EXPECT_EQ(First.InputFrame->GetUnderlyingRHI(), AVEncoder::EUnderlyingRHI::Vulkan);
				EXPECT_EQ(First.InputFrame->GetSharedHandle(), nullptr) << "CUDA owns the exported descriptor";
				UE::StandIn::FCudaArrayView View;
				ASSERT_TRUE(UE::StandIn::GetCudaArrayView(static_cast<CUarray>(First.InputFrame->GetTexture()), View));
				const FVulkanRHIAllocationInfo Allocation = GetIVulkanDynamicRHI()->RHIGetAllocationInfo(Texture);
				// With an offset of zero, the offset checks below would pass even if the export
				// ignored it.
				EXPECT_GT(Allocation.Offset, 0u);
				EXPECT_EQ(Allocation.Size, 64u * 32u * 4u);
				EXPECT_EQ(View.Memory.Type, CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD);
				// The import has to reach from the start of the memory block to the end of the
				// texture. The texture takes 64 * 32 * 4 = 8192 bytes, so at an offset of 4096,
				// for example, the size would be 12288.
				EXPECT_EQ(View.Memory.Size, Allocation.Offset + Allocation.Size);
				EXPECT_EQ(View.Memory.HandleBytes, static_cast<long long>(Allocation.Offset + Allocation.Size)) << "the texture's allocation";
				EXPECT_EQ(View.Offset, Allocation.Offset);
				EXPECT_EQ(View.Descriptor.Width, 64u);
				EXPECT_EQ(View.Descriptor.Height, 32u);
				// A depth of zero is how CUDA describes a two-dimensional array.
				EXPECT_EQ(View.Descriptor.Depth, 0u);
				EXPECT_EQ(View.Descriptor.Format, CU_AD_FORMAT_UNSIGNED_INT8);
				EXPECT_EQ(View.Descriptor.NumChannels, 4u);
				EXPECT_EQ(View.Descriptor.Flags, static_cast<unsigned int>(CUDA_ARRAY3D_SURFACE_LDST | CUDA_ARRAY3D_COLOR_ATTACHMENT));
				EXPECT_EQ(View.NumLevels, 1u);
				First.InputFrame->Release();
				Second.InputFrame->Release();
				// Cleared after the frames' release but before the context goes. The destroy calls
				// expected below therefore come from the context's end: releasing a frame only
				// gives it back for reuse.
				UE::StandIn::ClearCudaCalls();
			}
			// Each frame's release, in the context: the level array, the mipmapped array, the memory.
			const Calls Release{"cuCtxPushCurrent", "cuArrayDestroy", "cuMipmappedArrayDestroy", "cuDestroyExternalMemory", "cuCtxPopCurrent"};
			Calls Twice = Release;
			Twice.insert(Twice.end(), Release.begin(), Release.end());
			EXPECT_EQ(UE::StandIn::GetCudaCalls(), Twice);
			const UE::StandIn::FCudaCounts Left = UE::StandIn::GetCudaCounts();
			EXPECT_EQ(Left.Arrays + Left.MipmappedArrays + Left.ExternalMemories, 0);
			// An unchanged count shows that the descriptors exported for both textures have been
			// closed again.
			EXPECT_EQ(OpenDescriptors(), DescriptorsBefore);
		});
	}

	TEST_F(FWebRTCCuda, EveryFailingCudaStepIsLoggedAndTheRoadGoesOn)
	{
		// A second message is the follow-on error of the first. A failed import logs error 1, the
		// invalid value armed below, and leaves no memory to map, so the mapping then fails with
		// 400, CUDA's invalid handle.
		const struct
		{
			const char* Function;
			const TCHAR* Messages[2];
		} Cases[] = {
			{"cuImportExternalMemory", {TEXT("Failed to import external memory from vulkan error: 1"), TEXT("Failed to bind mipmappedArray error: 400")}},
			{"cuExternalMemoryGetMappedMipmappedArray", {TEXT("Failed to bind mipmappedArray error: 1"), TEXT("Failed to bind to mip 0.")}},
			{"cuMipmappedArrayGetLevel", {TEXT("Failed to bind to mip 0."), nullptr}},
			{"cuArrayDestroy", {TEXT("Failed to destroy mappedArray: 1"), nullptr}},
			{"cuMipmappedArrayDestroy", {TEXT("Failed to destroy mappedMipArray: 1"), nullptr}},
			{"cuDestroyExternalMemory", {TEXT("Failed to destroy mappedExternalMemoryArray: 1"), nullptr}},
		};
		const auto Held = [] {
			const UE::StandIn::FCudaCounts Counts = UE::StandIn::GetCudaCounts();
			return Counts.Arrays + Counts.MipmappedArrays + Counts.ExternalMemories;
		};
		for (const auto& Case : Cases)
		{
			// Objects left by an earlier case's failed destroy stay counted, so each case is
			// measured from its own start. If one is already held, the next failing destroy makes
			// it two, and 2 - 1 = 1.
			const int32 HeldBefore = Held();
			// A fresh capture for each case, as some messages occur in two cases and an earlier
			// one must not satisfy a later check.
			FLogCapture CaseLog;
			OnRenderThread([&Case] {
				const int32 DescriptorsBefore = OpenDescriptors();
				{
					FAVEncoderContext Context(16, 16);
					// Armed before the obtain, which reaches the import and mapping calls. A
					// destroy call isn't made there, so its failure stays armed until the context
					// ends with this block.
					UE::StandIn::FailNextCudaCall(Case.Function, CUDA_ERROR_INVALID_VALUE);
					const FAVEncoderContext::FCapturerInput Input = Context.ObtainCapturerInput();
					// A failed CUDA step doesn't stop the obtain: the caller still gets a frame
					// and a texture.
					ASSERT_TRUE(Input.InputFrame && Input.CaptureTexture.IsSet()) << Case.Function;
					Input.InputFrame->Release();
				}
				// CUDA takes over the descriptor only when the import succeeds, so this also
				// covers closing it after a failed import.
				EXPECT_EQ(OpenDescriptors(), DescriptorsBefore) << Case.Function;
			});
			for (const TCHAR* Message : Case.Messages)
			{
				if (Message)
				{
					EXPECT_TRUE(CaseLog.Contains(TEXT("VantorLog"), ELogVerbosity::Error, Message)) << Case.Function << ": " << TCHAR_TO_UTF8(Message);
				}
			}
			UE::StandIn::FailNextCudaCall(nullptr, CUDA_SUCCESS);
			// Only what a destroy failed on is left.
			const bool bDestroyFailed = std::string(Case.Function).find("Destroy") != std::string::npos;
			// One failing destroy must not stop the ones after it: if the level array stays, the
			// mipmapped array and the memory still go, which leaves exactly one object.
			EXPECT_EQ(Held() - HeldBefore, bDestroyFailed ? 1 : 0) << Case.Function;
		}
	}
}
