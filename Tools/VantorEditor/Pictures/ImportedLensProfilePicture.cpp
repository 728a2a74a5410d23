// A lens file of the project's own imported as the operator imports one, its lens profile opened
// in the profile editor on its "Advanced" page: coefficient curves, name, serial and filmback.
#include "../WindowPictures.h"

#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"
#include "Lenses/LensHelper.h"
#include "Lenses/VantorLensProfile.h"
#include "ObjectTools.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		UVantorLensProfile* FindImportedLens(const FString& Name)
		{
			for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
			{
				const FVantorAssetIdentifier Id = UVantorFunctions::GetLensIDByIndex(Index);
				if (UVantorFunctions::GetLens(Id).Name == Name) return UVantorLensProfile::GetLensFromID(Id);
			}
			return nullptr;
		}

		bool PictureImportedLensProfile(const FDutyFrames& Frames, FString& Report)
		{
			LensHelper::ImportULensFile(FString(TEXT(VANTOR_SAMPLE_LENS_DIR)) + TEXT("/Lens 50 (B).ulens"));
			UVantorLensProfile* Lens = FindImportedLens(TEXT("Lens_50__B_"));
			if (!Lens)
			{
				Report = TEXT("the sample lens file did not import");
				return false;
			}
			const TSharedRef<FVantorCamera_Lens_AssetToolkit> LensEditor = FVantorCamera_Lens_AssetToolkit::CreateEditor(EToolkitMode::Standalone, nullptr, Lens, nullptr);
			const TSharedPtr<SDockTab> Tab = LensEditor->GetTabManager()->FindExistingLiveTab(VantorAssetToolkitUtils::TabId);
			const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
			if (!Window)
			{
				Report = TEXT("imported lens profile's editor tab is not open");
				return false;
			}
			Window->Resize(FVector2D(3200.0, 1300.0));
			Frames.Run();
			// The operator shows the filmback the file gave, which the lens does not use until asked.
			const TSharedPtr<SWidget> UseFilmback = SlateTest::FindWidgetOfTypeNearText(TEXT("Use Lens Filmback"), TEXT("SCheckBox"));
			if (UseFilmback) SlateTest::Click(UseFilmback.ToSharedRef());
			Frames.Run();
			Frames.Run();
			const bool bPictured = PictureAndCloseWindow(Window.ToSharedRef(), TEXT("ImportedLensProfile.png"), TEXT("lens profile imported from a .ulens file, on its Advanced page"), Report);
			// Pictured only: deleting the lens closes its editor without a question.
			ObjectTools::ForceDeleteObjects({Lens}, false);
			return bPictured;
		}

		const FWindowPictureRegistrar Registrar({3200, nullptr, &PictureImportedLensProfile});
	}
}
