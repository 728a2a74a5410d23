// The operator window as the operator sets it up after a take: the tab opened as the Vantor menu
// opens it, in a window tall enough for its whole "Operator Main" page, that page chosen, the
// physical exposure set through the function library, the lens "24-70mm Zoom f/2.8" chosen, 35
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
#include "Widgets/Text/STextBlock.h"
#include "Widgets/SWindow.h"

#include <cstdio>

namespace VantorDuties
{
	namespace
	{
		bool ChooseLens(const FDutyFrames& Frames, const TCHAR* LensName)
		{
			const TSharedPtr<SComboButton> Lens = StaticCastSharedPtr<SComboButton>(SlateTest::FindWidgetOfTypeNearText(TEXT("Lens"), TEXT("DropdownList")));
			if (!Lens || !SlateTest::OpenCombo(Lens.ToSharedRef())) return false;
			Frames.Run();
			Frames.Run();
			const TSharedPtr<STableViewBase> Menu = SlateTest::ComboList(*Lens);
			const TArray<TSharedRef<SWidget>> Rows = Menu ? SlateTest::ListRows(*Menu) : TArray<TSharedRef<SWidget>>();
			const int32 Row = Rows.IndexOfByPredicate([LensName](const TSharedRef<SWidget>& Candidate) {
				const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Candidate, TEXT("STextBlock"));
				return !Texts.IsEmpty() && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == LensName;
			});
			return Row != INDEX_NONE && SlateTest::PickComboRow(Lens.ToSharedRef(), Row, SlateTest::EComboPick::Click);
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
			bDone = bDone && ChooseLens(Frames, TEXT("24-70mm Zoom f/2.8"));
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
			Frames.Run();

			char Values[512];
			std::snprintf(Values, sizeof(Values), "operator window (%s exposure, lens %s at %.1f mm, Dolly %s)",
				UVantorFunctions::GetExposureMode() == EUExposureMode::Physical ? "physical" : "engine",
				TCHAR_TO_UTF8(*UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).Name), UVantorFunctions::GetFocalLength(),
				UVantorFunctions::GetAxisInputSettings().AxisLock.bLocationX ? "locked" : "unlocked");
			const bool bWritten = PictureAndCloseWindow(Window.ToSharedRef(), TEXT("OperatorWindow.png"), UTF8_TO_TCHAR(Values), Report);
			return bDone && bWritten;
		}

		const FWindowPictureRegistrar Registrar({100, nullptr, &PictureOperatorWindow});
	}
}
