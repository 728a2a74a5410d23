// After the take the operator opens the "Snapshots" tab, which lists the run's snapshots: the
// first row shows its thumbnail (the stage as the camera saw it) with its five detail lines,
// the other rows are collapsed with their own buttons.
#include "../WindowPictures.h"

#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		bool PictureSnapshotsPanel(const FDutyFrames& Frames, FString& Report)
		{
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSnapshotsTabId));
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			const int32 Snapshots = UVantorFunctions::GetNumSnapshots();
			if (!Window || Snapshots < 2)
			{
				Report = TEXT("Snapshots tab did not open with two snapshots");
				return false;
			}
			Window->Resize(FVector2D(640.0, 284.0));
			Frames.Run();
			Frames.Run();
			const TSharedPtr<STableViewBase> List = SlateTest::FindList(Tab.ToSharedRef());
			const TArray<TSharedRef<SWidget>> Rows = List ? SlateTest::ListRows(*List) : TArray<TSharedRef<SWidget>>();
			bool bDone = Rows.Num() == Snapshots;
			// Every row but the first shows only its name and buttons.
			for (int32 Row = 1; bDone && Row < Rows.Num(); ++Row)
			{
				const TSharedPtr<SWidget> Collapse = SlateTest::FindWidgetWithToolTip(Rows[Row], TEXT("SImage"), TEXT("Collapse Snapshot"));
				bDone = Collapse && SlateTest::Click(Collapse.ToSharedRef());
			}
			Frames.Run();
			Frames.Run();
			bDone = bDone && SlateTest::FindWidgetShowingText(TEXT("Platforming")) && SlateTest::FindWidgetShowingText(TEXT("Refresh Snapshot List"));
			if (!bDone)
			{
				Report = TEXT("Snapshots tab does not show its rows");
				return false;
			}
			const FString What = FString::Printf(TEXT("Snapshots tab with the run's %d snapshots, the first expanded with its thumbnail and details"), Snapshots);
			return PictureAndCloseWindow(Window.ToSharedRef(), TEXT("SnapshotsPanel.png"), *What, Report);
		}

		const FWindowPictureRegistrar Registrar({6000, nullptr, &PictureSnapshotsPanel});
	}
}
