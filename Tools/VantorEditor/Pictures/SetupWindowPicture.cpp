// The Setup tab, opened as the user opens it and shown through the run, its window sized to show
// its sections.
#include "../WindowPictures.h"

#include "Framework/Docking/TabManager.h"
#include "VantorEditorConstants.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		TSharedPtr<SWindow> SetupWindow()
		{
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSetupTabId));
			return Tab ? Tab->GetParentWindow() : nullptr;
		}

		bool OpenSetup(const FDutyFrames&)
		{
			FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSetupTabId));
			const TSharedPtr<SWindow> Window = SetupWindow();
			if (!Window) return false;
			Window->Resize(FVector2D(560.0, 366.0));
			return true;
		}

		bool PictureSetup(const FDutyFrames&, FString& Report)
		{
			const TSharedPtr<SWindow> Window = SetupWindow();
			if (!Window)
			{
				Report = TEXT("Setup tab is not open");
				return false;
			}
			return PictureAndCloseWindow(Window.ToSharedRef(), TEXT("SetupWindow.png"), TEXT("Setup tab"), Report);
		}

		const FWindowPictureRegistrar Registrar({400, &OpenSetup, &PictureSetup});
	}
}
