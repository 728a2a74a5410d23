// The operator window's "Review" page with the run's take under review, as the operator opens it
// after the take: the tab opened as the Vantor menu opens it, "Review" clicked, the take selected
// for review, a custom property added with "New Property" and set to 3, in a window tall enough
// for its clip information, custom properties, smoothing and Export sections.
#include "../WindowPictures.h"

#include "Framework/Docking/TabManager.h"
#include "UserInput.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/RecApi.h"

#include <cstdio>

namespace VantorDuties
{
	namespace
	{
		bool PictureReviewPanel(const FDutyFrames& Frames, FString& Report)
		{
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			const FVantorIdentifier Take{Tessaly::API::REC_GetLastRecordingID()};
			if (!Window || Take.Identifier == 0)
			{
				Report = TEXT("review page did not open with a take");
				return false;
			}
			Window->Resize(FVector2D(640.0, 1180.0));
			Frames.Run();
			const TSharedPtr<SWidget> ReviewPage = SlateTest::FindWidgetShowingText(TEXT("Review"));
			bool bDone = ReviewPage && SlateTest::Click(ReviewPage.ToSharedRef());
			Frames.Run();
			bDone = bDone && UVCamFunctions::SelectRecording({Take}, false);
			Frames.Run();
			Frames.Run();
			// A property of the take's own: "New Property 1", an Int set to 3.
			const TSharedPtr<SWidget> NewProperty = SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), TEXT("SButton"), TEXT("Add a property to include in export file"));
			bDone = bDone && NewProperty && SlateTest::Click(NewProperty.ToSharedRef());
			Frames.Run();
			Frames.Run();
			const TSharedPtr<SWidget> Table = SlateTest::FindWidgetOfTypeNearText(TEXT("New Property 1"), TEXT("Quill::ListView"));
			const TArray<TSharedRef<SWidget>> PropertyValues = Table ? SlateTest::FindWidgetsOfType(Table.ToSharedRef(), TEXT("SSpinBox<T>")) : TArray<TSharedRef<SWidget>>();
			bDone = bDone && PropertyValues.Num() == 1 && SlateTest::Click(PropertyValues[0]);
			if (bDone)
			{
				SlateTest::Type(TEXT("3"));
				SlateTest::PressKey(EKeys::Enter);
			}
			Frames.Run();
			Frames.Run();
			const FReviewExportSettings Export = UVantorFunctions::GetReviewExportSettings();
			int32 Properties = 0;
			UVantorFunctions::GetNumVisibleCustomProperties(Take, Properties);
			char Values[512];
			std::snprintf(Values, sizeof(Values), "review page (take %u under review with %d custom properties, export frames %d to %d)", Take.Identifier,
				Properties, Export.FrameStart + 1, Export.FrameEnd + 1);
			const bool bWritten = PictureAndCloseWindow(Window.ToSharedRef(), TEXT("ReviewPanel.png"), UTF8_TO_TCHAR(Values), Report);
			return bDone && bWritten;
		}

		const FWindowPictureRegistrar Registrar({1000, nullptr, &PictureReviewPanel});
	}
}
