// The lens profile editor over a new lens profile asset of the equipped lens, on its "Advanced"
// page, beside the equipped camera's read-only section.
#include "../WindowPictures.h"

#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Lenses/VantorLensProfile.h"
#include "ObjectTools.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		bool PictureLensProfileEditor(const FDutyFrames& Frames, FString& Report)
		{
			FLensProfileSettings Settings = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens());
			Settings.bUseAdvanced = true;
			UVantorLensProfile* PicturedLens = CreateLensProfileAsset(Settings, TEXT("LensProfileEditorPicture"), TEXT("/Game/Vantor/LensProfiles/"), false);
			if (!PicturedLens)
			{
				Report = TEXT("lens profile asset for the profile editor could not be made");
				return false;
			}
			const TSharedRef<FVantorCamera_Lens_AssetToolkit> LensEditor = FVantorCamera_Lens_AssetToolkit::CreateEditor(EToolkitMode::Standalone, nullptr, PicturedLens, nullptr);
			const TSharedPtr<SDockTab> Tab = LensEditor->GetTabManager()->FindExistingLiveTab(VantorAssetToolkitUtils::TabId);
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Window)
			{
				Report = TEXT("lens profile editor's tab is not open");
				return false;
			}
			Window->Resize(FVector2D(2000.0, 1300.0));
			Frames.Run();
			Frames.Run();
			const bool bPictured = PictureAndCloseWindow(Window.ToSharedRef(), TEXT("LensProfileEditor.png"), TEXT("lens profile editor on its Advanced page"), Report);
			// The asset was made for the picture only: deleting it closes its editor without a question.
			ObjectTools::ForceDeleteObjects({PicturedLens}, false);
			return bPictured;
		}

		const FWindowPictureRegistrar Registrar({3000, nullptr, &PictureLensProfileEditor});
	}
}
