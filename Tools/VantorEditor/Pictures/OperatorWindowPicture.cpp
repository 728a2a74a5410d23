// The operator window as the operator sets it up after a take: the tab opened as the Vantor menu
// opens it, that page chosen and scrolled to its end, where the "Recording" section shows the
// next take, the
// physical exposure set through the function library, the lens "24-70mm Zoom f/2.8" and the
// recording type "Animation Sequence" chosen, 35
// typed into "Focal Length" and the Dolly lock clicked, each through the Slate application, with
// an editor frame between the steps.
#include "../WindowPictures.h"

#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/SWindow.h"

#include <cstdio>

namespace VantorDuties
{
	namespace
	{
		// Picks the option from the dropdown labelled Label, as the operator clicks it.
		bool Choose(const FDutyFrames& Frames, const TCHAR* Label, const TCHAR* Option)
		{
			const TSharedPtr<SComboButton> Dropdown = StaticCastSharedPtr<SComboButton>(SlateTest::FindWidgetOfTypeNearText(Label, TEXT("DropdownList")));
			if (!Dropdown || !SlateTest::OpenCombo(Dropdown.ToSharedRef())) return false;
			Frames.Run();
			Frames.Run();
			const TSharedPtr<STableViewBase> Menu = SlateTest::ComboList(*Dropdown);
			const TArray<TSharedRef<SWidget>> Rows = Menu ? SlateTest::ListRows(*Menu) : TArray<TSharedRef<SWidget>>();
			const int32 Row = Rows.IndexOfByPredicate([Option](const TSharedRef<SWidget>& Candidate) {
				const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Candidate, TEXT("STextBlock"));
				return !Texts.IsEmpty() && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == Option;
			});
			return Row != INDEX_NONE && SlateTest::PickComboRow(Dropdown.ToSharedRef(), Row, SlateTest::EComboPick::Click);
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
			Window->Resize(FVector2D(640.0, 590.0));
			Frames.Run();
			// The take under review leaves the window on its review page: back to live.
			const TSharedPtr<SWidget> LivePage = SlateTest::FindWidgetShowingText(TEXT("Operator Main"));
			bool bDone = LivePage && SlateTest::Click(LivePage.ToSharedRef());
			Frames.Run();
			UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
			Frames.Run();
			bDone = bDone && Choose(Frames, TEXT("Lens"), TEXT("24-70mm Zoom f/2.8"));
			Frames.Run();
			const TSharedPtr<SWidget> FocalLength = SlateTest::FindWidgetOfTypeNearText(TEXT("Focal Length"), TEXT("SSpinBox<T>"));
			bDone = bDone && FocalLength && SlateTest::Click(FocalLength.ToSharedRef());
			if (bDone)
			{
				SlateTest::Type(TEXT("35"));
				SlateTest::PressKey(EKeys::Enter);
			}
			Frames.Run();
			const TSharedPtr<SWidget> Dolly = SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), TEXT("SButton"), TEXT("Ignore Forward/Backward camera movement."));
			bDone = bDone && Dolly && SlateTest::Click(Dolly.ToSharedRef());
			Frames.Run();
			// The page scrolled to its end, where the "Recording" section shows the next take.
			const TArray<TSharedRef<SWidget>> Scrolling = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SScrollBox"));
			if (!Scrolling.IsEmpty())
			{
				const TSharedRef<SScrollBox> Page = StaticCastSharedRef<SScrollBox>(Scrolling[0]);
				Page->SetScrollOffset(static_cast<float>(Page->GetDesiredSize().Y - Page->GetCachedGeometry().GetLocalSize().Y));
			}
			bDone = bDone && !Scrolling.IsEmpty();
			Frames.Run();
			// The next take records no video: its frame rate shows.
			bDone = bDone && Choose(Frames, TEXT("Recording Type"), TEXT("Animation Sequence"));
			Frames.Run();
			Frames.Run();

			const FRecordingSettings Recording = UVantorFunctions::GetRecordingSettings();
			char Values[768];
			std::snprintf(Values, sizeof(Values), "operator window (%s exposure, lens %s at %.1f mm, Dolly %s; next take %s v%d at %s)",
				UVantorFunctions::GetExposureMode() == EUExposureMode::Physical ? "physical" : "engine",
				TCHAR_TO_UTF8(*UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).Name), UVantorFunctions::GetFocalLength(),
				UVantorFunctions::GetAxisInputSettings().AxisLock.bLocationX ? "locked" : "unlocked", TCHAR_TO_UTF8(*Recording.RecordingName), Recording.Version,
				TCHAR_TO_UTF8(*UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()).Name));
			const bool bWritten = PictureAndCloseWindow(Window.ToSharedRef(), TEXT("OperatorWindow.png"), UTF8_TO_TCHAR(Values), Report);
			return bDone && bWritten;
		}

		const FWindowPictureRegistrar Registrar({100, nullptr, &PictureOperatorWindow});
	}
}
