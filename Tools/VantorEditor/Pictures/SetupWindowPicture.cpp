// The Setup tab, opened as the user opens it and shown through the run with the OSC server the
// run started, its window tall enough to show all seven sections.
#include "../WindowPictures.h"

#include "Framework/Docking/TabManager.h"
#include "VantorBlueprintFunctionLibrary.h"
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
			UVCamFunctions::StartOSCServer();
			FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSetupTabId));
			const TSharedPtr<SWindow> Window = SetupWindow();
			if (!Window) return false;
			Window->Resize(FVector2D(560.0, 820.0));
			return true;
		}

		bool PictureSetup(const FDutyFrames&, FString& Report)
		{
			const TSharedPtr<SWindow> Window = SetupWindow();
			const bool bOSCRunning = UVCamFunctions::IsOSCServerRunning();
			UVCamFunctions::StopOSCServer();
			if (!Window)
			{
				Report = TEXT("Setup tab is not open");
				return false;
			}
			const FString What = FString(TEXT("Setup tab, OSC server ")) + (bOSCRunning ? TEXT("running,") : TEXT("not running,"));
			return PictureAndCloseWindow(Window.ToSharedRef(), TEXT("SetupWindow.png"), *What, Report);
		}

		const FWindowPictureRegistrar Registrar({400, &OpenSetup, &PictureSetup});
	}
}
