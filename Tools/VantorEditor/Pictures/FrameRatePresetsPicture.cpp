// The "Frame Rate Presets" tab after the take, opened as the user opens it, with the core's
// presets, their values and the equipped one ticked.
#include "../WindowPictures.h"

#include "Framework/Docking/TabManager.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		bool PictureFrameRatePresets(const FDutyFrames& Frames, FString& Report)
		{
			const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorFrameRatePresetsTabId));
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Window)
			{
				Report = TEXT("Frame Rate Presets tab did not open");
				return false;
			}
			Window->Resize(FVector2D(760.0, 80.0 + 36.0 * UVantorFunctions::GetNumFrameRates()));
			Frames.Run();
			Frames.Run();
			const FString What = FString::Printf(TEXT("Frame Rate Presets tab (%d presets, %s equipped)"), UVantorFunctions::GetNumFrameRates(),
				*UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()).Name);
			return PictureAndCloseWindow(Window.ToSharedRef(), TEXT("FrameRatePresets.png"), *What, Report);
		}

		const FWindowPictureRegistrar Registrar({4001, nullptr, &PictureFrameRatePresets});
	}
}
