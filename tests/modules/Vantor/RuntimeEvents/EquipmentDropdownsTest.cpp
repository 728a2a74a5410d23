// The runtime's dropdown event has the operator window read its equipment lists again, and its
// review panel its equipment lists and the reviewed take's checkpoints.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "EditorModuleSession.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/SQuillDropdown.h"

namespace
{
	class FEquipmentDropdowns : public FEditorModuleSession
	{
	protected:
		void TearDown() override
		{
			FVirtualCameraBehaviour::ResetInstance();
			FEditorModuleSession::TearDown();
		}

		// A dropdown that notes its name each time it reads its options.
		TSharedPtr<Quill::Dropdown> Watched(const FString& Name)
		{
			return SNew(Quill::Dropdown).Options_Lambda([this, Name] {
				Reads.Add(Name);
				return TArray<FString>();
			});
		}

		TArray<FString> Reads;
	};

	TEST_F(FEquipmentDropdowns, TheOperatorWindowAndTheReviewPanelReadTheirListsAgain)
	{
		FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
		// The checkpoints are those of the first take selected for review.
		ASSERT_TRUE(Tessaly::API::REC_StartRecording());
		ASSERT_TRUE(RunFramesUntil([] { return Tessaly::API::REC_IsRecording(); }));
		Frame->Run(0.1f);
		const uint32 Take = Tessaly::API::REC_StopRecording();
		Frame->Run(0.1f);
		ASSERT_NE(Take, 0u);
		ASSERT_TRUE(UVCamFunctions::SelectRecording({FVantorIdentifier{Take}}, false));
		FVirtualCameraGUI& Window = Behaviour->OperatorWindow;
		Window.LensDropdown = Watched(TEXT("lens"));
		Window.CameraDropdown = Watched(TEXT("camera"));
		Window.FormatDropdown = Watched(TEXT("format"));
		Window.ReviewCameraDropdown = Watched(TEXT("review camera"));
		Window.ReviewFormatDropdown = Watched(TEXT("review format"));
		Window.ReviewLensDropdown = Watched(TEXT("review lens"));
		Window.CheckpointDropdown = Watched(TEXT("checkpoints"));
		Reads.Reset();

		FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
		EXPECT_EQ(Reads, TArray<FString>({TEXT("lens"), TEXT("camera"), TEXT("format"), TEXT("review camera"), TEXT("review format"), TEXT("review lens"),
							 TEXT("checkpoints")}));

		// A window that has not built its lists yet: the review panel's are still read.
		Window.LensDropdown.Reset();
		Window.CameraDropdown.Reset();
		Window.FormatDropdown.Reset();
		Reads.Reset();
		Behaviour->HandleUpdateUIDropdowns();
		EXPECT_EQ(Reads, TArray<FString>({TEXT("review camera"), TEXT("review format"), TEXT("review lens"), TEXT("checkpoints")}));
	}
}
