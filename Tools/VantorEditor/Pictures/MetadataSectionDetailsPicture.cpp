// The details of the metadata section of the run's exported level sequence: its output format
// picked from the camera's formats and its colour profile from the input colour spaces.
#include "../WindowPictures.h"

#include "Framework/Application/SlateApplication.h"
#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "MovieScene/VantorMetadataSection.h"
#include "PropertyEditorModule.h"
#include "UObject/UObjectIterator.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		// The exported sequence's section: the first one that is not a class default object.
		UVantorMetadataMovieSceneSection* ExportedMetadataSection()
		{
			for (TObjectIterator<UVantorMetadataMovieSceneSection> It; It; ++It)
			{
				if (!It->HasAnyFlags(RF_ClassDefaultObject)) return *It;
			}
			return nullptr;
		}

		bool PictureMetadataSectionDetails(const FDutyFrames& Frames, FString& Report)
		{
			UVantorMetadataMovieSceneSection* Section = ExportedMetadataSection();
			if (!Section)
			{
				Report = TEXT("metadata section details: the run exported no level sequence with a metadata section");
				return false;
			}
			FDetailsViewArgs Args;
			Args.NameAreaSettings = FDetailsViewArgs::HideNameArea;
			const TSharedRef<IDetailsView> Details = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")).CreateDetailView(Args);
			Details->SetObject(Section);
			const TSharedRef<SWindow> Window = FSlateApplication::Get().AddWindow(
				SNew(SWindow).Title(FText::FromString(TEXT("Metadata Section"))).ClientSize(FVector2D(720.0, 640.0))[Details]);
			Frames.Run();
			Frames.Run();
			return PictureAndCloseWindow(Window, TEXT("MetadataSectionDetails.png"), TEXT("exported metadata section's details"), Report);
		}

		const FWindowPictureRegistrar Registrar({8000, nullptr, &PictureMetadataSectionDetails});
	}
}
