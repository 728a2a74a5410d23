// The camera profile editor over a new camera profile asset of the equipped camera, its preview
// of the equipped format with the "16:9" frame line chosen in "Preview Settings", where the
// camera's formats are the "Preview Output Format" options.
#include "../WindowPictures.h"

#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "ObjectTools.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		bool PictureCameraProfileEditor(const FDutyFrames& Frames, FString& Report)
		{
			const FCameraProfileSettings Equipped = UVantorFunctions::GetCamera(UVantorFunctions::GetEquippedCamera());
			UVantorCameraProfile* PicturedCamera = CreateCameraProfileAsset(Equipped, TEXT("CameraProfileEditorPicture"), TEXT("/Game/Vantor/CameraProfiles/"), false, false);
			if (!PicturedCamera)
			{
				Report = TEXT("camera profile asset for the profile editor could not be made");
				return false;
			}
			// The editor takes the new asset in before it is opened.
			Frames.Run();
			const TSharedRef<FVantorCamera_Lens_AssetToolkit> CameraEditor = FVantorCamera_Lens_AssetToolkit::CreateEditor(EToolkitMode::Standalone, nullptr, nullptr, PicturedCamera);
			const TSharedPtr<SDockTab> Tab = CameraEditor->GetTabManager()->FindExistingLiveTab(VantorAssetToolkitUtils::TabId);
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Window)
			{
				Report = TEXT("camera profile editor's tab is not open");
				return false;
			}
			Window->Resize(FVector2D(2000.0, 1300.0));
			Frames.Run();
			Frames.Run();
			if (!ChooseDropdownOption(Frames, TEXT("Preview Frameline"), TEXT("16:9")))
			{
				Report = TEXT("the camera profile editor's \"16:9\" frame line could not be chosen");
				ObjectTools::ForceDeleteObjects({PicturedCamera}, false);
				return false;
			}
			Frames.Run();
			Frames.Run();
			const bool bPictured = PictureAndCloseWindow(Window.ToSharedRef(), TEXT("CameraProfileEditor.png"), TEXT("camera profile editor with the 16:9 frame line"), Report);
			// The asset was made for the picture only: deleting it closes its editor without a question.
			ObjectTools::ForceDeleteObjects({PicturedCamera}, false);
			return bPictured;
		}

		const FWindowPictureRegistrar Registrar({3100, nullptr, &PictureCameraProfileEditor});
	}
}
