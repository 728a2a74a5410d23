// At the end of the run, in Simulcam mode with the level set up, the operator opens the
// "Simulcam" tab, adds two key colours and one despill colour and sets each on its spectrum:
// the tab is pictured with both lists, the spectra marking the selected colours and the
// "Basic Parameters" sliders.
#include "../WindowPictures.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Framework/Docking/TabManager.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		struct FColorEdit
		{
			bool bChromaKey;
			// Where on the spectrum, 0 to 1 across and down.
			FVector2D Point;
		};

		bool AddColorAt(const TSharedRef<SWidget>& Tab, const FColorEdit& Edit, const FDutyFrames& Frames)
		{
			const TArray<TSharedRef<SWidget>> Spectra = SlateTest::FindWidgetsOfType(Tab, TEXT("SMultiColorSpectrum"));
			if (Spectra.Num() != 2) return false;
			const TSharedRef<SWidget> Spectrum = Spectra[Edit.bChromaKey ? 0 : 1];
			// The editor around the spectrum's column holds its buttons, "Add Color" last.
			const TArray<TSharedRef<SWidget>> Buttons = SlateTest::FindWidgetsOfType(Spectrum->GetParentWidget()->GetParentWidget().ToSharedRef(), TEXT("SButton"));
			if (Buttons.Num() != 3 || !SlateTest::Click(Buttons[2])) return false;
			Frames.Run();
			SlateTest::FPointerAct At;
			At.LocalPoint = Edit.Point * Spectrum->GetCachedGeometry().GetLocalSize();
			const bool bClicked = SlateTest::Click(Spectrum, At);
			Frames.Run();
			return bClicked;
		}

		bool PictureSimulcamWindow(const FDutyFrames& Frames, FString& Report)
		{
			FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
			Frames.Run();
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSimulcamTabId));
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Window)
			{
				Report = TEXT("Simulcam tab did not open");
				return false;
			}
			Window->Resize(FVector2D(640.0, 740.0));
			Frames.Run();
			Frames.Run();
			// A green and a blue key colour, a magenta despill colour.
			const FColorEdit Edits[] = {{true, FVector2D(1.0 / 3.0, 0.5)}, {true, FVector2D(0.6, 0.6)}, {false, FVector2D(0.83, 0.35)}};
			bool bEdited = true;
			for (const FColorEdit& Edit : Edits) bEdited = bEdited && AddColorAt(Tab.ToSharedRef(), Edit, Frames);
			Frames.Run();
			const bool bShown = bEdited && SlateTest::FindWidgetShowingText(TEXT("Chroma Key Colors")) && SlateTest::FindWidgetShowingText(TEXT("Chroma Key Parameters"));
			if (!bShown)
			{
				Report = TEXT("Simulcam tab does not show its colours and parameters");
				return false;
			}
			return PictureAndCloseWindow(Window.ToSharedRef(), TEXT("SimulcamWindow.png"),
				TEXT("Simulcam tab with two key colours, one despill colour and the basic keyer parameters"), Report);
		}

		const FWindowPictureRegistrar Registrar({5001, nullptr, &PictureSimulcamWindow});
	}
}
