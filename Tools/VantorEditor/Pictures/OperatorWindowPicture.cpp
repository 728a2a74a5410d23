// The operator window as the operator sets it up after a take: the tab opened as the Vantor menu
// opens it, in a window tall enough for its whole "Operator Main" page, that page chosen, the
// physical exposure set through the function library, the lens "24-70mm Zoom f/2.8" chosen, 35
// typed into "Focal Length", the Dolly lock clicked, the stage's cylinder picked as the platform
// target, "Manual" focus chosen and 250 typed into its "Distance", and the recording type
// "Animation Sequence" chosen, where the "Recording" section shows the next take, each through
// the Slate application, with an editor frame between the steps.
#include "../WindowPictures.h"

#include "AssetPickerInput.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "Framework/Docking/TabManager.h"
#include "GameFramework/Actor.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/SWindow.h"

#include <cstdio>

namespace VantorDuties
{
	namespace
	{
		bool TypeIntoField(const TCHAR* Label, const TCHAR* Text)
		{
			const TSharedPtr<SWidget> Field = SlateTest::FindWidgetOfTypeNearText(Label, TEXT("SSpinBox<T>"));
			if (!Field || !SlateTest::Click(Field.ToSharedRef())) return false;
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			return true;
		}

		// Picks the level's actor of that label in the platform target's actor field.
		bool PickPlatformActor(const TCHAR* ActorLabel)
		{
			const AActor* Picked = nullptr;
			for (TActorIterator<AActor> It(GEditor->GetEditorWorldContext().World()); It && !Picked; ++It)
			{
				if (It->GetActorLabel() == ActorLabel) Picked = *It;
			}
			const TSharedPtr<SWidget> Field = SlateTest::FindWidgetOfTypeNearText(TEXT("Platform Target"), TEXT("SObjectPropertyEntryBox"));
			return Picked && Field && SlateTest::PickAsset(StaticCastSharedRef<SObjectPropertyEntryBox>(Field.ToSharedRef()), Picked->GetPathName());
		}

		bool PictureOperatorWindow(const FDutyFrames& Frames, FString& Report)
		{
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Window)
			{
				Report = TEXT("operator window did not open");
				return false;
			}
			Window->Resize(FVector2D(640.0, 1120.0));
			Frames.Run();
			// The take under review leaves the window on its review page: back to live.
			const TSharedPtr<SWidget> LivePage = SlateTest::FindWidgetShowingText(TEXT("Operator Main"));
			bool bDone = LivePage && SlateTest::Click(LivePage.ToSharedRef());
			Frames.Run();
			UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
			Frames.Run();
			bDone = bDone && ChooseDropdownOption(Frames, TEXT("Lens"), TEXT("24-70mm Zoom f/2.8"));
			Frames.Run();
			bDone = bDone && TypeIntoField(TEXT("Focal Length"), TEXT("35"));
			Frames.Run();
			const TSharedPtr<SWidget> Dolly = SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), TEXT("SButton"), TEXT("Ignore Forward/Backward camera movement."));
			bDone = bDone && Dolly && SlateTest::Click(Dolly.ToSharedRef());
			Frames.Run();
			bDone = bDone && PickPlatformActor(TEXT("StageCylinder"));
			Frames.Run();
			bDone = bDone && ChooseDropdownOption(Frames, TEXT("Focus Method"), TEXT("Manual"));
			Frames.Run();
			bDone = bDone && TypeIntoField(TEXT("Distance"), TEXT("250"));
			Frames.Run();
			// The next take records no video: its frame rate shows.
			bDone = bDone && ChooseDropdownOption(Frames, TEXT("Recording Type"), TEXT("Animation Sequence"));
			Frames.Run();
			Frames.Run();

			const AActor* Platform = UVCamFunctions::GetPlatformTarget().Actor.Get();
			const FRecordingSettings Recording = UVantorFunctions::GetRecordingSettings();
			char Values[1024];
			std::snprintf(Values, sizeof(Values),
				"operator window (%s exposure, lens %s at %.1f mm, Dolly %s, platform target %s in mode %d, %s focus at %.1f cm; next take %s v%d at %s)",
				UVantorFunctions::GetExposureMode() == EUExposureMode::Physical ? "physical" : "engine",
				TCHAR_TO_UTF8(*UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).Name), UVantorFunctions::GetFocalLength(),
				UVantorFunctions::GetAxisInputSettings().AxisLock.bLocationX ? "locked" : "unlocked",
				Platform ? TCHAR_TO_UTF8(*Platform->GetActorLabel()) : "none", int(UVantorFunctions::GetPlatformMode()),
				UVantorFunctions::GetCurrentFocusMethod() == EUCameraFocusMethod::Manual ? "manual" : "no manual", UVantorFunctions::GetFixedFocusDistance(),
				TCHAR_TO_UTF8(*Recording.RecordingName), Recording.Version, TCHAR_TO_UTF8(*UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()).Name));
			const bool bWritten = PictureAndCloseWindow(Window.ToSharedRef(), TEXT("OperatorWindow.png"), UTF8_TO_TCHAR(Values), Report);
			return bDone && bWritten;
		}

		const FWindowPictureRegistrar Registrar({100, nullptr, &PictureOperatorWindow});
	}
}
