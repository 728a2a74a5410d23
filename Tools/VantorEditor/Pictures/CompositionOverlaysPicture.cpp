// In the plug-in viewport's overlays menu the operator chooses "Grid (3x3)" and ticks "Action
// Safe" and "Letterbox Mask", an editor frame after each act: the open menu is pictured, then, the
// menu closed, the viewport tab's window: the picture box centred on black with the guides, the
// HUD naming the lens and the overlays button at the HUD area's top-left corner.
#include "../WindowPictures.h"

#include "Framework/Application/MenuStack.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "WindowPicture.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		// The window of the level editor's viewport tab, which shows the plug-in viewport's pane.
		TSharedPtr<SWindow> ViewportTabWindow()
		{
			const TSharedPtr<SDockTab> Tab = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"))
				.GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("LevelEditorViewport")));
			return Tab ? Tab->GetParentWindow() : nullptr;
		}

		// The overlays button of the plug-in viewport's pane.
		TSharedPtr<SComboButton> FindOverlaysButton(const TSharedRef<SWidget>& Pane)
		{
			const TArray<TSharedRef<SWidget>> Sets = SlateTest::FindWidgetsOfType(Pane, TEXT("SVantorOverlayOptions"));
			const TArray<TSharedRef<SWidget>> Combos = Sets.Num() == 1 ? SlateTest::FindWidgetsOfType(Sets[0], TEXT("SComboButton")) : TArray<TSharedRef<SWidget>>();
			return Combos.Num() == 1 ? StaticCastSharedRef<SComboButton>(Combos[0]) : TSharedPtr<SComboButton>();
		}

		bool ClickShownText(const TCHAR* Text, const FDutyFrames& Frames)
		{
			const TSharedPtr<SWidget> Shown = SlateTest::FindWidgetShowingText(Text);
			if (!Shown || !SlateTest::Click(Shown.ToSharedRef())) return false;
			Frames.Run();
			return true;
		}

		bool PictureOverlays(const FDutyFrames& Frames, FString& Report)
		{
			const TSharedPtr<ILevelViewportLayoutEntity> Pane = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).GetActiveViewportInterface();
			const TSharedPtr<SWindow> ViewportWindow = ViewportTabWindow();
			if (!Pane || !ViewportWindow)
			{
				Report = TEXT("plug-in viewport is not open for its overlays menu");
				return false;
			}
			Frames.Run();
			const TSharedPtr<SComboButton> Button = FindOverlaysButton(Pane->AsWidget());
			if (!Button || !SlateTest::Click(Button.ToSharedRef()))
			{
				Report = TEXT("plug-in viewport shows no overlays button");
				return false;
			}
			Frames.Run();
			const bool bChosen = Button->IsOpen() && ClickShownText(TEXT("Grid (3x3)"), Frames) && ClickShownText(TEXT("Action Safe"), Frames) &&
				ClickShownText(TEXT("Letterbox Mask"), Frames);
			const TArray<TSharedRef<FMenuInPopup>>& Menus = SlateTest::OpenMenus();
			const TSharedPtr<SWindow> MenuWindow = Menus.IsEmpty() ? nullptr : Menus.Last()->GetOwnedWindow();
			const FString MenuPath = SavedPicturePath(TEXT("CompositionOverlays.png"));
			const bool bMenuPictured = bChosen && MenuWindow && SlateTest::WriteWindowPng(*MenuWindow, MenuPath);
			// The menu closes as the button is clicked again.
			SlateTest::Click(Button.ToSharedRef());
			Frames.Run();
			const FString ViewportPath = SavedPicturePath(TEXT("VantorViewport.png"));
			// The HUD widget is shown through its object widget.
			const bool bHUDShown = SlateTest::FindWidgetsOfType(Pane->AsWidget(), TEXT("SObjectWidget")).Num() == 1;
			const bool bViewportPictured = bMenuPictured && !Button->IsOpen() && bHUDShown && SlateTest::WriteWindowPng(*ViewportWindow, ViewportPath);
			Report = PictureReport(TEXT("composition overlays menu"), bMenuPictured, MenuPath) + TEXT("\n  [editor] ") +
				PictureReport(TEXT("plug-in viewport: the 16:9 picture centred on black with the 3x3 grid, Action Safe and the letterbox mask, the HUD naming the lens and the overlays button at its top-left corner"), bViewportPictured, ViewportPath);
			return bViewportPictured;
		}

		const FWindowPictureRegistrar Registrar({500, nullptr, &PictureOverlays});
	}
}
