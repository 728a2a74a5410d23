// At the end of the run the operator switches to Simulcam mode: the project started with the
// renderer's alpha-channel setting on, so the plug-in viewport's level is set up at once. The
// level editor's "Vantor" menu, opened from its toolbar, then ends with "Simulcam"; it is
// pictured over the viewport tab's window.
#include "../WindowPictures.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Framework/Application/MenuStack.h"
#include "Framework/Application/SlateApplication.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

namespace VantorDuties
{
	namespace
	{
		FLevelEditorModule& LevelEditor()
		{
			return FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
		}

		TSharedPtr<SWindow> ViewportTabWindow()
		{
			const TSharedPtr<SDockTab> Tab = LevelEditor().GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("LevelEditorViewport")));
			return Tab ? Tab->GetParentWindow() : nullptr;
		}

		TSharedPtr<SComboButton> FindComboShowing(const TSharedRef<SWidget>& Root, const TCHAR* Label)
		{
			for (const TSharedRef<SWidget>& Combo : SlateTest::FindWidgetsOfType(Root, TEXT("SComboButton")))
			{
				for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Combo, TEXT("STextBlock")))
				{
					if (StaticCastSharedRef<STextBlock>(Text)->GetText().ToString() == Label) return StaticCastSharedRef<SComboButton>(Combo);
				}
			}
			return nullptr;
		}

		bool PictureSimulcamMenu(const FDutyFrames& Frames, FString& Report)
		{
			FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
			Frames.Run();
			const TSharedPtr<SWindow> Viewport = ViewportTabWindow();
			if (!Viewport)
			{
				Report = TEXT("plug-in viewport is not open for Simulcam");
				return false;
			}
			// The level editor's toolbar along the top of the viewport's window.
			const TSharedRef<SWidget> ToolBar = UE::StandIn::MakeLevelEditorToolBar(LevelEditor());
			const TSharedRef<SWindow> ToolBarWindow = FSlateApplication::Get().AddWindow(
				SNew(SWindow).ClientSize(FVector2D(Viewport->GetClientSizeInScreen().X, 40.0)).ScreenPosition(Viewport->GetPositionInScreen())[ToolBar]);
			Frames.Run();
			const TSharedPtr<SComboButton> Vantor = FindComboShowing(ToolBar, TEXT("Vantor"));
			const bool bOpened = Vantor && SlateTest::Click(Vantor->GetButton());
			Frames.Run();
			const TArray<TSharedRef<FMenuInPopup>>& Menus = SlateTest::OpenMenus();
			const TSharedPtr<SWindow> Menu = bOpened && !Menus.IsEmpty() ? Menus.Last()->GetOwnedWindow() : nullptr;
			// The entry shows only once the level is set up.
			const bool bSimulcamEntry = Menu && SlateTest::FindWidgetShowingText(TEXT("Simulcam"));
			const FString Path = SavedPicturePath(TEXT("SimulcamMenu.png"));
			const bool bPictured = bSimulcamEntry && PictureWindowsTogether({Viewport.ToSharedRef(), ToolBarWindow, Menu.ToSharedRef()}, Path);
			FSlateApplication::Get().DismissAllMenus();
			FSlateApplication::Get().RequestDestroyWindow(ToolBarWindow);
			Frames.Run();
			Report = PictureReport(TEXT("Vantor menu with its Simulcam entry over the Simulcam level"), bPictured, Path);
			return bPictured;
		}

		const FWindowPictureRegistrar Registrar({5000, nullptr, &PictureSimulcamMenu});
	}
}
