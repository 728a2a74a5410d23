// After the Simulcam menu, the operator turns the developer setting's sample feed on: the media
// plate takes the sample video, keyed with the values the run stored, and the plug-in viewport
// shows the composite over the level's stage.
#include "../WindowPictures.h"

#include "CompositingElement.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/SimulcamApi.h"

namespace VantorDuties
{
	namespace
	{
		bool PictureSimulcamComposite(const FDutyFrames&, FString& Report)
		{
			FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
			const TSharedPtr<SDockTab> Tab = LevelEditor.GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("LevelEditorViewport")));
			const TSharedPtr<SWindow> Viewport = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Viewport)
			{
				Report = TEXT("plug-in viewport is not open for Simulcam");
				return false;
			}
			UVirtualCameraPluginSettings* Settings = GetMutableDefault<UVirtualCameraPluginSettings>();
			const bool bWasShowingSample = Settings->bShowSampleSDIFeed;
			Settings->bShowSampleSDIFeed = true;
			FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
			// Rendered when asked rather than through another frame, which would let the run's
			// timecode detection poll its absent capture card.
			if (ACompositingElement* Composite = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement()) Composite->RenderCompElement(false);
			const FString Path = SavedPicturePath(TEXT("SimulcamComposite.png"));
			const bool bPictured = PictureWindowsTogether({Viewport.ToSharedRef()}, Path);
			Settings->bShowSampleSDIFeed = bWasShowingSample;
			// Back to no feed without asking the run's absent capture card for one.
			FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(true);
			const uint32 KeyerValues = Tessaly::API::SIMULCAM_GetMediaSettings()->ChromaKeyParams.Count;
			Report = PictureReport(FString::Printf(TEXT("Simulcam composite with the sample feed, %u stored keyer values"), KeyerValues), bPictured, Path);
			return bPictured;
		}

		const FWindowPictureRegistrar Registrar({5002, nullptr, &PictureSimulcamComposite});
	}
}
